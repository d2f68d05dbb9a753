// LevelManagerTest.cpp -- level choice with the loop shift, goal growth per loop, the stored
// asset left alone, and the generation timing seen from the level channel.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/flow/LevelManager.hpp"
#include "tests/support/ContentFixtures.hpp"
#include "tests/support/GameHarness.hpp"

namespace game {
namespace {

using testing::AddLevel;
using testing::GameHarness;

// Level i of a fixture list has the goals {1: 10 + i} and {2: 20 + i}.
std::unique_ptr<GameContent> ListOf(int count, bool withTestLevel) {
    auto content = testing::EmptyContent();
    for (int i = 0; i < count; ++i) AddLevel(*content, "level" + std::to_string(i), {{1, 10 + i}, {2, 20 + i}});
    // AddLevel appends to the list, so the test level is taken off its end again and is reachable
    // only through testLevelDataSo. The list keeps exactly `count` entries, which the index
    // arithmetic of the tests depends on.
    if (withTestLevel) {
        // Not part of the list.
        LevelDataSo& test = AddLevel(*content, "test", {{3, 40}});
        content->levelDatas.pop_back();
        content->testLevelDataSo = &test;
    }
    return content;
}

// One start of the game: what is stored and configured before loading, and the level, loop and
// goal growth that must come out.
struct Choice {
    std::optional<int> savedLevel;  // none: a fresh install
    int listSize;
    std::optional<int> remoteAmount;  // none: the default of 5
    // Switches the played level to the test level but leaves the loop count to the saved level:
    // saved 10 of 10 still expects loop 1 and goals raised by 5.
    bool isTesting;
    int expectedIndex;  // -1: the test level
    int expectedLoop;
    // Loop times remote amount, added to every goal of the level: loop 2 with amount 3 gives 6.
    int expectedGoalIncrease;
};

// The loop is saved / size. In loop 0 the index is the saved level itself; later loops shift it by
// one, (saved % size + 1) % size. Saved 25 of 10 gives loop 2 and index 5 + 1 = 6; saved 19 gives
// 9 + 1 = 10, which wraps to 0. With a single level the shift always lands on 0.
const Choice kChoices[] = {
    {std::nullopt, 10, std::nullopt, false, 0, 0, 0},
    {9, 10, std::nullopt, false, 9, 0, 0},
    {10, 10, std::nullopt, false, 1, 1, 5},
    {19, 10, std::nullopt, false, 0, 1, 5},
    {20, 10, std::nullopt, false, 1, 2, 10},
    {25, 10, 3, false, 6, 2, 6},
    {12, 10, 0, false, 3, 1, 0},
    {12, 10, -2, false, 3, 1, -2},
    {3, 1, std::nullopt, false, 0, 3, 15},
    {0, 1, std::nullopt, false, 0, 0, 0},
    {10, 10, std::nullopt, true, -1, 1, 5},
    {4, 10, std::nullopt, true, -1, 0, 0},
    // A damaged store: a negative level is a fresh start.
    {-1, 10, std::nullopt, false, 0, 0, 0},
};

// Builds a new game for each row, so no saved level or remote value carries over to the next one.
TEST(LevelManager, ChoosesTheLevelAndRaisesItsGoalsPerLoop) {
    for (const Choice& c : kChoices) {
        SCOPED_TRACE("saved " + (c.savedLevel ? std::to_string(*c.savedLevel) : std::string("none")) + " of " +
                     std::to_string(c.listSize) + (c.isTesting ? ", testing" : ""));
        GameHarness game(ListOf(c.listSize, true));
        // The flag, the saved level and the remote amount are all set before Load, because the
        // level is chosen within the two frames that follow it.
        game.content().isTesting = c.isTesting;
        if (c.savedLevel) game.engine.prefs.SetInt("Level", *c.savedLevel);
        if (c.remoteAmount) game.services().remote().Set("requirement_increase_amount_per_loop", *c.remoteAmount);
        game.Load();
        // The first frame is the start-up, the second generates the level; after one frame there
        // would be no current level yet.
        game.Tick(2);

        const LevelDataSo* played = game.Find<LevelManager>()->CurrentLevelDataSo();
        ASSERT_NE(played, nullptr);
        const LevelDataSo* asset = c.expectedIndex < 0 ? game.content().testLevelDataSo
                                                       : game.content().levelDatas[static_cast<std::size_t>(c.expectedIndex)];
        // The played level is a copy with raised goals, so it is recognised by the layout it
        // shares with its asset and not by its own address.
        EXPECT_EQ(played->gridControllerDataSo, asset->gridControllerDataSo);
        // The fallback of -99 tells a loop count that was never written from a stored 0, so loop 0
        // must be saved too.
        EXPECT_EQ(game.engine.prefs.GetInt("LevelLoopCount", -99), c.expectedLoop);
        // Stops here on a different number of goals, since the loop below indexes both lists with
        // the asset's size.
        ASSERT_EQ(played->levelRequirementsList.size(), asset->levelRequirementsList.size());
        for (std::size_t i = 0; i < asset->levelRequirementsList.size(); ++i) {
            EXPECT_EQ(played->levelRequirementsList[i].hatLevel, asset->levelRequirementsList[i].hatLevel);
            EXPECT_EQ(played->levelRequirementsList[i].hatCount, asset->levelRequirementsList[i].hatCount + c.expectedGoalIncrease);
        }
        EXPECT_EQ(played->hatGroupPropertiesList, asset->hatGroupPropertiesList);
        // The tray writes its draw bounds into the played copy; the weights are the asset's.
        ASSERT_EQ(played->hatProbabilities.size(), asset->hatProbabilities.size());
        for (std::size_t i = 0; i < asset->hatProbabilities.size(); ++i) {
            EXPECT_EQ(played->hatProbabilities[i].level, asset->hatProbabilities[i].level);
            EXPECT_EQ(played->hatProbabilities[i].probability, asset->hatProbabilities[i].probability);
        }
    }
}

// Like Choice, but with whole goal counts instead of an increase, because here the result may be
// held at a limit and then no longer equals stored count plus increase.
struct Extreme {
    int savedLevel;
    int listSize;
    int remoteAmount;
    int expectedIndex;
    int expectedLoop;
    std::vector<int> expectedGoals;  // the list's level i asks for {10 + i, 20 + i} as stored
};

// Pushes the saved level and the amount to the ends of int. Goals must stay between 1 and the
// largest int, so that none is met from the start and none wraps to a negative count.
TEST(LevelManager, EverySavedLevelAndRemoteAmountGivesGoalsThatCanBeMet) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Saved 10 with amount -15 plays level 1 in loop 1: 11 - 15 = -4 is raised to 1, and 21 - 15 =
    // 6 stays. Amount kMin changes nothing at saved 5, as loop 0 multiplies it by zero. kMax - 1
    // of 10 ends in 6, so the index is 7, and 17 + 5 * 214748364 still fits into an int. For kMax
    // of 3 the remainder is 1, which shifts to index 2 and goals {12, 22}.
    const Extreme cases[] = {
        {kMin, 10, 5, 0, 0, {10, 20}},
        {-1, 10, 5, 0, 0, {10, 20}},
        {-7, 10, -100, 0, 0, {10, 20}},
        {5, 10, kMin, 5, 0, {15, 25}},
        {10, 10, -15, 1, 1, {1, 6}},
        {10, 10, -100, 1, 1, {1, 1}},
        {30, 10, -7, 1, 3, {1, 1}},
        {10, 10, kMax, 1, 1, {kMax, kMax}},
        {kMax - 1, 10, 5, 7, 214748364, {17 + 5 * 214748364, 27 + 5 * 214748364}},
        {kMax, 10, 5, 8, 214748364, {18 + 5 * 214748364, 28 + 5 * 214748364}},
        {kMax, 10, -1, 8, 214748364, {1, 1}},
        {kMax, 1, 5, 0, kMax, {kMax, kMax}},
        {kMax, 1, kMin, 0, kMax, {1, 1}},
        {kMax, 1, kMax, 0, kMax, {kMax, kMax}},
        {kMax, 3, 0, (kMax % 3 + 1) % 3, kMax / 3, {10 + (kMax % 3 + 1) % 3, 20 + (kMax % 3 + 1) % 3}},
    };
    for (const Extreme& c : cases) {
        SCOPED_TRACE("saved " + std::to_string(c.savedLevel) + " of " + std::to_string(c.listSize) + ", amount " +
                     std::to_string(c.remoteAmount));
        GameHarness game(ListOf(c.listSize, false));
        game.engine.prefs.SetInt("Level", c.savedLevel);
        game.services().remote().Set("requirement_increase_amount_per_loop", c.remoteAmount);
        game.Load();
        game.Tick(2);
        const LevelManager& manager = *game.Find<LevelManager>();
        ASSERT_NE(manager.CurrentLevelDataSo(), nullptr);
        EXPECT_EQ(manager.CurrentLevelIndex(), c.expectedIndex);
        // A negative saved level must store loop 0, not a negative loop; the -99 again marks a
        // missing key.
        EXPECT_EQ(game.engine.prefs.GetInt("LevelLoopCount", -99), c.expectedLoop);
        std::vector<int> goals;
        for (const LevelRequirement& r : manager.CurrentLevelDataSo()->levelRequirementsList) goals.push_back(r.hatCount);
        EXPECT_EQ(goals, c.expectedGoals);
    }
}

// If the increase were written into the asset, each restart would add it again and the second run
// would ask for 21 instead of 16.
TEST(LevelManager, RestartsInOneLoopPlayTheSameGoalsAndNeverChangeTheAsset) {
    GameHarness game(ListOf(10, false));
    game.engine.prefs.SetInt("Level", 10);
    // A copy by value, taken before the first run; a pointer would follow the asset and compare it
    // with itself.
    const LevelDataSo stored = *game.content().levelDatas[1];
    std::vector<std::vector<LevelRequirement>> played;
    for (int run = 0; run < 3; ++run) {
        // The first run loads the game and the others reload the scene, all on the same content
        // and the same saved level.
        if (run == 0) game.Load();
        else game.RequestReload();
        game.Tick(3);
        played.push_back(game.Find<LevelManager>()->CurrentLevelDataSo()->levelRequirementsList);
        EXPECT_EQ(*game.content().levelDatas[1], stored);
    }
    // Saved 10 of 10 plays level 1 with stored goals 11 and 21, each raised once by the default of
    // 5.
    const std::vector<LevelRequirement> expected = {{1, 16}, {2, 26}};
    for (const auto& goals : played) EXPECT_EQ(goals, expected);
}

TEST(LevelManager, WaitsOneFrameAfterStartUpBeforeGenerating) {
    GameHarness game(ListOf(2, false));
    game.Load();
    game.Tick();  // start-up frame
    // The manager exists after the first frame but has neither chosen a level nor built a board;
    // both appear together in the next one.
    EXPECT_EQ(game.Find<LevelManager>()->CurrentLevelDataSo(), nullptr);
    EXPECT_EQ(game.Find<GridController>(), nullptr);
    game.Tick();
    EXPECT_NE(game.Find<LevelManager>()->CurrentLevelDataSo(), nullptr);
    EXPECT_NE(game.Find<GridController>(), nullptr);
}

TEST(LevelManager, PlacesTheBoardAtTheLayoutsPositionAndRotation) {
    auto content = ListOf(1, false);
    // The reference stays valid after the content is moved into the harness, as moving the
    // unique_ptr hands over the same object. The layout has to be changed before Load builds the
    // board.
    GridControllerData& layout = content->layouts["level0"]->gridControllerData;
    layout.gridControllerPosition = {2, 0, -3};
    layout.gridControllerEulerAngle = engine::EulerToQuat({0, 90, 0});
    GameHarness game(std::move(content));
    game.Load();
    game.Tick(2);
    GridController* board = game.Find<GridController>();
    ASSERT_NE(board, nullptr);
    // Without a parent, the position and rotation checked below are not affected by another
    // object's transform.
    EXPECT_EQ(board->transform().parent(), nullptr);
    EXPECT_NEAR(glm::distance(board->transform().position(), engine::Vec3(2, 0, -3)), 0.0f, 1e-5f);
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(board->transform().rotation(), layout.gridControllerEulerAngle)), 1.0f, 1e-5f);
    EXPECT_EQ(board->gridControllerData, layout);
}

// A listener of the level channel, as every game component subscribes: on start-up, and off
// again on destruction.
class GeneratedProbe : public engine::Component {
public:
    // Must be set before Start, which subscribes through it.
    LevelEventSo* channel = nullptr;
    // Points to a counter outside the scene, so it adds up the calls of the probes of all scenes,
    // while `calls` starts at 0 with each new probe.
    int* totalCalls = nullptr;
    int calls = 0;
    std::size_t cellsAtRaise = 0;
    bool cellsWereSetUp = false;
    LevelDataSo* raisedWith = nullptr;

    void Start() override { channel->OnLevelGenerated.Subscribe(this, &GeneratedProbe::LevelEventSo_OnLevelGenerated); }
    void OnDestroy() override { channel->OnLevelGenerated.Unsubscribe(this, &GeneratedProbe::LevelEventSo_OnLevelGenerated); }

    // Records what a listener can see at the moment of the raise, because a check after the frame
    // could not tell whether the cells were built before or after it.
    void LevelEventSo_OnLevelGenerated(LevelDataSo* level) {
        ++calls;
        ++*totalCalls;
        raisedWith = level;
        GridController* board = scene().FindObjectOfType<GridController>();
        // Without a board the call is still counted, but cellsAtRaise stays 0 and cellsWereSetUp
        // stays false.
        if (!board) return;
        cellsAtRaise = board->AllGridsList().size();
        cellsWereSetUp = true;
        const auto& records = level->gridControllerDataSo->gridControllerData.allGridDatas;
        // Bounded by both lists, so a wrong number of cells cannot read past the end; the test
        // catches the difference through cellsAtRaise.
        for (std::size_t i = 0; i < cellsAtRaise && i < records.size(); ++i) {
            const SingleGrid* cell = board->AllGridsList()[i];
            // Once one cell fails, the flag stays false for the rest of the loop.
            cellsWereSetUp = cellsWereSetUp && cell->GetGridPosition() == records[i].gridCoordinate &&
                             cell->AllNeighbours().size() == records[i].allNeighbours.size();
        }
    }
};

TEST(LevelManager, RaisesGeneratedOncePerSceneWithTheCellsBuiltAndOnlyToTheNewScene) {
    GameHarness game;  // the shipped content, played headless
    int totalCalls = 0;
    // The scene is built as usual with a probe added, and since the builder runs again on each
    // reload, every scene gets its own probe.
    game.engine.scenes.Register(GameScene::kBuildIndex, [&](engine::Scene& s) {
        GameScene::Build(s);
        auto& probe = s.CreateObject("Probe").AddComponent<GeneratedProbe>();
        probe.channel = &game.content().levelEventSo;
        probe.totalCalls = &totalCalls;
    });
    // Nothing is saved in this game, so the first level of the list is played in every scene.
    const std::size_t firstLevelCells = game.content().levelDatas[0]->gridControllerDataSo->gridControllerData.allGridDatas.size();
    game.Load();
    game.Tick(2);
    // Taken from the first scene once it is running; a listener left behind by a reload would push
    // the later counts above this.
    const std::size_t listenersPerScene = game.content().levelEventSo.OnLevelGenerated.Count();

    for (int scene = 1; scene <= 3; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        game.RequestReload();
        game.Tick(120);
        const GeneratedProbe* probe = game.Find<GeneratedProbe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->calls, 1);
        // The first load has already raised the event once, so scene 1 of this loop expects 2 in
        // total. An old probe still listening would make the sum larger.
        EXPECT_EQ(totalCalls, scene + 1);
        EXPECT_EQ(probe->cellsAtRaise, firstLevelCells);
        EXPECT_TRUE(probe->cellsWereSetUp);
        EXPECT_EQ(probe->raisedWith, game.Find<LevelManager>()->CurrentLevelDataSo());
        // The old scene's listener left with its scene; only this scene's is subscribed.
        EXPECT_EQ(game.content().levelEventSo.OnLevelGenerated.Count(), listenersPerScene);
    }
}

}  // namespace
}  // namespace game
