// ResolutionTest.cpp -- the board's transfer and merge queues, a cell's answers to its
// neighbours, and the fail check, on boards built for each case.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/data/LevelEventSo.hpp"
#include "game/goals/RequirementController.hpp"
#include "game/services/LocalPublisherServices.hpp"
#include "tests/game/board/ResolutionFixture.hpp"

namespace game {
namespace {

using engine::Vec2i;
using testing::ResolutionFixture;
using Stacks = std::vector<std::vector<int>>;

// Awaits one cell's transfer check and keeps its answer.
struct Asker : engine::Component {
    std::optional<std::vector<Vec2i>> answer;
    bool answered = false;
    engine::Task<void> Ask(SingleGrid* cell) {
        const std::vector<SingleGrid*>* result = co_await cell->CheckNeighboursForTransfer(false);
        answered = true;
        if (result) {
            answer.emplace();
            for (const SingleGrid* g : *result) answer->push_back(g->GetGridPosition());
        }
    }
};

// Counts the cells that report themselves ready for a merge check.
struct MergeReadyTap {
    std::vector<Vec2i> cells;
    void HatEventSo_OnHatGroupCheckingForMerge(SingleGrid* g) { cells.push_back(g->GetGridPosition()); }
};

std::vector<Vec2i> Row(std::initializer_list<int> xs) {
    std::vector<Vec2i> out;
    for (int x : xs) out.push_back({x, 0});
    return out;
}

struct AnswerCase {
    const char* name;
    Stacks before;  // bottom first, one per cell of the row; {} is an empty cell
    int asked;      // the cell whose check runs
    std::optional<std::vector<Vec2i>> answer;
    Stacks after;   // once its own transfers have landed (nothing else runs)
};

TEST(CellTransferCheck, AnswersAndItsOwnTransfersFollowTheSetOrder) {
    const AnswerCase cases[] = {
        {"two equal pure stacks: the one checked takes", {{3, 3}, {3, 3}}, 0, Row({1, 0}), {{3, 3, 3, 3}, {}}},
        {"a larger pure stack gives by count, later", {{1, 1, 1}, {1}}, 0, Row({1, 0}), {{1, 1, 1}, {1}}},
        {"two count neighbours: taken from in board order", {{1}, {1, 1, 1}, {1, 1}}, 1, Row({0, 2, 1}),
         {{}, {1, 1, 1, 1, 1, 1}, {}}},
        {"two pure neighbours: the first is taken from, the last answers first", {{2, 2}, {1, 2, 2}, {2}}, 1,
         Row({2, 0, 1}), {{}, {1, 2, 2, 2, 2}, {2}}},
        {"count and purity: take from the count one, purity first", {{3, 2, 2, 2}, {1, 2, 2}, {2}}, 1, Row({2, 0, 1}),
         {{3}, {1, 2, 2, 2, 2, 2}, {2}}},
        {"nothing in common: empty answer", {{4}, {1, 2}, {3, 3}}, 1, std::vector<Vec2i>{}, {{4}, {1, 2}, {3, 3}}},
        {"an empty cell answers nothing", {{2}, {}}, 1, std::nullopt, {{2}, {}}},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResolutionFixture f(static_cast<int>(c.before.size()), {{9, 100}}, 99);
        for (std::size_t x = 0; x < c.before.size(); ++x)
            if (!c.before[x].empty()) f.Put(static_cast<int>(x), c.before[x]);
        MergeReadyTap tap;
        HatEventSo& hats = f.game.content().hatEventSo;
        hats.OnHatGroupCheckingForMerge.Subscribe(&tap, &MergeReadyTap::HatEventSo_OnHatGroupCheckingForMerge);

        auto& asker = f.engine().scene().CreateObject("Asker").AddComponent<Asker>();
        asker.StartRoutine(asker.Ask(&f.cell(c.asked, 0)));
        f.game.TickUntil([&] { return asker.answered; }, 600);
        ASSERT_TRUE(asker.answered);
        EXPECT_EQ(asker.answer, c.answer);
        const bool raisedMergeReady = c.answer && c.answer->empty();
        EXPECT_EQ(tap.cells.size(), raisedMergeReady ? 1u : 0u) << "ready for merge only when nothing was answered";
        for (std::size_t x = 0; x < c.after.size(); ++x) EXPECT_EQ(f.StackAt(static_cast<int>(x)), c.after[x]) << "cell " << x;
        hats.OnHatGroupCheckingForMerge.Unsubscribe(&tap, &MergeReadyTap::HatEventSo_OnHatGroupCheckingForMerge);
        f.ExpectHatsConserved();
    }
}

struct ScenarioCase {
    const char* name;
    Stacks before;
    int dropAt;
    std::vector<int> dropped;
    Stacks after;  // when the whole resolution is over
};

TEST(BoardResolution, PlacementsResolveToTheEnd) {
    const ScenarioCase cases[] = {
        {"pure beside pure, same size: the placed cell takes", {{3, 3}, {}}, 1, {3, 3}, {{}, {3, 3, 3, 3}}},
        {"the larger pure stack gives to the smaller", {{1}, {}}, 1, {1, 1, 1}, {{1, 1, 1, 1}, {}}},
        {"between two pure stacks the placed one gathers", {{1}, {}, {1, 1}}, 1, {1, 1, 1}, {{}, {1, 1, 1, 1, 1, 1}, {}}},
        {"mixed between pure ones: the last pure one ends with every 2", {{2, 2}, {}, {2}}, 1, {1, 2, 2},
         {{}, {1}, {2, 2, 2, 2, 2}}},
        {"the worked example: Q takes P's 2", {{}, {2, 2}}, 0, {1, 2}, {{1}, {2, 2, 2}}},
    };
    for (const ScenarioCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResolutionFixture f(static_cast<int>(c.before.size()), {{9, 100}}, 99);
        for (std::size_t x = 0; x < c.before.size(); ++x)
            if (!c.before[x].empty()) f.Put(static_cast<int>(x), c.before[x]);
        f.Drop(c.dropAt, c.dropped);
        f.Resolve();
        for (std::size_t x = 0; x < c.after.size(); ++x) EXPECT_EQ(f.StackAt(static_cast<int>(x)), c.after[x]) << "cell " << x;
        EXPECT_FALSE(f.board().IsResolving());
        for (SingleGrid* g : f.board().AllGridsList()) EXPECT_FALSE(g->IsLocked());
        f.ExpectHatsConserved();
    }
}

// Snapshots the transfer queue every frame, and at each moment a cell reports itself ready for
// a merge check.
struct QueueWatch : engine::Component {
    GridController* board = nullptr;
    std::vector<std::vector<Vec2i>> seen;
    std::vector<std::vector<Vec2i>> atMergeReady;
    std::vector<Vec2i> mergeReadyCells;
    std::vector<Vec2i> Queue() const {
        std::vector<Vec2i> q;
        for (const SingleGrid* g : board->TransferQueue()) q.push_back(g->GetGridPosition());
        return q;
    }
    void Update() override {
        auto q = Queue();
        if (!q.empty() && (seen.empty() || seen.back() != q)) seen.push_back(q);
    }
    void HatEventSo_OnHatGroupCheckingForMerge(SingleGrid* g) {
        atMergeReady.push_back(Queue());
        mergeReadyCells.push_back(g->GetGridPosition());
    }
};

TEST(BoardResolution, TheWorkedExampleVisitsCellsInTheQueueOrderItPromises) {
    // Q = (1,0) holds [2, 2]; [1, 2] is placed on its only neighbour P = (0,0).
    ResolutionFixture f(2, {{9, 100}}, 99);
    f.Put(1, {2, 2});
    auto& watch = f.engine().scene().CreateObject("Watch").AddComponent<QueueWatch>();
    watch.board = &f.board();
    HatEventSo& hats = f.game.content().hatEventSo;
    hats.OnHatGroupCheckingForMerge.Subscribe(&watch, &QueueWatch::HatEventSo_OnHatGroupCheckingForMerge);
    f.game.Tick();
    f.Drop(0, {1, 2});
    f.Resolve();
    hats.OnHatGroupCheckingForMerge.Unsubscribe(&watch, &QueueWatch::HatEventSo_OnHatGroupCheckingForMerge);

    const Vec2i P{0, 0}, Q{1, 0};
    // P answered [Q, P]; Q, checked while the queue was [Q, P], takes P's top hat in flight.
    ASSERT_FALSE(watch.seen.empty());
    EXPECT_EQ(watch.seen.front(), (std::vector<Vec2i>{Q, P}));
    // Q answered [P, Q]: the queue [P, Q, P] then drains, each cell ready for a merge in turn.
    EXPECT_EQ(watch.atMergeReady, (std::vector<std::vector<Vec2i>>{{P, Q, P}, {Q, P}, {P}}));
    EXPECT_EQ(watch.mergeReadyCells, (std::vector<Vec2i>{P, Q, P}));
    EXPECT_EQ(f.StackAt(0), (std::vector<int>{1}));
    EXPECT_EQ(f.StackAt(1), (std::vector<int>{2, 2, 2}));
    EXPECT_TRUE(f.board().MergeQueue().empty());
    f.ExpectHatsConserved();
}

// Counts the level events of the scene under test.
struct LevelTap {
    int completed = 0, failed = 0;
    void LevelEventSo_OnLevelCompleted() { ++completed; }
    void LevelEventSo_OnLevelFailed() { ++failed; }
};

int Reports(ResolutionFixture& f, LevelReport kind) {
    int n = 0;
    for (const AnalyticsEntry& e : f.game.services().analytics().Entries()) n += e.kind == kind;
    return n;
}

// One fixture at a time: the single-instance managers of a live scene would keep their place.
TEST(BoardResolution, AFullBoardAtRestFailsOnce) {
    ResolutionFixture f(2);
    LevelTap tap;
    LevelEventSo& levels = f.game.content().levelEventSo;
    levels.OnLevelFailed.Subscribe(&tap, &LevelTap::LevelEventSo_OnLevelFailed);
    f.Put(0, {4});
    f.Drop(1, {6});
    f.Resolve();
    EXPECT_EQ(tap.failed, 1);
    EXPECT_EQ(Reports(f, LevelReport::Failed), 1);
    levels.OnLevelFailed.Unsubscribe(&tap, &LevelTap::LevelEventSo_OnLevelFailed);
}

TEST(BoardResolution, AMergeOnAFullBoardFailsTheLevelOnce) {
    // The merge leaves hats on a full board: the transfer check it starts runs a merge loop and
    // a fail check of its own inside the outer merge loop, which then ends with another.
    ResolutionFixture f(2);
    LevelTap tap;
    LevelEventSo& levels = f.game.content().levelEventSo;
    levels.OnLevelFailed.Subscribe(&tap, &LevelTap::LevelEventSo_OnLevelFailed);
    f.Put(0, {3, 1, 1, 1});
    f.Drop(1, {2, 1, 1});
    f.Resolve();
    f.game.Tick(60);
    EXPECT_EQ(f.StackAt(0), (std::vector<int>{3}));
    EXPECT_EQ(f.StackAt(1), (std::vector<int>{2}));
    EXPECT_EQ(tap.failed, 1);
    EXPECT_EQ(Reports(f, LevelReport::Failed), 1);
    levels.OnLevelFailed.Unsubscribe(&tap, &LevelTap::LevelEventSo_OnLevelFailed);
    f.ExpectHatsConserved();
}

TEST(BoardResolution, AMergeThatEmptiesTheCellsLeavesTheLevelGoing) {
    ResolutionFixture g(2);
    LevelTap none;
    LevelEventSo& levels2 = g.game.content().levelEventSo;
    levels2.OnLevelFailed.Subscribe(&none, &LevelTap::LevelEventSo_OnLevelFailed);
    g.Put(0, {5, 5, 5});
    g.Drop(1, {5, 5});  // five of a kind merge away in smoke: both cells empty again
    g.Resolve();
    EXPECT_EQ(g.StackAt(0), std::vector<int>{});
    EXPECT_EQ(g.StackAt(1), std::vector<int>{});
    EXPECT_EQ(none.failed, 0);
    levels2.OnLevelFailed.Unsubscribe(&none, &LevelTap::LevelEventSo_OnLevelFailed);
    g.ExpectHatsConserved();
}

TEST(BoardResolution, ALevelCompletedOnAFullBoardIsNotAlsoFailed) {
    // The last goal is met by a merge that leaves hats on its cell, so no cell is empty after.
    ResolutionFixture f(2, {{1, 5}});
    LevelTap tap;
    LevelEventSo& levels = f.game.content().levelEventSo;
    levels.OnLevelCompleted.Subscribe(&tap, &LevelTap::LevelEventSo_OnLevelCompleted);
    levels.OnLevelFailed.Subscribe(&tap, &LevelTap::LevelEventSo_OnLevelFailed);
    f.game.TickUntil([&] { return f.game.Find<RequirementController>() && !f.game.Find<RequirementController>()->RequirementSlots().empty(); }, 600);
    f.Put(0, {3});
    f.Drop(1, {2, 1, 1, 1, 1, 1});
    f.Resolve();
    f.game.Tick(120);
    EXPECT_EQ(f.StackAt(0), (std::vector<int>{3}));
    EXPECT_EQ(f.StackAt(1), (std::vector<int>{2}));
    EXPECT_EQ(tap.completed, 1);
    EXPECT_EQ(tap.failed, 0) << "the player sees one result screen";
    EXPECT_EQ(Reports(f, LevelReport::Completed), 1);
    EXPECT_EQ(Reports(f, LevelReport::Failed), 0);
    levels.OnLevelCompleted.Unsubscribe(&tap, &LevelTap::LevelEventSo_OnLevelCompleted);
    levels.OnLevelFailed.Unsubscribe(&tap, &LevelTap::LevelEventSo_OnLevelFailed);
    f.ExpectHatsConserved();
}

TEST(BoardResolution, NoFailWhileAPlacementIsStillLandingOrAnEmptyCellIsLocked) {
    {
        ResolutionFixture f(2);
        f.Put(0, {4});
        f.Drop(1, {6});
        EXPECT_FALSE(f.board().CheckForFail()) << "the dropped group is still landing";
        f.Resolve();
    }
    ResolutionFixture g(2);
    g.Put(0, {4});
    g.cell(1, 0).SetGridLock(true, true);
    EXPECT_FALSE(g.board().CheckForFail());
}

}  // namespace
}  // namespace game
