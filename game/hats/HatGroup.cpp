// HatGroup.cpp -- stack positions, building, dragging, the landing animation and the end of a
// group's life. Transfer and merge live in HatGroupTransfer.cpp and HatGroupMerge.cpp.
#include "game/hats/HatGroup.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/board/IPlaceable.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/data/HatAnimationsSo.hpp"
#include "game/data/HatGroupProperties.hpp"
#include "game/hats/SingleHat.hpp"
#include "game/pooling/ObjectPoolingManager.hpp"
#include "game/presentation/HapticManager.hpp"
#include "game/tray/SingleSlot.hpp"

namespace game {

using engine::Vec3;

// Room for a tall stack up front, so that landing, transfers and merges in play do not allocate.
constexpr std::size_t kStackRoom = 32;

void HatGroup::Awake() {
    // This is room, not a limit: a taller stack still works, but the list has to reallocate.
    _hatList.reserve(kStackRoom);
    transform().ReserveChildren(kStackRoom + 1);  // the hats and the smoke
}

// Limits the ray in GetPlaceable to the Grid layer, so the hats themselves cannot block it.
void HatGroup::Start() { _gridMask = engine::LayerMask::GetMask("Grid"); }

// Positions are local to the group, with index 0 at its origin. With the default offsets, index 3
// gives y = 1.05, and z = -0.249 when zOffset is set.
Vec3 HatGroup::GetPositionAtIndex(int index, bool zOffset) const {
    const float i = static_cast<float>(index);
    return {0.0f, i * _hatOffsetY, zOffset ? i * _hatOffsetz : 0.0f};
}

// The list's size is the index of the next free place, so ask before adding the hat to the list.
Vec3 HatGroup::GetAvailablePosition(bool zOffset) const {
    return GetPositionAtIndex(static_cast<int>(_hatList.size()), zOffset);
}

// Only the parent and scale change here; the caller moves the hat to the returned position, at
// once or by a tween. The list is not touched. The scale is set after parenting, because keeping
// the world pose can alter the local scale.
Vec3 HatGroup::SetParentHatAndGetPosition(SingleHat* hat, int index, bool zOffset) {
    hat->transform().SetParent(&transform(), true);
    hat->transform().SetLocalScale(Vec3(1.0f));
    return GetPositionAtIndex(index, zOffset);
}

// The hats stay in the list, so HatAnimSequence can find them and parent them again.
void HatGroup::UnparentAllHats() {
    for (SingleHat* hat : _hatList) hat->transform().SetParent(nullptr, true);
}

void HatGroup::ReOrderHats() {
    for (std::size_t i = 0; i < _hatList.size(); ++i)
        _hatList[i]->transform().SetLocalPosition(GetPositionAtIndex(static_cast<int>(i), true));
}

// Adds hats from the bottom up in the order of the entries. Two of level 1 followed by one of
// level 3 gives 1, 1, 3 at heights 0, 0.35 and 0.70.
void HatGroup::GenerateHatsWithData(const HatGroupProperties& hatGroupProperties) {
    for (const HatLevel& entry : hatGroupProperties.hatLevels) {
        for (int i = 0; i < entry.count; ++i) {
            SingleHat& hat = ObjectPoolingManager::Instance->GetHat();
            engine::Transform& t = hat.transform();
            t.SetParent(&transform(), true);
            // Read before the push_back below, so the size is this hat's own index.
            t.SetLocalPosition(GetAvailablePosition(false));
            t.SetLocalScale(Vec3(1.0f));
            t.SetLocalEulerAngles(Vec3(0.0f));
            hat.SetHat(entry.level);
            hat.gameObject().SetName("Hat_" + std::to_string(entry.level) + "_" + std::to_string(i));
            _hatList.push_back(&hat);
        }
    }
}

// --- dragging --------------------------------------------------------------------------------

void HatGroup::OnClick(Vec3 mousePosition) {
    // A group that stands on a cell can no longer be dragged; a locked one cannot be picked up.
    if (!CanDraggable() || _isLocked) return;
    PlayHaptic(engine::HapticPreset::RigidImpact);
    if (_currentSlot) _currentSlot->OnHatGroupClick(this, Vec3(mousePosition.x, 4.0f, mousePosition.z));
}

void HatGroup::OnDrag(Vec3 mousePosition) {
    if (!CanDraggable()) return;
    // Moved first, because GetPlaceable casts its ray from the group's position. From height 3.35
    // a ray of length 6 reaches down to -2.65.
    transform().SetPosition({mousePosition.x, 3.35f, mousePosition.z});
    if (IPlaceable* placeable = GetPlaceable()) {
        UpdateCurrentPlaceable(placeable);
    } else {
        ClearCurrentPlaceable();
    }
}

// A cell under the group takes precedence; without one, the group's slot handles the release.
void HatGroup::OnRelease() {
    if (!CanDraggable()) return;
    if (_currentPlaceable) {
        Place(dynamic_cast<SingleGrid*>(_currentPlaceable));
    } else if (_currentSlot) {
        _currentSlot->OnHatGroupRelease(this);
    }
}

// Nothing hit, a collider without an IPlaceable and an unavailable place all give null, so OnDrag
// treats them alike and leaves the current place.
IPlaceable* HatGroup::GetPlaceable() const {
    const auto hit = engine().physics.Raycast(transform().position(), Vec3(0, -1, 0), 6.0f, _gridMask);
    if (!hit) return nullptr;
    auto* placeable = hit->collider->gameObject().GetComponent<IPlaceable>();
    return placeable && placeable->IsAvailable() ? placeable : nullptr;
}

// Keeps enter and exit calls paired: the old place gets its exit before the new one gets its
// enter. Later drags over the same place send only the stay call.
void HatGroup::UpdateCurrentPlaceable(IPlaceable* newPlaceable) {
    if (_currentPlaceable != newPlaceable) {
        ClearCurrentPlaceable();
        _currentPlaceable = newPlaceable;
        newPlaceable->OnEnterGrid();
    } else {
        newPlaceable->OnStayGrid();
    }
}

void HatGroup::ClearCurrentPlaceable() {
    if (!_currentPlaceable) return;
    _currentPlaceable->OnExitGrid();
    _currentPlaceable = nullptr;
}

void HatGroup::Place(SingleGrid* grid) {
    if (grid) grid->OnPlace(this);
}

// --- landing ---------------------------------------------------------------------------------

engine::Task<void> HatGroup::HatAnimAsync(Vec3 newHatPosition, engine::Transform* newHatParent, bool isReversed,
                                          std::optional<Vec3> newRotation, bool isZOffset) {
    // Stops the running landing without completing it, so the hats start the new one from where
    // they are. They are detached before the group moves, or they would jump along with it.
    _hatAnimSeq.Kill(false);
    UnparentAllHats();
    transform().SetParent(newHatParent, true);
    transform().SetLocalPosition(newHatPosition);
    transform().SetLocalScale(Vec3(1.0f));
    transform().SetLocalEulerAngles(newRotation.value_or(Vec3(0.0f)));
    const engine::Sequence landing = HatAnimSequence(isReversed, isZOffset);
    co_await landing;
}

engine::Sequence HatGroup::HatAnimSequence(bool isReversed, bool isZOffset) {
    engine::TweenManager& tweens = engine().tweens;
    engine::Sequence seq = tweens.CreateSequence();
    const int n = static_cast<int>(_hatList.size());
    const float d = hatAnimationsSo->hatPlacementDelayPerHat;
    const float duration = hatAnimationsSo->hatPlacementDuration;

    auto land = [&](int i) {
        SingleHat* hat = _hatList[static_cast<std::size_t>(i)];
        // An older tween on this hat would otherwise compete with the new move and rotation.
        tweens.KillTweensOf(hat->transform(), false);
        const Vec3 target = SetParentHatAndGetPosition(hat, i, isZOffset);
        // Reversed: the bottom hat moves first; otherwise the top hat does.
        const float start = static_cast<float>(isReversed ? i + 1 : n - i) * d;
        // With three hats and a delay of 0.05, reversed starts are 0.05, 0.10 and 0.15 from the
        // bottom up; otherwise the same times run from the top down.
        seq.Insert(start, tweens.LocalMove(hat->transform(), target, duration));
        seq.Insert(start, tweens.LocalRotate(hat->transform(), Vec3(0.0f), duration, engine::RotateMode::Fast));
    };
    if (isReversed) {
        for (int i = n - 1; i >= 0; --i) land(i);
    } else {
        for (int i = 0; i < n; ++i) land(i);
    }
    seq.SetEase(hatAnimationsSo->hatPlacementEase);
    seq.OnStart([] { PlayHaptic(engine::HapticPreset::SoftImpact); });
    // Kept so that the next HatAnimAsync can stop this landing.
    _hatAnimSeq = seq;
    return seq;
}

// --- taking hats off and leaving the board -------------------------------------------------------

std::vector<SingleHat*> HatGroup::GetHatsFromLevel(int level) {
    HatRun taken;
    GetHatsFromLevel(level, taken);
    return {taken.begin(), taken.end()};
}

// Stops at the first hat of another level. From 2, 1, 2 (bottom first), level 2 yields only the
// top hat; if the top hat has another level, the run stays empty.
void HatGroup::GetHatsFromLevel(int level, HatRun& taken) {
    taken.clear();
    while (!_hatList.empty() && _hatList.back()->Level() == level) {
        taken.push_back(_hatList.back());
        _hatList.pop_back();
    }
}

// Only forgets the hats; it does not return them to the pool, so they must have been dealt with
// before.
void HatGroup::ResetHatGroup() {
    _hatList.clear();
    _currentSlot = nullptr;
    _currentGrid = nullptr;
    _isLocked = false;
}

bool HatGroup::CheckForDestroyHatGroup() {
    if (!_hatList.empty()) return false;
    // The cell is released before the reset, which clears _currentGrid.
    if (_currentGrid) {
        _currentGrid->SetPlacedHatGroup(nullptr);
        _currentGrid->SetGridLock(false, false);
    }
    ResetHatGroup();
    // Once this returns true the group belongs to the pool, and the caller must stop using it as a
    // stack.
    ObjectPoolingManager::Instance->ReturnHatGroup(*this);
    return true;
}

}  // namespace game
