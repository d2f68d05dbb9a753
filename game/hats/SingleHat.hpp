// SingleHat.hpp -- one hat: its level and one model per level, of which only the level's shows.
#pragma once

#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

namespace game {

class SingleHat : public engine::Component {
public:
    // One model per level, indexed by level; set in the hat template.
    std::vector<engine::GameObject*> hatObjects;

    int Level() const { return _hatLevel; }
    // Shows the model of `level` and hides the others. The level must index hatObjects.
    void SetHat(int level);

private:
    int _hatLevel = 0;
};

}  // namespace game
