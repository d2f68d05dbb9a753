// LevelQuickReaderTest.cpp -- whatever level the quick reader takes, the full way (document,
// then ContentLoader::ReadLevelDocument) takes too, to the same level and without a word;
// whatever the full way has something to say about, the quick reader leaves to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/RegularFile.hpp"
#include "game/content/ContentFiles.hpp"
#include "game/content/ContentLoader.hpp"
#include "game/content/LevelQuickReader.hpp"
#include "tests/support/OneByteChanges.hpp"
#include "tests/support/Replaced.hpp"

namespace game {
namespace {

// The content a level is read against: only its layouts matter, and "pair" is one.
const GameContent& Layouts() {
    // Built once, on the first call, and shared by the tests after that. The reference stays valid
    // for the whole run, so a layout pointer stored in a level that was read can be compared with
    // what FindLayout returns later; content rebuilt on each call would have a different address
    // for "pair".
    static const GameContent content = [] {
        GameContent c;
        c.layouts["pair"] = std::make_unique<GridControllerDataSo>();
        return c;
    }();
    return content;
}

// The level is empty when the text did not parse, and the diagnostics then say why. A level that
// is present may still be a bad one, so callers have to look at the errors and warnings as well.
struct FullRead {
    std::optional<LevelDataSo> level;
    ContentDiagnostics diagnostics;
};

// Both steps write into the same diagnostics, so a caller sees parser and content complaints
// together. The level is created only after a successful parse, because ReadLevelDocument fills in
// an object it is handed.
FullRead ReadFully(const std::string& text, const GameContent& content) {
    FullRead read;
    if (auto doc = ContentFiles::Parse(text, "levels/x.json", read.diagnostics)) {
        read.level.emplace();
        ContentLoader::ReadLevelDocument(*doc, "levels/x.json", content, *read.level, read.diagnostics);
    }
    return read;
}

::testing::AssertionResult AgreesWithTheFullWay(const std::string& text, const GameContent& content = Layouts()) {
    const auto quick = LevelQuickReader::Read(text, content);
    // A refusal counts as agreement, since the quick reader may leave any text to the full way. A
    // reader that refused everything would therefore pass this check, so tests that need a text to
    // be taken must call Read themselves.
    if (!quick) return ::testing::AssertionSuccess();
    const FullRead full = ReadFully(text, content);
    // This has to come before the comparison further down, which dereferences the full way's
    // level.
    if (!full.level) return ::testing::AssertionFailure() << "took what the parser refuses:\n" << full.diagnostics.ErrorText() << text;
    if (!full.diagnostics.errors.empty() || !full.diagnostics.warnings.empty())
        return ::testing::AssertionFailure() << "took what the full way reports on:\n" << full.diagnostics.ErrorText() << text;
    if (!(*quick == *full.level)) return ::testing::AssertionFailure() << "read differently:\n" << text;
    return ::testing::AssertionSuccess();
}

// Keys come in differing order, "$schema" stands at the top, and the numbers include a zero, a
// fraction and a negative exponent, so one text covers many accepted forms. The cases below
// replace exact pieces of it, so a change of wording or spacing here must be carried over to them.
const std::string kLevel = R"({
  "$schema": "../schemas/level.schema.json",
  "gridControllerDataSo": "pair",
  "hatGroupPropertiesList": [
    {"hatLevels": [{"level": 0, "count": 2}, {"count": 10, "level": 10}]},
    {"hatLevels": [{"level": 3, "count": 1}]}
  ],
  "levelRequirementsList": [{"hatLevel": 0, "hatCount": 100}, {"hatCount": 1, "hatLevel": 3}],
  "hatProbabilities": [
    {"level": 0, "probability": 0},
    {"probability": 100, "level": 10, "minProbability": 0.25, "maxProbability": -1e2}
  ]
})";

using testsupport::Replaced;

TEST(LevelQuickReader, TakesEveryShippedLevelAsTheFullWayReadsIt) {
    ContentDiagnostics d;
    const auto shipped = ContentLoader::Load(MILLINER_CONTENT_DIR, d);
    ASSERT_TRUE(shipped) << d.ErrorText();
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(MILLINER_CONTENT_DIR) / "levels")) {
        std::string error;
        const auto text = engine::RegularFile::Read(entry.path(), error);
        ASSERT_TRUE(text) << entry.path() << ": " << error;
        // Checked apart from the agreement, which would also hold if the file were refused.
        EXPECT_TRUE(LevelQuickReader::Read(*text, *shipped)) << entry.path();
        EXPECT_TRUE(AgreesWithTheFullWay(*text, *shipped)) << entry.path();
        ++levels;
    }
    // Without this, an empty levels directory would pass with nothing compared.
    EXPECT_GT(levels, 0);
    // Agreement alone would miss a mistake that both ways share, so the sample is also checked
    // against values written out by hand.
    const auto level = LevelQuickReader::Read(kLevel, Layouts());
    ASSERT_TRUE(level);
    EXPECT_TRUE(AgreesWithTheFullWay(kLevel));
    EXPECT_EQ(level->gridControllerDataSo, Layouts().FindLayout("pair"));
    EXPECT_EQ(level->hatGroupPropertiesList[0].hatLevels, (std::vector<HatLevel>{{0, 2}, {10, 10}}));
    // The text gives probability before level, yet level 10 and weight 100 land in their own
    // fields: values go by key, not by position. The bound -1e2 arrives as -100.
    EXPECT_EQ(level->hatProbabilities[1], (HatProbability{10, 100, 0.25f, -100.0f}));
}

TEST(LevelQuickReader, LeavesWhatTheFullWayReportsToIt) {
    std::string tooManyGroups = R"({"gridControllerDataSo": "pair", "levelRequirementsList": [], "hatProbabilities": [], "hatGroupPropertiesList": [)";
    // The loop runs to the limit inclusive, which makes one group too many. The text around it has
    // the other required fields, so the number of groups is the only thing wrong.
    for (std::size_t i = 0; i <= ContentLoader::kMaxHatGroupsPerLevel; ++i) tooManyGroups += std::string(i ? "," : "") + R"({"hatLevels": [{"level": 0, "count": 1}]})";
    tooManyGroups += "]}";
    std::string tooManyEntries = R"({"level": 0, "count": 1})";
    // One entry is there already and the loop adds as many as the limit, so the list ends one
    // above it.
    for (std::size_t i = 0; i < ContentLoader::kMaxHatsPerGroup; ++i) tooManyEntries += R"(, {"level": 0, "count": 1})";
    // Each text must be refused by the quick reader and reported by the full way. The case of too
    // many hats adds up 5 x 10 + 1 = 51 over six entries, each acceptable alone. The bound -1e39
    // fits a double but not a float, whose range ends near 3.4e38. The bad JSON loses its last two
    // characters, a line break and the closing brace.
    const std::pair<const char*, std::string> cases[] = {
        {"an unknown field", Replaced(kLevel, R"("gridControllerDataSo": "pair",)", R"("gridControllerDataSo": "pair", "colour": 1,)")},
        {"a key given twice", Replaced(kLevel, R"({"hatLevel": 0, "hatCount": 100})", R"({"hatLevel": 0, "hatCount": 100, "hatLevel": 0})")},
        {"a missing field", Replaced(kLevel, R"("levelRequirementsList": [{"hatLevel": 0, "hatCount": 100}, {"hatCount": 1, "hatLevel": 3}],)", "")},
        {"a goal without its count", Replaced(kLevel, R"({"hatLevel": 0, "hatCount": 100})", R"({"hatLevel": 0})")},
        {"a layout the content does not know", Replaced(kLevel, R"("pair")", R"("nowhere")")},
        {"a layout that is no name", Replaced(kLevel, R"("pair")", "7")},
        {"a hat level past the pictures", Replaced(kLevel, R"({"level": 3, "count": 1})", R"({"level": 11, "count": 1})")},
        {"a negative hat level", Replaced(kLevel, R"({"level": 3, "count": 1})", R"({"level": -1, "count": 1})")},
        {"no hats in an entry", Replaced(kLevel, R"({"level": 3, "count": 1})", R"({"level": 3, "count": 0})")},
        {"a group of no hats", Replaced(kLevel, R"([{"level": 3, "count": 1}])", "[]")},
        {"more hats than a group holds", Replaced(kLevel, R"([{"level": 3, "count": 1}])", R"([{"level": 3, "count": 10}, {"level": 3, "count": 10}, {"level": 3, "count": 10}, {"level": 3, "count": 10}, {"level": 3, "count": 10}, {"level": 3, "count": 1}])")},
        {"more entries than a group holds", Replaced(kLevel, R"([{"level": 3, "count": 1}])", "[" + tooManyEntries + "]")},
        {"more groups than a level holds", tooManyGroups},
        {"a goal above 100", Replaced(kLevel, R"("hatCount": 100)", R"("hatCount": 101)")},
        {"a weight above 100", Replaced(kLevel, R"("probability": 100)", R"("probability": 101)")},
        {"a fraction where an integer belongs", Replaced(kLevel, R"("hatCount": 1,)", R"("hatCount": 1.0,)")},
        {"a bound beyond a float", Replaced(kLevel, R"(-1e2)", "-1e39")},
        {"text where a number belongs", Replaced(kLevel, R"("probability": 0)", R"("probability": "0")")},
        {"a list that is not a list", Replaced(kLevel, R"("hatProbabilities": [)", R"("hatProbabilities": null, "x": [)")},
        {"a $schema below the top", Replaced(kLevel, R"({"hatLevels": [{"level": 3)", R"({"$schema": "x", "hatLevels": [{"level": 3)")},
        {"bad JSON", kLevel.substr(0, kLevel.size() - 2)},
        {"text after the level", kLevel + "x"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(LevelQuickReader::Read(text, Layouts()));
        const FullRead full = ReadFully(text, Layouts());
        // Either an error or a warning is enough. If both lists are empty, the case is no example
        // of something the full way reports.
        EXPECT_FALSE(full.diagnostics.errors.empty() && full.diagnostics.warnings.empty()) << "the full way says nothing either";
    }
    // A rare form it need not take: the full way takes it.
    const std::string numberedSchema = Replaced(kLevel, R"("../schemas/level.schema.json")", "3");
    EXPECT_FALSE(LevelQuickReader::Read(numberedSchema, Layouts()));
    EXPECT_TRUE(ReadFully(numberedSchema, Layouts()).diagnostics.ok());
}

// Every one-byte change of a level: what the quick reader takes, the full way takes alike.
TEST(LevelQuickReader, NoOneByteChangeMakesItDisagree) {
    // The characters JSON gives a meaning to, with a few digits, so that changes strike where
    // tokens begin and end. Turning the 3 of a hat level into 7 still gives a readable level,
    // while turning it into a brace breaks the text; both outcomes must pass.
    const std::string replacements = "\"{}[],:.-+eE0179 \\";
    testsupport::ForEachOneByteChange(kLevel, replacements, [](const std::string& changed) { EXPECT_TRUE(AgreesWithTheFullWay(changed)); });
}

}  // namespace
}  // namespace game
