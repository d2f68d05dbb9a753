// SoundArt.cpp -- sound synthesis.
#include "game/scene/art/SoundArt.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace game {

namespace {

// Computes two mono waveforms sample by sample and hands each to an AudioClip at this rate. Each
// public getter builds its clip on the first call and returns the same object afterwards, so
// callers may keep the reference.
constexpr int kRate = 44100;

engine::AudioClip MakePop() {
    // Multiplying first keeps the integer division exact: 4851 samples, or 0.11 s. Written as 11 /
    // 100 first, it would be zero.
    const int n = kRate * 11 / 100;
    std::vector<float> s(static_cast<std::size_t>(n));
    float phase = 0.0f;
    // A fixed seed, so the pop is identical in every run.
    std::uint32_t noise = 12345;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float freq = 320.0f + 900.0f * std::exp(-t * 45.0f);  // a quick downward sweep
        // The phase is summed step by step because the frequency changes; sin(freq * t) would bend
        // the pitch wrongly.
        phase += glm::two_pi<float>() * freq / kRate;
        const float body = std::sin(phase) * std::exp(-t * 38.0f);
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23, less 1, give noise from -1 to just under 1. It fades to
        // about 41% within a millisecond.
        const float click = (static_cast<float>(noise >> 8) / 8388608.0f - 1.0f) * std::exp(-t * 900.0f) * 0.35f;
        const float attack = std::min(1.0f, t * 2000.0f);  // no click from a jump at the start
        s[static_cast<std::size_t>(i)] = 0.8f * attack * (body + click);
    }
    return engine::AudioClip("pop", std::move(s), kRate);
}

engine::AudioClip MakeChime() {
    const int n = kRate * 11 / 10;
    std::vector<float> s(static_cast<std::size_t>(n), 0.0f);
    const float notes[3] = {1046.5f, 1318.5f, 1568.0f};  // C6, E6, G6
    for (int k = 0; k < 3; ++k) {
        // Notes start at samples 0, 3969 and 7938, which is 90 ms apart.
        const int start = k * kRate * 9 / 100;
        for (int i = start; i < n; ++i) {
            const float t = static_cast<float>(i - start) / kRate;
            const float w = glm::two_pi<float>() * notes[k] * t;
            // A bell: the fundamental with a fading inharmonic partial.
            const float tone = std::sin(w) + 0.35f * std::sin(w * 2.76f) * std::exp(-t * 8.0f) + 0.15f * std::sin(w * 5.4f) * std::exp(-t * 14.0f);
            const float envelope = std::min(1.0f, t * 400.0f) * std::exp(-t * 3.2f);
            // The notes ring over one another, so they add up. Each peaks below 0.22 * 1.5 = 0.33,
            // which keeps the sum under 1.
            s[static_cast<std::size_t>(i)] += 0.22f * tone * envelope;
        }
    }
    return engine::AudioClip("chime", std::move(s), kRate);
}

}  // namespace

const engine::AudioClip& SoundArt::Pop() {
    static const engine::AudioClip clip = MakePop();
    return clip;
}

const engine::AudioClip& SoundArt::Chime() {
    static const engine::AudioClip clip = MakeChime();
    return clip;
}

}  // namespace game
