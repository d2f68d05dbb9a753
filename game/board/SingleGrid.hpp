// SingleGrid.hpp -- one board cell: its coordinate, id, neighbours, the hat group it holds and
// its lock; the mannequin that wears the group; the drop target of a dragged group.
//
// Neighbour transfer, the merge check and the body of the placement routine build on the state
// kept here.
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "game/board/IPlaceable.hpp"
#include "game/data/SingleGridData.hpp"
#include "game/hats/HatGroupTransferResult.hpp"

namespace game {

class PlaySnapshot;

class HatEventSo;
class HatGroup;
class StickmanController;

class SingleGrid : public engine::Component, public IPlaceable {
public:
    // The look-ahead's snapshot copies this state verbatim and puts it back.
    friend class PlaySnapshot;

    // The cell's own layout record, refreshed when a layout is saved.
    SingleGridData gridData;
    // Set in the cell template.
    StickmanController* stickmanController = nullptr;
    HatEventSo* _hatEventSo = nullptr;
    // Set by a neighbour check when it begins, cleared by one that finds nothing to transfer.
    bool _isTransfering = false;

    int GetGridId() const { return _gridId; }
    bool IsEmpty() const { return _placedHatGroup == nullptr; }
    engine::Vec2i GetGridPosition() const { return _gridPosition; }
    const std::vector<SingleGrid*>& AllNeighbours() const { return _allNeighbours; }
    HatGroup* PlacedHatGroup() const { return _placedHatGroup; }
    bool IsLocked() const { return _isLocked; }
    // Transfers this cell has taken hats in; the board tells a check that moved hats by it.
    int TransferCount() const { return _transferCount; }

    void SetGridNeighbours(std::vector<SingleGrid*> grids);
    // Coordinate, id, local position and rotation from `data`; gridData and the neighbours
    // stay as they are.
    void SetAndApplyGridData(const SingleGridData& data);

    // --- Layout tools (SingleGridAuthoring.cpp)
    void SetGrid(engine::Vec2i gridPosition, int gridId);
    // The entries of `grids` that are set, in order, become the neighbour list.
    void SetAllGridNeighbours(const std::vector<SingleGrid*>& grids);
    // Refreshes gridData from the cell (coordinate, id, neighbour coordinates, local position and
    // Euler angles) and returns it.
    SingleGridData GetSingleGridData();
    // --- end of layout tools

    void SetPlacedHatGroup(HatGroup* hatGroup) { _placedHatGroup = hatGroup; }
    // Locks or unlocks; with isDisabled the mannequin also turns grey while locked.
    void SetGridLock(bool isLocked, bool isDisabled);

    void OnEnterGrid() override;
    void OnExitGrid() override;
    void OnStayGrid() override {}
    void OnPlace(HatGroup* hatGroup) override;
    bool IsAvailable() const override { return IsEmpty() && !_isLocked; }

    // --- resolution ------------------------------------------------------------------------
    // Classifies the neighbours, takes or gives top runs, and answers the cells to check next
    // (its own list, valid until its next check); null when this cell is locked or empty.
    engine::Task<const std::vector<SingleGrid*>*> CheckNeighboursForTransfer(bool isOnPlace);
    // Asks this cell's stack to merge; true when it did.
    engine::Task<bool> CheckForMerge();
    // The pair rule between this cell and a neighbour.
    HatGroupTransferResult CheckGridsForTransfer(SingleGrid* grid) const;

private:
    engine::Task<void> PlaceHatGroupAsync(HatGroup* hatGroup);
    // This cell takes `fromGrid`'s top run.
    engine::Task<void> TransferHatGroupAsync(SingleGrid* fromGrid);

    engine::Vec2i _gridPosition;
    std::vector<SingleGrid*> _allNeighbours;
    int _gridId = 0;
    HatGroup* _placedHatGroup = nullptr;
    bool _isLocked = false;
    int _transferCount = 0;
    // Working lists of one transfer check, kept and reused; the answer is _transferGrids.
    std::vector<SingleGrid*> _giveForCountGrids;
    std::vector<SingleGrid*> _giveForPurityGrids;
    std::vector<SingleGrid*> _takeGrids;
    std::vector<SingleGrid*> _transferGrids;
};

}  // namespace game
