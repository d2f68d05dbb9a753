// LevelFlowTest.cpp -- whole levels through the real pointer: completed then the next level,
// failed by a full board then a restart.
#include <gtest/gtest.h>

#include <vector>

#include "game/data/LevelDataSo.hpp"
#include "game/data/UIEventSo.hpp"
#include "game/flow/LevelManager.hpp"
#include "game/goals/RequirementController.hpp"
#include "game/goals/SingleRequirementSlot.hpp"
#include "game/input/DragHandler.hpp"
#include "game/presentation/TransitionData.hpp"
#include "game/services/LocalPublisherServices.hpp"
#include "tests/game/PlayFixture.hpp"

namespace game {
namespace {

using testing::GameHarness;
using testing::PlayFixture;

HatGroupProperties Stack(std::vector<HatLevel> entries) { return HatGroupProperties{std::move(entries)}; }

// Returns a step that rewrites level_01 in the harness's loaded content. The lists are captured by
// value because the step runs after this function has returned. The transition flag is static and
// may still hold what an earlier test left in it, so it is set again here.
std::function<void(GameHarness&)> FirstLevel(std::vector<HatGroupProperties> own, std::vector<LevelRequirement> goals) {
    return [own, goals](GameHarness& game) {
        TransitionData::isTransitionIn = true;  // a fresh process
        LevelDataSo& level = *game.content().levels.at("level_01");
        level.hatGroupPropertiesList = own;
        level.levelRequirementsList = goals;
    };
}

// Waits for the goal bar's opening to hand input over.
void WaitForInput(PlayFixture& f) {
    ASSERT_TRUE(f.game.TickUntil([&] { return f.game.Find<DragHandler>()->CanClick(); }, 600));
}

// Counts the matches instead of looking for one, so that a report sent twice shows up as 2.
int Reports(PlayFixture& f, LevelReport kind, int level) {
    int n = 0;
    for (const AnalyticsEntry& e : f.game.services().analytics().Entries()) n += e.kind == kind && e.level == level;
    return n;
}

// Returns a copy, which stays usable after a restart has replaced the scene it was read from.
std::vector<LevelRequirement> GoalsOfTheLevelPlayed(PlayFixture& f) {
    return f.game.Find<LevelManager>()->CurrentLevelDataSo()->levelRequirementsList;
}

TEST(LevelFlow, ACompletedLevelReportsOnceAndTheNextLevelLoadsWithItsOwnGoals) {
    // The two stacks of three give six hats of level 0, enough for the goal of five. The third
    // stack has another level and stays out of the merge.
    PlayFixture f(false, FirstLevel({Stack({{0, 3}}), Stack({{0, 3}}), Stack({{1, 1}})}, {{0, 5}}));
    WaitForInput(f);
    f.Drag(f.SlotPoint(0), {f.CellPoint(0, 0)});
    f.Settle();
    f.Drag(f.SlotPoint(1), {f.CellPoint(1, 0)});  // six of level 0 gather and merge into the goal
    f.Settle();
    EXPECT_EQ(f.game.engine.log.Count("Level Completed"), 1);
    EXPECT_EQ(Reports(f, LevelReport::Completed, 0), 1);
    EXPECT_EQ(Reports(f, LevelReport::Failed, 0), 0);
    // The goal counts down and stops at 0, although six hats came in for five.
    EXPECT_EQ(RequirementController::Instance->RequirementSlots().front()->GetLevelRequirement().hatCount, 0);
    EXPECT_FALSE(f.game.Find<DragHandler>()->CanClick()) << "input closes with the level";
    f.ExpectHatsConserved();

    f.game.content().uiEventSo.InvokeOnNextLevelButtonClicked();
    EXPECT_EQ(f.game.engine.prefs.GetInt("Level"), 1) << "raised before the wipe starts";
    // Loads made so far are the baseline: none may be added in the first 60 ticks, and exactly one
    // by tick 120.
    const int loads = f.game.engine.scenes.loadCount();
    f.game.Tick(60);
    EXPECT_EQ(f.game.engine.scenes.loadCount(), loads) << "the covering wipe runs first";
    f.game.Tick(60);
    EXPECT_EQ(f.game.engine.scenes.loadCount(), loads + 1);
    f.game.Tick(3);
    // FirstLevel changed only level_01, so these are the second level's goals as shipped.
    EXPECT_EQ(GoalsOfTheLevelPlayed(f), f.game.content().levelDatas[1]->levelRequirementsList);
    EXPECT_EQ(f.game.Find<LevelManager>()->CurrentLevelIndex(), 1);
}

TEST(LevelFlow, AFullBoardFailsOnceAndARestartPlaysTheSameLevelAgain) {
    std::vector<HatGroupProperties> own;
    // Six single hats of six different levels: no two can merge, and none serves the goal of level
    // 0, so each one keeps its cell until the board is full.
    for (int level : {1, 2, 3, 4, 5, 6}) own.push_back(Stack({{level, 1}}));
    PlayFixture f(false, FirstLevel(own, {{0, 7}}));
    WaitForInput(f);
    const std::vector<LevelRequirement> goals = GoalsOfTheLevelPlayed(f);
    const std::vector<engine::Vec2i> cells = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Slots are used in turn, so i = 4 takes slot 1 to cell (1,1). The second three drags rely
        // on the tray having been filled again after the first three.
        f.Drag(f.SlotPoint(static_cast<int>(i % 3)), {f.CellPoint(cells[i].x, cells[i].y)});
        f.Settle();
    }
    EXPECT_EQ(Reports(f, LevelReport::Failed, 0), 1);
    EXPECT_EQ(Reports(f, LevelReport::Completed, 0), 0);
    EXPECT_FALSE(f.game.Find<DragHandler>()->CanClick());
    f.ExpectHatsConserved();

    f.game.content().uiEventSo.InvokeOnRestartLevelButtonClicked();
    // Long enough for the wipe, the load and the start of the new board.
    f.game.Tick(150);
    EXPECT_EQ(f.game.engine.prefs.GetInt("Level"), 0);
    EXPECT_EQ(GoalsOfTheLevelPlayed(f), goals);
    EXPECT_EQ(f.game.Find<LevelManager>()->CurrentLevelIndex(), 0);
    for (SingleGrid* g : f.board().AllGridsList()) EXPECT_TRUE(g->IsEmpty()) << "a fresh board";
}

}  // namespace
}  // namespace game
