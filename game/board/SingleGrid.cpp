// SingleGrid.cpp -- cell set-up, lock, drop-target hooks and the placement routine.
#include "game/board/SingleGrid.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Transform.hpp"
#include "game/board/StickmanController.hpp"
#include "game/data/HatEventSo.hpp"
#include "game/hats/HatGroup.hpp"

namespace game {

namespace {
// Lists a group in placingHatGroups for the length of its placement. The channel outlives the
// scene, so a placement ended by a scene reload must not leave its group listed: the next
// scene's fail check would wait for it forever.
class PlacingEntry {
public:
    PlacingEntry(HatEventSo* channel, HatGroup* group) : _channel(channel), _group(group) {
        if (_channel) _channel->placingHatGroups.push_back(_group);
    }
    PlacingEntry(const PlacingEntry&) = delete;
    PlacingEntry& operator=(const PlacingEntry&) = delete;
    ~PlacingEntry() { Remove(); }
    void Remove() {
        if (!_channel || !_group) return;
        auto& placing = _channel->placingHatGroups;
        auto it = std::find(placing.begin(), placing.end(), _group);
        if (it != placing.end()) placing.erase(it);
        _group = nullptr;
    }

private:
    HatEventSo* _channel;
    HatGroup* _group;
};
}  // namespace

void SingleGrid::SetGridNeighbours(std::vector<SingleGrid*> grids) {
    _allNeighbours = std::move(grids);
    // A check lists at most every neighbour and this cell: room for that now, not in play.
    _takeGrids.reserve(_allNeighbours.size() + 1);
    _transferGrids.reserve(_allNeighbours.size() + 1);
}

void SingleGrid::SetAndApplyGridData(const SingleGridData& data) {
    _gridPosition = data.gridCoordinate;
    _gridId = data.gridId;
    transform().SetLocalPosition(data.gridLocalPosition);
    transform().SetLocalEulerAngles(data.gridLocalEulerAngle);
}

void SingleGrid::SetGridLock(bool isLocked, bool isDisabled) {
    _isLocked = isLocked;
    if (isDisabled && stickmanController) stickmanController->ChangeColorForDisable(isLocked);
}

void SingleGrid::OnEnterGrid() {
    if (IsEmpty() && stickmanController) stickmanController->ChangeColorForSelect(true);
}

void SingleGrid::OnExitGrid() {
    if (stickmanController) stickmanController->ChangeColorForSelect(false);
}

void SingleGrid::OnPlace(HatGroup* hatGroup) { StartRoutine(PlaceHatGroupAsync(hatGroup)); }

engine::Task<void> SingleGrid::PlaceHatGroupAsync(HatGroup* hatGroup) {
    _placedHatGroup = hatGroup;
    if (stickmanController) stickmanController->ChangeColorForSelect(false);
    hatGroup->SetCurrentGrid(this);
    _isLocked = true;
    hatGroup->SetLockStatus(true);
    PlacingEntry placing(_hatEventSo, hatGroup);
    engine::Transform* anchor = stickmanController ? stickmanController->GetHatParentTransform() : &transform();
    co_await hatGroup->HatAnimAsync(engine::Vec3(0.0f), anchor, true, std::nullopt, true);
    _isLocked = false;
    hatGroup->SetLockStatus(false);
    placing.Remove();
    if (_hatEventSo) _hatEventSo->InvokeOnHatGroupPlaced(hatGroup, this);
}

}  // namespace game
