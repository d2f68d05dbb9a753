// DragHandler.hpp -- turns the primary pointer into press, drag and release calls on the
// draggable object under it, while a level is being played.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/LayerMask.hpp"

namespace engine {
class Camera;
}

namespace game {

class IDraggable;
class LevelEventSo;

class DragHandler : public engine::Component {
public:
    // Set in the scene.
    LevelEventSo* _levelEventSo = nullptr;
    engine::LayerMask _draggableMask;
    engine::LayerMask _groundMask;
    engine::Camera* _mainCamera = nullptr;  // the scene's main camera when left empty

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool CanClick() const { return _canClick; }

private:
    void LevelEventSo_OnLevelStarted() { _canClick = true; }
    void LevelEventSoOnOnLevelCompleted() { _canClick = false; }
    void LevelEventSoOnOnLevelFailed() { _canClick = false; }

    IDraggable* GetDraggable() const;
    engine::Vec3 GetMousePosition() const;

    // How far a press reaches: 100 units, or as far as the camera sees when the board's framing
    // has drawn it back further (a large board would otherwise take no touch at all).
    float RayLength() const;

    static constexpr float kRayLength = 100.0f;
    IDraggable* _activeDraggable = nullptr;
    bool _canClick = false;
};

}  // namespace game
