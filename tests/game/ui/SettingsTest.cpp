// SettingsTest.cpp -- the settings bar in the game scene, through the real pointer: pictures
// from the saved switches, the sound and haptic toggles, the privacy button, and the bar
// folding back from where it stands when tapped in mid-animation.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/Image.hpp"
#include "game/ui/SingleSettingButton.hpp"
#include "tests/game/ui/HudFixture.hpp"

namespace game {
namespace {

using testing::GameHarness;
using testing::HudFixture;

// The settings are checked by what a player would notice and by what is stored: a button's sprite,
// the saved switch, and the state of the audio and haptics engines. Taps go through the pointer at
// an element's centre, so the bar must be unfolded before its buttons are used; OpenBar brings the
// scene to that state. The last test skips that wait on purpose and works in frames, because it
// turns the bar round while it is still moving.
bool ShowsPositive(const SingleSettingButton& b) { return b.image->sprite == b.positiveSprite; }
// Not simply the opposite of ShowsPositive: an image with some third sprite fails both.
bool ShowsNegative(const SingleSettingButton& b) { return b.image->sprite == b.negativeSprite; }
// The bar folds along y alone as measured here, from 0 when closed to 1 when open.
float BarScale(HudFixture& f) { return f.settings().settingBar->localScale().y; }

// Waits for the level to start and the settings button to arrive, then unfolds the bar.
void OpenBar(HudFixture& f) {
    f.WaitForLevelStart();
    // The button slides in for 0.25 s after the level starts, so 0.3 s lets it come to rest before
    // it is tapped.
    f.game.Tick(HudFixture::Frames(0.3));
    f.Tap(*f.settings()._settingButtonRectTransform);
    // Unfolding takes about 0.2 s, or 12 frames; these 15 leave a little over.
    f.game.Tick(HudFixture::Frames(0.25));
    ASSERT_EQ(BarScale(f), 1.0f);
}

TEST(Settings, ThePicturesFollowTheSavedSwitches) {
    struct Case {
        std::optional<int> audio, haptic;
        bool soundOn, hapticOn;
    };
    // An unsaved switch counts as on, and so does a 1. The value 2 stands for a damaged store and
    // reads as off, just like 0.
    const Case cases[] = {
        {std::nullopt, std::nullopt, true, true}, {0, 1, false, true}, {1, 0, true, false}, {0, 0, false, false}, {2, 2, false, false},
    };
    for (const Case& c : cases) {
        // In the trace -1 means that the key was left unsaved.
        SCOPED_TRACE("audio " + std::to_string(c.audio.value_or(-1)) + ", haptic " + std::to_string(c.haptic.value_or(-1)));
        HudFixture f([&](GameHarness& game) {
            if (c.audio) game.engine.prefs.SetInt("AudioStatus", *c.audio);
            if (c.haptic) game.engine.prefs.SetInt("HapticStatus", *c.haptic);
        });
        SettingsManager& s = f.settings();
        // If both pictures were the same sprite, the checks below would hold whatever the switch
        // said.
        ASSERT_NE(s._soundButton->positiveSprite, s._soundButton->negativeSprite);
        ASSERT_NE(s._hapticButton->positiveSprite, s._hapticButton->negativeSprite);
        EXPECT_TRUE(c.soundOn ? ShowsPositive(*s._soundButton) : ShowsNegative(*s._soundButton));
        EXPECT_TRUE(c.hapticOn ? ShowsPositive(*s._hapticButton) : ShowsNegative(*s._hapticButton));
        // The privacy button has no switch behind it, so it keeps this picture in each case.
        EXPECT_TRUE(ShowsPositive(*s._privacyButton));
        EXPECT_FALSE(s.IsSettingBarOpen());
        EXPECT_EQ(BarScale(f), 0.0f) << "the bar starts closed";
    }
}

TEST(Settings, TheSoundAndHapticButtonsToggleSaveAndApplyTheirSwitches) {
    HudFixture f;
    OpenBar(f);
    engine::Engine& e = f.engine();
    SettingsManager& s = f.settings();

    f.Tap(*s._soundButton);
    EXPECT_TRUE(ShowsNegative(*s._soundButton));
    // The default of -1 tells a switch saved as 0 from one that was not saved.
    EXPECT_EQ(e.prefs.GetInt("AudioStatus", -1), 0);
    EXPECT_TRUE(e.audio.paused());
    f.Tap(*s._soundButton);
    EXPECT_TRUE(ShowsPositive(*s._soundButton));
    EXPECT_EQ(e.prefs.GetInt("AudioStatus", -1), 1);
    EXPECT_FALSE(e.audio.paused());

    f.Tap(*s._hapticButton);
    EXPECT_TRUE(ShowsNegative(*s._hapticButton));
    EXPECT_EQ(e.prefs.GetInt("HapticStatus", -1), 0);
    EXPECT_FALSE(e.haptics.enabled());
    // The sound was switched back on before, so a haptic tap that reached the audio switch would
    // show up here.
    EXPECT_FALSE(e.audio.paused()) << "each button keeps to its own switch";
    f.Tap(*s._hapticButton);
    EXPECT_TRUE(ShowsPositive(*s._hapticButton));
    EXPECT_EQ(e.prefs.GetInt("HapticStatus", -1), 1);
    EXPECT_TRUE(e.haptics.enabled());
    EXPECT_TRUE(s.IsSettingBarOpen()) << "the bar stays open";
}

TEST(Settings, ThePrivacyButtonChangesNothing) {
    HudFixture f;
    OpenBar(f);
    engine::Engine& e = f.engine();
    SettingsManager& s = f.settings();
    int taps = 0;
    s._privacyButton->SetOnPressed([&] { ++taps; });  // listeners add up: this one shows the tap arrived

    f.Tap(*s._privacyButton);
    // Without this count the checks below would also pass for a tap that missed the button.
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(ShowsPositive(*s._privacyButton));
    EXPECT_TRUE(ShowsPositive(*s._soundButton));
    EXPECT_TRUE(ShowsPositive(*s._hapticButton));
    // The keys must not exist at all: even writing the default value would count as a change.
    EXPECT_FALSE(e.prefs.HasKey("AudioStatus"));
    EXPECT_FALSE(e.prefs.HasKey("HapticStatus"));
    EXPECT_FALSE(e.audio.paused());
    EXPECT_TRUE(e.haptics.enabled());
    EXPECT_TRUE(s.IsSettingBarOpen());
}

TEST(Settings, TwoTapsATenthOfASecondApartFoldTheBarBackFromHalfOpen) {
    HudFixture f;
    f.WaitForLevelStart();
    f.game.Tick(HudFixture::Frames(0.3));
    engine::RectTransform& button = *f.settings()._settingButtonRectTransform;

    f.Tap(button);  // the click lands with the release
    EXPECT_TRUE(f.settings().IsSettingBarOpen());
    // Frames(0.1) is 6. Four idle frames and the two of the next tap, press and release, put the
    // two releases exactly six frames apart.
    f.game.Tick(HudFixture::Frames(0.1) - 2);
    f.Tap(button);  // its release comes 0.1 s after the first one's
    const float turnedAt = BarScale(f);
    // Six of the 12 unfolding frames give 0.5. At an even pace one frame is about 0.083, so the
    // tolerance allows for a single frame either way.
    EXPECT_NEAR(turnedAt, 0.5f, 0.09f) << "half open when turned";
    EXPECT_FALSE(f.settings().IsSettingBarOpen());

    float last = turnedAt;
    int frames = 0;
    while (BarScale(f) > 0.0f && frames < 60) {
        f.game.Tick();
        ++frames;
        // A fold that first let the unfolding finish would rise above the last value and fail
        // here.
        EXPECT_LE(BarScale(f), last) << "folds straight back, no jump open";
        last = BarScale(f);
    }
    // The fold takes its full 0.2 s although half the way is left. At a fixed speed it would take
    // 0.1 s, well outside the tolerance of 0.025 s.
    EXPECT_NEAR(frames * HudFixture::kFrame, 0.2, 1.5 * HudFixture::kFrame) << "a whole fold's time from where it stood";
    // An unfolding still running behind the fold would open the bar again within this half second.
    f.game.Tick(HudFixture::Frames(0.5));
    EXPECT_EQ(BarScale(f), 0.0f);
}

}  // namespace
}  // namespace game
