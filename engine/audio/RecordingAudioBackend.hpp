// RecordingAudioBackend.hpp -- an audio backend that plays nothing and writes down what it
// was asked to play: tests and headless runs read it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

namespace engine {

// A name kept in place, so writing a record down never allocates; longer names are cut short.
class RecordedName {
public:
    RecordedName() = default;
    RecordedName(std::string_view name) { Set(name); }  // NOLINT: reads like a string
    void Set(std::string_view name) {
        _size = std::min(name.size(), kCapacity);
        std::copy_n(name.data(), _size, _text.data());
    }
    std::string_view view() const { return {_text.data(), _size}; }
    operator std::string_view() const { return view(); }  // NOLINT
    friend bool operator==(const RecordedName& a, std::string_view b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, const RecordedName& n) { return out << n.view(); }

private:
    static constexpr std::size_t kCapacity = 47;
    std::array<char, kCapacity> _text{};
    std::size_t _size = 0;
};

struct AudioPlayRecord {
    RecordedName clip;    // clip name
    RecordedName source;  // the source's object name
    float pitch = 1.0f;
    float volume = 1.0f;
    bool paused = false;
    double time = 0.0;
};

class RecordingAudioBackend final : public AudioBackend {
public:
    // The record's room is made once, so a frame that plays a sound does not allocate.
    RecordingAudioBackend() {
        _plays.reserve(capacity);
        _pauses.reserve(capacity);
    }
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
