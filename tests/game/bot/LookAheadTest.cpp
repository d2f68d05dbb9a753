// LookAheadTest.cpp -- a copy of the game that is set back between its tries answers every move
// exactly as a fresh copy per move does, through refills, transfers and merges, and it does set
// back (far fewer copies than moves tried).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bot/LookAhead.hpp"
#include "game/bot/PlayerPolicy.hpp"
#include "game/headless/HeadlessSession.hpp"
#include "game/presentation/TransitionData.hpp"
#include "tests/support/HeadlessRun.hpp"

namespace game {
namespace {

std::string Describe(const std::optional<MoveOutcome>& o) {
    return o ? o->result + " " + ViewJson(o->view).dump() : "no answer";
}

// Plays `level` with a seed; before every move both look-aheads answer every legal move.
// `level`: a position in the level list, or a level file.
void CompareLookAheads(const std::string& level, std::uint64_t seed, int movesToPlay, long& tries, long& copies) {
    TransitionData::isTransitionIn = true;
    HeadlessOptions options;
    std::string error;
    std::vector<std::string> args = {"--prefs", "DragDropTutorial=1"};
    if (level.find('/') == std::string::npos)
        args.insert(args.end(), {"--prefs", "Level=" + level});
    else
        args.insert(args.end(), {"--level", level});
    ASSERT_TRUE(HeadlessOptions::Parse(args, options, error)) << error;
    options.seed = seed;
    HeadlessSession session(options);
    ASSERT_TRUE(session.SetUp(error)) << error;
    session.Begin();

    LookAhead restoring, fresh;
    fresh.restoreInPlace = false;
    restoring.Bind(session);
    fresh.Bind(session);
    for (int played = 0; played < movesToPlay; ++played) {
        if (!session.WaitUntilReady()) break;
        ASSERT_TRUE(session.WaitUntilStill(600)) << "level " << level << ", move " << played;
        const std::vector<ScriptedMove> moves = LegalMoves(session.View());
        if (moves.empty()) break;
        const auto a = restoring.TryEach(moves);
        const auto b = fresh.TryEach(moves);
        ASSERT_EQ(a.size(), moves.size());
        ASSERT_EQ(b.size(), moves.size());
        for (std::size_t i = 0; i < moves.size(); ++i) {
            ASSERT_TRUE(b[i].has_value()) << "every legal move can be played";
            EXPECT_EQ(Describe(a[i]), Describe(b[i])) << "level " << level << ", seed " << seed << ", before move " << played
                                                      << ": slot " << moves[i].slot << " to " << moves[i].cell.x << ","
                                                      << moves[i].cell.y;
        }
        // Move on through the level by a varying choice, so that refills and merges come.
        const ScriptedMove& next = moves[(static_cast<std::size_t>(played) * 7 + seed) % moves.size()];
        ASSERT_TRUE(session.PlayMove(next, session.PlayedMoves().size(), error)) << error;
        if (session.LevelEnded()) break;
    }
    tries += restoring.Tries();
    copies += restoring.Copies();
}

TEST(LookAhead, SettingTheCopyBackAnswersAsAFreshCopyPerMove) {
    // More groups of the level's own than the tray has slots: some wait in line.
    const nlohmann::json ownGroups = {
        {"gridControllerDataSo", "cross_5x5"},
        {"hatGroupPropertiesList",
         {{{"hatLevels", {{{"level", 0}, {"count", 2}}}}},
          {{"hatLevels", {{{"level", 1}, {"count", 3}}, {{"level", 0}, {"count", 1}}}}},
          {{"hatLevels", {{{"level", 2}, {"count", 2}}}}},
          {{"hatLevels", {{{"level", 0}, {"count", 3}}}}},
          {{"hatLevels", {{{"level", 1}, {"count", 2}}}}},
          {{"hatLevels", {{{"level", 2}, {"count", 1}}, {{"level", 0}, {"count", 2}}}}},
          {{"hatLevels", {{{"level", 1}, {"count", 1}}}}}}},
        {"levelRequirementsList", {{{"hatLevel", 0}, {"hatCount", 20}}, {{"hatLevel", 1}, {"hatCount", 10}}}},
        {"hatProbabilities", {{{"level", 0}, {"probability", 40}}, {{"level", 1}, {"probability", 30}}, {{"level", 2}, {"probability", 30}}}}};
    const std::string file = testing::WriteJson(testing::TempFolder("look_ahead") / "own_groups.json", ownGroups).string();

    long tries = 0, copies = 0;
    // A small board with an early goal, a board with locks, a wide one, and a line of waiting groups.
    for (const auto& [level, seed] :
         std::vector<std::pair<std::string, std::uint64_t>>{{"2", 1}, {"5", 3}, {"9", 2}, {"23", 4}, {file, 5}}) {
        CompareLookAheads(level, seed, 12, tries, copies);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(tries, 200);
    EXPECT_LT(copies * 4, tries) << "the copies are set back rather than made anew";
}

}  // namespace
}  // namespace game
