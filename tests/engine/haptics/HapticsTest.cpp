// HapticsTest.cpp -- presets reach the backend only while the global switch is on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/haptics/Haptics.hpp"
#include "engine/haptics/RecordingHapticsBackend.hpp"

using namespace engine;

TEST(Haptics, SwitchedOffNothingIsPlayedSwitchedOnEveryPresetIs) {
    Haptics haptics;
    ASSERT_TRUE(haptics.enabled());  // on by default, as on a fresh install
    // Presets played while off must be dropped, not kept for later: the list is empty here, and
    // after switching on it has to equal the four new plays exactly, with no leftovers in front.
    haptics.SetEnabled(false);
    for (HapticPreset p : {HapticPreset::SoftImpact, HapticPreset::RigidImpact}) haptics.Play(p);
    EXPECT_TRUE(haptics.recording()->plays().empty());

    haptics.SetEnabled(true);
    const std::vector<HapticPreset> all{HapticPreset::SoftImpact, HapticPreset::LightImpact,
                                        HapticPreset::MediumImpact, HapticPreset::RigidImpact};
    for (HapticPreset p : all) haptics.Play(p);
    EXPECT_EQ(haptics.recording()->plays(), all);
}

TEST(Haptics, AnInstalledBackendIsTheOneThatPlays) {
    class Counting : public HapticsBackend {
    public:
        // Points at the test's own vector, because the backend itself is handed over to haptics.
        // The vector is declared before haptics, so it outlives the backend that writes to it.
        std::vector<HapticPreset>* played;
        explicit Counting(std::vector<HapticPreset>* p) : played(p) {}
        void Play(HapticPreset p) override { played->push_back(p); }
    };
    std::vector<HapticPreset> played;
    Haptics haptics;
    haptics.SetBackend(std::make_unique<Counting>(&played));
    // With another backend installed there is no recording to ask for, so the result is read from
    // played.
    EXPECT_EQ(haptics.recording(), nullptr);
    haptics.Play(HapticPreset::MediumImpact);
    haptics.SetEnabled(false);
    haptics.Play(HapticPreset::LightImpact);
    EXPECT_EQ(played, (std::vector<HapticPreset>{HapticPreset::MediumImpact}));
}
