// ReplayTest.cpp -- a recorded play replays to the same final digest; a replay on changed
// content, or one whose end differs from the recording, is refused with exit 3; a damaged
// replay file is bad data (exit 2) named by file and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/HeadlessRun.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::RunHeadless;

// The parser throws on an absent, empty or malformed file, which fails the calling test instead of
// handing it an empty document.
Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

// Each level is played once by the bot while recording, then again from the file alone. Equal
// digests show the same end, and equal move lists show the same way there.
TEST(Replay, GreedyPlaysOfSeveralLevelsReplayToTheSameDigest) {
    const fs::path dir = testing::TempFolder("replay_levels");
    for (const std::string level : {"0", "1", "2"}) {
        const fs::path file = dir / ("level" + level + ".replay.json");
        const auto recorded = RunHeadless({"--bot", "greedy", "--seed", "9", "--prefs", "DragDropTutorial=1", "--prefs", "Level=" + level,
                                           "--record", file.string(), "--json"});
        ASSERT_EQ(recorded.code, 0) << recorded.err;
        const Json replay = ReadJson(file);
        EXPECT_EQ(replay["finalDigest"], recorded.report["digest"]);
        // The seed is stored as text but the preference as a number, hence a string on one side
        // and stoi on the other.
        EXPECT_EQ(replay["seed"], "9");
        EXPECT_EQ(replay["prefs"]["Level"], std::stoi(level));
        EXPECT_EQ(replay["moves"].size(), recorded.report["moves"].size());
        EXPECT_FALSE(replay["contentDigest"].get<std::string>().empty());

        // No bot, seed or preferences are passed: whatever the run needs of them has to come from
        // the recording.
        const auto replayed = RunHeadless({"--replay", file.string(), "--json"});
        ASSERT_EQ(replayed.code, 0) << replayed.err;
        EXPECT_EQ(replayed.report["digest"], recorded.report["digest"]) << "level " << level;
        EXPECT_EQ(replayed.report["moves"], recorded.report["moves"]) << "each move on its recorded frame";
    }
}

TEST(Replay, OtherContentOrAnotherEndIsRefusedWithExitThree) {
    const fs::path dir = testing::TempFolder("replay_refused");
    const fs::path content = dir / "content";
    // A private copy, because a level file is rewritten further down and the shipped content must
    // stay as it is for other tests.
    fs::copy(MILLINER_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path file = dir / "play.replay.json";
    const auto recorded = RunHeadless({"--content", content.string(), "--bot", "random", "--seed", "4", "--prefs", "DragDropTutorial=1",
                                       "--record", file.string()});
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    // The control run: with nothing altered the recording replays with exit 0, so the two refusals
    // below come from the alterations.
    const auto same = RunHeadless({"--content", content.string(), "--replay", file.string()});
    ASSERT_EQ(same.code, 0) << "the same content replays: " << same.err;

    // Another end than the recorded one.
    Json tampered = ReadJson(file);
    // Just the recorded end is altered. Content and moves still match, so the replay gets as far
    // as comparing digests and fails there.
    tampered["finalDigest"] = "0123456789abcdef";
    const fs::path other = testing::WriteJson(dir / "tampered.replay.json", tampered);
    const auto mismatch = RunHeadless({"--content", content.string(), "--replay", other.string()});
    EXPECT_EQ(mismatch.code, 3);
    EXPECT_NE(mismatch.err.find("did not end as recorded"), std::string::npos) << mismatch.err;

    // One content file changed.
    Json level = ReadJson(content / "levels" / "level_01.json");
    // Raising one hat count by one is enough to make it other content. The untouched recording is
    // used for this run, so the level file is the sole difference from the control run.
    level["levelRequirementsList"][0]["hatCount"] = level["levelRequirementsList"][0]["hatCount"].get<int>() + 1;
    testing::WriteJson(content / "levels" / "level_01.json", level);
    const auto changed = RunHeadless({"--content", content.string(), "--replay", file.string(), "--json"});
    EXPECT_EQ(changed.code, 3);
    EXPECT_NE(changed.err.find("was recorded on other content"), std::string::npos) << changed.err;
    // Even with --json there is no report, so the content is compared before play begins rather
    // than after it.
    EXPECT_TRUE(changed.out.empty()) << "nothing is played";
}

TEST(Replay, ADamagedReplayFileIsNamedByFieldAndRefusedWithExitTwo) {
    const fs::path dir = testing::TempFolder("replay_damaged");
    const fs::path file = dir / "play.replay.json";
    ASSERT_EQ(RunHeadless({"--bot", "random", "--seed", "2", "--prefs", "DragDropTutorial=1", "--record", file.string()}).code, 0);
    const Json good = ReadJson(file);
    // The slot case erases a field from moves[0], so the recording must hold at least one move.
    ASSERT_FALSE(good["moves"].empty());
    const struct {
        const char* what;
        // The document is taken by value: each case damages its own copy and `good` stays intact
        // for the next. The lambdas capture nothing, which lets them convert to plain function
        // pointers.
        Json (*damage)(Json);
        std::string message;
    } cases[] = {
        {"format", [](Json j) { j["format"] = "other"; return j; }, "format: missing, or not \"milliner-replay\""},
        {"slot", [](Json j) { j["moves"][0].erase("slot"); return j; }, "moves[0].slot: missing, or not an integer"},
        {"seed", [](Json j) { j["seed"] = "-3"; return j; }, "seed: \"-3\" is not a whole number as text"},
        {"prefs", [](Json j) { j["prefs"]["Level"] = "one"; return j; }, "prefs.Level: \"one\" is not an integer"},
    };
    for (const auto& c : cases) {
        // The case name is part of the file name, so the damaged copies do not overwrite one
        // another or the good recording.
        const fs::path damaged = testing::WriteJson(dir / (std::string(c.what) + ".replay.json"), c.damage(good));
        const auto r = RunHeadless({"--replay", damaged.string()});
        EXPECT_EQ(r.code, 2) << c.what;
        // The error must open with the path, then the field, then the reason, for example
        // "moves[0].slot: missing, or not an integer" after the path.
        EXPECT_NE(r.err.find(damaged.string() + ": " + c.message), std::string::npos) << r.err;
    }
    const auto missing = RunHeadless({"--replay", (dir / "absent.json").string()});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("absent.json: does not exist"), std::string::npos) << missing.err;
    // The recording is valid here. What is refused is the combination: the moves come either from
    // a replay or from the command line, and giving both is also exit 2.
    const auto withMoves = RunHeadless({"--replay", file.string(), "--moves", "0:0,0"});
    EXPECT_EQ(withMoves.code, 2);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A window recording notes a person's moves by watching the tray and the board; played through
// the pointer, each placement is noted as the same move on the same frame that a script plays,
// and a drop that flies back is not a move.
TEST(Replay, APlayersPlacementsAreNotedAsTheMovesAScriptMakes) {
    // The flag is static and outlives a scene, so an earlier test in the same process may have
    // left it either way. Setting it before the session is made fixes the starting state.
    TransitionData::isTransitionIn = true;
    HeadlessOptions options;
    options.seed = 5;
    options.prefs = {{"DragDropTutorial", 1}};
    std::string error;
    // Four moves, each a slot and a cell. The second aims at cell 0,0, which the first has just
    // filled, so it flies back and three placements remain to be compared.
    const auto moves = ParseMoves("2:0,0 1:0,0 1:1,0 0:2,1", error);
    ASSERT_TRUE(moves.has_value()) << error;
    options.moves = *moves;
    HeadlessSession session(options);
    ASSERT_TRUE(session.SetUp(error)) << error;
    std::set<std::size_t> noted;  // entries of the session's list that the watching added
    // The hook is set before Begin so that the watching covers the play from its start. Script and
    // watcher append to the same list, so the entries added during ObservePlayer are told apart by
    // comparing its size before and after. Indices are kept because they stay valid while the list
    // grows.
    session.afterFrame = [&] {
        const std::size_t before = session.PlayedMoves().size();
        session.ObservePlayer();
        for (std::size_t i = before; i < session.PlayedMoves().size(); ++i) noted.insert(i);
    };
    session.Begin();
    ASSERT_TRUE(session.Play(error)) << error;
    std::vector<PlayedMove> watched, placedByScript;
    for (std::size_t i = 0; i < session.PlayedMoves().size(); ++i) {
        const PlayedMove& m = session.PlayedMoves()[i];
        // Noted entries are taken whatever their outcome, so a drop wrongly noted as a move would
        // make the count 4. Script entries are filtered by outcome, which drops the one that flew
        // back.
        if (noted.count(i))
            watched.push_back(m);
        else if (m.outcome == "placed")
            placedByScript.push_back(m);
    }
    ASSERT_EQ(watched.size(), 3u) << "the drop on the taken cell flew back: no move";
    ASSERT_EQ(placedByScript.size(), 3u);
    // Pairing by index relies on both lists keeping the order of play and on the equal sizes
    // asserted above. Comparing frames as well catches a placement noticed a frame late, which
    // would replay differently from the script.
    for (std::size_t i = 0; i < watched.size(); ++i) {
        EXPECT_EQ(watched[i].move, placedByScript[i].move);
        EXPECT_EQ(watched[i].frame, placedByScript[i].frame) << FormatMoves({watched[i].move});
    }
}

}  // namespace
}  // namespace game
