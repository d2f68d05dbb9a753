// LayoutQuickReaderTest.cpp -- whatever layout the quick reader takes, the full way (document,
// then ContentLoader::ReadLayout) takes too, to the same layout and without a word; whatever
// the full way has something to say about, the quick reader leaves to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/RegularFile.hpp"
#include "game/content/ContentFiles.hpp"
#include "game/content/ContentLoader.hpp"
#include "game/content/LayoutQuickReader.hpp"
#include "tests/support/OneByteChanges.hpp"
#include "tests/support/Replaced.hpp"

namespace game {
namespace {

// Reads the same text by the quick reader and by the full way and compares the outcomes. ReadFully
// runs the full way's two steps and keeps their messages beside the layout in one FullRead;
// AgreesWithTheFullWay then weighs that against what the quick reader took. A refusal by the quick
// reader counts as agreement, so tests that need a text taken or refused also call
// LayoutQuickReader::Read themselves. The inputs are the layouts in the content folder, kLayout,
// and edits of kLayout made by replacing pieces of its text.
struct FullRead {
    std::optional<GridControllerData> layout;
    ContentDiagnostics diagnostics;
};

// Both steps write to the same diagnostics, so a parse failure and a reading failure look alike to
// the caller. When parsing fails, ReadLayout is not called and layout stays empty.
FullRead ReadFully(const std::string& text) {
    FullRead read;
    if (auto doc = ContentFiles::Parse(text, "layouts/x.json", read.diagnostics))
        read.layout = ContentLoader::ReadLayout(*doc, "layouts/x.json", read.diagnostics);
    return read;
}

::testing::AssertionResult AgreesWithTheFullWay(const std::string& text) {
    const auto quick = LayoutQuickReader::Read(text);
    if (!quick) return ::testing::AssertionSuccess();
    const FullRead full = ReadFully(text);
    if (!full.layout) return ::testing::AssertionFailure() << "took what the full way refuses:\n" << full.diagnostics.ErrorText() << text;
    // Even a warning fails the check although a layout came out: the quick reader returns no
    // messages, so a text it takes would lose that report.
    if (!full.diagnostics.errors.empty() || !full.diagnostics.warnings.empty())
        return ::testing::AssertionFailure() << "took what the full way reports on:\n" << text;
    if (!(*quick == *full.layout)) return ::testing::AssertionFailure() << "read differently:\n" << text;
    return ::testing::AssertionSuccess();
}

// The two cells give their keys in different orders, and the numbers come in several forms: -0,
// 0.0, 2.5e-1, 3E2. The board's rotation has unit length within rounding, as 0.7071068 squared is
// about 0.5 and it stands there twice. The tests below pick out pieces by their exact text,
// spacing included, so an edit here must be carried into their search strings.
const std::string kLayout = R"({
  "$schema": "../schemas/layout.schema.json",
  "gridControllerData": {
    "allGridDatas": [
      {
        "gridCoordinate": {"x": 0, "y": 0},
        "allNeighbours": [{"x": 1, "y": 0}],
        "gridId": 0,
        "gridLocalPosition": {"x": -1.6, "y": 0, "z": 2.5e-1},
        "gridLocalEulerAngle": {"x": 0, "y": -90, "z": 0.0}
      },
      {
        "gridId": 7,
        "gridCoordinate": {"x": 1, "y": 0},
        "gridLocalPosition": {"x": 1.6, "y": -0, "z": 3E2},
        "gridLocalEulerAngle": {"z": 0, "y": 0, "x": 0},
        "allNeighbours": [{"y": 0, "x": 0}]
      }
    ],
    "gridControllerPosition": {"x": 0, "y": 0, "z": 0.5},
    "gridControllerEulerAngle": {"x": 0, "y": 0.7071068, "z": 0, "w": 0.7071068}
  }
})";

using testsupport::Replaced;

TEST(LayoutQuickReader, TakesEveryShippedLayoutAsTheFullWayReadsIt) {
    int layouts = 0;
    // Entries are not filtered by name or extension, so whatever lies in this folder must read as
    // a layout.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(MILLINER_CONTENT_DIR) / "layouts")) {
        std::string error;
        const auto text = engine::RegularFile::Read(entry.path(), error);
        ASSERT_TRUE(text) << entry.path() << ": " << error;
        // Asked separately because the agreement check on the next line would also pass if the
        // quick reader refused the file.
        EXPECT_TRUE(LayoutQuickReader::Read(*text)) << entry.path();
        EXPECT_TRUE(AgreesWithTheFullWay(*text)) << entry.path();
        ++layouts;
    }
    // With an empty folder the loop would pass without having checked anything.
    EXPECT_GT(layouts, 0);
    EXPECT_TRUE(LayoutQuickReader::Read(kLayout));
    EXPECT_TRUE(AgreesWithTheFullWay(kLayout));
}

TEST(LayoutQuickReader, LeavesWhatTheFullWayReportsToIt) {
    std::string tooManyCells = R"({"gridControllerData": {"allGridDatas": [)";
    // The bound is inclusive, so the text holds one cell more than kMaxCellsPerLayout. The counter
    // serves as both x and id, which keeps the cells apart from each other; without that, the text
    // could be reported for duplicates instead of for its size.
    for (std::size_t i = 0; i <= ContentLoader::kMaxCellsPerLayout; ++i)
        tooManyCells += std::string(i ? "," : "") + R"({"gridCoordinate": {"x": )" + std::to_string(i) +
                        R"(, "y": 0}, "gridId": )" + std::to_string(i) +
                        R"(, "gridLocalPosition": {"x": 0, "y": 0, "z": 0}, "gridLocalEulerAngle": {"x": 0, "y": 0, "z": 0}})";
    tooManyCells += R"(], "gridControllerPosition": {"x": 0, "y": 0, "z": 0}, "gridControllerEulerAngle": {"x": 0, "y": 0, "z": 0, "w": 1}}})";
    // Each entry changes one thing, and several sit just past a limit. 2147483648 is one more than
    // the largest 32-bit int, and 3.5e38 is above the largest float, about 3.4028e38. With w at
    // 0.8 the squares add up to about 0.5 + 0.64 = 1.14, too far from 1 for a rotation. Cutting
    // two characters off the end drops the last brace and the line break before it, so the outer
    // object is never closed.
    const std::pair<const char*, std::string> cases[] = {
        {"an unknown field", Replaced(kLayout, R"("gridId": 7,)", R"("gridId": 7, "colour": 1,)")},
        {"a key given twice", Replaced(kLayout, R"("gridId": 7,)", R"("gridId": 7, "gridId": 7,)")},
        {"a coordinate given twice", Replaced(kLayout, R"({"y": 0, "x": 0})", R"({"y": 0, "x": 0, "y": 0})")},
        {"a missing field", Replaced(kLayout, R"("gridId": 0,)", "")},
        {"a missing coordinate", Replaced(kLayout, R"({"x": 1, "y": 0}],)", R"({"x": 1}],)")},
        {"a fraction where an integer belongs", Replaced(kLayout, R"("gridId": 7)", R"("gridId": 7.0)")},
        {"an id beyond an int", Replaced(kLayout, R"("gridId": 7)", R"("gridId": 2147483648)")},
        {"a number beyond a float", Replaced(kLayout, R"("z": 3E2)", R"("z": 3.5e38)")},
        {"text where a number belongs", Replaced(kLayout, R"("z": 3E2)", R"("z": "3")")},
        {"a list that is not a list", Replaced(kLayout, R"("allNeighbours": [{"y": 0, "x": 0}])", R"("allNeighbours": null)")},
        {"Euler angles for the board", Replaced(kLayout, R"({"x": 0, "y": 0.7071068, "z": 0, "w": 0.7071068})", R"({"x": 0, "y": 90, "z": 0})")},
        {"a rotation that is no rotation", Replaced(kLayout, R"("w": 0.7071068)", R"("w": 0.8)")},
        {"a neighbour naming no cell", Replaced(kLayout, R"([{"x": 1, "y": 0}])", R"([{"x": 1, "y": 0}, {"x": 5, "y": 5}])")},
        {"a $schema below the top", Replaced(kLayout, R"("gridId": 7,)", R"("gridId": 7, "$schema": "x",)")},
        {"no board", R"({"$schema": "x"})"},
        {"more than a layout's cells", tooManyCells},
        {"bad JSON", kLayout.substr(0, kLayout.size() - 2)},
        {"text after the layout", kLayout + "x"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(LayoutQuickReader::Read(text));
        const FullRead full = ReadFully(text);
        // Either kind of message will do, since some of these may be warned about rather than
        // refused. A case on which the full way is silent does not belong in the table.
        EXPECT_FALSE(full.diagnostics.errors.empty() && full.diagnostics.warnings.empty()) << "the full way says nothing either";
    }
    // A rare form it need not take: the full way takes it.
    const std::string numberedSchema = Replaced(kLayout, R"("../schemas/layout.schema.json")", "3");
    EXPECT_FALSE(LayoutQuickReader::Read(numberedSchema));
    EXPECT_TRUE(ReadFully(numberedSchema).layout);
}

// Every one-byte change of a layout: what the quick reader takes, the full way takes alike.
TEST(LayoutQuickReader, NoOneByteChangeMakesItDisagree) {
    // Characters that can turn one well-formed layout into another, not just break it: JSON's
    // punctuation, the parts of a number, and the coordinate names. Writing y over the x in {"x":
    // 0, "y": 0} gives y twice, and 9 over the 7 of an id gives a different valid id.
    const std::string replacements = "\"{}[],:.-+eE0179 xyzw\\";
    testsupport::ForEachOneByteChange(kLayout, replacements, [](const std::string& changed) { EXPECT_TRUE(AgreesWithTheFullWay(changed)); });
}

}  // namespace
}  // namespace game
