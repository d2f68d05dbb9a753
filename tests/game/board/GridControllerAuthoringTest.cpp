// GridControllerAuthoringTest.cpp -- the board's layout tools: the rectangle, linking in right,
// left, up, down order, centring without moving cells, clearing at once, saving and rebuilding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/data/GridControllerDataSo.hpp"
#include "tests/game/board/BoardFixture.hpp"

namespace game {
namespace {

using engine::Vec2i;
using engine::Vec3;

// Carries no message of its own, so callers that loop rely on SCOPED_TRACE to name the failing
// case.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// For unit quaternions the dot product is the cosine of half the angle between them. The tolerance
// of 1e-5 therefore lets through a difference of about half a degree.
void ExpectSameRotation(const engine::Quat& actual, const engine::Quat& expected) {
    // q and -q are one rotation.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

// Keeps the list's order, so comparing the result checks the order as well as the members. Each
// pointer is dereferenced, so the list must hold no null.
std::vector<Vec2i> Coordinates(const std::vector<SingleGrid*>& cells) {
    std::vector<Vec2i> out;
    for (const SingleGrid* c : cells) out.push_back(c->GetGridPosition());
    return out;
}

// `CreateGrid` takes its size from the board's fields, so these are set first. It appends and does
// not link, so calling this twice stacks two rectangles, and a test that needs neighbours calls
// `SetGridsNeighbors` itself.
void MakeRectangle(testing::BoardFixture& f, int columns, int rows, float size) {
    f.board->_gridCountX = columns;
    f.board->_gridCountY = rows;
    f.board->_gridSize = size;
    f.board->CreateGrid();
}

TEST(GridControllerAuthoring, AddGridAppendsOneCellWhereItIsToldAndLinksNothing) {
    testing::BoardFixture f;
    MakeRectangle(f, 1, 1, 1.0f);
    // The coordinate, id and position have nothing to do with each other, so a cell that worked
    // out one from another would be caught.
    SingleGrid* added = f.board->AddGrid({-2, 5}, 42, {0.5f, 0.25f, -3.0f});
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(f.board->AllGridsList().size(), 2u);
    EXPECT_EQ(f.board->AllGridsList().back(), added);
    EXPECT_EQ(added->GetGridPosition(), (Vec2i{-2, 5}));
    EXPECT_EQ(added->GetGridId(), 42);
    EXPECT_EQ(added->transform().localPosition(), (Vec3{0.5f, 0.25f, -3.0f}));
    EXPECT_EQ(added->transform().parent(), &f.board->transform());
    EXPECT_EQ(added->gameObject().name(), "Grid -2 5");
    EXPECT_TRUE(added->AllNeighbours().empty());
    // Neither side may gain a link: the new cell knows no neighbours and the older one has not
    // heard of it.
    EXPECT_TRUE(f.Cell(0).AllNeighbours().empty());
}

TEST(GridControllerAuthoring, CreateGridBuildsColumnsThenRowsWithIdsAndSpacing) {
    testing::BoardFixture f;
    MakeRectangle(f, 3, 2, 1.5f);
    // The row index runs fastest, so an id is column x rows + row: (1,1) gets 1 x 2 + 1 = 3. The
    // grid's y becomes the local z, which puts that cell at (1.5, 0, 1.5).
    const std::vector<Vec2i> order = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
    const std::vector<Vec3> positions = {{0, 0, 0}, {0, 0, 1.5f}, {1.5f, 0, 0}, {1.5f, 0, 1.5f}, {3, 0, 0}, {3, 0, 1.5f}};
    ASSERT_EQ(f.board->AllGridsList().size(), 6u);
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        const SingleGrid& cell = f.Cell(i);
        EXPECT_EQ(cell.GetGridPosition(), order[i]);
        EXPECT_EQ(cell.GetGridId(), static_cast<int>(i));
        // Exact comparison works here because 0, 1.5 and 3 have exact float values.
        EXPECT_EQ(cell.transform().localPosition(), positions[i]);
        EXPECT_EQ(cell.transform().parent(), &f.board->transform());
        EXPECT_EQ(cell.gameObject().name(), "Grid " + std::to_string(order[i].x) + " " + std::to_string(order[i].y));
        // Linking is a separate step.
        EXPECT_TRUE(cell.AllNeighbours().empty());
    }
}

TEST(GridControllerAuthoring, CreateGridAppendsAndKeepsTheCellsAlreadyThere) {
    testing::BoardFixture f;
    MakeRectangle(f, 1, 2, 1.0f);
    SingleGrid* first = &f.Cell(0);
    // Gives the cell values that no rectangle would produce, so a second build that reset or
    // replaced it would show.
    first->SetGrid({7, 7}, 42);
    MakeRectangle(f, 2, 1, 2.0f);
    ASSERT_EQ(f.board->AllGridsList().size(), 4u);
    EXPECT_EQ(&f.Cell(0), first);
    EXPECT_EQ(first->GetGridPosition(), (Vec2i{7, 7}));
    EXPECT_EQ(first->GetGridId(), 42);
    // The second rectangle counts from (0,0) again, and its ids restart too. Ids are thus unique
    // within one build but not across the board: cells 1 and 3 both end up with id 1.
    EXPECT_EQ(Coordinates(f.board->AllGridsList()), (std::vector<Vec2i>{{7, 7}, {0, 1}, {0, 0}, {1, 0}}));
    EXPECT_EQ(f.Cell(3).GetGridId(), 1);  // 1 x rows(1) + 0
}

TEST(GridControllerAuthoring, CreateGridWithNoColumnsOrRowsBuildsNothing) {
    const struct {
        int columns, rows;
    } cases[] = {{0, 3}, {3, 0}, {-2, 3}, {3, -1}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        // A new board for each case, so that cells built by one cannot hide in the next.
        testing::BoardFixture f;
        MakeRectangle(f, c.columns, c.rows, 1.0f);
        EXPECT_TRUE(f.board->AllGridsList().empty());
        // Checks the hierarchy as well as the list, since an object created but never listed would
        // still be a child.
        EXPECT_EQ(f.board->transform().childCount(), 0);
    }
}

TEST(GridControllerAuthoring, SetGridsNeighborsLinksRightLeftUpDown) {
    testing::BoardFixture f;
    MakeRectangle(f, 3, 2, 1.5f);
    f.board->SetGridsNeighbors();
    // Board order: (0,0) (0,1) (1,0) (1,1) (2,0) (2,1). No diagonals.
    const std::vector<std::vector<Vec2i>> expected = {
        {{1, 0}, {0, 1}},          {{1, 1}, {0, 0}},         {{2, 0}, {0, 0}, {1, 1}},
        {{2, 1}, {0, 1}, {1, 0}},  {{1, 0}, {2, 1}},         {{1, 1}, {2, 0}},
    };
    // Cell 2 is (1,0): right is (2,0), left is (0,0), up is (1,1), and there is nothing below.
    // Missing sides are skipped without leaving a null, so a neighbour's index does not tell its
    // direction.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Coordinates(f.Cell(i).AllNeighbours()), expected[i]) << "cell " << i;
}

TEST(GridControllerAuthoring, SetGridsNeighborsTakesTheFirstCellAtACoordinate) {
    testing::BoardFixture f;
    MakeRectangle(f, 2, 1, 1.0f);  // (0,0), (1,0)
    MakeRectangle(f, 2, 1, 1.0f);  // again: a second cell on each coordinate
    f.board->SetGridsNeighbors();
    // The board holds (0,0), (1,0), (0,0), (1,0). Cell 2 looks right to (1,0) and finds cell 1,
    // not its twin cell 3, and cell 3 looks left and finds cell 0. The second pair thus links into
    // the first and not to itself.
    EXPECT_EQ(f.Cell(0).AllNeighbours(), (std::vector<SingleGrid*>{&f.Cell(1)}));
    EXPECT_EQ(f.Cell(2).AllNeighbours(), (std::vector<SingleGrid*>{&f.Cell(1)}));
    EXPECT_EQ(f.Cell(3).AllNeighbours(), (std::vector<SingleGrid*>{&f.Cell(0)}));
}

// The pose the board is given before its cells are built.
struct PivotCase {
    const char* name;
    Vec3 boardPosition;
    float boardTurn;  // degrees about Y
};

// Records every cell's world pose, moves the pivot, then compares. The cells stay children of the
// board, so their local positions have to change by as much as the board moves.
TEST(GridControllerAuthoring, SetPivotToCenterPointMovesTheBoardNotTheCells) {
    const PivotCase cases[] = {
        {"board at the origin", {0, 0, 0}, 0},
        {"raised board: the height goes to 0", {0, 2.5f, 0}, 0},
        {"moved and turned board", {4, 1, -2}, 30},
    };
    for (const PivotCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing::BoardFixture f;
        // The pose must be set before the rectangle is made and measured. Moving the board later
        // would carry the cells along and spoil the recorded poses.
        f.board->transform().SetPosition(c.boardPosition);
        f.board->transform().SetRotation(engine::EulerToQuat({0, c.boardTurn, 0}));
        MakeRectangle(f, 3, 2, 1.5f);
        // One cell gets a turn of its own, so restoring every cell to the board's rotation would
        // not pass.
        f.Cell(4).transform().SetLocalEulerAngles({0, 45, 0});
        std::vector<Vec3> before;
        std::vector<engine::Quat> turnsBefore;
        // Starts the bounds inside out, so that the first cell replaces all four.
        float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
        for (const SingleGrid* cell : f.board->AllGridsList()) {
            const Vec3 p = cell->transform().position();
            before.push_back(p);
            turnsBefore.push_back(cell->transform().rotation());
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        }
        const engine::Quat boardTurn = f.board->transform().rotation();

        f.board->SetPivotToCenterPoint();

        // The target is the middle of the cells' bounds in world space, with the height always 0.
        // For the raised board the cells stay at 2.5 while the board drops to 0.
        ExpectNear(f.board->transform().position(), {(minX + maxX) / 2, 0, (minZ + maxZ) / 2});
        ExpectSameRotation(f.board->transform().rotation(), boardTurn);
        // Stops here if the count changed, because the loop below indexes both the recorded poses
        // and the live cells.
        ASSERT_EQ(f.board->AllGridsList().size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            SCOPED_TRACE("cell " + std::to_string(i));
            EXPECT_EQ(f.Cell(i).transform().parent(), &f.board->transform());
            ExpectNear(f.Cell(i).transform().position(), before[i]);
            ExpectSameRotation(f.Cell(i).transform().rotation(), turnsBefore[i]);
        }
    }
}

TEST(GridControllerAuthoring, SetPivotToCenterPointOnTheThreeByTwoRectangle) {
    testing::BoardFixture f;
    MakeRectangle(f, 3, 2, 1.5f);  // world x spans 0..3, z spans 0..1.5
    f.board->SetPivotToCenterPoint();
    ExpectNear(f.board->transform().position(), {1.5f, 0, 0.75f});
    // The local positions now surround the board's origin.
    ExpectNear(f.Cell(0).transform().localPosition(), {-1.5f, 0, -0.75f});
    // Cell 5 is (2,1), built at (3, 0, 1.5). Taking away the new pivot (1.5, 0, 0.75) leaves this
    // local position, and the world position on the next line is unchanged.
    ExpectNear(f.Cell(5).transform().localPosition(), {1.5f, 0, 0.75f});
    ExpectNear(f.Cell(5).transform().position(), {3, 0, 1.5f});
}

TEST(GridControllerAuthoring, SetPivotToCenterPointWithoutCellsLeavesTheBoard) {
    testing::BoardFixture f;
    f.board->transform().SetPosition({1, 2, 3});
    f.board->SetPivotToCenterPoint();
    // With no cells there is no middle to find, so even the height of 2 is kept, though a board
    // with cells is dropped to 0.
    EXPECT_EQ(f.board->transform().position(), Vec3(1, 2, 3));
}

TEST(GridControllerAuthoring, ClearGridsDestroysEveryCellAtOnce) {
    testing::BoardFixture f;
    MakeRectangle(f, 2, 2, 1.0f);
    std::vector<engine::Ref<SingleGrid>> cells;
    // The references are taken before clearing, because afterwards the list is empty and a raw
    // pointer could not tell whether its cell still exists.
    for (SingleGrid* c : f.board->AllGridsList()) cells.emplace_back(c);
    f.board->ClearGrids();
    // Not waiting for the end of the frame: gone before anything else runs.
    EXPECT_TRUE(f.board->AllGridsList().empty());
    EXPECT_EQ(f.board->transform().childCount(), 0);
    for (const auto& c : cells) EXPECT_FALSE(c.alive());
    EXPECT_EQ(f.game.engine.scene().Find("Grid 0 0"), nullptr);
    // Looks through the scene by name, so an object that had only been detached from the board
    // would still be found.
    EXPECT_EQ(f.game.engine.scene().Find("HatParent"), nullptr);
    // The board stays usable.
    MakeRectangle(f, 1, 1, 1.0f);
    EXPECT_EQ(f.board->AllGridsList().size(), 1u);
}

TEST(GridControllerAuthoring, GetGridControllerDataRelinksAndRecordsCellsAndBoard) {
    testing::BoardFixture f;
    // Built from a record with hand-made adjacency; saving relinks by coordinates.
    GridControllerData odd = testing::RectangleLayout(2, 2, 2.0f);
    // No cell in a 2 x 2 layout has the coordinate (9,9), and (1,1) is only diagonal to cell 0.
    // None of these links can survive a relink by coordinates.
    for (SingleGridData& cell : odd.allGridDatas) cell.allNeighbours = {{9, 9}};
    odd.allGridDatas[0].allNeighbours = {{1, 1}};
    f.Build(odd);
    // The poses change after the build, so the save has to read the live transforms and not repeat
    // the record it was built from.
    f.board->transform().SetPosition({1, 0.5f, -3});
    f.board->transform().SetRotation(engine::EulerToQuat({0, 90, 0}));
    f.Cell(3).transform().SetLocalEulerAngles({0, 30, 0});

    const GridControllerData saved = f.board->GetGridControllerData();
    // If the save appended to its earlier result, this one would hold eight cells instead of four.
    EXPECT_EQ(f.board->GetGridControllerData(), saved);  // a second save starts afresh

    GridControllerData expected = testing::RectangleLayout(2, 2, 2.0f);
    ASSERT_EQ(saved.allGridDatas.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        EXPECT_EQ(saved.allGridDatas[i].gridCoordinate, expected.allGridDatas[i].gridCoordinate);
        EXPECT_EQ(saved.allGridDatas[i].gridId, expected.allGridDatas[i].gridId);
        EXPECT_EQ(saved.allGridDatas[i].allNeighbours, expected.allGridDatas[i].allNeighbours);
        EXPECT_EQ(saved.allGridDatas[i].gridLocalPosition, expected.allGridDatas[i].gridLocalPosition);
        // Saving also writes to the live objects: each cell keeps its own record here, and the
        // board keeps the whole layout, checked at the end.
        EXPECT_EQ(f.Cell(i).gridData, saved.allGridDatas[i]);
    }
    // The tolerance is wider because the angles, in degrees, can pick up rounding on the way
    // through a rotation.
    ExpectNear(saved.allGridDatas[3].gridLocalEulerAngle, {0, 30, 0}, 1e-3f);
    EXPECT_EQ(saved.gridControllerPosition, Vec3(1, 0.5f, -3));
    // The board's turn is compared as a rotation, unlike the cell's angles above, which are
    // compared number by number.
    ExpectSameRotation(saved.gridControllerEulerAngle, engine::EulerToQuat({0, 90, 0}));
    EXPECT_EQ(f.board->gridControllerData, saved);
}

TEST(GridControllerAuthoring, CreateGridWithDataBuildsFromTheSetLayoutOnly) {
    testing::BoardFixture f;
    f.board->CreateGridWithData();  // no layout asset: nothing
    EXPECT_TRUE(f.board->AllGridsList().empty());

    // The layout is 2 columns by 3 rows, so cell 0 has one neighbour along each axis, enough to
    // tell the two orders apart. `SetGridsNeighbors` would list (1,0) first.
    GridControllerDataSo asset;
    asset.gridControllerData = testing::RectangleLayout(2, 3);
    f.board->_gridControllerDataSo = &asset;
    f.board->CreateGridWithData();
    EXPECT_EQ(f.board->gridControllerData, asset.gridControllerData);
    ASSERT_EQ(f.board->AllGridsList().size(), 6u);
    // At play neighbours come in board order: (0,1) is built before (1,0).
    EXPECT_EQ(Coordinates(f.Cell(0).AllNeighbours()), (std::vector<Vec2i>{{0, 1}, {1, 0}}));
}

TEST(GridControllerAuthoring, RemoveGridDropsTheCellFromTheBoardAndItsNeighbours) {
    testing::BoardFixture f;
    MakeRectangle(f, 3, 1, 1.0f);
    f.board->SetGridsNeighbors();
    // Taken before the removal, since afterwards index 1 belongs to the cell that was at (2,0).
    engine::Ref<SingleGrid> middle(&f.Cell(1));
    f.board->RemoveGrid(f.Cell(1));
    EXPECT_FALSE(middle.alive());
    EXPECT_EQ(Coordinates(f.board->AllGridsList()), (std::vector<Vec2i>{{0, 0}, {2, 0}}));
    // In a row of three the middle cell is the only neighbour of both ends, so each is left with
    // none. They are not joined to each other across the gap.
    EXPECT_TRUE(f.Cell(0).AllNeighbours().empty());
    EXPECT_TRUE(f.Cell(1).AllNeighbours().empty());
    EXPECT_EQ(f.board->GetGridControllerData().allGridDatas.size(), 2u);
}

}  // namespace
}  // namespace game
