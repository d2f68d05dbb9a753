// SingleGridAuthoringTest.cpp -- the cell's layout tools: coordinate and id, neighbour lists
// that skip empty entries, and a record that is refreshed rather than appended to.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/board/BoardFixture.hpp"

namespace game {
namespace {

using engine::Vec2i;

TEST(SingleGridAuthoring, SetGridSetsCoordinateAndIdOnly) {
    testing::BoardFixture f;
    f.Build(testing::RectangleLayout(1, 1, 1.0f));
    SingleGrid& cell = f.Cell(0);
    // The place (4, 0, 5) has nothing to do with the coordinate (-3, 8), so the last check fails
    // if SetGrid also moves the transform.
    cell.transform().SetLocalPosition({4, 0, 5});
    cell.SetGrid({-3, 8}, 17);
    EXPECT_EQ(cell.GetGridPosition(), (Vec2i{-3, 8}));
    EXPECT_EQ(cell.GetGridId(), 17);
    EXPECT_EQ(cell.transform().localPosition(), engine::Vec3(4, 0, 5));
}

TEST(SingleGridAuthoring, SetAllGridNeighboursKeepsTheEntriesThatExistInOrder) {
    testing::BoardFixture f;
    f.Build(testing::RectangleLayout(2, 2));
    SingleGrid& cell = f.Cell(0);
    SingleGrid* a = &f.Cell(3);
    SingleGrid* b = &f.Cell(1);
    // Cell 3 is given before cell 1, so the expected {a, b} runs against index order. A setter
    // that sorted its input would fail here just as one that kept the nulls would.
    cell.SetAllGridNeighbours({a, nullptr, b, nullptr});
    EXPECT_EQ(cell.AllNeighbours(), (std::vector<SingleGrid*>{a, b}));
    // The old list is replaced, not added to.
    cell.SetAllGridNeighbours({nullptr, b});
    EXPECT_EQ(cell.AllNeighbours(), (std::vector<SingleGrid*>{b}));
    // A list of nothing but nulls must clear the neighbours, leaving neither four null entries nor
    // the b of the call before.
    cell.SetAllGridNeighbours({nullptr, nullptr, nullptr, nullptr});
    EXPECT_TRUE(cell.AllNeighbours().empty());
}

TEST(SingleGridAuthoring, GetSingleGridDataTwiceGivesTheSameRecord) {
    testing::BoardFixture f;
    f.Build(testing::RectangleLayout(2, 2, 1.5f));
    SingleGrid& cell = f.Cell(2);  // (1,0)
    // On this board index 2 is (1, 0), index 3 is (1, 1) and index 0 is (0, 0). The record stores
    // coordinates in the order given, hence {1, 1} before {0, 0} below.
    cell.SetAllGridNeighbours({&f.Cell(3), &f.Cell(0)});
    cell.transform().SetLocalPosition({1.5f, 0.25f, -2});
    cell.transform().SetLocalEulerAngles({0, 90, 0});

    const SingleGridData first = cell.GetSingleGridData();
    // Nothing changes between the two calls. If the method appended to its stored list, this
    // record would hold four neighbours instead of two and the comparison would fail.
    const SingleGridData second = cell.GetSingleGridData();
    EXPECT_EQ(first, second);
    // The call also refreshes the record the cell keeps, so gridData must equal what was returned.
    EXPECT_EQ(cell.gridData, second);
    EXPECT_EQ(first.gridCoordinate, (Vec2i{1, 0}));
    EXPECT_EQ(first.gridId, 2);
    EXPECT_EQ(first.allNeighbours, (std::vector<Vec2i>{{1, 1}, {0, 0}}));
    EXPECT_EQ(first.gridLocalPosition, engine::Vec3(1.5f, 0.25f, -2));
    EXPECT_NEAR(first.gridLocalEulerAngle.y, 90.0f, 1e-3f);
    EXPECT_NEAR(first.gridLocalEulerAngle.x, 0.0f, 1e-3f);
    EXPECT_NEAR(first.gridLocalEulerAngle.z, 0.0f, 1e-3f);

    // A later change of neighbours replaces the stored list.
    cell.SetAllGridNeighbours({&f.Cell(1)});
    EXPECT_EQ(cell.GetSingleGridData().allNeighbours, (std::vector<Vec2i>{{0, 1}}));
}

}  // namespace
}  // namespace game
