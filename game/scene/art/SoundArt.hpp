// SoundArt.hpp -- the game's sounds, synthesised at start so no sound files ship: the pop of a
// hat landing or merging, and the chime of a completed goal.
#pragma once

#include "engine/audio/AudioClip.hpp"

namespace game {

// A short, bright pop: a falling blip with a soft click, about a tenth of a second.
const engine::AudioClip& PopSound();
// A rising three-note bell arpeggio, about a second.
const engine::AudioClip& ChimeSound();

}  // namespace game
