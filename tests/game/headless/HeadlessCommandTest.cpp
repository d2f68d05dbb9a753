// HeadlessCommandTest.cpp -- the headless command line: its report, scripted moves through the
// real pointer, and clear refusals of bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.hpp"
#include "game/headless/HeadlessSession.hpp"
#include "game/hats/HatGroup.hpp"
#include "game/input/DragHandler.hpp"
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"
#include "game/presentation/TransitionData.hpp"
#include "tests/support/HeadlessRun.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using testing::HeadlessRun;
using testing::RunHeadless;

// A level file in a fresh folder: three stacks in the tray and one goal on the 3 x 2 board.
fs::path WriteLevel(const std::string& name, const Json& level) {
    // A folder left by an earlier run is reused: create_directories accepts one that exists, and
    // opening the stream truncates the old level.json.
    const fs::path dir = fs::temp_directory_path() / ("milliner_headless_" + name);
    fs::create_directories(dir);
    const fs::path file = dir / "level.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a run reads it.
    std::ofstream(file) << level.dump(2);
    return file;
}

// The two stacks of three level 0 hats give six against a goal of five, so one stack alone cannot
// finish the level but both together can.
Json SmallLevel() {
    return Json::parse(R"({
      "gridControllerDataSo": "rect_3x2",
      "hatGroupPropertiesList": [
        {"hatLevels": [{"level": 0, "count": 3}]},
        {"hatLevels": [{"level": 0, "count": 3}]},
        {"hatLevels": [{"level": 1, "count": 1}]}
      ],
      "levelRequirementsList": [{"hatLevel": 0, "hatCount": 5}],
      "hatProbabilities": [{"level": 2, "probability": 50}, {"level": 3, "probability": 50}]
    })");
}

int CountOf(const Json& list, const std::string& name) {
    int n = 0;
    for (const Json& e : list) n += e == name;
    return n;
}

TEST(HeadlessCommand, AScriptedLevelIsPlayedToCompletionAndReported) {
    const fs::path level = WriteLevel("complete", SmallLevel());
    // Each move is SLOT:X,Y. The first puts three hats on cell (0,0), still short of five; the
    // second puts three more on the neighbouring cell (1,0), and together they meet the goal.
    const HeadlessRun r = RunHeadless({"--level", level.string(), "--seed", "3", "--moves", "0:0,0 1:1,0", "--json"});
    // Stops a failed run here, because the lookups below go through a const reference and so need
    // their keys to exist.
    ASSERT_EQ(r.code, 0) << r.err;
    const Json& rep = r.report;
    EXPECT_EQ(rep["result"], "completed");
    EXPECT_EQ(rep["level"], 0);
    EXPECT_EQ(rep["levelIndex"], -1) << "the test level is not in the list";
    EXPECT_EQ(CountOf(rep["events"], "OnLevelCompleted"), 1);
    EXPECT_EQ(CountOf(rep["events"], "OnLevelFailed"), 0);
    EXPECT_EQ(rep["events"][0], "OnLevelGenerated");
    EXPECT_EQ(rep["analytics"], Json::parse(R"([{"kind":"level_started","level":0},{"kind":"level_completed","level":0}])"));
    // Six hats went in against a goal of five, so the remainder stops at zero instead of going to
    // -1.
    EXPECT_EQ(rep["goals"], Json::parse(R"([{"hatLevel":0,"remaining":0}])"));
    ASSERT_EQ(rep["cells"].size(), 6u);
    for (const Json& c : rep["cells"]) {
        EXPECT_FALSE(c["locked"].get<bool>());
        EXPECT_TRUE(c["stack"].empty()) << "all six hats went into the goal";
    }
    EXPECT_EQ(rep["tray"].size(), 3u);
    EXPECT_EQ(rep["tray"][2], Json::parse("[1]")) << "the third stack was never moved";
    EXPECT_EQ(CountOf(rep["log"], "Level Completed"), 1);
    EXPECT_GT(rep["frames"].get<int>(), 0);
    // Each frame advances game time by 1/60 s, so 120 frames must report 2.0 s; the tolerance
    // absorbs rounding.
    EXPECT_NEAR(rep["gameTime"].get<double>(), rep["frames"].get<int>() / 60.0, 1e-3);
}

TEST(HeadlessCommand, ADropOnAnOccupiedCellSendsTheGroupBackAndSeededRunsRepeat) {
    const fs::path level = WriteLevel("refused", SmallLevel());
    // Slot 2's single level 1 hat takes cell (0,0) first, then slot 0's stack is dropped on the
    // same cell. A refused drop is a normal outcome, so the exit code stays 0.
    const std::vector<std::string> args = {"--level", level.string(), "--seed", "11", "--moves", "2:0,0 0:0,0", "--json",
                                           "--prefs", "Level=3", "--prefs", "AudioStatus=0"};
    const HeadlessRun r = RunHeadless(args);
    ASSERT_EQ(r.code, 0) << r.err;
    const Json& rep = r.report;
    EXPECT_EQ(rep["result"], "playing");
    EXPECT_EQ(rep["level"], 3);
    EXPECT_EQ(rep["prefs"]["AudioStatus"], 0);
    EXPECT_EQ(rep["cells"][0]["stack"], Json::parse("[1]")) << "cell (0,0) keeps the first group";
    EXPECT_EQ(rep["tray"][0], Json::parse("[0,0,0]")) << "the refused group is back in its slot";
    EXPECT_EQ(CountOf(rep["events"], "OnHatGroupPlaced"), 1);
    // The printed text is compared whole, so anything that differs between two runs, such as a
    // wall-clock time, would break this if it entered the report.
    EXPECT_EQ(RunHeadless(args).out, r.out) << "the same seed replays the same run";
}

TEST(HeadlessCommand, BadInputIsRefusedWithItsReasonAndExitTwo) {
    const fs::path level = WriteLevel("bad", SmallLevel());
    Json brokenLevel = SmallLevel();
    // The rest of the level stays valid, so the refusal can only come from this field, and the
    // message must give its path with the list index.
    brokenLevel["levelRequirementsList"][0]["hatCount"] = 0;
    const fs::path broken = WriteLevel("broken", brokenLevel);
    // Each row pairs arguments with text that stderr must contain. The rows go from faults in the
    // arguments alone, through a missing or invalid level file, to moves that are well formed but
    // do not fit this level: the tray has three slots and the board is 3 x 2, so 5:0,0 and 0:9,9
    // name nothing.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--wobble"}, "unknown argument \"--wobble\""},
        {{"--moves", "0:1"}, "--moves: \"0:1\" is not SLOT:X,Y"},
        {{"--moves", "-1:0,0"}, "the slot must be 0 or more"},
        {{"--seed", "x"}, "--seed: \"x\" is not a whole number"},
        {{"--prefs", "Level"}, "--prefs: \"Level\" is not KEY=INTEGER"},
        {{"--max-seconds", "-2"}, "--max-seconds"},
        {{"--level"}, "--level: missing value"},
        {{"--level", "/nonexistent/level.json"}, "/nonexistent/level.json: does not exist"},
        {{"--level", broken.string()}, "levelRequirementsList[0].hatCount"},
        {{"--level", level.string(), "--moves", "5:0,0"}, "the tray has no slot 5"},
        {{"--level", level.string(), "--moves", "0:9,9"}, "the board has no cell there"},
    };
    for (const auto& c : cases) {
        const HeadlessRun r = RunHeadless(c.args);
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << "stderr: " << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

// A process that ends with the run takes the finished session instead of having it freed: it is
// the session that played what was printed, left as the run left it; a command refused before
// a session was made hands over none.
TEST(HeadlessCommand, AFinishedSessionIsHandedOverAsTheRunLeftIt) {
    const fs::path level = WriteLevel("handover", SmallLevel());
    // The exit code does not tell whether a session exists: both refusals give 2, but slot 5 is
    // only found missing once the level is set up, while --wobble fails before that.
    const struct {
        const char* name;
        std::vector<std::string> args;
        int code;
        bool session;
    } cases[] = {
        {"played", {"--headless", "--level", level.string(), "--seed", "3", "--moves", "0:0,0 1:1,0"}, 0, true},
        {"a move that cannot be made", {"--headless", "--level", level.string(), "--moves", "5:0,0"}, 2, true},
        {"refused before set-up", {"--headless", "--wobble"}, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This flag is shared state that outlives a session, so it is set again for every case
        // instead of keeping what the last run left.
        TransitionData::isTransitionIn = true;
        std::ostringstream out, err;
        std::unique_ptr<HeadlessSession> finished;
        EXPECT_EQ(RunHeadlessCommand(c.args, out, err, {}, &finished), c.code) << err.str();
        ASSERT_EQ(finished != nullptr, c.session);
        // The unplayable move leaves a session but no completed run, so only the first row goes on
        // to the checks below.
        if (!finished || c.code != 0) continue;
        EXPECT_EQ(finished->Result(), "completed");
        // The frame count comes from the session itself, which ties the printed line to the
        // session handed over.
        EXPECT_EQ(out.str(), "milliner: headless run completed after " + std::to_string(finished->FramesPlayed()) + " frames\n");
        EXPECT_NE(finished->engine().scenes.activeScene(), nullptr) << "its scene is still loaded";
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// When the level opens for input, in game seconds, on a returning player's first level.
double InputOpensAt() {
    // The caller sets the same flag and passes the same prefs and move, so the time measured here
    // also holds for its own, shorter run.
    TransitionData::isTransitionIn = true;
    HeadlessOptions options;
    std::string error;
    // ASSERT macros return without a value, so a function returning double has to use EXPECT.
    EXPECT_TRUE(HeadlessOptions::Parse({"--prefs", "DragDropTutorial=1", "--moves", "1:1,1"}, options, error)) << error;
    HeadlessSession session(options);
    double opened = -1.0;
    // The callback captures locals by reference, which is sound because Run, and with it every
    // call, ends before they go out of scope.
    session.afterFrame = [&] {
        const auto* drag = session.engine().scenes.activeScene() ? session.engine().scene().FindObjectOfType<DragHandler>() : nullptr;
        // Only the first frame that accepts clicks is recorded. If none does, the result stays -1
        // and the caller's check for a positive time fails.
        if (opened < 0 && drag && drag->CanClick()) opened = session.engine().time.time;
    };
    EXPECT_TRUE(session.Run(error)) << error;
    return opened;
}

TEST(HeadlessSession, TheTimeLimitStopsARunMidMoveWithTheGroupInTheHand) {
    const double opens = InputOpensAt();
    ASSERT_GT(opens, 0.0);
    TransitionData::isTransitionIn = true;
    HeadlessOptions options;
    std::string error;
    // A few frames into the drag of the middle slot's group towards cell (1, 1).
    const std::string limit = std::to_string(opens + 6.0 / 60.0);
    // The limit lies 0.1 s after input opens: an opening at 2.0 s gives 2.100000, late enough for
    // the press and too early for the drop.
    ASSERT_TRUE(HeadlessOptions::Parse({"--prefs", "DragDropTutorial=1", "--moves", "1:1,1", "--max-seconds", limit}, options, error)) << error;
    HeadlessSession session(options);
    // Reaching the time limit is not an error: Run still returns true, and the result stays
    // "playing".
    ASSERT_TRUE(session.Run(error)) << error;
    EXPECT_EQ(session.Result(), "playing");
    const auto* slot = session.engine().scene().FindObjectOfType<SlotController>()->_slotList.at(1);
    ASSERT_NE(slot->ActiveHatGroup(), nullptr) << "the slot still holds the group it lent";
    EXPECT_NE(slot->ActiveHatGroup()->transform().parent(), &slot->transform()) << "the group is in the hand, out of its slot";
    const auto report = session.Report();  // kept: the range below walks inside it
    for (const auto& e : report["events"]) EXPECT_NE(e, "OnHatGroupPlaced");
}

}  // namespace
}  // namespace game
