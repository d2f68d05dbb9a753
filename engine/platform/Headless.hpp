// Headless.hpp -- driving an engine without a window: fixed steps, as fast as the CPU allows.
//
// Every frame advances exactly engine.FixedStep() seconds (1 / targetFrameRate, 60 when
// unset), so a run with the same seed and input script replays frame for frame.
#pragma once

#include <functional>

namespace engine {

class Engine;

// Runs n frames (none when n <= 0).
void RunFrames(Engine& engine, int n);

// Runs frames until `done` holds, checking before the first frame and after each one, for at
// most maxFrames frames. True when `done` held.
bool RunUntil(Engine& engine, const std::function<bool()>& done, int maxFrames);

// Runs the fewest whole frames whose steps add up to at least `seconds` (a step's rounding
// does not add a frame). Returns the number of frames run.
int RunSeconds(Engine& engine, double seconds);

}  // namespace engine
