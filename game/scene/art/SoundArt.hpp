// SoundArt.hpp -- the game's sounds, synthesised at start so no sound files ship: the pop of a
// hat landing or merging, and the chime of a completed goal.
#pragma once

#include "engine/audio/AudioClip.hpp"

namespace game {

class SoundArt {
public:
    // A short, bright pop: a falling blip with a soft click, about a tenth of a second.
    static const engine::AudioClip& Pop();
    // A rising three-note bell arpeggio, about a second.
    static const engine::AudioClip& Chime();
};

}  // namespace game
