// SoundClips.cpp -- additive synthesis of the pop and the chime.
#include "game/presentation/SoundClips.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace game {

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
}

engine::AudioClip SynthesizePop(int sampleRate) {
    // A sine that drops quickly in pitch under a fast decay: reads as a soft "pop".
    const int frames = sampleRate * 9 / 100;  // 90 ms
    std::vector<float> samples(static_cast<std::size_t>(frames));
    float phase = 0.0f;
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        const float freq = 320.0f + 620.0f * std::exp(-t * 45.0f);
        phase += kTau * freq / static_cast<float>(sampleRate);
        const float attack = std::min(1.0f, t / 0.003f);
        const float envelope = attack * std::exp(-t * 38.0f);
        samples[static_cast<std::size_t>(i)] = 0.6f * envelope * std::sin(phase);
    }
    return engine::AudioClip("pop", std::move(samples), sampleRate, 1);
}

engine::AudioClip SynthesizeChime(int sampleRate) {
    // Two bell-like notes a fifth apart (E6 then B6), each with a few inharmonic partials.
    const int frames = sampleRate * 7 / 10;  // 700 ms
    std::vector<float> samples(static_cast<std::size_t>(frames), 0.0f);
    const struct Note {
        float start, freq;
    } notes[] = {{0.0f, 1318.5f}, {0.12f, 1975.5f}};
    const float partials[][2] = {{1.0f, 1.0f}, {2.76f, 0.35f}, {5.4f, 0.12f}};
    for (const Note& note : notes) {
        for (int i = static_cast<int>(note.start * static_cast<float>(sampleRate)); i < frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(sampleRate) - note.start;
            const float attack = std::min(1.0f, t / 0.004f);
            float v = 0.0f;
            for (const auto& p : partials) v += p[1] * std::sin(kTau * note.freq * p[0] * t) * std::exp(-t * (5.0f + 4.0f * p[0]));
            samples[static_cast<std::size_t>(i)] += 0.25f * attack * v;
        }
    }
    return engine::AudioClip("chime", std::move(samples), sampleRate, 1);
}

}  // namespace game
