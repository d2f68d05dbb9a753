// SingleGrid.cpp -- cell set-up, lock, drop-target hooks and the placement routine.
#include "game/board/SingleGrid.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Transform.hpp"
#include "game/board/StickmanController.hpp"
#include "game/data/HatEventSo.hpp"

namespace game {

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
    if (_hatEventSo) _hatEventSo->placingHatGroups.push_back(hatGroup);
    // The group side of a placement (its cell, its lock and the landing of its hats on the
    // mannequin's anchor) belongs to the hat group and is awaited here once groups exist.
    _isLocked = false;
    if (_hatEventSo) {
        auto& placing = _hatEventSo->placingHatGroups;
        auto it = std::find(placing.begin(), placing.end(), hatGroup);
        if (it != placing.end()) placing.erase(it);
        _hatEventSo->InvokeOnHatGroupPlaced(hatGroup, this);
    }
    co_return;
}

}  // namespace game
