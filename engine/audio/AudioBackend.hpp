// AudioBackend.hpp -- what actually makes sound: OpenAL in a window, a recorder elsewhere.
#pragma once

namespace engine {

class AudioClip;
class AudioSource;

// One playback, as the Audio facade hands it over. Valid only during the call.
struct AudioPlay {
    const AudioClip& clip;
    const AudioSource& source;
    float pitch;   // the source's pitch at the moment of the call
    float volume;  // the source's volume times the one-shot's scale
    bool paused;   // the global pause was on
    double time;   // game seconds
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a one-shot of the clip, mixed with whatever the source already plays. A play made
    // while paused stays silent for good: it is not held back and played when the pause
    // lifts, so switching sound back on does not let out a burst of old sounds.
    virtual void Play(const AudioPlay& play) = 0;
    // Pauses or resumes everything playing. Called for every SetPaused, repeats included.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
