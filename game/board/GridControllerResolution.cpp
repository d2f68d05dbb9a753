// GridControllerResolution.cpp -- the board's two work queues: transfer checks cell by cell
// until nothing moves, then merge checks, then the fail check.
//
// Each loop takes one cell at a time from the front of its queue and restarts itself without
// waiting, so an active loop never stalls with cells queued. The flags guard re-entry while a
// cell's check is awaited and tell the fail check that work is pending.
#include "game/board/GridController.hpp"

#include "engine/core/Engine.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/data/HatEventSo.hpp"
#include "game/data/LevelEventSo.hpp"

namespace game {

void GridController::Start() {
    if (_hatEventSo) {
        _hatEventSo->OnHatGroupPlaced.Subscribe(this, &GridController::HatEventSo_OnHatGroupPlaced);
        _hatEventSo->OnHatGroupMerged.Subscribe(this, &GridController::HatEventSo_OnHatGroupMerged);
        _hatEventSo->OnHatGroupCheckingForMerge.Subscribe(this, &GridController::HatEventSo_OnHatGroupCheckingForMerge);
    }
    if (_levelEventSo) _levelEventSo->OnLevelCompleted.Subscribe(this, &GridController::LevelEventSo_OnLevelCompleted);
    SubscribeTutorialEvents();
}

void GridController::OnDestroy() {
    if (_hatEventSo) {
        _hatEventSo->OnHatGroupPlaced.Unsubscribe(this, &GridController::HatEventSo_OnHatGroupPlaced);
        _hatEventSo->OnHatGroupMerged.Unsubscribe(this, &GridController::HatEventSo_OnHatGroupMerged);
        _hatEventSo->OnHatGroupCheckingForMerge.Unsubscribe(this, &GridController::HatEventSo_OnHatGroupCheckingForMerge);
    }
    if (_levelEventSo) _levelEventSo->OnLevelCompleted.Unsubscribe(this, &GridController::LevelEventSo_OnLevelCompleted);
    UnsubscribeTutorialEvents();
}

void GridController::HatEventSo_OnHatGroupPlaced(HatGroup* /*hatGroup*/, SingleGrid* grid) {
    // The tutorial first: a completed step restages the board before this cell resolves.
    CompleteTutorialStepOnPlace();
    _allGridsToCheck.push_back(grid);
    if (!_isTransfering) StartRoutine(CheckGridsForTransfer());
}

void GridController::HatEventSo_OnHatGroupMerged(SingleGrid* mergedGrid) { AddGridToCheck(mergedGrid); }

void GridController::HatEventSo_OnHatGroupCheckingForMerge(SingleGrid* grid) {
    _allGridsToMerge.push_back(grid);
    if (!_isMerging) StartRoutine(CheckGridsForMerge());
}

void GridController::AddGridToCheck(SingleGrid* grid) {
    _allGridsToCheck.push_back(grid);
    StartRoutine(CheckGridsForTransfer());
}

engine::Task<void> GridController::CheckGridsForTransfer() {
    for (;;) {
        if (_isCheckingGrids) co_return;
        if (_allGridsToCheck.empty()) {
            _isTransfering = false;
            StartRoutine(CheckGridsForMerge());
            co_return;
        }
        _isTransfering = true;
        _isCheckingGrids = true;
        SingleGrid* grid = _allGridsToCheck.front();
        const std::vector<SingleGrid*>* answer = co_await grid->CheckNeighboursForTransfer(false);
        // Other code only appends, so the cell taken is still first.
        _allGridsToCheck.erase(_allGridsToCheck.begin());
        _isCheckingGrids = false;
        if (answer && !answer->empty()) {
            _allGridsToCheck.insert(_allGridsToCheck.begin(), answer->begin(), answer->end());
        } else {
            _allGridsToMerge.push_back(grid);
        }
    }
}

engine::Task<void> GridController::CheckGridsForMerge() {
    for (;;) {
        if (_isMergingGrids) co_return;
        if (_allGridsToMerge.empty()) {
            _isMerging = false;
            CheckForFail();
            co_return;
        }
        _isMerging = true;
        _isMergingGrids = true;
        SingleGrid* grid = _allGridsToMerge.front();
        const bool merged = co_await grid->CheckForMerge();
        _allGridsToMerge.erase(_allGridsToMerge.begin());
        _isMergingGrids = false;
        if (merged) {
            _allGridsToCheck.push_back(grid);
            StartRoutine(CheckGridsForTransfer());
        }
    }
}

bool GridController::IsResolving() const {
    return _isMergingGrids || _isCheckingGrids || _isTransfering || _isMerging || !_allGridsToCheck.empty() ||
           !_allGridsToMerge.empty();
}

bool GridController::CheckForFail() {
    if (IsResolving()) return false;
    if (_hatEventSo && !_hatEventSo->placingHatGroups.empty()) return false;
    for (const SingleGrid* grid : _allGridsList)
        if (grid->IsEmpty()) return false;
    if (_isLevelCompleted) return false;
    if (_levelEventSo) _levelEventSo->InvokeOnLevelFailed();
    return true;
}

}  // namespace game
