// GridControllerTest.cpp -- building a board from a layout: cells in record order, each set up
// from its record, neighbours from the stored lists in board order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "tests/game/board/BoardFixture.hpp"

namespace game {
namespace {

// A short form of a cell record, with just the coordinate and the stored neighbour coordinates, to
// keep the case table readable.
struct Cell {
    engine::Vec2i at;
    std::vector<engine::Vec2i> neighbours;
};

// Fills in only the coordinate, neighbours and id, and leaves the other fields at their defaults.
// Ids start at 100 so that they never match a board index, and code that mixed up the two would
// fail.
GridControllerData Layout(const std::vector<Cell>& cells) {
    GridControllerData data;
    int id = 100;
    for (const Cell& c : cells) {
        SingleGridData record;
        record.gridCoordinate = c.at;
        record.allNeighbours = c.neighbours;
        record.gridId = id++;
        data.allGridDatas.push_back(record);
    }
    return data;
}

struct NeighbourCase {
    const char* name;
    std::vector<Cell> cells;
    // Per cell, the board indices of its neighbours at play, in order.
    std::vector<std::vector<std::size_t>> expected;
};

// In the third case cell 3 stores (2,0), (1,0), (0,0) but gets cells 0, 1, 2, because the board's
// order wins. In the fifth, one stored coordinate yields two neighbours, cells 1 and 2. Links are
// not mirrored: in the first case B stays without neighbours.
const NeighbourCase kNeighbourCases[] = {
    {"one-way: A lists B, B lists nobody", {{{0, 0}, {{1, 0}}}, {{1, 0}, {}}}, {{1}, {}}},
    {"a coordinate with no cell is ignored", {{{0, 0}, {{5, 5}, {1, 0}}}, {{1, 0}, {{0, 0}, {-1, 0}}}}, {{1}, {0}}},
    {"board order, not stored order",
     {{{0, 0}, {}}, {{1, 0}, {}}, {{2, 0}, {}}, {{1, 1}, {{2, 0}, {1, 0}, {0, 0}}}},
     {{}, {}, {}, {0, 1, 2}}},
    {"far cells are neighbours when listed", {{{0, 0}, {{9, 9}}}, {{9, 9}, {{0, 0}}}}, {{1}, {0}}},
    {"two cells on one coordinate are both taken", {{{0, 0}, {{1, 0}}}, {{1, 0}, {}}, {{1, 0}, {}}}, {{1, 2}, {}, {}}},
    {"a cell listing itself is its own neighbour", {{{0, 0}, {{0, 0}}}}, {{0}}},
};

TEST(GridController, NeighboursComeFromTheStoredListsInBoardOrder) {
    for (const NeighbourCase& c : kNeighbourCases) {
        SCOPED_TRACE(c.name);
        testing::BoardFixture f;
        f.Build(Layout(c.cells));
        ASSERT_EQ(f.board->AllGridsList().size(), c.cells.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            // Built from pointers to the live cells, so two cells on one coordinate are told
            // apart, which comparing coordinates could not do.
            std::vector<const SingleGrid*> expected;
            for (std::size_t k : c.expected[i]) expected.push_back(&f.Cell(k));
            const auto& actual = f.Cell(i).AllNeighbours();
            // The copy gives both sides the same element type, since vectors of const and
            // non-const pointers do not compare.
            EXPECT_EQ(std::vector<const SingleGrid*>(actual.begin(), actual.end()), expected) << "cell " << i;
        }
    }
}

TEST(GridController, EachCellIsSetUpFromItsRecordUnderTheBoard) {
    testing::BoardFixture f;
    GridControllerData data = testing::RectangleLayout(3, 2, 1.5f);
    // Only cell 4 is turned, so an angle applied to the wrong cell, or to all of them, shows up.
    data.allGridDatas[4].gridLocalEulerAngle = {0, 90, 0};
    f.Build(data);

    // The board keeps the layout it was built from, equal in every compared field.
    EXPECT_EQ(f.board->gridControllerData, data);
    ASSERT_EQ(f.board->AllGridsList().size(), 6u);
    for (std::size_t i = 0; i < data.allGridDatas.size(); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        const SingleGridData& record = data.allGridDatas[i];
        const SingleGrid& cell = f.Cell(i);
        EXPECT_EQ(cell.GetGridPosition(), record.gridCoordinate);
        EXPECT_EQ(cell.GetGridId(), record.gridId);
        EXPECT_EQ(cell.transform().parent(), &f.board->transform());
        EXPECT_NEAR(glm::distance(cell.transform().localPosition(), record.gridLocalPosition), 0.0f, 1e-5f);
        // The looser tolerance is in degrees and allows for rounding when angles are read back
        // from a rotation.
        EXPECT_NEAR(glm::distance(cell.transform().localEulerAngles(), record.gridLocalEulerAngle), 0.0f, 1e-3f);
        // The cell's own record is not filled at play; it belongs to the layout tools.
        EXPECT_EQ(cell.gridData, SingleGridData{});
        EXPECT_TRUE(cell.IsEmpty());
        EXPECT_FALSE(cell.IsLocked());
    }
}

TEST(GridController, LookupByCoordinatesKeepsBoardOrder) {
    testing::BoardFixture f;
    f.Build(testing::RectangleLayout(2, 2));
    // Board order is (0,0), (0,1), (1,0), (1,1).
    const auto found = f.board->GetNeighboursFromCoordinates({{1, 1}, {7, 7}, {0, 0}});
    // The request names (1,1) first, yet cell 0 comes before cell 3: the result follows the board.
    // (7,7) has no cell and adds nothing, not even a null.
    EXPECT_EQ(found, (std::vector<SingleGrid*>{&f.Cell(0), &f.Cell(3)}));
    EXPECT_TRUE(f.board->GetNeighboursFromCoordinates({}).empty());
}

TEST(GridController, AnEmptyLayoutBuildsAnEmptyBoard) {
    testing::BoardFixture f;
    f.Build(GridControllerData{});
    EXPECT_TRUE(f.board->AllGridsList().empty());
    // An empty layout must leave no stray child object behind either.
    EXPECT_EQ(f.board->transform().childCount(), 0);
}

TEST(GridController, ARayStraightDownOverACellFindsThatCell) {
    testing::BoardFixture f;
    f.board->transform().SetRotation(engine::EulerToQuat({0, 30, 0}));
    f.Build(testing::RectangleLayout(3, 2, 1.6f));
    // The mask limits the ray to the Grid layer, so a collider on another layer cannot answer in
    // the cell's place.
    const engine::LayerMask grid = engine::LayerMask::GetMask("Grid");
    for (SingleGrid* cell : f.board->AllGridsList()) {
        // The start is off the centre by 0.3 on both x and z, about 0.42 in all, so the collider
        // has to cover more than the middle of its cell.
        const engine::Vec3 above = cell->transform().position() + engine::Vec3(0.3f, 3.35f, -0.3f);
        auto hit = f.game.engine.physics.Raycast(above, {0, -1, 0}, 10.0f, grid);
        // Must be an ASSERT, because the next line dereferences the hit.
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(&hit->collider->gameObject(), &cell->gameObject());
    }
    // Between cells there is nothing to drop on.
    const engine::Vec3 between = (f.Cell(0).transform().position() + f.Cell(2).transform().position()) * 0.5f;
    // Cells 0 and 2 are neighbours 1.6 apart, so this ray falls 0.8 from each. A collider widened
    // to fill the spacing would close the gap and fail here.
    EXPECT_FALSE(f.game.engine.physics.Raycast(between + engine::Vec3(0, 3.35f, 0), {0, -1, 0}, 10.0f, grid).has_value());
}

}  // namespace
}  // namespace game
