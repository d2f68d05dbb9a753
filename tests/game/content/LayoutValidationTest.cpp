// LayoutValidationTest.cpp -- the board checks a layout must pass to be played: each fault is
// found once, named by its cells, and sound layouts pass without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "game/content/LayoutValidation.hpp"
#include "tests/support/ContentFixtures.hpp"

namespace game {
namespace {

using Severity = LayoutFinding::Severity;
constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;

// One row of the table. The layout is a function, so it is built inside the loop, under that
// case's trace. The expected findings are compared by position, so they must stand in the order
// Check returns them.
struct LayoutCase {
    const char* name;
    std::function<GridControllerData()> layout;
    std::vector<LayoutFinding> expected;
};

GridControllerData Rect(int x, int y) { return testing::RectangleLayout(x, y); }

// A 3 x 1 row: (0,0) id 0, (1,0) id 1, (2,0) id 2, linked both ways along the row.
GridControllerData RowWith(const std::function<void(std::vector<SingleGridData>&)>& edit) {
    // Each call edits a fresh row, so no case sees another's changes.
    GridControllerData row = Rect(3, 1);
    edit(row.allGridDatas);
    return row;
}

// The paths of the row's three cells as findings write them; a case adds the field, and the index
// within it, that is at fault.
const std::string C0 = "gridControllerData.allGridDatas[0]";
const std::string C1 = "gridControllerData.allGridDatas[1]";
const std::string C2 = "gridControllerData.allGridDatas[2]";

TEST(LayoutValidation, EachFaultIsFoundAndNamesItsCells) {
    // The expected order matters: where a case has both kinds, the errors come before the
    // warnings. In the one-way case, clearing the last cell's links leaves (1, 0) still listing
    // (2, 0) as its first neighbour, hence the error at allNeighbours[0] of cell 1. The cleared
    // cell then has no neighbour at all, which adds the warning.
    const LayoutCase cases[] = {
        {"a rectangle linked both ways", [] { return Rect(4, 3); }, {}},
        {"links in any order, and to coordinates with no cell, are fine",
         [] {
             return RowWith([](auto& c) {
                 c[1].allNeighbours = {{2, 0}, {9, 9}, {0, 0}};
             });
         },
         {}},
        {"no cells", [] { return GridControllerData{}; },
         {{E, "gridControllerData.allGridDatas", "the layout has no cells; a level on it could never end"}}},
        {"a one-way link",
         [] { return RowWith([](auto& c) { c[2].allNeighbours.clear(); }); },
         {{E, C1 + ".allNeighbours[0]",
           "allGridDatas[1] at (1, 0) (id 1) lists (2, 0), but allGridDatas[2] at (2, 0) (id 2) does not list (1, 0) back; "
           "neighbour links must go both ways"},
          {W, C2 + ".allNeighbours", "allGridDatas[2] at (2, 0) (id 2) has no neighbour; hats placed there never move to another cell"}}},
        {"a far link one way, the cell far away listing others",
         [] {
             // Cell 0 already lists (1, 0), so the added link is at index 1. Cell 2 does have a
             // neighbour, just not this one, so there is an error and no warning.
             return RowWith([](auto& c) { c[0].allNeighbours.push_back({2, 0}); });
         },
         {{E, C0 + ".allNeighbours[1]",
           "allGridDatas[0] at (0, 0) (id 0) lists (2, 0), but allGridDatas[2] at (2, 0) (id 2) does not list (0, 0) back; "
           "neighbour links must go both ways"}}},
        {"a cell listing itself",
         [] { return RowWith([](auto& c) { c[0].allNeighbours.push_back({0, 0}); }); },
         {{E, C0 + ".allNeighbours[1]", "allGridDatas[0] at (0, 0) (id 0) lists its own coordinate; a cell cannot be its own neighbour"}}},
        {"three cells at one coordinate: the later two named against the first",
         [] {
             GridControllerData d = Rect(1, 1);
             SingleGridData again = d.allGridDatas[0];
             again.gridId = 7;
             d.allGridDatas.push_back(again);
             // push_back stored a copy, so changing the id here leaves the cell with id 7 as it
             // was. Both copies are reported against cell 0, not against each other.
             again.gridId = 8;
             d.allGridDatas.push_back(again);
             return d;
         },
         {{E, C1 + ".gridCoordinate",
           "allGridDatas[1] at (0, 0) (id 7) stands where allGridDatas[0] at (0, 0) (id 0) stands; two cells at one coordinate make "
           "the level ambiguous"},
          {E, C2 + ".gridCoordinate",
           "allGridDatas[2] at (0, 0) (id 8) stands where allGridDatas[0] at (0, 0) (id 0) stands; two cells at one coordinate make "
           "the level ambiguous"},
          {W, C0 + ".allNeighbours", "allGridDatas[0] at (0, 0) (id 0) has no neighbour; hats placed there never move to another cell"},
          {W, C1 + ".allNeighbours", "allGridDatas[1] at (0, 0) (id 7) has no neighbour; hats placed there never move to another cell"},
          {W, C2 + ".allNeighbours", "allGridDatas[2] at (0, 0) (id 8) has no neighbour; hats placed there never move to another cell"}}},
        {"two cells of one id, listed apart",
         [] { return RowWith([](auto& c) { c[2].gridId = 0; }); },
         {{E, C2 + ".gridId", "allGridDatas[2] at (2, 0) (id 0) has the id of allGridDatas[0] at (0, 0) (id 0); every cell needs an id "
                              "of its own"}}},
        {"a lone cell is only a warning",
         [] { return Rect(1, 1); },
         {{W, C0 + ".allNeighbours", "allGridDatas[0] at (0, 0) (id 0) has no neighbour; hats placed there never move to another cell"}}},
        {"coordinates at the ends of the integer range",
         [] {
             GridControllerData d = Rect(2, 1);
             // Moving the cell breaks both links of the pair, so both are written again below and
             // the layout stays sound. Stepping past INT_MIN or INT_MAX would overflow an int, so
             // this case would catch a check that needs room around a coordinate.
             d.allGridDatas[0].gridCoordinate = {INT_MIN, INT_MAX};
             d.allGridDatas[1].allNeighbours = {{INT_MIN, INT_MAX}};
             d.allGridDatas[0].allNeighbours = {{1, 0}};
             return d;
         },
         {}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<LayoutFinding> found = LayoutValidation::Check(c.layout());
        EXPECT_EQ(found.size(), c.expected.size());
        // The count is checked without stopping, and the loop runs to the shorter list. A missing
        // or extra finding therefore still shows which entries differ, and nothing is read past an
        // end.
        for (std::size_t i = 0; i < std::min(found.size(), c.expected.size()); ++i) {
            EXPECT_EQ(found[i].severity, c.expected[i].severity) << found[i].message;
            EXPECT_EQ(found[i].path, c.expected[i].path);
            EXPECT_EQ(found[i].message, c.expected[i].message);
        }
        // The answer is worked out from the expected list, not from what was found, so HasErrors
        // is tested on its own: warnings alone must give false, and so must an empty list.
        bool anyError = false;
        for (const LayoutFinding& f : c.expected) anyError = anyError || f.severity == E;
        EXPECT_EQ(LayoutValidation::HasErrors(found), anyError);
    }
}

// Admit checks a layout and files the findings by severity, errors and warnings in separate lists.
// It returns false once there is an error, yet the warning found in the same pass is written too.
TEST(LayoutValidation, AdmitWritesEveryFindingUnderTheFileName) {
    ContentDiagnostics d;
    const GridControllerData oneWay = RowWith([](auto& c) { c[2].allNeighbours.clear(); });
    EXPECT_FALSE(LayoutValidation::Admit(oneWay, "layouts/row.json", d));
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(d.errors.size(), 1u);
    // rfind with position 0 matches only at the start of the string, so this is a prefix test. It
    // fixes the form of a line: file name, path of the field, then the message, parted by colons.
    EXPECT_EQ(d.errors[0].rfind("layouts/row.json: " + C1 + ".allNeighbours[0]: allGridDatas[1] at (1, 0)", 0), 0u) << d.errors[0];
    ASSERT_EQ(d.warnings.size(), 1u);
    EXPECT_EQ(d.warnings[0].rfind("layouts/row.json: " + C2 + ".allNeighbours: ", 0), 0u) << d.warnings[0];

    ContentDiagnostics lone;
    EXPECT_TRUE(LayoutValidation::Admit(Rect(1, 1), "layouts/lone.json", lone)) << "a warning does not refuse";
    EXPECT_TRUE(lone.errors.empty());
    EXPECT_EQ(lone.warnings.size(), 1u);
}

}  // namespace
}  // namespace game
