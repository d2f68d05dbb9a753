// AudioClip.hpp -- a sound held in memory as PCM samples, interleaved by channel.
//
// Samples are kept as floats in [-1, 1]; clips made from 16-bit data are converted on the way
// in, and backends that want 16-bit data get it back with ToInt16.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels = 1);
    static AudioClip FromInt16(std::string name, const std::vector<std::int16_t>& samples, int sampleRate, int channels = 1);
    // A clip whose samples are made the first time anything asks for them: a run that plays
    // into a recording backend (headless, tests) never synthesises the sound.
    static AudioClip Deferred(std::string name, int sampleRate, int channels, std::function<std::vector<float>()> make);

    const std::string& name() const { return _name; }
    const std::vector<float>& samples() const;
    int sampleRate() const { return _sampleRate; }
    int channels() const { return _channels; }
    // Sample frames (one sample per channel each) and the length in seconds.
    int frames() const { return _channels > 0 ? static_cast<int>(samples().size()) / _channels : 0; }
    float length() const { return _sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(_sampleRate) : 0.0f; }

    // The samples as 16-bit integers, clipped to the representable range.
    std::vector<std::int16_t> ToInt16() const;

private:
    std::string _name;
    mutable std::vector<float> _samples;
    mutable std::function<std::vector<float>()> _make;
    int _sampleRate = 44100;
    int _channels = 1;
};

}  // namespace engine
