// LayoutAssetAuthoringTest.cpp -- the layout asset's two tools: storing the open scene's board
// (or logging that there is none) and cloning a board from the stored layout; and a board
// saved to a file and loaded back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/content/ContentLoader.hpp"
#include "game/content/LayoutWriter.hpp"
#include "game/data/GridControllerDataSo.hpp"
#include "tests/game/board/BoardFixture.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::Vec3;

// Checks that a board survives the trip between scene and stored record in both directions:
// GetGridControllerData copies a scene's board into the asset, and CreateGirdControllerWithData
// builds a board from it. The early tests take one direction each, using small scenes that a
// builder callback fills during loading. The last two chain the steps: a board is edited, stored,
// written as JSON by LayoutWriter and read by ContentLoader, then rebuilt by cloning or by playing
// a level. Those two work in a temporary folder named after the process and remove it when they
// finish.
constexpr const char* kNoBoard = "Active Grid Controller is null!";

// An asset holding a stale record, to see whether a save replaces it.
GridControllerDataSo StaleAsset() {
    GridControllerDataSo asset;
    // A 4 by 4 layout at (9, 9, 9) differs in both cells and position from the 3 by 2 board stored
    // later, so a save that replaced just one of them would fail the comparison.
    asset.gridControllerData = testing::RectangleLayout(4, 4);
    asset.gridControllerData.gridControllerPosition = {9, 9, 9};
    return asset;
}

struct EmptyScene {
    testing::GameHarness game{testing::EmptyContent()};
    explicit EmptyScene(std::function<void(engine::Scene&, GameContent&)> build = {}) {
        // The builder is captured by value because the constructor's parameter is gone once
        // construction ends. The scene callback also holds this, so an EmptyScene must stay at its
        // address while the scene is registered.
        game.engine.scenes.Register(3, [this, build](engine::Scene& s) {
            // Calling an empty std::function throws, so the default argument has to be tested
            // first; it leaves the scene without a board.
            if (build) build(s, game.content());
        });
        game.engine.scenes.LoadSceneNow(3);
    }
    engine::Scene& scene() { return game.engine.scene(); }
};

TEST(LayoutAssetAuthoring, StoringWithoutAnActiveBoardLogsAndChangesNothing) {
    const struct {
        const char* name;
        std::function<void(engine::Scene&, GameContent&)> build;
    } cases[] = {
        {"empty scene", {}},
        {"only an inactive board",
         [](engine::Scene& s, GameContent& c) { s.Instantiate(GridControllerTemplate(c)).gameObject().SetActive(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyScene open(c.build);
        GridControllerDataSo asset = StaleAsset();
        // Taken as a copy before the call, since the asset itself is what a wrong save would
        // alter.
        const GridControllerData before = asset.gridControllerData;
        asset.GetGridControllerData(open.scene());
        EXPECT_EQ(open.game.engine.log.Count(kNoBoard, engine::LogLevel::Error), 1);
        EXPECT_EQ(asset.gridControllerData, before);
    }
}

TEST(LayoutAssetAuthoring, StoringTakesTheFirstActiveBoardAndReplacesTheRecord) {
    GridController* inactive = nullptr;
    GridController* active = nullptr;
    EmptyScene open([&](engine::Scene& s, GameContent& c) {
        // Created before the active board, so a lookup that went by creation order and ignored the
        // active flag would store the 1 by 1 layout instead.
        inactive = &s.Instantiate(GridControllerTemplate(c));
        active = &s.Instantiate(GridControllerTemplate(c));
    });
    inactive->gameObject().SetActive(false);
    inactive->CreateGridFromData(testing::RectangleLayout(1, 1));
    active->transform().SetPosition({0, 0, 0.5f});
    active->CreateGridFromData(testing::RectangleLayout(3, 2, 1.5f));

    GridControllerDataSo asset = StaleAsset();
    asset.GetGridControllerData(open.scene());
    EXPECT_EQ(open.game.engine.log.Count(kNoBoard), 0);
    // The record should match the layout the board was built from, except for the position, which
    // comes from the board's own transform.
    GridControllerData expected = testing::RectangleLayout(3, 2, 1.5f);
    expected.gridControllerPosition = {0, 0, 0.5f};
    EXPECT_EQ(asset.gridControllerData, expected);
}

TEST(LayoutAssetAuthoring, CloningPlacesTheBoardAndBuildsItsCells) {
    EmptyScene open;
    GridControllerDataSo asset;
    asset._gridControllerPrefab = GridControllerTemplate(open.game.content());
    asset.gridControllerData = testing::RectangleLayout(2, 3, 1.6f);
    asset.gridControllerData.gridControllerPosition = {1, 0, -2};
    // The field holds a quaternion despite its name, so the angles are converted before they are
    // assigned.
    asset.gridControllerData.gridControllerEulerAngle = engine::EulerToQuat({0, 180, 0});

    GridController* board = asset.CreateGirdControllerWithData(open.scene());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->transform().parent(), nullptr);
    EXPECT_EQ(board->transform().position(), Vec3(1, 0, -2));
    EXPECT_EQ(board->transform().rotation(), asset.gridControllerData.gridControllerEulerAngle);
    EXPECT_EQ(board->gridControllerData, asset.gridControllerData);
    EXPECT_EQ(board->AllGridsList().size(), 6u);
    EXPECT_EQ(open.scene().FindObjectOfType<GridController>(), board);
}

TEST(LayoutAssetAuthoring, CloningWithoutABoardTemplateBuildsNothing) {
    EmptyScene open;
    // The template field is left unset; the layout below is usable, so the missing template is
    // what makes the clone return null.
    GridControllerDataSo asset;
    asset.gridControllerData = testing::RectangleLayout(2, 2);
    EXPECT_EQ(asset.CreateGirdControllerWithData(open.scene()), nullptr);
    EXPECT_EQ(open.scene().FindObjectOfType<GridController>(true), nullptr);
    EXPECT_TRUE(open.game.engine.log.Contains("no board template"));
}

// Reduces cells to coordinate pairs, because cells of two boards have different addresses. Pairs
// order by x, then y: (1,0), (0,1), (0,0) becomes (0,0), (0,1), (1,0). Duplicates are kept, so a
// neighbour listed twice would still show.
std::vector<std::pair<int, int>> Sorted(const std::vector<SingleGrid*>& cells) {
    std::vector<std::pair<int, int>> out;
    for (const SingleGrid* c : cells) out.emplace_back(c->GetGridPosition().x, c->GetGridPosition().y);
    std::sort(out.begin(), out.end());
    return out;
}

// Calls within one process give the same folder, and creating it again is harmless; test processes
// running side by side get different ones.
std::string TempFolder() {
    fs::path folder = fs::temp_directory_path() / ("milliner-asset-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder.string();
}

TEST(LayoutAssetAuthoring, ASavedBoardLoadsBackCellForCell) {
    // Shaped as a designer would: a rectangle, one cell gone, one moved, one turned, centred,
    // on a board that is itself moved and turned.
    EmptyScene open([](engine::Scene& s, GameContent& c) { s.Instantiate(GridControllerTemplate(c)); });
    GridController& board = *open.scene().FindObjectOfType<GridController>();
    board.transform().SetPosition({0.3f, 1.7f, -0.1f});
    board.transform().SetRotation(engine::EulerToQuat({0, 33, 0}));
    board._gridCountX = 3;
    board._gridCountY = 2;
    board._gridSize = 1.5f;
    board.CreateGrid();
    // Six cells become five. Indexes 0 and 2, used next, lie before the removed entry and so still
    // mean the same cells.
    board.RemoveGrid(*board.AllGridsList()[3]);
    board.AllGridsList()[0]->transform().SetLocalPosition({-0.1f, 0.2f, 0.7f});
    board.AllGridsList()[2]->transform().SetLocalEulerAngles({10, 20, 30});
    // Centring comes after the removal and the moves, so it works from the final cells, and before
    // storing, so the record holds the centred board.
    board.SetPivotToCenterPoint();

    GridControllerDataSo asset;
    asset.GetGridControllerData(open.scene());
    const fs::path file = fs::path(TempFolder()) / "saved.json";
    std::string error;
    ASSERT_TRUE(LayoutWriter{}.Write(file, asset.gridControllerData, error)) << error;

    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    ContentDiagnostics diagnostics;
    auto loaded = ContentLoader::ReadLayout(nlohmann::json::parse(text.str()), file.string(), diagnostics);
    ASSERT_TRUE(loaded) << diagnostics.ErrorText();
    EXPECT_TRUE(diagnostics.warnings.empty());
    EXPECT_EQ(*loaded, asset.gridControllerData);

    // The first scene stays alive beside this one because the comparisons below still read its
    // board.
    EmptyScene other;
    GridControllerDataSo reloaded;
    reloaded.gridControllerData = *loaded;
    reloaded._gridControllerPrefab = GridControllerTemplate(other.game.content());
    GridController* rebuilt = reloaded.CreateGirdControllerWithData(other.scene());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->transform().position(), board.transform().position());
    EXPECT_EQ(rebuilt->transform().rotation(), board.transform().rotation());
    // Stops the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(rebuilt->AllGridsList().size(), board.AllGridsList().size());
    for (std::size_t i = 0; i < board.AllGridsList().size(); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        const SingleGrid& a = *board.AllGridsList()[i];
        const SingleGrid& b = *rebuilt->AllGridsList()[i];
        EXPECT_EQ(b.GetGridPosition(), a.GetGridPosition());
        EXPECT_EQ(b.GetGridId(), a.GetGridId());
        // The rotation check that follows takes the absolute dot product because q and -q are the
        // same turn, giving 1 or -1.
        EXPECT_EQ(b.transform().localPosition(), a.transform().localPosition());
        // Stored as Euler angles: the same rotation, to rounding.
        EXPECT_NEAR(std::abs(glm::dot(b.transform().localRotation(), a.transform().localRotation())), 1.0f, 1e-6f);
        // World positions pass through the parent's rotation, so they get a small tolerance.
        EXPECT_NEAR(glm::distance(b.transform().position(), a.transform().position()), 0.0f, 1e-5f);
        // The same neighbours; at play they come in board order, not right, left, up, down.
        EXPECT_EQ(Sorted(b.AllNeighbours()), Sorted(a.AllNeighbours()));
    }
    fs::remove_all(file.parent_path());
}

TEST(LayoutAssetAuthoring, ASavedLayoutIsTheBoardTheGameBuilds) {
    // Drawn and saved with the tools, then played as the first level of a copy of the content.
    EmptyScene open([](engine::Scene& s, GameContent& c) { s.Instantiate(GridControllerTemplate(c)); });
    GridController& drawn = *open.scene().FindObjectOfType<GridController>();
    drawn._gridCountX = 3;
    drawn._gridCountY = 2;
    drawn._gridSize = 1.5f;
    drawn.CreateGrid();
    drawn.RemoveGrid(*drawn.AllGridsList()[3]);  // (1,1)
    drawn.SetPivotToCenterPoint();
    GridControllerDataSo asset;
    asset.GetGridControllerData(open.scene());

    const fs::path content = fs::path(TempFolder()) / "content";
    // The test edits a level, so it works on a copy. Without an overwrite option this copy throws
    // on files that already exist, which is why the folder must be removed before a repeat in the
    // same process.
    fs::copy(MILLINER_CONTENT_DIR, content, fs::copy_options::recursive);
    std::string error;
    LayoutWriter writer;
    writer.schema = "../schemas/layout.schema.json";
    // The file's stem, drawn, is the name the level refers to below.
    ASSERT_TRUE(writer.Write(content / "layouts" / "drawn.json", asset.gridControllerData, error)) << error;
    const fs::path level = content / "levels" / "level_01.json";
    std::ifstream in(level);
    nlohmann::json levelJson = nlohmann::json::parse(in);
    in.close();
    levelJson["gridControllerDataSo"] = "drawn";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader reads it.
    std::ofstream(level) << levelJson.dump(2);

    ContentDiagnostics diagnostics;
    auto loaded = ContentLoader::Load(content, diagnostics);
    ASSERT_NE(loaded, nullptr) << diagnostics.ErrorText();
    EXPECT_TRUE(diagnostics.warnings.empty());
    testing::GameHarness game(std::move(loaded));
    game.Load();
    // Waits for the cells as well as the board, since the comparisons need both.
    ASSERT_TRUE(game.TickUntil([&] {
        auto* b = game.Find<GridController>();
        return b && !b->AllGridsList().empty();
    }));
    const GridController& played = *game.Find<GridController>();
    // Columns at 0, 1.5 and 3 have their middle at 1.5, and rows at 0 and 1.5 at 0.75. This is the
    // middle of the extent: averaging the five remaining cells would give 0.6 for z.
    EXPECT_EQ(played.transform().position(), Vec3(1.5f, 0, 0.75f));
    ASSERT_EQ(played.AllGridsList().size(), drawn.AllGridsList().size());
    for (std::size_t i = 0; i < drawn.AllGridsList().size(); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        EXPECT_EQ(played.AllGridsList()[i]->GetGridPosition(), drawn.AllGridsList()[i]->GetGridPosition());
        EXPECT_NEAR(glm::distance(played.AllGridsList()[i]->transform().position(), drawn.AllGridsList()[i]->transform().position()),
                    0.0f, 1e-6f);
        EXPECT_EQ(Sorted(played.AllGridsList()[i]->AllNeighbours()), Sorted(drawn.AllGridsList()[i]->AllNeighbours()));
    }
    fs::remove_all(content.parent_path());
}

}  // namespace
}  // namespace game
