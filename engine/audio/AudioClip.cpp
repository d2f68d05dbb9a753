// AudioClip.cpp -- sample conversion between floats and 16-bit integers.
#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

// Clips hold float samples, either given at once or made by a stored function on first need. Every
// reader, the 16-bit conversion included, goes through the samples accessor, which is where a
// deferred clip gets filled.
AudioClip AudioClip::Deferred(std::string name, int sampleRate, int channels, std::function<std::vector<float>()> make) {
    AudioClip clip;
    clip._name = std::move(name);
    clip._sampleRate = sampleRate;
    clip._channels = channels;
    clip._make = std::move(make);
    return clip;
}

const std::vector<float>& AudioClip::samples() const {
    if (_make) {
        // The maker is taken out and cleared before it is called, so it runs once and whatever it
        // captured is freed afterwards. The explicit null matters because a moved-from
        // std::function may still test as set.
        auto make = std::move(_make);
        _make = nullptr;
        _samples = make();
    }
    return _samples;
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : _name(std::move(name)), _samples(std::move(samples)), _sampleRate(sampleRate), _channels(channels) {
    assert(sampleRate > 0 && channels > 0 && "AudioClip: sample rate and channel count must be positive");
    assert(_samples.size() % static_cast<std::size_t>(channels) == 0 && "AudioClip: samples must fill whole frames");
}

AudioClip AudioClip::FromInt16(std::string name, const std::vector<std::int16_t>& samples, int sampleRate, int channels) {
    std::vector<float> f(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1, while 32767 lands just below 1.
    std::transform(samples.begin(), samples.end(), f.begin(), [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return AudioClip(std::move(name), std::move(f), sampleRate, channels);
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
    const std::vector<float>& in = samples();
    std::vector<std::int16_t> out(in.size());
    std::transform(in.begin(), in.end(), out.begin(), [](float s) {
        const float scaled = std::round(s * 32768.0f);
        // A sample of 1.0 scales to 32768, one past the 16-bit maximum, so it is clamped to 32767
        // before the cast.
        return static_cast<std::int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
    });
    return out;
}

}  // namespace engine
