// GridControllerTutorial.cpp -- the board's side of the first-level tutorial: it names the two
// cells the overlay points at, locks every cell but the one the player is to use, turns the
// next placements into step events and frees the board again when the tutorial ends.
//
// Nothing here runs unless the overlay starts the tutorial.
#include <string>

#include "engine/core/Engine.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/board/StickmanController.hpp"
#include "game/data/TutorialEventSo.hpp"

namespace game {

namespace {
// The staging locks and unlocks one cell at a time, this far apart.
constexpr int kGridLockIntervalMs = 100;

engine::Transform* HatAnchorOf(const SingleGrid& grid) {
    return grid.stickmanController ? grid.stickmanController->GetHatParentTransform() : nullptr;
}
}  // namespace

SingleGrid* GridController::GridAt(engine::Vec2i gridPosition) const {
    for (SingleGrid* grid : _allGridsList)
        if (grid->GetGridPosition() == gridPosition) return grid;
    return nullptr;
}

void GridController::SubscribeTutorialEvents() {
    if (!_tutorialEventSo) return;
    _tutorialEventSo->OnDragDropTutorialRequest.Subscribe(this, &GridController::TutorialEventSo_OnDragDropTutorialRequest);
    _tutorialEventSo->OnDragDropTutorialStepOneStarted.Subscribe(this, &GridController::TutorialEventSo_OnDragDropTutorialStepOneStarted);
    _tutorialEventSo->OnDragDropTutorialStepTwoStarted.Subscribe(this, &GridController::TutorialEventSo_OnDragDropTutorialStepTwoStarted);
    _tutorialEventSo->OnDragDropTutorialStepTwoCompleted.Subscribe(this, &GridController::TutorialEventSo_OnDragDropTutorialStepTwoCompleted);
}

void GridController::UnsubscribeTutorialEvents() {
    _stepOneLocking = {};  // a routine of this board like any other: it ends with the board
    if (!_tutorialEventSo) return;
    _tutorialEventSo->OnDragDropTutorialRequest.Unsubscribe(this, &GridController::TutorialEventSo_OnDragDropTutorialRequest);
    _tutorialEventSo->OnDragDropTutorialStepOneStarted.Unsubscribe(this, &GridController::TutorialEventSo_OnDragDropTutorialStepOneStarted);
    _tutorialEventSo->OnDragDropTutorialStepTwoStarted.Unsubscribe(this, &GridController::TutorialEventSo_OnDragDropTutorialStepTwoStarted);
    _tutorialEventSo->OnDragDropTutorialStepTwoCompleted.Unsubscribe(this, &GridController::TutorialEventSo_OnDragDropTutorialStepTwoCompleted);
}

void GridController::TutorialEventSo_OnDragDropTutorialRequest() {
    SingleGrid* grid1 = GridAt(_tutorialGrid1Position);
    SingleGrid* grid2 = GridAt(_tutorialGrid2Position);
    if (!grid1 || !grid2) {
        // Without both cells the tutorial never starts, and no cell is ever locked.
        engine().log.Error("GridController: the tutorial cells are not on this board");
        return;
    }
    _tutorialEventSo->InvokeDragDropTutorialGridResponse(HatAnchorOf(*grid1), HatAnchorOf(*grid2));
}

void GridController::TutorialEventSo_OnDragDropTutorialStepOneStarted() {
    _isDragDropTutorialStep1 = true;
    _stepOneLocking = LockGridsForStepOneAsync(GridAt(_tutorialGrid1Position));
}

engine::Task<void> GridController::LockGridsForStepOneAsync(SingleGrid* freeGrid) {
    if (!freeGrid) co_return;  // locking every cell would leave the player nowhere to go
    // By index: the cell list is fixed in play, and this outlives a frame.
    for (std::size_t i = 0; i < _allGridsList.size(); ++i) {
        if (_allGridsList[i] == freeGrid) continue;
        _allGridsList[i]->SetGridLock(true, true);
        co_await Delay(kGridLockIntervalMs);
    }
}

void GridController::TutorialEventSo_OnDragDropTutorialStepTwoStarted() {
    _isDragDropTutorialStep2 = true;
    // Step one's locking may still be on its way through the board; left running, it could
    // lock the step-two cell after it has been freed and leave no cell to play on.
    _stepOneLocking = {};
    SingleGrid* grid1 = GridAt(_tutorialGrid1Position);
    SingleGrid* grid2 = GridAt(_tutorialGrid2Position);
    if (grid1) grid1->SetGridLock(true, true);
    if (grid2) grid2->SetGridLock(false, true);
}

void GridController::TutorialEventSo_OnDragDropTutorialStepTwoCompleted() { StartRoutine(UnlockAllGridsAsync()); }

engine::Task<void> GridController::UnlockAllGridsAsync() {
    for (std::size_t i = 0; i < _allGridsList.size(); ++i) {
        _allGridsList[i]->SetGridLock(false, true);
        co_await Delay(kGridLockIntervalMs);
    }
}

void GridController::CompleteTutorialStepOnPlace() {
    if (!_tutorialEventSo) return;
    if (_isDragDropTutorialStep1) {
        // Raising it starts step two at once, so the step-two flag is already set on return;
        // this placement completes step one only.
        _tutorialEventSo->InvokeDragDropTutorialStepOneCompleted();
        _isDragDropTutorialStep1 = false;
    } else if (_isDragDropTutorialStep2) {
        _tutorialEventSo->InvokeDragDropTutorialStepTwoCompleted();
        _isDragDropTutorialStep2 = false;
    }
}

}  // namespace game
