// TweenValues.hpp -- how each kind of tween reads its start values and writes its target.
// The float kinds, which call game code, are handled by the TweenManager itself.
#pragma once

#include "engine/tween/TweenNode.hpp"

namespace engine {

// Records the target's current values as the tween's start.
void ReadStartValues(TweenNode& n);
// Writes the target's values at `time` seconds into one loop of the tween.
void WriteValues(TweenNode& n, double time);
// Eased progress at `time` seconds into one loop (1 for a tween without duration).
float Progress(const TweenNode& n, double time);

}  // namespace engine
