// ScriptedMovesTest.cpp -- scripted moves play as written or say why not: a move right after a
// refill waits for the new groups to grow in; a move that names an empty slot stops the run
// with exit 3 and is named, in the message and in the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/support/HeadlessRun.hpp"

namespace game {
namespace {

using Json = nlohmann::json;
using testing::RunHeadless;

// Nine own groups of two hats each, every group of its own hat level, on the 4 x 3 board: no
// two stacks ever share a top level, so nothing transfers or merges and every placed group
// stays where it was put. The goal asks for a level no group has, so the level goes on.
Json NineDistinctGroups() {
    Json groups = Json::array();
    for (int level = 0; level < 9; ++level) groups.push_back({{"hatLevels", {{{"level", level}, {"count", 2}}}}});
    return {{"gridControllerDataSo", "rect_4x3"},
            {"hatGroupPropertiesList", groups},
            {"levelRequirementsList", {{{"hatLevel", 10}, {"hatCount", 100}}}},
            {"hatProbabilities", {{{"level", 9}, {"probability", 50}}, {{"level", 10}, {"probability", 50}}}}};
}

struct Board {
    std::string moves;
    std::map<std::pair<int, int>, std::vector<int>> expected;  // every cell of the board
};

// A random board: nine of the twelve cells in random order, each fill's three slots in random
// order. The tray hands out the own groups in list order, slot by slot, three at a time, so the
// group of fill f in slot s is group 3f + s.
Board RandomBoard(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y) cells.push_back({x, y});
    std::shuffle(cells.begin(), cells.end(), random);
    Board b;
    for (const auto& c : cells) b.expected[c] = {};
    std::size_t next = 0;
    for (int fill = 0; fill < 3; ++fill) {
        std::vector<int> slots = {0, 1, 2};
        std::shuffle(slots.begin(), slots.end(), random);
        for (int slot : slots) {
            const auto cell = cells[next++];
            b.moves += std::to_string(slot) + ":" + std::to_string(cell.first) + "," + std::to_string(cell.second) + " ";
            const int level = 3 * fill + slot;
            b.expected[cell] = {level, level};
        }
    }
    return b;
}

TEST(ScriptedMoves, RandomBoardsWithRefillsEndWithTheStacksTheMovesPut) {
    const auto level = testing::WriteJson(testing::TempFolder("scripted_random") / "level.json", NineDistinctGroups());
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const Board b = RandomBoard(seed);
        const auto r = RunHeadless({"--level", level.string(), "--seed", std::to_string(seed), "--prefs", "DragDropTutorial=1", "--moves", b.moves,
                                    "--json"});
        ASSERT_EQ(r.code, 0) << "board " << seed << ": " << r.err;
        ASSERT_EQ(r.report["moves"].size(), 9u) << "board " << seed;
        for (const Json& m : r.report["moves"]) EXPECT_EQ(m["outcome"], "placed") << "board " << seed << ": " << m.dump();
        ASSERT_EQ(r.report["cells"].size(), 12u);
        for (const Json& cell : r.report["cells"]) {
            const std::pair<int, int> at = {cell["x"].get<int>(), cell["y"].get<int>()};
            EXPECT_EQ(cell["stack"].get<std::vector<int>>(), b.expected.at(at))
                << "board " << seed << ", cell " << at.first << "," << at.second << ", moves " << b.moves;
        }
        EXPECT_EQ(r.report["result"], "playing");
    }
}

TEST(ScriptedMoves, AMoveThatCannotPlayAsWrittenStopsWithExitThreeAndIsNamed) {
    const auto level = testing::WriteJson(testing::TempFolder("scripted_fail") / "level.json", NineDistinctGroups());
    const struct {
        std::string moves;
        std::string message;
        int failedMove;
    } cases[] = {
        // Slot 0 was emptied by move 1 and is not refilled before every slot is empty.
        {"0:0,0 0:1,0", "--moves: move 2 (0:1,0): the slot is empty", 2},
        {"1:0,0 2:1,1 1:2,2 0:3,0", "--moves: move 3 (1:2,2): the slot is empty", 3},
    };
    for (const auto& c : cases) {
        const auto r = RunHeadless({"--level", level.string(), "--prefs", "DragDropTutorial=1", "--moves", c.moves, "--json"});
        EXPECT_EQ(r.code, 3) << c.moves;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        ASSERT_TRUE(r.report.is_object()) << "--json still prints the report";
        EXPECT_EQ(r.report["failedMove"]["move"], c.failedMove);
        EXPECT_EQ(r.report["moves"].size(), static_cast<std::size_t>(c.failedMove - 1)) << "the moves before it were played";
    }
    // Without --json the message alone.
    const auto r = RunHeadless({"--level", level.string(), "--prefs", "DragDropTutorial=1", "--moves", "0:0,0 0:1,0"});
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.out.empty());
}

TEST(ScriptedMoves, ADropOnALockedOrTakenCellFliesBackAndIsReportedAsRefused) {
    const auto level = testing::WriteJson(testing::TempFolder("scripted_refused") / "level.json", NineDistinctGroups());
    const auto r = RunHeadless({"--level", level.string(), "--prefs", "DragDropTutorial=1", "--moves", "0:0,0 1:0,0 1:1,0", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> outcomes;
    for (const Json& m : r.report["moves"]) outcomes.push_back(m["outcome"]);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"placed", "refused", "placed"}));
    EXPECT_EQ(r.report["movesText"], "0:0,0 1:0,0 1:1,0");
}

}  // namespace
}  // namespace game
