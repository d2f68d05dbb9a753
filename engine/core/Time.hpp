// Time.hpp -- frame time, game time and frame count, advanced once per frame by the engine.
#pragma once

namespace engine {

struct Time {
    float deltaTime = 0.0f;    // seconds of the current frame
    double time = 0.0;         // game seconds since start, summed from deltaTime
    int frameCount = 0;        // 0 while the first scene is built, 1 in the first frame
    int targetFrameRate = -1;  // -1: the front end's own pace
};

// Screen facts the front end reports: pixel size and density (dots per inch, 0 when unknown).
struct Screen {
    int width = 1080;
    int height = 1920;
    float dpi = 0.0f;
};

}  // namespace engine
