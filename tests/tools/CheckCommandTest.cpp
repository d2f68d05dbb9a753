// CheckCommandTest.cpp -- the level checker on fixture levels whose outcome is known: one every
// play wins, one no play can win, one in between, and a file the loader refuses, which is
// reported while the others are checked.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CheckCommand.hpp"
#include "game/presentation/TransitionData.hpp"

namespace check {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Builds a small content folder on disk, runs the command on it inside the test process, and
// compares the exit code, the two streams and the written files with outcomes fixed by how the
// levels are made. Both tests start from FixtureContent, which wipes and rebuilds the folder, so
// neither depends on what the other left there. Rows of the JSON report are looked up by level
// number and bot, and a level's number is its place in the levels.json that the fixture writes.
void Write(const fs::path& file, const Json& j) { std::ofstream(file) << j.dump(2); }

// A missing or malformed file makes the parse throw, which GoogleTest reports as a failure of the
// running test.
Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

// Makes a level with a single goal: goalCount hats of goalLevel. The nesting of the braces
// matters, because nlohmann turns a list of key and value pairs into an object; the extra pair of
// braces around the goal is what keeps it inside an array.
Json Level(const std::string& layout, const Json& groups, int goalLevel, int goalCount) {
    return {{"gridControllerDataSo", layout},
            {"hatGroupPropertiesList", groups},
            {"levelRequirementsList", {{{"hatLevel", goalLevel}, {"hatCount", goalCount}}}},
            {"hatProbabilities", {{{"level", 0}, {"probability", 70}}, {{"level", 1}, {"probability", 30}}}}};
}

// One group with a single entry, so its hats share one level: Group(0, 5) is five hats of level 0.
Json Group(int level, int count) { return {{"hatLevels", {{{"level", level}, {"count", count}}}}}; }

// The shipped tables and layouts, a one-cell layout, and four levels:
//   1 always: five hats of the goal's level in one group, which merge wherever they land;
//   2 never: one cell for a goal of ten hats, so the first placement fills the board;
//   3 between: the first shipped level's groups and goal;
//   4 broken: a goal of 0 hats, which the loader refuses.
fs::path FixtureContent() {
    // One folder per process: ctest runs this file's tests side by side.
    const fs::path dir = fs::temp_directory_path() / ("milliner_check_fixture_" + std::to_string(::getpid()));
    // Without an overwrite option fs::copy throws on a file that already exists, so a folder left
    // by an earlier test in this process, or by an old process with the same id, has to go first.
    fs::remove_all(dir);
    fs::copy(MILLINER_CONTENT_DIR, dir, fs::copy_options::recursive);
    // The shipped levels are dropped from the copy, which leaves the four written below as the
    // whole set.
    fs::remove_all(dir / "levels");
    fs::create_directories(dir / "levels");
    Json oneCell = ReadJson(dir / "layouts" / "rect_3x2.json");
    Json& cells = oneCell["gridControllerData"]["allGridDatas"];
    // The new array copies the first cell before the assignment replaces the list. Its neighbours
    // are then emptied, since they would point at cells that no longer exist.
    cells = Json::array({cells[0]});
    cells[0]["allNeighbours"] = Json::array();
    Write(dir / "layouts" / "one_cell.json", oneCell);

    Write(dir / "levels" / "always.json", Level("rect_3x2", Json::array({Group(0, 5)}), 0, 5));
    Write(dir / "levels" / "never.json", Level("one_cell", Json::array({Group(1, 1)}), 0, 10));
    // Read from the shipped folder, because the copy's own levels folder was emptied above.
    Json between = ReadJson(fs::path(MILLINER_CONTENT_DIR) / "levels" / "level_01.json");
    between.erase("$schema");
    Write(dir / "levels" / "between.json", between);
    Write(dir / "levels" / "broken.json", Level("rect_3x2", Json::array({Group(0, 5)}), 0, 0));
    // This order numbers the levels: always is 1, never 2, between 3 and broken 4. The tests rely
    // on it in --levels, in Row and in the expected messages.
    Write(dir / "levels.json", {{"levelDatas", {"always", "never", "between", "broken"}}, {"isTesting", false}});
    return dir;
}

struct CheckRun {
    int code = -1;
    std::string out, err;
};

// Runs the command in this process with both streams captured. The transition flag is static state
// shared by the whole process, so it is set before each run; the workers are forked later and
// start with the same value.
CheckRun Check(std::vector<std::string> args) {
    game::TransitionData::isTransitionIn = true;
    std::ostringstream out, err;
    CheckRun r;
    r.code = RunCheckCommand(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Returns a pointer into levels, valid as long as that document lives unchanged, or null when no
// row has this level and bot.
const Json* Row(const Json& levels, int level, const std::string& bot) {
    for (const Json& row : levels)
        if (row["level"] == level && row["bot"] == bot) return &row;
    return nullptr;
}

TEST(CheckCommand, FixtureLevelsGetTheirKnownWinRatesAndTheRefusedFileIsReported) {
    const fs::path content = FixtureContent();
    // The reports go inside the fixture folder, so the next rebuild in this process removes them
    // too.
    const fs::path out = content / "out";
    fs::create_directories(out);
    const auto r = Check({"--content", content.string(), "--seeds", "24", "--bot", "random", "--bot", "greedy", "--jobs", "3", "--json",
                          (out / "check.json").string(), "--csv", (out / "check.csv").string(), "--plot", (out / "curve.svg").string()});
    EXPECT_EQ(r.code, 1) << "a refused level file is a finding: " << r.err;
    EXPECT_NE(r.err.find("level 4 (broken) refused"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("levelRequirementsList[0].hatCount"), std::string::npos) << "the loader's own message: " << r.err;

    const Json check = ReadJson(out / "check.json");
    const Json& levels = check["levels"];
    for (const std::string bot : {"random", "greedy"}) {
        const Json* always = Row(levels, 1, bot);
        const Json* never = Row(levels, 2, bot);
        const Json* between = Row(levels, 3, bot);
        const Json* broken = Row(levels, 4, bot);
        // ASSERT and not EXPECT: the lines below dereference these pointers, so the test has to
        // stop here if a row is missing.
        ASSERT_TRUE(always && never && between && broken) << bot;
        EXPECT_EQ((*always)["plays"], 24);
        EXPECT_EQ((*always)["wins"], 24) << bot;
        EXPECT_LE((*always)["medianMoves"].get<double>(), 3.0) << "the winning group is placed before the tray refills";
        // For 24 wins of 24 the Wilson lower bound is 24 / (24 + 1.96 squared), about 0.86. The
        // never level mirrors it, with an upper bound of about 0.14, hence the limits 0.8 and 0.2.
        EXPECT_GT((*always)["winInterval95"][0].get<double>(), 0.8);
        EXPECT_EQ((*always)["winInterval95"][1], 1.0);
        EXPECT_EQ((*never)["wins"], 0) << bot;
        // The key is the number of goals left at the loss and the value the number of plays that
        // ended so: 24 plays with 1 goal left.
        EXPECT_EQ((*never)["lostWithGoalsLeft"], Json::parse(R"({"1": 24})")) << "the board filled with the one goal left";
        EXPECT_EQ((*never)["winInterval95"][0], 0.0);
        EXPECT_LT((*never)["winInterval95"][1].get<double>(), 0.2);
        EXPECT_TRUE(broken->contains("refused"));
        EXPECT_FALSE(broken->contains("plays"));
    }
    EXPECT_EQ((*Row(levels, 1, "greedy"))["medianMoves"], 1.0) << "the look-ahead sees the win";
    const Json* randomBetween = Row(levels, 3, "random");
    EXPECT_GT((*randomBetween)["wins"].get<int>(), 0);
    EXPECT_LT((*randomBetween)["wins"].get<int>(), 24) << "a random hand sometimes fills the board";
    EXPECT_GE((*Row(levels, 3, "greedy"))["wins"].get<int>(), (*randomBetween)["wins"].get<int>());
    // 24 seeds, 2 bots and 3 playable levels make 144 plays; the refused level adds none.
    EXPECT_EQ(check["measured"]["plays"], 24 * 2 * 3);

    // The table: its columns, a row per level and bot, the refusal in its row.
    std::istringstream table(r.out);
    std::string header;
    std::getline(table, header);
    for (const char* column : {"level", "name", "bot", "plays", "win rate", "95% interval", "moves", "game s", "lost"})
        EXPECT_NE(header.find(column), std::string::npos) << column;
    EXPECT_NE(r.out.find("100.0%"), std::string::npos);
    EXPECT_NE(r.out.find("1 goal left: 24"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("refused: " + (content / "levels" / "broken.json").string() + ": levelRequirementsList[0].hatCount"), std::string::npos) << r.out;

    std::ifstream csv(out / "check.csv");
    std::string csvHeader;
    std::getline(csv, csvHeader);
    EXPECT_EQ(csvHeader, "level,name,bot,plays,wins,win_rate,win_low_95,win_high_95,median_moves,median_game_seconds,lost,refused");
    int csvRows = 0;
    // The header is already read, so this counts data rows: 4 levels for 2 bots give 8, refused
    // rows included.
    for (std::string line; std::getline(csv, line);) csvRows += !line.empty();
    EXPECT_EQ(csvRows, 8);

    std::ifstream svgFile(out / "curve.svg");
    const std::string svg((std::istreambuf_iterator<char>(svgFile)), std::istreambuf_iterator<char>());
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the file begins with the tag.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    for (const char* label : {"win rate", "level", "random bot", "greedy bot", "100%", "<polyline"}) EXPECT_NE(svg.find(label), std::string::npos) << label;
}

TEST(CheckCommand, OnlyTheChosenLevelsAreCheckedAndBadArgumentsExitTwo) {
    const fs::path content = FixtureContent();
    // The range stops short of level 4, so the broken file is never loaded and the exit code is 0
    // and not 1.
    const auto r = Check({"--content", content.string(), "--levels", "1-2", "--seeds", "3", "--bot", "random", "--jobs", "2"});
    EXPECT_EQ(r.code, 0) << "the broken level was not chosen: " << r.err;
    EXPECT_EQ(r.out.find("broken"), std::string::npos);
    EXPECT_NE(r.out.find("always"), std::string::npos);

    // Messages are matched as substrings, so a case may give just the beginning. Most cases fail
    // while the arguments are parsed; the two --levels cases fail later, once levels.json has told
    // the command that there are 4 levels.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--seeds", "0"}, "--seeds: \"0\" is not a whole number from 1 to 1000000"},
        {{"--levels", "5"}, "--levels: \"5\" is not a level or range of levels from 1 to 4"},
        {{"--levels", "2-1"}, "--levels: \"2-1\""},
        {{"--bot", "smart"}, "--bot: \"smart\" is not greedy or random"},
        {{"--jobs", "x"}, "--jobs: \"x\""},
        {{"--frobnicate"}, "unknown argument \"--frobnicate\""},
        {{"--plot"}, "--plot: missing value"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--content", content.string()};
        // The case's arguments follow a valid --content, which leaves the argument under test as
        // the one reason to fail.
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto bad = Check(args);
        EXPECT_EQ(bad.code, 2) << c.message;
        EXPECT_NE(bad.err.find(c.message), std::string::npos) << bad.err;
    }
    // Done last, because the cases above still need the list for their level count.
    fs::remove(content / "levels.json");
    const auto noList = Check({"--content", content.string()});
    EXPECT_EQ(noList.code, 2);
    EXPECT_NE(noList.err.find("levels.json: does not exist"), std::string::npos) << noList.err;
}

}  // namespace
}  // namespace check
