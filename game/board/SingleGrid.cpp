// SingleGrid.cpp -- cell set-up, lock, drop-target hooks and the placement routine.
#include "game/board/SingleGrid.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Transform.hpp"
#include "game/board/StickmanController.hpp"
#include "game/data/HatEventSo.hpp"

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

void SingleGrid::SetGridNeighbours(std::vector<SingleGrid*> grids) { _allNeighbours = std::move(grids); }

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
    _isLocked = true;
    PlacingEntry placing(_hatEventSo, hatGroup);
    // The group side of a placement (its cell, its lock and the landing of its hats on the
    // mannequin's anchor) belongs to the hat group and is awaited here once groups exist.
    _isLocked = false;
    placing.Remove();
    if (_hatEventSo) _hatEventSo->InvokeOnHatGroupPlaced(hatGroup, this);
    co_return;
}

}  // namespace game
