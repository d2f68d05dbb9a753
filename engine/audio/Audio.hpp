// Audio.hpp -- the engine's sound service: one-shots on sources and the global pause, over a
// swappable backend (a recorder by default; the window front end installs OpenAL).
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.hpp"

namespace engine {

class AudioClip;
class AudioSource;
class RecordingAudioBackend;

class Audio {
public:
    Audio();
    ~Audio();

    // The global pause: everything playing stops where it is, and nothing new is heard.
    void SetPaused(bool paused);
    bool paused() const { return _paused; }

    // Called by AudioSource::PlayOneShot.
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale, double gameTime);

    // The new backend is told the current pause.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() const { return *_backend; }
    // The backend if it is a recorder, else null.
    RecordingAudioBackend* recording() const;

private:
    std::unique_ptr<AudioBackend> _backend;
    bool _paused = false;
};

}  // namespace engine
