// OpenAlTest.cpp -- the OpenAL backend against OpenAL Soft's wave-file device, which mixes in
// real time into a WAV file: what is played is heard, what is played while paused is not.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/openal/OpenAlAudioBackend.hpp"
#include "game/scene/art/SoundArt.hpp"

using namespace engine;

namespace {

const std::filesystem::path kDir = std::filesystem::temp_directory_path() / "milliner_openal_test";

// Must run before the first OpenAL call of the process: the library reads its settings once.
std::unique_ptr<OpenAlAudioBackend> OpenWaveDevice(std::string& error) {
    std::filesystem::create_directories(kDir);
    std::ofstream(kDir / "alsoft.conf") << "[general]\ndrivers=wave\nsample-type=int16\n[wave]\nfile=" << (kDir / "out.wav").string() << "\n";
    setenv("ALSOFT_CONF", (kDir / "alsoft.conf").c_str(), 1);
    return OpenAlAudioBackend::Open(error);
}

// Loudest 16-bit sample of the WAV the device wrote (its samples follow the "data" tag).
int Peak(const std::filesystem::path& wav) {
    std::ifstream in(wav, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t data = bytes.find("data");
    if (data == std::string::npos) return -1;
    int peak = 0;
    for (std::size_t i = data + 8; i + 1 < bytes.size(); i += 2) {
        const auto v = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    return peak;
}

void LetItMix() { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }

}  // namespace

TEST(OpenAlAudioBackend, PlaysOneShotsAndHonoursTheGlobalPause) {
    std::string error;
    auto backend = OpenWaveDevice(error);
    if (!backend) GTEST_SKIP() << "OpenAL Soft's wave device is not available: " << error;
    AudioSource source;
    const AudioClip& pop = game::SoundArt::Pop();

    backend->SetPaused(true);
    backend->Play({pop, source, 1.0f, 1.0f, true, 0.0});
    EXPECT_EQ(backend->voicesPlaying(), 0) << "a play made while paused stays silent";
    backend->SetPaused(false);
    EXPECT_EQ(backend->voicesPlaying(), 0) << "and is not let out when the pause lifts";
    LetItMix();
    backend.reset();  // closes the file
    EXPECT_LT(Peak(kDir / "out.wav"), 64);

    backend = OpenAlAudioBackend::Open(error);
    ASSERT_TRUE(backend) << error;
    backend->Play({game::SoundArt::Chime(), source, 1.0f, 1.0f, false, 0.0});
    backend->Play({pop, source, 1.5f, 1.0f, false, 0.0});
    EXPECT_EQ(backend->voicesPlaying(), 2) << "one-shots on one source mix";
    EXPECT_EQ(backend->clipsUploaded(), 2u);
    backend->SetPaused(true);
    EXPECT_EQ(backend->voicesPlaying(), 0);
    backend->SetPaused(false);
    EXPECT_EQ(backend->voicesPlaying(), 2) << "paused voices resume where they were";
    backend->Play({pop, source, 1.0f, 1.0f, false, 0.0});
    EXPECT_EQ(backend->clipsUploaded(), 2u) << "a clip is uploaded once";
    LetItMix();
    backend.reset();
    EXPECT_GT(Peak(kDir / "out.wav"), 3000) << "the sounds reached the device";
}

TEST(SoundArt, SoundsAreShortMonoAndNeverClip) {
    struct Case {
        const AudioClip* clip;
        float minSeconds, maxSeconds;
    };
    for (const Case& c : {Case{&game::SoundArt::Pop(), 0.05f, 0.2f}, Case{&game::SoundArt::Chime(), 0.6f, 1.5f}}) {
        EXPECT_EQ(c.clip->channels(), 1) << c.clip->name();
        EXPECT_GE(c.clip->length(), c.minSeconds) << c.clip->name();
        EXPECT_LE(c.clip->length(), c.maxSeconds) << c.clip->name();
        float peak = 0;
        for (const float s : c.clip->samples()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.3f) << c.clip->name() << " is audible";
        EXPECT_LE(peak, 1.0f) << c.clip->name() << " does not clip";
        EXPECT_LT(std::abs(c.clip->samples().back()), 0.01f) << c.clip->name() << " ends without a click";
    }
}
