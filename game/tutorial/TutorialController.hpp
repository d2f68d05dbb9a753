// TutorialController.hpp -- where the scene keeps its tutorial overlay. It has no behaviour;
// the overlay removes itself once completed, so the reference is a handle that knows it.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/tutorial/DragDropTutorial.hpp"

namespace game {

class TutorialController : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<DragDropTutorial> dragDropTutorial;
};

}  // namespace game
