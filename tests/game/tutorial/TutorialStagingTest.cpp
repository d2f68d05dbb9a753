// TutorialStagingTest.cpp -- the board, tray and goal-bar sides of the tutorial in the whole
// game scene: a first placement that beats the locking to cell 2, a reload in the middle,
// missing tutorial cells or slots, and the end of step two on the board and the goal bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "game/goals/RequirementController.hpp"
#include "game/input/DragHandler.hpp"
#include "tests/game/tutorial/TutorialFixture.hpp"
#include "tests/support/ContentFixtures.hpp"

namespace game {
namespace {

using engine::Vec2i;
using testing::GameHarness;
using testing::LookChange;
using testing::TutorialFixture;

const Vec2i kCell1{0, 0};
const Vec2i kCell2{1, 0};

std::vector<Vec2i> Disabled(const std::vector<LookChange>& changes) {
    std::vector<Vec2i> out;
    for (const LookChange& c : changes)
        if (c.disabled) out.push_back(c.cell);
    return out;
}

// Level 1 on a centred 3 x 3 board whose cell list ends with cell 2, so the step-one locking
// reaches cell 2 last, 700 ms after it begins.
void CellTwoLastBoard(GameHarness& game) {
    GridControllerData data = testing::RectangleLayout(3, 3, 1.6f);
    for (SingleGridData& cell : data.allGridDatas) {
        cell.gridLocalPosition.x -= 1.6f;
        cell.gridLocalPosition.z -= 1.6f;
    }
    auto two = std::find_if(data.allGridDatas.begin(), data.allGridDatas.end(),
                            [](const SingleGridData& c) { return c.gridCoordinate == kCell2; });
    std::rotate(two, two + 1, data.allGridDatas.end());
    data.gridControllerPosition = {0.0f, 0.0f, 0.5f};
    game.content().levels.at("level_01")->gridControllerDataSo = &testing::AddLayout(game.content(), "cell_two_last", data);
}

TEST(TutorialStaging, AFirstPlacementThatBeatsTheLockingToCellTwoStillLeavesCellTwoFree) {
    TutorialFixture t(false, &CellTwoLastBoard);
    testing::PlayFixture& f = t.f;
    ASSERT_EQ(f.board().AllGridsList().back()->GetGridPosition(), kCell2);
    ASSERT_TRUE(t.TickUntil([&] { return t.journal.Saw("OnDragDropTutorialStepOneStarted"); }));

    // Straight away onto the cell before cell 2 in the list: it lands before the locking
    // gets there, and completes step one all the same.
    const Vec2i early{2, 2};
    t.Drop(2, early);
    const testing::JournalEntry stepTwo = t.journal.First("OnDragDropTutorialStepTwoStarted");
    ASSERT_EQ(t.journal.NamesFrom("OnHatGroupPlaced").size(), 3u);
    EXPECT_EQ(stepTwo.frame, t.journal.First("OnHatGroupPlaced").frame);
    EXPECT_LT(stepTwo.time - t.journal.First("OnDragDropTutorialStepOneStarted").time, 0.6) << "before the locking reached it";
    EXPECT_FALSE(f.cell(early.x, early.y).IsEmpty());

    // Step two locks cell 1 although it is empty, frees cell 2, and the locking goes no further.
    t.Tick(60);
    EXPECT_EQ(Disabled(t.LooksFrom(stepTwo.time)), std::vector<Vec2i>{kCell1});
    EXPECT_TRUE(f.cell(0, 0).IsLocked());
    EXPECT_TRUE(f.cell(0, 0).IsEmpty());
    EXPECT_TRUE(f.cell(1, 0).IsAvailable()) << "a free cell for step two";
    EXPECT_FALSE(t.Disabled(f.cell(early.x, early.y)));

    // Step two is played on it, and the board comes back whole.
    t.Drop(1, kCell2);
    EXPECT_TRUE(t.journal.Saw("OnDragDropTutorialStepTwoCompleted"));
    t.Tick(70);
    for (const SingleGrid* g : f.board().AllGridsList()) {
        EXPECT_FALSE(g->IsLocked());
        EXPECT_FALSE(t.Disabled(*g));
    }
}

TEST(TutorialStaging, AReloadInTheMiddleEndsTheStagingWithItsBoardAndTheTutorialStartsOver) {
    TutorialFixture t;
    testing::PlayFixture& f = t.f;
    ASSERT_TRUE(t.TickUntil([&] { return t.journal.Saw("OnDragDropTutorialStepOneStarted"); }));
    t.Tick(8);  // the locking waits between two cells
    TransitionData::isTransitionIn = true;  // the game is started again
    f.game.RequestReload();
    const int loads = f.game.engine.scenes.loadCount();
    ASSERT_TRUE(t.TickUntil([&] { return f.game.engine.scenes.loadCount() > loads; }));
    t.Tick(3);
    const double reloadedAt = t.Now();
    t.Tick(60);
    EXPECT_TRUE(t.LooksFrom(reloadedAt).empty()) << "nothing of the old staging reaches the new board";
    for (const SingleGrid* g : f.board().AllGridsList()) EXPECT_FALSE(g->IsLocked());

    EXPECT_FALSE(f.game.engine.prefs.HasKey(PlayerPrefsManager::DragDropTutorialKey));
    ASSERT_TRUE(t.TickUntil([&] { return t.journal.Count("OnDragDropTutorialStepOneStarted") == 2; }));
    t.Tick(45);
    EXPECT_EQ(Disabled(t.LooksFrom(reloadedAt)).size(), f.board().AllGridsList().size() - 1);
}

TEST(TutorialStaging, WithoutThreeTraySlotsOrBothTutorialCellsTheTutorialNeverStarts) {
    struct Case {
        const char* name;
        void (*spoil)(testing::PlayFixture&);
        const char* silent;  // the answer that never comes
        const char* error;
    };
    const Case cases[] = {
        {"two slots", [](testing::PlayFixture& f) { f.tray()._slotList.resize(2); }, "OnDragDropTutorialSlotResponse",
         "SlotController: the tutorial needs three tray slots"},
        {"cell 2 off the board", [](testing::PlayFixture& f) { f.board()._tutorialGrid2Position = {7, 7}; },
         "OnDragDropTutorialGridResponse", "GridController: the tutorial cells are not on this board"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialFixture t;
        c.spoil(t.f);
        ASSERT_TRUE(t.TickUntil([&] { return t.journal.Saw("OnDragDropTutorialRequest"); }));
        t.Tick(30);
        EXPECT_FALSE(t.journal.Saw(c.silent));
        EXPECT_EQ(t.f.game.engine.log.Count(c.error), 1);
        EXPECT_FALSE(t.journal.Saw("OnDragDropTutorialStepOneStarted"));
        EXPECT_TRUE(t.looks.empty()) << "no cell is locked";
    }
}

TEST(TutorialStaging, StepTwoCompletedFreesEveryCellInListOrderAndSwitchesTheGoalLayoutOff) {
    testing::PlayFixture f(false);  // done the tutorial before: the channel is driven by hand
    ASSERT_TRUE(f.game.TickUntil([&] { return f.game.Find<DragHandler>()->CanClick(); }));
    f.Drag(f.SlotPoint(0), {f.CellPoint(2, 1)});
    f.Settle();
    for (SingleGrid* g : f.board().AllGridsList()) g->SetGridLock(true, true);
    engine::HorizontalLayoutGroup& layout = *RequirementController::Instance->_requirementSlotHorizontalLayoutGroup;
    layout.SetEnabled(true);

    f.game.content().tutorialEventSo.InvokeDragDropTutorialStepTwoCompleted();
    EXPECT_FALSE(layout.enabled()) << "the goal slots keep their places from now on";
    const std::vector<SingleGrid*>& cells = f.board().AllGridsList();
    const double start = f.game.engine.time.time;
    const double step = f.game.engine.FixedStep();
    std::vector<double> freedAfter(cells.size(), -1.0);
    for (int frame = 0; frame <= 60; ++frame) {
        for (std::size_t k = 0; k < cells.size(); ++k)
            if (freedAfter[k] < 0.0 && !cells[k]->IsLocked()) freedAfter[k] = f.game.engine.time.time - start;
        f.game.Tick();
    }
    for (std::size_t k = 0; k < cells.size(); ++k) {
        // Cell k is freed after k waits of 100 ms, each ending on a frame.
        EXPECT_GE(freedAfter[k], 0.1 * static_cast<double>(k) - 1e-6) << k;
        EXPECT_LE(freedAfter[k], (0.1 + step) * static_cast<double>(k) + 1e-6) << k;
    }
    EXPECT_FALSE(f.cell(2, 1).IsLocked());
    EXPECT_FALSE(f.cell(2, 1).IsAvailable()) << "free of the lock, but it holds a group";
}

}  // namespace
}  // namespace game
