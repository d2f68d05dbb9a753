// GridController.hpp -- the board: a scene object whose children are the cells, built at play
// from a layout record.
//
// Adjacency comes from the stored neighbour lists, not from geometry, and every neighbour list
// is in board order. The resolution loop, the tutorial staging and the layout tools work on
// the cells kept here.
#pragma once

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"
#include "game/data/GridControllerData.hpp"

namespace game {

class PlaySnapshot;

class HatEventSo;
class HatGroup;
class LevelEventSo;
class SingleGrid;
class TutorialEventSo;
struct GridControllerDataSo;

class GridController : public engine::Component {
public:
    // The look-ahead's snapshot copies this state verbatim and puts it back.
    friend class PlaySnapshot;

    // The layout this board was built from (or fills when saved).
    GridControllerData gridControllerData;
    // Set in the board template.
    engine::Prefab<SingleGrid> _singleGridPrefab;
    int _gridCountX = 0;  // layout tools: columns, rows and cell spacing of a new rectangle
    int _gridCountY = 0;
    float _gridSize = 0.0f;
    const GridControllerDataSo* _gridControllerDataSo = nullptr;
    HatEventSo* _hatEventSo = nullptr;
    LevelEventSo* _levelEventSo = nullptr;
    TutorialEventSo* _tutorialEventSo = nullptr;
    engine::Vec2i _tutorialGrid1Position;
    engine::Vec2i _tutorialGrid2Position;

    const std::vector<SingleGrid*>& AllGridsList() const { return _allGridsList; }

    // One cell per record, in record order, then every cell's neighbours.
    void CreateGridFromData(const GridControllerData& data);
    // Every cell whose coordinate is in `coordinates`, in board order.
    std::vector<SingleGrid*> GetNeighboursFromCoordinates(const std::vector<engine::Vec2i>& coordinates) const;

    // --- Layout tools (GridControllerAuthoring.cpp): a designer's operations, never run in play.
    // A _gridCountX x _gridCountY rectangle of cells, _gridSize apart, appended to the board.
    void CreateGrid();
    // One cell from the template at `gridPosition` with `gridId`, at `localPosition` on the
    // board, appended to the cell list (named "Grid X Y"); null, with an error logged, when
    // the board has no cell template. Nothing is linked.
    SingleGrid* AddGrid(engine::Vec2i gridPosition, int gridId, engine::Vec3 localPosition);
    // Destroys every cell now, not at the end of the frame.
    void ClearGrids();
    // Links every cell to the cells at its coordinate + right, left, up, down, in that order.
    void SetGridsNeighbors();
    // Moves the board to the centre of its cells (height 0); the cells stay where they are.
    void SetPivotToCenterPoint();
    // Relinks the neighbours, then fills gridControllerData from the cells and the board.
    const GridControllerData& GetGridControllerData();
    // CreateGridFromData with the layout of _gridControllerDataSo, when one is set.
    void CreateGridWithData();
    // Deletes one cell by hand: destroyed now and dropped from the board and every neighbour list.
    void RemoveGrid(SingleGrid& grid);
    // --- end of layout tools

    // --- resolution: transfer and merge queues, and the fail check ---------------------------
    void Start() override;
    void OnDestroy() override;
    // Queues a cell for a transfer check and runs the transfer loop.
    void AddGridToCheck(SingleGrid* grid);
    // Raises level failed when nothing is pending and no cell is empty; true then. A level
    // fails once: later calls answer false.
    bool CheckForFail();
    // How often one cell's transfer check may run with no transfer and no merge anywhere in
    // between before the resolution is ended as stuck. Sound layouts need a handful.
    static constexpr int kMaxChecksWithoutProgress = 32;
    bool IsResolving() const;
    const std::vector<SingleGrid*>& TransferQueue() const { return _allGridsToCheck; }
    const std::vector<SingleGrid*>& MergeQueue() const { return _allGridsToMerge; }

    // --- tutorial staging (GridControllerTutorial.cpp) --------------------------------------
    // The first cell of the board at `gridPosition`; null when none is there.
    SingleGrid* GridAt(engine::Vec2i gridPosition) const;
    // --- end of tutorial staging

private:
    void HatEventSo_OnHatGroupPlaced(HatGroup* hatGroup, SingleGrid* grid);
    void HatEventSo_OnHatGroupMerged(SingleGrid* mergedGrid);
    void HatEventSo_OnHatGroupCheckingForMerge(SingleGrid* grid);
    void LevelEventSo_OnLevelCompleted() { _isLevelCompleted = true; }
    engine::Task<void> CheckGridsForTransfer();
    engine::Task<void> CheckGridsForMerge();
    void ReportFailedCheck(const char* check, const SingleGrid& grid, const std::exception_ptr& failure);
    void EndStuckResolution(const SingleGrid& grid);
    static std::string CellName(const SingleGrid& grid);

    // Tutorial staging (GridControllerTutorial.cpp).
    void SubscribeTutorialEvents();
    void UnsubscribeTutorialEvents();
    // The first steps of every placement: a tutorial step waiting for one is completed.
    void CompleteTutorialStepOnPlace();
    void TutorialEventSo_OnDragDropTutorialRequest();
    void TutorialEventSo_OnDragDropTutorialStepOneStarted();
    void TutorialEventSo_OnDragDropTutorialStepTwoStarted();
    void TutorialEventSo_OnDragDropTutorialStepTwoCompleted();
    engine::Task<void> LockGridsForStepOneAsync(SingleGrid* freeGrid);
    engine::Task<void> UnlockAllGridsAsync();

    std::vector<SingleGrid*> _allGridsList;
    std::vector<SingleGrid*> _allGridsToCheck;
    std::vector<SingleGrid*> _allGridsToMerge;
    bool _isCheckingGrids = false;
    bool _isMergingGrids = false;
    bool _isTransfering = false;
    bool _isMerging = false;
    // A completed level is never also failed, whatever the board looks like afterwards.
    bool _isLevelCompleted = false;
    bool _isLevelFailed = false;
    // Transfer checks per cell since the last transfer or merge (or since the board was at rest),
    // for the cells checked in that time: a short list, room made with the board so that play
    // allocates nothing.
    std::vector<std::pair<const SingleGrid*, int>> _checksWithoutProgress;
    int& ChecksWithoutProgress(const SingleGrid* grid);

    // Tutorial staging: the step waiting for a placement, and step one's locking, kept apart
    // from the other routines so that step two can end it.
    bool _isDragDropTutorialStep1 = false;
    bool _isDragDropTutorialStep2 = false;
    engine::Task<void> _stepOneLocking;
};

}  // namespace game
