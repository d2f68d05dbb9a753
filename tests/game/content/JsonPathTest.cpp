// JsonPathTest.cpp -- a path's text is the one messages have always shown: keys joined by dots,
// indexes in brackets, nothing before a key at the top.
#include <gtest/gtest.h>

#include "game/content/JsonPath.hpp"

namespace game {
namespace {

// Builds paths by chaining Field and Index, from an empty path and from one written out as text,
// and compares what Text() gives with literals. The steps are kept as named constants and compared
// only after all of them are made, so the table also shows that extending a path leaves its parent
// alone: written still reads without [3] once cell exists.
TEST(JsonPath, TextJoinsKeysAndIndexesAsMessagesShowThem) {
    const JsonPath document;
    const JsonPath written("gridControllerData.allGridDatas");
    const JsonPath cell = written.Index(3);
    const JsonPath neighbours = cell.Field("allNeighbours");
    const JsonPath top = document.Field("levelRequirementsList");
    const JsonPath goal = top.Index(0);
    const JsonPath topList = document.Index(2);
    const JsonPath emptyKey = document.Field("");
    const std::pair<const JsonPath*, std::string> cases[] = {
        {&document, ""},
        {&written, "gridControllerData.allGridDatas"},
        {&cell, "gridControllerData.allGridDatas[3]"},
        {&neighbours, "gridControllerData.allGridDatas[3].allNeighbours"},
        {&top, "levelRequirementsList"},
        {&goal, "levelRequirementsList[0]"},
        {&topList, "[2]"},
        {&emptyKey, ""},
    };
    for (const auto& [path, text] : cases) {
        EXPECT_EQ(path->Text(), text);
        EXPECT_EQ(path->Empty(), text.empty()) << text;
    }
    EXPECT_EQ(goal.Field("hatCount").Text(), "levelRequirementsList[0].hatCount");
    // Chained on temporaries: an index is written in decimal, and a key after a bracket still gets
    // its dot, so 12 and x give [12].x.
    EXPECT_EQ(neighbours.Index(12).Field("x").Text(), "gridControllerData.allGridDatas[3].allNeighbours[12].x");
    EXPECT_EQ(emptyKey.Field("x").Text(), "x") << "a key after an empty text stands alone";
}

}  // namespace
}  // namespace game
