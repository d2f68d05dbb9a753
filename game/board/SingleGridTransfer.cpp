// SingleGridTransfer.cpp -- a cell's side of the board's resolution: the pair check with each
// neighbour, the transfers it takes part in, in their set order, and its merge check.
#include <cstddef>
#include <exception>

#include "engine/core/Engine.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/data/HatEventSo.hpp"
#include "game/hats/HatGroup.hpp"

namespace game {

HatGroupTransferResult SingleGrid::CheckGridsForTransfer(SingleGrid* grid) const {
    // A layout that lists a cell as its own neighbour must not make it take from itself.
    if (grid == this) return HatGroupTransferResult::Negative;
    if (!_placedHatGroup || !grid->_placedHatGroup || grid->_isLocked) return HatGroupTransferResult::Negative;
    return _placedHatGroup->CheckForTransfer(grid->_placedHatGroup);
}

engine::Task<const std::vector<SingleGrid*>*> SingleGrid::CheckNeighboursForTransfer(bool /*isOnPlace*/) {
    if (_isLocked || !_placedHatGroup) co_return nullptr;
    _isTransfering = true;
    _takeGrids.clear();
    _giveForCountGrids.clear();
    _giveForPurityGrids.clear();
    _transferGrids.clear();

    for (SingleGrid* neighbour : _allNeighbours) {
        switch (CheckGridsForTransfer(neighbour)) {
            case HatGroupTransferResult::Take: _takeGrids.push_back(neighbour); break;
            case HatGroupTransferResult::GiveForCount: _giveForCountGrids.push_back(neighbour); break;
            case HatGroupTransferResult::GiveForPurity: _giveForPurityGrids.push_back(neighbour); break;
            case HatGroupTransferResult::Negative: break;
        }
    }

    // Take phase.
    for (SingleGrid* grid : _takeGrids) {
        co_await TransferHatGroupAsync(grid);
        _transferGrids.push_back(grid);
    }
    // Count phase: with a purity neighbour, or two or more count neighbours, this cell gathers
    // from its count neighbours; a single one is left to take from this cell when checked.
    if (!_giveForPurityGrids.empty() || _giveForCountGrids.size() >= 2) {
        for (SingleGrid* grid : _giveForCountGrids) {
            co_await TransferHatGroupAsync(grid);
            _transferGrids.push_back(grid);
        }
    } else if (_giveForCountGrids.size() == 1) {
        _transferGrids.push_back(_giveForCountGrids.front());
    }
    // Purity phase: gather from all pure neighbours but the last, which goes first in the answer
    // and, checked next, takes everything of the level gathered here.
    if (!_giveForPurityGrids.empty()) {
        for (std::size_t i = 0; i + 1 < _giveForPurityGrids.size(); ++i) {
            co_await TransferHatGroupAsync(_giveForPurityGrids[i]);
            _transferGrids.push_back(_giveForPurityGrids[i]);
        }
        _transferGrids.insert(_transferGrids.begin(), _giveForPurityGrids.back());
    }

    if (!_transferGrids.empty()) {
        _transferGrids.push_back(this);
    } else {
        _isTransfering = false;
        if (_hatEventSo) _hatEventSo->InvokeOnHatGroupCheckingForMerge(this);
    }
    co_return &_transferGrids;
}

engine::Task<void> SingleGrid::TransferHatGroupAsync(SingleGrid* fromGrid) {
    if (_isLocked || !_placedHatGroup || fromGrid->_isLocked || !fromGrid->_placedHatGroup) co_return;
    _isLocked = true;
    fromGrid->_isLocked = true;
    // A failure must not leave the two cells locked for good: unlock, then pass it on.
    std::exception_ptr failure;
    try {
        co_await fromGrid->_placedHatGroup->TransferHatToOtherHatGroupAsync(_placedHatGroup);
        ++_transferCount;
        co_await NextFrame();
    } catch (...) {
        failure = std::current_exception();
    }
    _isLocked = false;
    fromGrid->_isLocked = false;
    if (failure) std::rethrow_exception(failure);
}

engine::Task<bool> SingleGrid::CheckForMerge() {
    if (_isLocked || !_placedHatGroup) co_return false;
    const bool merged = co_await _placedHatGroup->CheckForMerge();
    co_return merged;
}

}  // namespace game
