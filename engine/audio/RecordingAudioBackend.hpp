// RecordingAudioBackend.hpp -- an audio backend that plays nothing and writes down what it
// was asked to play: tests and headless runs read it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

namespace engine {

struct AudioPlayRecord {
    std::string clip;    // clip name
    std::string source;  // the source's object name
    float pitch = 1.0f;
    float volume = 1.0f;
    bool paused = false;
    double time = 0.0;
};

class RecordingAudioBackend final : public AudioBackend {
public:
    void Play(const AudioPlay& play) override;
    void SetPaused(bool paused) override;

    const std::vector<AudioPlayRecord>& plays() const { return _plays; }
    // Every pause switch, in order.
    const std::vector<bool>& pauses() const { return _pauses; }
    void Clear();

    // The oldest half is dropped past this many plays, so a long headless run stays bounded.
    std::size_t capacity = 10000;

private:
    std::vector<AudioPlayRecord> _plays;
    std::vector<bool> _pauses;
};

}  // namespace engine
