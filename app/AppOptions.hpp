// AppOptions.hpp -- the command line of the milliner executable.
#pragma once

#include <string>
#include <vector>

namespace app {

struct AppOptions {
    bool help = false;
    std::string screenshot;  // PNG path: draw a fixed-step run offscreen and save its last frame
    int frames = 0;          // screenshot: at least this many steps (0: the default); window: quit after
    static constexpr int kDefaultScreenshotFrames = 240;
    int width = 540;         // screenshot size
    int height = 960;
    std::string showcase;    // "hats", "board" or "ui": an art showcase instead of the game
    std::vector<std::string> passThrough;  // the game's and the headless runner's options
};

// Fills `out`; on a malformed option returns false with the reason in `error`.
bool ParseAppOptions(int argc, const char* const* argv, AppOptions& out, std::string& error);
const char* AppUsage();

}  // namespace app
