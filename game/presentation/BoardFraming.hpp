// BoardFraming.hpp -- keeps a large board in view: once a level's board is built, the tray's
// row is kept a little in front of the board's nearest cells, and the camera backs away along
// its own axis until every cell, with a stack on its mannequin, fits between the goal bar and
// the tray, and the tray stays on screen. A board that already fits leaves both as they were.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Transform;
}

namespace game {

class LevelEventSo;
struct LevelDataSo;

class BoardFraming : public engine::Component {
public:
    LevelEventSo* levelEventSo = nullptr;  // set in the scene
    // The screen area the board must stay in, as fractions of the screen from the bottom left.
    engine::Vec2 areaMin{0.04f, 0.34f};
    engine::Vec2 areaMax{0.96f, 0.80f};
    float stackHeight = 2.4f;  // room above a cell for its mannequin and a few hats
    float cellHalfWidth = 0.7f;
    engine::Transform* tray = nullptr;  // the tray's row, moved no nearer the board than this:
    float trayGap = 3.0f;               // world units between its slots and the nearest cells
    float trayAreaMinY = 0.06f;         // the tray's slots stay above this part of the screen

    void Start() override;
    void OnDestroy() override;

    // True when every corner of every cell of the board is inside the area, and the tray's
    // slots are on screen.
    bool BoardFits() const;

private:
    void LevelEventSo_OnLevelGenerated(LevelDataSo* levelDataSo);
    void KeepTrayInFront();
};

}  // namespace game
