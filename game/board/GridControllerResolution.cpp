// GridControllerResolution.cpp -- the board's two work queues: transfer checks cell by cell
// until nothing moves, then merge checks, then the fail check.
//
// Each loop takes one cell at a time from the front of its queue and restarts itself without
// waiting, so an active loop never stalls with cells queued. The flags guard re-entry while a
// cell's check is awaited and tell the fail check that work is pending.
//
// Whatever the data, the board keeps going: a cell's check that fails is logged and counts as
// having found nothing, and a cell asked too often with nothing moving in between ends the
// resolution. Checks nest (a merge starts a transfer check, which can run a merge loop and a
// fail check of its own), so the level is failed at most once.
#include "game/board/GridController.hpp"

#include <exception>
#include <string>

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

int& GridController::ChecksWithoutProgress(const SingleGrid* grid) {
    for (auto& [cell, count] : _checksWithoutProgress)
        if (cell == grid) return count;
    return _checksWithoutProgress.emplace_back(grid, 0).second;
}

engine::Task<void> GridController::CheckGridsForTransfer() {
    for (;;) {
        if (_isCheckingGrids) co_return;
        if (_allGridsToCheck.empty()) {
            _isTransfering = false;
            _checksWithoutProgress.clear();
            StartRoutine(CheckGridsForMerge());
            co_return;
        }
        _isTransfering = true;
        _isCheckingGrids = true;
        SingleGrid* grid = _allGridsToCheck.front();
        const int transfersBefore = grid->TransferCount();
        const std::vector<SingleGrid*>* answer = nullptr;
        std::exception_ptr failure;
        try {
            answer = co_await grid->CheckNeighboursForTransfer(false);
        } catch (...) {
            failure = std::current_exception();
        }
        // Other code only appends, so the cell taken is still first.
        _allGridsToCheck.erase(_allGridsToCheck.begin());
        _isCheckingGrids = false;
        if (failure) ReportFailedCheck("transfer check", *grid, failure);
        if (grid->TransferCount() != transfersBefore) {
            _checksWithoutProgress.clear();
        } else if (++ChecksWithoutProgress(grid) > kMaxChecksWithoutProgress) {
            EndStuckResolution(*grid);
            continue;
        }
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
        bool merged = false;
        std::exception_ptr failure;
        try {
            merged = co_await grid->CheckForMerge();
        } catch (...) {
            failure = std::current_exception();
        }
        _allGridsToMerge.erase(_allGridsToMerge.begin());
        _isMergingGrids = false;
        if (failure) ReportFailedCheck("merge check", *grid, failure);
        if (merged) {
            _checksWithoutProgress.clear();
            _allGridsToCheck.push_back(grid);
            StartRoutine(CheckGridsForTransfer());
        }
    }
}

void GridController::ReportFailedCheck(const char* check, const SingleGrid& grid, const std::exception_ptr& failure) {
    std::string what = "an unknown failure";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    engine().log.Error("GridController: the " + std::string(check) + " of cell " + CellName(grid) + " failed (" + what +
                       "); the board goes on with its queues");
}

void GridController::EndStuckResolution(const SingleGrid& grid) {
    // Only a broken layout gets here (a one-way neighbour link, typically): the same cells
    // would be asked again and again within one frame, forever. Dropping the transfer queue
    // lets the merge loop and the fail check end the resolution as usual.
    engine().log.Error("GridController: cell " + CellName(grid) + " was checked " + std::to_string(kMaxChecksWithoutProgress) +
                       " times without a transfer or a merge; its neighbour links do not go both ways. The resolution "
                       "ends here");
    _allGridsToCheck.clear();
    _checksWithoutProgress.clear();
}

std::string GridController::CellName(const SingleGrid& grid) {
    const engine::Vec2i at = grid.GetGridPosition();
    return "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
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
    if (_isLevelCompleted || _isLevelFailed) return false;
    _isLevelFailed = true;
    if (_levelEventSo) _levelEventSo->InvokeOnLevelFailed();
    return true;
}

}  // namespace game
