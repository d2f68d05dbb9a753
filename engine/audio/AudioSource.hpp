// AudioSource.hpp -- a scene object that sounds are played on, with its pitch and volume.
#pragma once

#include "engine/core/Component.hpp"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    float pitch = 1.0f;   // playback speed factor; it stays until changed
    float volume = 1.0f;

    // Plays the clip once on top of whatever this source is playing.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
};

}  // namespace engine
