// Audio.cpp -- the facade over the audio backend.
#include "engine/audio/Audio.hpp"

#include <cassert>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/RecordingAudioBackend.hpp"

namespace engine {

// Sound requests pass through here to one owned backend, which is never null: a recorder stands in
// until another is installed. The pause flag is kept here as well as passed on, so it survives a
// change of backend.
Audio::Audio() : _backend(std::make_unique<RecordingAudioBackend>()) {}

Audio::~Audio() = default;

void Audio::SetPaused(bool paused) {
    _paused = paused;
    _backend->SetPaused(paused);
}

void Audio::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale, double gameTime) {
    _backend->Play({clip, source, source.pitch, source.volume * volumeScale, _paused, gameTime});
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    assert(backend && "Audio::SetBackend: a backend is required");
    // With asserts compiled out, a null backend falls back to a new recorder.
    _backend = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    _backend->SetPaused(_paused);
}

RecordingAudioBackend* Audio::recording() const { return dynamic_cast<RecordingAudioBackend*>(_backend.get()); }

}  // namespace engine
