// SoundClips.hpp -- the game's two sounds, synthesised so that no sound file is needed: a short
// round pop and a bright two-note completion chime.
#pragma once

#include "engine/audio/AudioClip.hpp"

namespace game {

engine::AudioClip SynthesizePop(int sampleRate = 44100);
engine::AudioClip SynthesizeChime(int sampleRate = 44100);

}  // namespace game
