// DragHandler.cpp -- press, hold and release, in that order within a frame.
#include "game/input/DragHandler.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "game/data/LevelEventSo.hpp"
#include "game/input/IDraggable.hpp"

namespace game {

// Level events open and close a gate, and while it is open each frame's pointer state is turned
// into calls on one held draggable. A press casts a ray against the draggable layers to choose
// that object; the points it is then given come from a second ray against the ground layers. The
// object stays held between frames, so a drag continues even when the pointer is no longer over
// it.
void DragHandler::Start() {
    if (!_mainCamera) _mainCamera = engine::Camera::main(engine());
    _levelEventSo->OnLevelStarted.Subscribe(this, &DragHandler::LevelEventSo_OnLevelStarted);
    _levelEventSo->OnLevelCompleted.Subscribe(this, &DragHandler::LevelEventSoOnOnLevelCompleted);
    _levelEventSo->OnLevelFailed.Subscribe(this, &DragHandler::LevelEventSoOnOnLevelFailed);
}

void DragHandler::OnDestroy() {
    _levelEventSo->OnLevelStarted.Unsubscribe(this, &DragHandler::LevelEventSo_OnLevelStarted);
    _levelEventSo->OnLevelCompleted.Unsubscribe(this, &DragHandler::LevelEventSoOnOnLevelCompleted);
    _levelEventSo->OnLevelFailed.Unsubscribe(this, &DragHandler::LevelEventSoOnOnLevelFailed);
}

void DragHandler::Update() {
    if (!_canClick) return;
    const engine::Input& input = engine().input;
    if (input.GetPointerDown()) {
        IDraggable* found = GetDraggable();
        if (!found) return;
        _activeDraggable = found;
        _activeDraggable->OnClick(GetMousePosition());
    }
    // Not an else: a frame that reports both press and hold sends OnClick and then OnDrag, and a
    // release in that same frame still follows.
    if (input.GetPointer()) {
        if (!_activeDraggable) return;
        _activeDraggable->OnDrag(GetMousePosition());
    }
    if (input.GetPointerUp() && _activeDraggable) {
        _activeDraggable->OnRelease();
        _activeDraggable = nullptr;
    }
}

// Reads the camera unchecked, so both callers test it first. A far plane at 60 still gives 100;
// one at 250 gives 250.
float DragHandler::RayLength() const { return std::max(kRayLength, _mainCamera->farClipPlane); }

IDraggable* DragHandler::GetDraggable() const {
    if (!_mainCamera) return nullptr;
    const engine::Ray ray = _mainCamera->ScreenPointToRay(engine().input.pointerPosition());
    const auto hit = engine().physics.Raycast(ray.origin, ray.direction, RayLength(), _draggableMask);
    if (!hit) return nullptr;
    return hit->collider->gameObject().GetComponent<IDraggable>();
}

engine::Vec3 DragHandler::GetMousePosition() const {
    if (!_mainCamera) return engine::Vec3(0.0f);
    const engine::Ray ray = _mainCamera->ScreenPointToRay(engine().input.pointerPosition());
    const auto hit = engine().physics.Raycast(ray.origin, ray.direction, RayLength(), _groundMask);
    // Where the ray meets no ground the draggable receives the world origin, the same value as
    // without a camera.
    return hit ? hit->point : engine::Vec3(0.0f);
}

}  // namespace game
