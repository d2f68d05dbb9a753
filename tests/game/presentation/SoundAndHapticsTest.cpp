// SoundAndHapticsTest.cpp -- the pop's climbing pitch and the saved sound and haptic switches.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/RecordingAudioBackend.hpp"
#include "engine/haptics/RecordingHapticsBackend.hpp"
#include "game/presentation/AudioManager.hpp"
#include "game/presentation/HapticManager.hpp"
#include "tests/game/PlayFixture.hpp"

namespace game {
namespace {

using testing::PlayFixture;

// Keeps the order in which the clips were played and skips other clips, so a test can compare pops
// by index. It needs the recording backend, since it reads the plays from there.
std::vector<float> PopPitches(engine::Engine& e) {
    std::vector<float> out;
    for (const auto& p : e.audio.recording()->plays())
        if (p.clip == "pop") out.push_back(p.pitch);
    return out;
}

// Twelve pops 0.1 s apart climb by 0.1 each from 1.0. The eleventh reaches 2.0 and the twelfth
// stays there, so 2.0 is the ceiling.
TEST(Sound, PopsUnderFourTenthsOfASecondApartClimbInPitchAndAPauseStartsAgain) {
    PlayFixture f(false);
    f.game.Tick(60);  // well past the start of the game
    AudioManager& audio = *AudioManager::Instance;
    for (int i = 0; i < 12; ++i) {
        audio.PlayPopSound();
        f.game.Tick(6);  // 0.1 s
    }
    // 6 + 18 = 24 frames, or 0.4 s: the limit itself already counts as a pause, and the next pop
    // is back at 1.0.
    f.game.Tick(18);  // with the last 6, exactly 0.4 s since the twelfth pop
    audio.PlayPopSound();
    const std::vector<float> pitches = PopPitches(f.engine());
    const float expected[] = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2.0f, 2.0f, 1.0f};
    ASSERT_EQ(pitches.size(), std::size(expected));
    for (std::size_t i = 0; i < pitches.size(); ++i) EXPECT_NEAR(pitches[i], expected[i], 1e-4f) << "pop " << i;
}

TEST(Sound, TheSwitchesDefaultOnAndTogglesSaveAndApplyThem) {
    PlayFixture f(false);
    engine::Engine& e = f.engine();
    EXPECT_FALSE(e.audio.paused());
    EXPECT_TRUE(e.haptics.enabled());

    EXPECT_FALSE(AudioManager::Instance->ToggleAudioStatus());
    // The fallback of -1 tells a stored 0 apart from a key that was not written at all.
    EXPECT_EQ(e.prefs.GetInt("AudioStatus", -1), 0);
    EXPECT_TRUE(e.audio.paused());
    EXPECT_FALSE(HapticManager::Instance->ToggleHapticStatus());
    EXPECT_EQ(e.prefs.GetInt("HapticStatus", -1), 0);
    // Compared with a count taken beforehand, since earlier play may already have recorded pulses.
    const std::size_t pulses = e.haptics.recording()->plays().size();
    HapticManager::Instance->PlayHaptic(engine::HapticPreset::MediumImpact);
    EXPECT_EQ(e.haptics.recording()->plays().size(), pulses) << "switched off: nothing plays";

    // The next scene starts with the saved switches applied.
    e.audio.SetPaused(false);
    e.haptics.SetEnabled(true);
    f.game.RequestReload();
    f.game.Tick();
    // Both outputs were switched on by hand before the reload, so finding them off here means the
    // new scene read the saved zeros.
    EXPECT_TRUE(e.audio.paused());
    EXPECT_FALSE(e.haptics.enabled());

    EXPECT_TRUE(AudioManager::Instance->ToggleAudioStatus());
    EXPECT_EQ(e.prefs.GetInt("AudioStatus", -1), 1);
    EXPECT_FALSE(e.audio.paused());
    EXPECT_TRUE(HapticManager::Instance->ToggleHapticStatus());
    EXPECT_EQ(e.prefs.GetInt("HapticStatus", -1), 1);
    EXPECT_TRUE(e.haptics.enabled());
}

// Both 2 and -1 are nonzero, so a plain truth test would take them for on. The stored value has to
// equal 1.
TEST(Sound, OnlyAStoredOneCountsAsOn) {
    for (int stored : {2, -1}) {
        PlayFixture f(false);
        f.engine().prefs.SetInt("AudioStatus", stored);
        f.game.RequestReload();
        f.game.Tick();
        EXPECT_TRUE(f.engine().audio.paused()) << stored;
    }
}

}  // namespace
}  // namespace game
