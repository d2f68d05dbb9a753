// ShippedContentTest.cpp -- the content the game ships: it loads clean, its levels can be
// won, the list follows its written curve (every hat kind and many shapes, each new one met on
// a level that is not a peak), its layouts are what the layout tools would save, and the first
// level can carry the two-step tutorial, and every file takes the JSON reader's quick way.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "engine/io/JsonQuickReader.hpp"
#include "engine/io/RegularFile.hpp"
#include "game/content/ContentLoader.hpp"
#include "tests/support/GameHarness.hpp"
#include "tests/support/SameJson.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// Every test loads its own copy and checks the pointer before use. The diagnostics belong to the
// caller, so that a failed load can print its reasons.
std::unique_ptr<GameContent> Shipped(ContentDiagnostics& d) { return ContentLoader::Load(MILLINER_CONTENT_DIR, d); }

int GoalTotal(const LevelDataSo& level) {
    int total = 0;
    for (const LevelRequirement& r : level.levelRequirementsList) total += r.hatCount;
    return total;
}

// Compares the number of distinct cells with the area of the box around them. Cells (0,0), (1,0)
// and (0,1) span 2 x 2 = 4 places but are only 3, so they form no rectangle. The set keeps a
// repeated coordinate from filling in for a missing one.
bool IsRectangle(const GridControllerData& layout) {
    std::set<std::pair<int, int>> cells;
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (const SingleGridData& c : layout.allGridDatas) {
        cells.insert({c.gridCoordinate.x, c.gridCoordinate.y});
        minX = std::min(minX, c.gridCoordinate.x), maxX = std::max(maxX, c.gridCoordinate.x);
        minY = std::min(minY, c.gridCoordinate.y), maxY = std::max(maxY, c.gridCoordinate.y);
    }
    // The test for empty comes first because the extremes still hold their starting values then,
    // and subtracting those would overflow an int.
    return !cells.empty() && cells.size() == static_cast<std::size_t>((maxX - minX + 1) * (maxY - minY + 1));
}

TEST(ShippedContent, LoadsWithoutErrorsOrWarnings) {
    ContentDiagnostics d;
    auto content = Shipped(d);
    ASSERT_NE(content, nullptr) << d.ErrorText();
    // Each warning becomes a failure of its own, so one run lists them all.
    for (const std::string& w : d.warnings) ADD_FAILURE() << w;
    EXPECT_FALSE(content->isTesting) << "the shipped list must not be left in testing mode";
}

TEST(ShippedContent, LevelsCanBeWon) {
    ContentDiagnostics d;
    auto content = Shipped(d);
    ASSERT_NE(content, nullptr) << d.ErrorText();
    ASSERT_GE(content->levelDatas.size(), 10u);
    int rectangles = 0, others = 0;
    for (std::size_t i = 0; i < content->levelDatas.size(); ++i) {
        SCOPED_TRACE("level index " + std::to_string(i));
        const LevelDataSo& level = *content->levelDatas[i];
        // The hat kinds that can come up at random. An entry with weight 0 is left out, so a goal
        // that asks for such a kind fails below.
        std::set<int> drawable;
        for (const HatProbability& p : level.hatProbabilities)
            if (p.probability > 0) drawable.insert(p.level);
        EXPECT_GE(drawable.size(), 2u);
        ASSERT_FALSE(level.levelRequirementsList.empty());
        for (const LevelRequirement& r : level.levelRequirementsList)
            EXPECT_TRUE(drawable.count(r.hatLevel)) << "goal level " << r.hatLevel << " is never drawn";
        EXPECT_GT(GoalTotal(level), 0);
        (IsRectangle(level.gridControllerDataSo->gridControllerData) ? rectangles : others)++;
    }
    // The list as a whole must have both kinds of board; no single level is held to either.
    EXPECT_GT(rectangles, 0);
    EXPECT_GT(others, 0);
}

// A file that is absent or malformed makes parse throw, which fails the calling test instead of
// handing it an empty curve.
nlohmann::json Curve() {
    std::ifstream in(fs::path(MILLINER_CONTENT_DIR) / "curve.json");
    return nlohmann::json::parse(in);
}

TEST(ShippedContent, TheListFollowsItsCurveAndMeetsNewThingsOffThePeaks) {
    ContentDiagnostics d;
    auto content = Shipped(d);
    ASSERT_NE(content, nullptr) << d.ErrorText();
    const nlohmann::json curve = Curve();
    const auto& bands = curve.at("bands");
    // Fatal, because the loop uses one index for both the bands and the levels.
    ASSERT_EQ(bands.size(), content->levelDatas.size()) << "one band per level of the list";
    std::set<int> kindsSeen;
    // Shapes are told apart by the address of their layout, so levels that share a layout add one
    // shape between them.
    std::set<const GridControllerDataSo*> shapesSeen;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const std::string name = bands[i].at("level");
        SCOPED_TRACE(name);
        const LevelDataSo* level = content->FindLevel(name);
        // Compares addresses: the name must lead to the very object at this place in the list,
        // which also catches levels listed in another order.
        ASSERT_EQ(level, content->levelDatas[i]) << "the curve lists the levels in play order";
        EXPECT_LE(bands[i].at("low").get<int>(), bands[i].at("high").get<int>());
        const bool peak = bands[i].at("role") == "hard";
        std::set<int> kinds;
        for (const HatProbability& p : level->hatProbabilities)
            if (p.probability > 0) kinds.insert(p.level);
        // A level's kinds are those it can draw and those its goals ask for. Hats that appear only
        // in its ready-made groups are not counted.
        for (const LevelRequirement& r : level->levelRequirementsList) kinds.insert(r.hatLevel);
        for (int kind : kinds) {
            // The insert reports true only the first time a kind is met in the whole list. After a
            // level with kinds 0 and 1, a level with 1 and 2 brings only 2 as new, and only 2 is
            // checked against the peak.
            if (kindsSeen.insert(kind).second) {
                EXPECT_FALSE(peak) << "hat kind " << kind << " first appears on a hard level";
            }
        }
        if (shapesSeen.insert(level->gridControllerDataSo).second) {
            EXPECT_FALSE(peak) << "a new board shape on a hard level";
        }
    }
    EXPECT_EQ(bands.front().at("low"), 100) << "the tutorial level is always won";
    EXPECT_EQ(kindsSeen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "every hat kind is played";
    EXPECT_GE(shapesSeen.size(), 15u) << "board shapes";
}

TEST(ShippedContent, LayoutsLinkCellsAsTheLayoutToolsDo) {
    ContentDiagnostics d;
    auto content = Shipped(d);
    ASSERT_NE(content, nullptr) << d.ErrorText();
    for (const auto& [name, so] : content->layouts) {
        SCOPED_TRACE(name);
        const auto& cells = so->gridControllerData.allGridDatas;
        std::set<std::pair<int, int>> coordinates;
        std::set<int> ids;
        // This pass has to finish before the next one, which looks up neighbours among all the
        // coordinates of the layout.
        for (const SingleGridData& c : cells) {
            EXPECT_TRUE(coordinates.insert({c.gridCoordinate.x, c.gridCoordinate.y}).second) << "coordinate used twice";
            EXPECT_TRUE(ids.insert(c.gridId).second) << "id used twice";
        }
        for (const SingleGridData& c : cells) {
            // Right, left, up, down, as saved: the cells that exist, in that order.
            std::vector<engine::Vec2i> expected;
            const engine::Vec2i x = c.gridCoordinate;
            // In a 2 x 2 layout the cell (0,0) expects (1,0) and then (0,1), as nothing lies to
            // its left or below. The vectors are compared in order, so the right neighbours in
            // another order fail too.
            for (engine::Vec2i n : {engine::Vec2i{x.x + 1, x.y}, engine::Vec2i{x.x - 1, x.y}, engine::Vec2i{x.x, x.y + 1},
                                    engine::Vec2i{x.x, x.y - 1}})
                if (coordinates.count({n.x, n.y})) expected.push_back(n);
            EXPECT_EQ(c.allNeighbours, expected) << "cell " << x.x << "," << x.y;
        }
    }
}

TEST(ShippedContent, TheFirstLevelCarriesTheTutorial) {
    testing::GameHarness game;
    game.Load();
    game.Tick(2);  // a fresh install generates the first level
    const GridController* board = game.Find<GridController>();
    ASSERT_NE(board, nullptr);
    // Makes sure the board on screen is the first level's before its tutorial positions are looked
    // up.
    ASSERT_EQ(board->gridControllerData, game.content().levelDatas[0]->gridControllerDataSo->gridControllerData);

    // One coordinate goes in at a time, so exactly one cell should come back. The sizes are
    // asserted before the first elements are used.
    const auto first = board->GetNeighboursFromCoordinates({board->_tutorialGrid1Position});
    const auto second = board->GetNeighboursFromCoordinates({board->_tutorialGrid2Position});
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    ASSERT_NE(first[0], second[0]);
    // The second step's group lands next to the first one's, so the hats meet.
    const auto& around = second[0]->AllNeighbours();
    EXPECT_NE(std::find(around.begin(), around.end(), first[0]), around.end());

    // The tutorial shows tray slots 2 and 1; the level's own groups fill them.
    const auto& groups = game.content().levelDatas[0]->hatGroupPropertiesList;
    // Slots 1 and 2 are read below, so three groups must exist. Both must also have entries,
    // because back() on an empty vector is undefined.
    ASSERT_GE(groups.size(), 3u);
    ASSERT_FALSE(groups[1].hatLevels.empty());
    ASSERT_FALSE(groups[2].hatLevels.empty());
    EXPECT_EQ(groups[1].hatLevels.back().level, groups[2].hatLevels.back().level) << "the two tutorial stacks share their top level";
}

// Start-up reads every file with the quick reader; one it gave up on would be read again by
// the full parser, correctly but at several times the cost.
TEST(ShippedContent, EveryFileReadsTheQuickWayToTheParsersDocument) {
    int files = 0;
    // The walk goes into subdirectories and takes in curve.json as well as levels and layouts.
    for (const auto& entry : fs::recursive_directory_iterator(MILLINER_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::string error;
        const auto text = engine::RegularFile::Read(entry.path(), error);
        ASSERT_TRUE(text) << entry.path() << ": " << error;
        nlohmann::json quick;
        EXPECT_TRUE(engine::JsonQuickReader::Read(*text, 64, true, quick)) << entry.path();
        // The full parser is the reference here, so a file that the quick reader takes but reads
        // differently fails as well.
        EXPECT_TRUE(testing_json::SameJson(quick, nlohmann::json::parse(*text))) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace game
