// CaptionLinesTest.cpp -- text that wraps is set in balanced lines: the tutorial's captions at
// the caption's own size and width take one or two lines of like width, never a word alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/platform/window/AssetPaths.hpp"
#include "engine/render/gl/SdfFont.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/tutorial/DragDropTutorial.hpp"
#include "tests/support/GameHarness.hpp"

using namespace engine;

namespace {

// Line breaking is tested on the font itself: SdfFont splits a text for a size and a width, and
// the resulting lines are measured with the same font. One test takes size and width from the
// tutorial's caption in the loaded game, the other uses fixed sizes and texts. SetUp loads the
// font before each test and skips the test where no UI font is installed.
class CaptionLines : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = FindUiFont();
        if (path.empty()) GTEST_SKIP() << "no UI font (Debian package fonts-comfortaa)";
        std::string error;
        ASSERT_TRUE(font.Load(path, error)) << error;
    }
    // How much narrower the shortest line is than the longest, 0 for equal lines.
    double Unevenness(const std::vector<std::string>& lines, float size) const {
        // Lines of 300 and 400 give 1 - 300/400 = 0.25. With no lines, or lines without width, the
        // longest stays 0 and the result is 0 instead of a division by zero.
        float shortest = 1e9f, longest = 0;
        for (const auto& l : lines) {
            shortest = std::min(shortest, font.LineWidth(l, size));
            longest = std::max(longest, font.LineWidth(l, size));
        }
        return longest > 0 ? 1.0 - shortest / longest : 0.0;
    }
    SdfFont font;
};

TEST_F(CaptionLines, TheTutorialsCaptionsTakeOneOrTwoBalancedLines) {
    game::testing::GameHarness game;  // a fresh install: the overlay is there
    game.Load();
    const auto* tutorial = game.Find<game::DragDropTutorial>(true);
    ASSERT_NE(tutorial, nullptr);
    const Text& caption = *tutorial->tutorialTxt;
    // The width comes from the scene's own layout, so a resized caption is tested at its new
    // width.
    const float width = caption.rectTransform()->rect().width;
    for (const char* text : {"Place the hat", "Now place the other hat", "Reach the goal to complete the level"}) {
        const auto lines = font.Lines(text, caption.fontSize, width);
        // An empty result would pass the checks in the loop below without testing anything.
        ASSERT_GE(lines.size(), 1u) << text;
        EXPECT_LE(lines.size(), 2u) << text;
        for (const auto& line : lines) {
            EXPECT_LE(font.LineWidth(line, caption.fontSize), width) << '"' << line << "\" overflows the caption";
            // A text that fits on one line may be a single word; the rule is about words cut off
            // from the rest.
            if (lines.size() > 1) {
                EXPECT_NE(line.find(' '), std::string::npos) << '"' << line << "\" is a word alone on its line";
            }
        }
        // The shortest line must be more than 65 percent as wide as the longest, for example over
        // 650 against 1000.
        EXPECT_LT(Unevenness(lines, caption.fontSize), 0.35) << text;
    }
}

TEST_F(CaptionLines, WrappedLinesAreAsEvenAsTheWordsAllowWithoutAddingLines) {
    struct Case {
        const char* text;
        float width;
    };
    // The last text is far narrower than its width and takes the path for a single line below.
    for (const Case& c : {Case{"Reach the goal to complete the level", 700.0f}, Case{"one two three four five six seven eight nine ten", 420.0f},
                          Case{"a tiny label", 2000.0f}}) {
        const auto lines = font.Lines(c.text, 40.0f, c.width);
        std::string all;
        // The space at a line break is not part of either line, so one is put back between lines.
        // A lost, doubled or moved word then makes the texts differ.
        for (const auto& l : lines) all += (all.empty() ? "" : " ") + l;
        EXPECT_EQ(all, c.text) << "every word once, in order";
        if (lines.size() > 1) {
            // The bound is looser than for the captions, at 60 percent of the longest line, since
            // the words limit how even the lines can be.
            EXPECT_LT(Unevenness(lines, 40.0f), 0.4) << c.text;
            for (const auto& l : lines) EXPECT_LE(font.LineWidth(l, 40.0f), c.width) << l;
        } else {
            // A single line is right just when the whole text fits the width.
            EXPECT_LE(font.LineWidth(c.text, 40.0f), c.width);
        }
    }
}

}  // namespace
