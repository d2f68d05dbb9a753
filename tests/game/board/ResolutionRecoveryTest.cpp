// ResolutionRecoveryTest.cpp -- the board keeps playing whatever its data: links that go one
// way end the resolution instead of freezing the frame, and a cell's check or merge that fails
// is logged and leaves the board resolving the next placement.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/hats/HatGroup.hpp"
#include "game/hats/SingleHat.hpp"
#include "game/pooling/ObjectPoolingManager.hpp"
#include "tests/game/board/ResolutionFixture.hpp"

namespace game {
namespace {

using testing::LayoutEdit;
using testing::ResolutionFixture;

// The board's error lines containing `fragment`.
int BoardErrors(ResolutionFixture& f, const std::string& fragment) {
    int n = 0;
    for (const engine::LogEntry& e : f.engine().log.Entries())
        n += e.level == engine::LogLevel::Error && e.text.find("GridController") != std::string::npos &&
             e.text.find(fragment) != std::string::npos;
    return n;
}

bool AtRest(ResolutionFixture& f) { return !f.board().IsResolving() && f.game.content().hatEventSo.placingHatGroups.empty(); }

struct StuckCase {
    const char* name;
    int cells;
    LayoutEdit edit;
    std::vector<std::vector<int>> put;  // by cell, before the drop
    std::vector<int> dropped;           // on cell 0
    int errors;                         // lines saying the resolution was ended
    std::vector<std::vector<int>> after;
    std::vector<int> nextOn2;  // cell (2, 0) once [1] is dropped on it afterwards
};

TEST(BoardResolution, LinksThatGoOneWayEndTheResolutionInsteadOfFreezingTheFrame) {
    const StuckCase cases[] = {
        // (0,0) lists (1,0), which does not list it back: (0,0) gives by count and leaves the
        // taking to (1,0), which never sees it.
        {"one-way link", 3, [](GridControllerData& d) { d.allGridDatas[1].allNeighbours = {{2, 0}}; }, {{}, {1}, {}}, {1, 1, 1}, 1,
         {{1, 1, 1}, {1}, {}}, {1, 1}},
        {"a cell listing itself takes nothing from itself", 3,
         [](GridControllerData& d) { d.allGridDatas[0].allNeighbours.push_back({0, 0}); }, {{}, {4}, {}}, {2, 2}, 0,
         {{2, 2}, {4}, {}}, {1}},
    };
    for (const StuckCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResolutionFixture f(c.cells, c.edit);
        for (std::size_t x = 0; x < c.put.size(); ++x)
            if (!c.put[x].empty()) f.Put(static_cast<int>(x), c.put[x]);
        f.Drop(0, c.dropped);
        ASSERT_TRUE(f.game.TickUntil([&] { return AtRest(f); }, 600)) << "the resolution never came to rest";
        EXPECT_EQ(BoardErrors(f, "The resolution ends here"), c.errors);
        for (std::size_t x = 0; x < c.after.size(); ++x) EXPECT_EQ(f.StackAt(static_cast<int>(x)), c.after[x]) << "cell " << x;
        for (SingleGrid* g : f.board().AllGridsList()) EXPECT_FALSE(g->IsLocked());

        // The game goes on: the next placement resolves as usual.
        f.Drop(2, {1});
        ASSERT_TRUE(f.game.TickUntil([&] { return AtRest(f); }, 600));
        EXPECT_EQ(f.StackAt(2), c.nextOn2);
        EXPECT_EQ(BoardErrors(f, "The resolution ends here"), c.errors) << "a sound part of the board resolves without a word";
        f.ExpectHatsConserved();
    }
}

// Throws from the first cell that reports itself ready for a merge check, once.
struct ThrowOnce {
    bool thrown = false;
    void HatEventSo_OnHatGroupCheckingForMerge(SingleGrid*) {
        if (thrown) return;
        thrown = true;
        throw std::runtime_error("injected");
    }
};

struct FailureCase {
    const char* name;
    // Starts a resolution on cell (0, 0) whose check or merge fails.
    std::function<void(ResolutionFixture&)> inject;
    const char* failedCheck;
    // Lines about it: a cell with nothing to transfer waits in the merge queue twice, and a
    // group left without hats fails both of its merge checks.
    int failures;
};

TEST(BoardResolution, ACellsCheckThatFailsLeavesTheBoardResolvingTheNextPlacement) {
    ThrowOnce thrower;
    const FailureCase cases[] = {
        {"a transfer check that throws",
         [&](ResolutionFixture& f) {
             f.game.content().hatEventSo.OnHatGroupCheckingForMerge.Subscribe(&thrower, &ThrowOnce::HatEventSo_OnHatGroupCheckingForMerge);
             f.Drop(0, {4});
         },
         "transfer check of cell (0, 0) failed (injected)", 1},
        {"a merge check of a group without hats",
         [](ResolutionFixture& f) { f.Drop(0, {}); },
         "merge check of cell (0, 0) failed (HatGroup: an empty stack has no top level)", 2},
        {"a merge whose stack is emptied while its cell is locked",
         [](ResolutionFixture& f) {
             f.Drop(0, {4, 4, 4, 4, 4});
             SingleGrid& cell = f.cell(0, 0);
             ASSERT_TRUE(f.game.TickUntil([&] { return f.game.content().hatEventSo.placingHatGroups.empty() && cell.IsLocked(); }));
             // The merge waits before it takes its hats; take them first.
             HatGroup& group = *cell.PlacedHatGroup();
             for (SingleHat* hat : group.HatList()) ObjectPoolingManager::Instance->ReturnHat(*hat);
             group.HatList().clear();
         },
         "merge check of cell (0, 0) failed (HatGroup: an empty stack has no top level)", 2},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResolutionFixture f(3);
        f.Put(1, {3, 3});
        c.inject(f);
        ASSERT_TRUE(f.game.TickUntil([&] { return AtRest(f); }, 600)) << "the failure froze the board";
        EXPECT_EQ(BoardErrors(f, c.failedCheck), c.failures);
        for (SingleGrid* g : f.board().AllGridsList()) EXPECT_FALSE(g->IsLocked());
        if (const HatGroup* g = f.cell(0, 0).PlacedHatGroup()) {
            EXPECT_FALSE(g->IsLocked());
        }

        // Three more of level 3 beside the two: transferred, merged away, both cells free.
        f.Drop(2, {3, 3, 3});
        ASSERT_TRUE(f.game.TickUntil([&] { return AtRest(f); }, 600)) << "the next placement never came to rest";
        EXPECT_EQ(f.StackAt(1), std::vector<int>{});
        EXPECT_EQ(f.StackAt(2), std::vector<int>{});
        f.game.content().hatEventSo.OnHatGroupCheckingForMerge.Unsubscribe(&thrower, &ThrowOnce::HatEventSo_OnHatGroupCheckingForMerge);
    }
}

}  // namespace
}  // namespace game
