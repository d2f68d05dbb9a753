// Time.hpp -- frame time, game time and frame count, advanced once per frame by the engine.
#pragma once

namespace engine {

struct Time {
    float deltaTime = 0.0f;    // seconds of the current frame
    double time = 0.0;         // game seconds since start, summed from deltaTime
    int frameCount = 0;        // 0 while the first scene is built, 1 in the first frame
    int targetFrameRate = -1;  // -1: the front end's own pace
};

// How far in from each edge of the screen the phone keeps for itself (a notch, rounded corners,
// a home bar), in pixels. The game's own controls stay inside; all 0 on a desktop window and
// headless.
struct ScreenInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const ScreenInsets&, const ScreenInsets&) = default;
};

// Screen facts the front end reports: pixel size, density (dots per inch, 0 when unknown) and
// the safe area's insets.
struct Screen {
    Screen() = default;
    // Written as {width, height, dpi}, the screen has no insets.
    Screen(int w, int h, float density = 0.0f, ScreenInsets insets = {}) : width(w), height(h), dpi(density), safeInsets(insets) {}

    int width = 1080;
    int height = 1920;
    float dpi = 0.0f;
    ScreenInsets safeInsets;
};

}  // namespace engine
