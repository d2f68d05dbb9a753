// AudioTest.cpp -- what the audio service hands its backend: clip, source, pitch, volume, the
// global pause and the game time of each one-shot; and PCM conversion of clips.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/RecordingAudioBackend.hpp"
#include "engine/core/Engine.hpp"

using namespace engine;

namespace {

// Follows one-shots and the pause switch from a source through the audio service to its backend,
// and checks clip samples against their 16-bit form. The fixture loads a scene holding one source,
// and its tests read back what the recording backend noted, or install a backend of their own. The
// clip tests at the end do without the fixture.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder runs inside LoadSceneNow, so the source pointer is set before a test body
        // begins.
        engine.scenes.Register(0, [this](Scene& s) { source = &s.CreateObject("PopSource").AddComponent<AudioSource>(); });
        engine.scenes.LoadSceneNow(0);
    }
    // Usable only while the recording backend is in place: recording() is null once another one is
    // installed.
    const std::vector<AudioPlayRecord>& Plays() { return engine.audio.recording()->plays(); }

    Engine engine;
    AudioSource* source = nullptr;
    AudioClip pop{"pop", std::vector<float>(441, 0.25f), 44100};
};

}  // namespace

TEST_F(AudioTest, EachOneShotIsRecordedWithTheSourcesPitchAndVolumeAtThatMoment) {
    source->volume = 0.5f;
    for (float pitch : {1.0f, 1.1f, 1.2f}) {
        source->pitch = pitch;
        source->PlayOneShot(pop);
        // Moves game time on between plays, so the four records fall at 0, 0.25, 0.5 and 0.75 s,
        // values a double holds exactly.
        engine.Tick(0.25f);
    }
    // The pitch is left at 1.2 from the loop, which is why that value ends the expected list
    // twice.
    source->PlayOneShot(pop, 0.5f);

    ASSERT_EQ(Plays().size(), 4u);
    const float pitches[] = {1.0f, 1.1f, 1.2f, 1.2f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Plays()[i].clip, "pop");
        EXPECT_EQ(Plays()[i].source, "PopSource");
        EXPECT_FLOAT_EQ(Plays()[i].pitch, pitches[i]);
        EXPECT_DOUBLE_EQ(Plays()[i].time, 0.25 * static_cast<double>(i));
    }
    EXPECT_FLOAT_EQ(Plays()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(Plays()[3].volume, 0.25f);  // the one-shot's scale on top of the source's volume
}

TEST_F(AudioTest, TheGlobalPauseIsPassedOnAndMarksWhatPlaysUnderIt) {
    engine.audio.SetPaused(true);
    source->PlayOneShot(pop);
    engine.audio.SetPaused(true);  // repeats reach the backend too: each scene re-applies the switch
    engine.audio.SetPaused(false);
    source->PlayOneShot(pop);

    EXPECT_FALSE(engine.audio.paused());
    EXPECT_EQ(engine.audio.recording()->pauses(), (std::vector<bool>{true, true, false}));
    // A one-shot played under the pause is still recorded, only marked as paused.
    ASSERT_EQ(Plays().size(), 2u);
    EXPECT_TRUE(Plays()[0].paused);
    EXPECT_FALSE(Plays()[1].paused);
}

TEST_F(AudioTest, AnInstalledBackendGetsThePauseInForceAndEveryPlay) {
    class Counting : public AudioBackend {
    public:
        int plays = 0;
        std::vector<bool> pauses;
        void Play(const AudioPlay&) override { ++plays; }
        void SetPaused(bool p) override { pauses.push_back(p); }
    };
    engine.audio.SetPaused(true);
    auto owned = std::make_unique<Counting>();
    // Taken before the move below empties the owning pointer; the object itself stays where it is,
    // now owned by the audio service.
    Counting& backend = *owned;
    engine.audio.SetBackend(std::move(owned));
    EXPECT_EQ(engine.audio.recording(), nullptr);
    source->PlayOneShot(pop);
    EXPECT_EQ(backend.plays, 1);
    // The pause was set before this backend was installed, so the single entry shows that
    // installing passes on the current state.
    EXPECT_EQ(backend.pauses, (std::vector<bool>{true}));
}

TEST(AudioClip, SixteenBitSamplesConvertBothWaysAndClip) {
    // Four samples in two channels make two frames, and the length counts frames, not samples.
    const AudioClip stereo = AudioClip::FromInt16("tick", {-32768, 32767, 0, 16384}, 8000, 2);
    EXPECT_EQ(stereo.frames(), 2);
    EXPECT_FLOAT_EQ(stereo.length(), 2.0f / 8000.0f);
    EXPECT_FLOAT_EQ(stereo.samples()[0], -1.0f);
    // The divisor is 32768: 16384 becomes 0.5 and -32768 exactly -1.
    EXPECT_FLOAT_EQ(stereo.samples()[3], 0.5f);
    EXPECT_EQ(stereo.ToInt16(), (std::vector<std::int16_t>{-32768, 32767, 0, 16384}));

    const AudioClip loud("loud", {1.5f, -2.0f, 1.0f, -1.0f}, 44100);
    // Full scale is lopsided: 1.0 would give 32768, one more than 16 bits hold, and is cut to
    // 32767, while -1.0 fits as -32768.
    EXPECT_EQ(loud.ToInt16(), (std::vector<std::int16_t>{32767, -32768, 32767, -32768}));
}

TEST(AudioClip, ADeferredClipIsMadeOnceAndOnlyWhenItsSamplesAreAskedFor) {
    int made = 0;
    Engine engine;
    const AudioClip chime = AudioClip::Deferred("chime", 8000, 2, [&made] {
        ++made;
        return std::vector<float>{0.25f, -0.25f, 0.5f, -0.5f};
    });
    engine.scenes.Register(0, [](Scene&) {});
    engine.scenes.LoadSceneNow(0);
    auto* source = &engine.scene().CreateObject("ChimeSource").AddComponent<AudioSource>();
    source->PlayOneShot(chime);  // the recording backend only writes the name down
    EXPECT_EQ(made, 0);
    EXPECT_EQ(engine.audio.recording()->plays().at(0).clip, "chime");

    EXPECT_EQ(chime.frames(), 2);
    EXPECT_FLOAT_EQ(chime.length(), 2.0f / 8000.0f);
    EXPECT_EQ(chime.ToInt16(), (std::vector<std::int16_t>{8192, -8192, 16384, -16384}));
    // Frames, length and conversion have all been asked for by now, yet the maker ran once, so its
    // samples are kept after the first use.
    EXPECT_EQ(made, 1);
}
