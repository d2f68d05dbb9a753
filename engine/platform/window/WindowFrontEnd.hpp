// WindowFrontEnd.hpp -- runs an engine in a desktop window, or draws a fixed-step run offscreen
// and saves its last frame as a PNG. The caller builds the engine (scenes, prefs, audio) first.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/window/GlfwWindow.hpp"

namespace engine {

class Engine;
class GlRenderer;

struct ScreenshotOptions {
    std::string path;   // PNG file to write
    int frames = 240;   // fixed steps to run, each one drawn; the last is saved
    int width = 540;    // picture size in pixels
    int height = 960;
};

// What the window loop does in one pass, from what the window's state allows.
struct FramePlan {
    bool run = true;         // advance the game and draw; false: the game clock stands still
    int maxFrameRate = 0;    // frames per second at most, 0: as the game's target asks
};

class WindowFrontEnd {
public:
    // A window without the focus still shows the game, slowly enough to cost little.
    static constexpr int kUnfocusedFrameRate = 15;
    // How long a window that shows nothing sleeps between looks at its events.
    static constexpr double kPausedWaitSeconds = 0.25;

    // Longest frame the game is told about: after a stall (a debugger, a dragged window) the
    // game takes one long step rather than a jump.
    static constexpr float kMaxDeltaTime = 0.1f;

    // Plays until the window is closed or Escape is pressed, or after `maxFrames` passes of the
    // loop when that is above 0 (smoke checks). The game fills the whole window at any shape. Sound goes through OpenAL when a device opens. Returns the
    // process exit code; without a display it says so in one line and returns 1.
    static int Play(Engine& engine, const WindowOptions& options = {}, int maxFrames = 0);
    // The same, calling `afterTick` after every step; with `fixedStep` every step is the fixed
    // one, paced to real time, so a recorded play replays step for step.
    static int Play(Engine& engine, const WindowOptions& options, int maxFrames, const std::function<void()>& afterTick, bool fixedStep);
    // Runs `frames` fixed steps, drawing each offscreen, and writes the last one.
    static int Screenshot(Engine& engine, const ScreenshotOptions& options);

    // The one line said when no window can be opened.
    static void SayNoDisplay(const std::string& why);

    // Starts the GL renderer; false, said on stderr, when it cannot.
    static bool StartRenderer(GlRenderer& renderer, Engine& engine);
    // Keeps a frame at least 1 / targetFrameRate long when vsync alone runs faster.
    static void PaceFrame(const GlfwWindow& window, double frameStart, int targetFrameRate);

    // The frame time the game sees for a measured real interval.
    static float ClampDeltaTime(double realSeconds, float fixedStep);
    // A minimised or hidden window, or one with no pixels, neither draws nor advances the game;
    // one without the focus draws at kUnfocusedFrameRate at most.
    static FramePlan PlanFrame(bool iconified, bool visible, bool focused, int framebufferWidth, int framebufferHeight);
};

}  // namespace engine
