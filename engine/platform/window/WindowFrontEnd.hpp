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

class WindowFrontEnd {
public:
    // Longest frame the game is told about: after a stall (a debugger, a dragged window) the
    // game takes one long step rather than a jump.
    static constexpr float kMaxDeltaTime = 0.1f;

    // Plays until the window is closed or Escape is pressed, or after `maxFrames` frames when
    // that is above 0 (smoke checks). Sound goes through OpenAL when a device opens. Returns the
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
};

}  // namespace engine
