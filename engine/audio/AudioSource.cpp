// AudioSource.cpp -- one-shots go to the engine's audio facade.
#include "engine/audio/AudioSource.hpp"

#include "engine/core/Engine.hpp"

namespace engine {

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    engine().audio.PlayOneShot(*this, clip, volumeScale, engine().time.time);
}

}  // namespace engine
