// HudTest.cpp -- the level label's text from the saved level, and the label and the settings
// button sliding in when the level starts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Text.hpp"
#include "game/data/LevelEventSo.hpp"
#include "tests/game/ui/HudFixture.hpp"

namespace game {
namespace {

using testing::GameHarness;
using testing::HudFixture;

// The tests here look at the scene's HUD at two moments: right after the fixture is built, and
// during the frames around the start of the level. Each case gets a HudFixture of its own, so a
// saved level has to go in through the prepare callback, before the label is read. The slide is
// timed from the OnLevelStarted event, and the element's position is then sampled frame by frame.
TEST(Hud, TheLabelShowsTheSavedLevelCountedFromOne) {
    struct Case {
        // An empty value leaves the key unwritten, which is a different start from a saved 0
        // although both show level 1.
        std::optional<int> saved;
        const char* shown;
    };
    // A damaged store: a negative level reads as a fresh start, and the last level a 32-bit
    // counter holds is shown without wrapping.
    for (const Case& c : {Case{std::nullopt, "Level: 1"}, Case{0, "Level: 1"}, Case{4, "Level: 5"}, Case{41, "Level: 42"},
                          Case{-3, "Level: 1"}, Case{std::numeric_limits<int>::min(), "Level: 1"},
                          Case{std::numeric_limits<int>::max(), "Level: 2147483648"}}) {
        SCOPED_TRACE(c.shown);
        HudFixture f([&](GameHarness& game) {
            if (c.saved) game.engine.prefs.SetInt("Level", *c.saved);
        });
        EXPECT_EQ(f.hud().levelTxt->text, c.shown);
    }
}

TEST(Hud, TheLabelAndTheSettingsButtonSlideInLinearlyWhenTheLevelStarts) {
    struct Slide {
        const char* name;
        std::function<engine::RectTransform&(HudFixture&)> rect;
        float end;
    };
    const std::vector<Slide> slides = {
        {"level label", [](HudFixture& f) -> engine::RectTransform& { return *f.hud().levelTxtRectTransform; }, 103.0f},
        {"settings button", [](HudFixture& f) -> engine::RectTransform& { return *f.settings()._settingButtonRectTransform; }, -93.0f},
    };
    for (const Slide& slide : slides) {
        SCOPED_TRACE(slide.name);
        HudFixture f;
        engine::RectTransform& rect = slide.rect(f);
        const float rest = rect.anchoredPosition().x;
        // With equal start and end the loop below would count the slide as arrived on its first
        // frame.
        ASSERT_NE(rest, slide.end) << "the scene places it elsewhere";

        std::optional<double> started;
        // The address of this variable identifies the subscription; its value is not read.
        const int probe = 0;
        LevelEventSo& channel = f.game.content().levelEventSo;
        channel.OnLevelStarted.Subscribe(&probe, HandlerId::Tag(&probe), [&] { started = f.engine().time.time; });
        ASSERT_TRUE(f.game.TickUntil([&] {
            // In the frame that starts the level the slide may already have moved the element, so
            // the rest position is checked just for the frames before it.
            if (!started) {
                EXPECT_EQ(rect.anchoredPosition().x, rest) << "rests until the level starts";
            }
            return started.has_value();
        }));
        // The handler holds references to locals of this loop pass, so it has to go before they
        // do.
        channel.OnLevelStarted.Unsubscribe(&probe, HandlerId::Tag(&probe));

        double arrived = -1.0;
        // Thirty frames allow twice the expected 0.25 s. A slide that does not arrive leaves -1
        // here and fails the last check.
        for (int i = 0; i < HudFixture::Frames(0.5) && arrived < 0.0; ++i) {
            f.game.Tick();
            const double t = f.engine().time.time - *started;
            const float x = rect.anchoredPosition().x;
            if (x == slide.end) arrived = t;
            // An eighth of a second is 7.5 frames, rounded to a whole one. At an even pace a frame
            // covers a fifteenth of the way, so the tolerance of a tenth is a frame and a half.
            if (i == HudFixture::Frames(0.125)) {
                EXPECT_NEAR(x, (rest + slide.end) * 0.5f, std::abs(slide.end - rest) * 0.1f) << "half way at half time";
            }
        }
        EXPECT_NEAR(arrived, 0.25, 2 * HudFixture::kFrame);
    }
}

}  // namespace
}  // namespace game
