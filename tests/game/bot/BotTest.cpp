// BotTest.cpp -- the bot plays through the headless command line: its moves are legal, listed in
// the report and replayable with --moves to the same end; the greedy policy takes a winning move
// when the tray offers one; a seed repeats a play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/HeadlessRun.hpp"

namespace game {
namespace {

using Json = nlohmann::json;
using testing::RunHeadless;

TEST(Bot, EachPolicysMovesAreReportedAndReplayToTheSameEnd) {
    for (const std::string policy : {"random", "greedy"}) {
        for (const std::string level : {"1", "4"}) {
            // All three runs share these arguments, so they differ only in who chooses the moves.
            // The common seed is what makes their ends comparable.
            const std::vector<std::string> start = {"--seed", "6", "--prefs", "DragDropTutorial=1", "--prefs", "Level=" + level, "--json"};
            std::vector<std::string> args = start;
            args.insert(args.end(), {"--bot", policy});
            const auto played = RunHeadless(args);
            ASSERT_EQ(played.code, 0) << policy << ": " << played.err;
            EXPECT_NE(played.report["result"], "playing") << policy << " plays until the level ends";
            // Stops here on an empty list, since the loop below would then check nothing and pass.
            ASSERT_FALSE(played.report["moves"].empty());
            for (const Json& m : played.report["moves"]) EXPECT_EQ(m["outcome"], "placed") << policy << " chose a free cell and a filled slot";

            args = start;
            // The report's movesText is already in the form that --moves reads, so it is fed back
            // unchanged and without a bot. If choosing a move disturbed the game's own random
            // draws, the replay could see other groups and end with another digest.
            args.insert(args.end(), {"--moves", played.report["movesText"].get<std::string>()});
            const auto replayed = RunHeadless(args);
            ASSERT_EQ(replayed.code, 0) << replayed.err;
            EXPECT_EQ(replayed.report["digest"], played.report["digest"]) << policy << ", level " << level;
            EXPECT_EQ(replayed.report["cells"], played.report["cells"]);
            EXPECT_EQ(replayed.report["result"], played.report["result"]);

            args = start;
            args.insert(args.end(), {"--bot", policy});
            // This holds for the random policy too: its choices must come from the seed, not from
            // the clock or from anything left over by the earlier runs.
            EXPECT_EQ(RunHeadless(args).report["movesText"], played.report["movesText"]) << "the same seed, the same play";
        }
    }
}

TEST(Bot, TheGreedyPolicyTakesTheWinningMoveTheTrayOffers) {
    // Only the middle slot's five hats merge into the goal; any cell will do.
    const Json level = {{"gridControllerDataSo", "rect_3x2"},
                        {"hatGroupPropertiesList",
                         {{{"hatLevels", {{{"level", 1}, {"count", 1}}}}},
                          {{"hatLevels", {{{"level", 0}, {"count", 5}}}}},
                          {{"hatLevels", {{{"level", 2}, {"count", 1}}}}}}},
                        {"levelRequirementsList", {{{"hatLevel", 0}, {"hatCount", 5}}}},
                        {"hatProbabilities", {{{"level", 3}, {"probability", 50}}, {{"level", 4}, {"probability", 50}}}}};
    // The goal asks for five hats of level 0, which the middle group holds. Its neighbours hold
    // one hat each, of levels 1 and 2, and the weights name only levels 3 and 4, so nothing else
    // here serves the goal.
    const auto file = testing::WriteJson(testing::TempFolder("bot_greedy") / "level.json", level);
    // Several seeds make it unlikely that the right slot is picked by luck.
    for (const std::string seed : {"1", "2", "3"}) {
        const auto r = RunHeadless({"--level", file.string(), "--seed", seed, "--prefs", "DragDropTutorial=1", "--bot", "greedy", "--json"});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.report["result"], "completed");
        // Exactly one move means the win was taken at once, not reached after other moves.
        ASSERT_EQ(r.report["moves"].size(), 1u) << r.report["movesText"];
        // Slots count from 0, so 1 is the middle one.
        EXPECT_EQ(r.report["moves"][0]["slot"], 1);
    }
}

TEST(Bot, ABotAndAMoveListTogetherAreRefused) {
    const auto r = RunHeadless({"--bot", "greedy", "--moves", "0:0,0"});
    // A refused command line exits with 2, while the plays above exit with 0.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--moves cannot be given with it"), std::string::npos) << r.err;
    // An unknown policy name is an error, not a reason to fall back to a default. The message
    // repeats the given word and names the two accepted ones.
    const auto unknown = RunHeadless({"--bot", "clever"});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("--bot: \"clever\" is not greedy or random"), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace game
