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
#include "game/presentation/SoundClips.hpp"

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
    const AudioClip pop = game::SynthesizePop();
    const AudioClip chime = game::SynthesizeChime();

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
    backend->Play({chime, source, 1.0f, 1.0f, false, 0.0});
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
