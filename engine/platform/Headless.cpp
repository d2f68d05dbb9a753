// Headless.cpp -- the fixed-step loops.
#include "engine/platform/Headless.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"

namespace engine {

void RunFrames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.Tick(engine.FixedStep());
}

bool RunUntil(Engine& engine, const std::function<bool()>& done, int maxFrames) {
    if (done()) return true;
    for (int i = 0; i < maxFrames; ++i) {
        engine.Tick(engine.FixedStep());
        if (done()) return true;
    }
    return false;
}

int RunSeconds(Engine& engine, double seconds) {
    if (!(seconds > 0.0)) return 0;
    const double step = engine.FixedStep();
    // The step is a float, so seconds / step can land a hair off a whole number of frames.
    const int frames = static_cast<int>(std::ceil(seconds / step - 1e-6));
    RunFrames(engine, frames);
    return frames;
}

}  // namespace engine
