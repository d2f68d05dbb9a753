// WindowFrontEnd.cpp -- the window loop (real, clamped time; vsync) and the screenshot loop
// (fixed steps).
#include "engine/platform/window/WindowFrontEnd.hpp"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "engine/core/Engine.hpp"
#include "engine/platform/window/AssetPaths.hpp"
#include "engine/platform/window/AudioStart.hpp"
#include "engine/platform/window/ScreenView.hpp"
#include "engine/platform/window/MousePointerSource.hpp"
#include "engine/platform/window/OffscreenFrames.hpp"
#include "engine/render/gl/GlRenderer.hpp"
#include "engine/render/gl/GlWindowPicture.hpp"

namespace engine {

// Runs the engine either live in a window or as fixed steps drawn offscreen, and returns a process
// exit code. Play brings up GLFW, then sound and window side by side, then the renderer; each pass
// of its loop polls events, plans the frame from the window's state, ticks the engine, draws,
// swaps and sleeps off spare time. Screenshot needs no pacing or input source: it alternates ticks
// and draws, then saves the picture.
bool WindowFrontEnd::StartRenderer(GlRenderer& renderer, Engine& engine) {
    GlRendererOptions options;
    options.fontPath = FindUiFont();
    std::string error;
    if (renderer.Init(options, error)) {
        if (!renderer.warning().empty()) engine.log.Warning("Render: " + renderer.warning());
        return true;
    }
    std::fprintf(stderr, "milliner: the renderer failed to start: %s\n", error.c_str());
    return false;
}

void WindowFrontEnd::PaceFrame(const GlfwWindow& window, double frameStart, int frameRate) {
    if (frameRate <= 0) return;
    const double budget = 1.0 / frameRate;
    const double left = budget - (window.Seconds() - frameStart);
    // At 60 frames per second with 10 ms used, about 6.7 ms are left and 6.2 are slept. The half
    // millisecond held back allows for a sleep that overruns; a remainder of 1 ms or less is not
    // slept at all.
    if (left > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(left - 0.0005));
}

float WindowFrontEnd::ClampDeltaTime(double realSeconds, float fixedStep) {
    // Written as a negation so that NaN also yields the fixed step.
    if (!(realSeconds > 0.0)) return fixedStep;  // first frame, or a clock that did not move
    return realSeconds > kMaxDeltaTime ? kMaxDeltaTime : static_cast<float>(realSeconds);
}

FramePlan WindowFrontEnd::PlanFrame(bool iconified, bool visible, bool focused, int framebufferWidth, int framebufferHeight) {
    FramePlan plan;
    if (iconified || !visible || framebufferWidth <= 0 || framebufferHeight <= 0) {
        plan.run = false;
        return plan;
    }
    if (!focused) plan.maxFrameRate = kUnfocusedFrameRate;
    return plan;
}

int WindowFrontEnd::Play(Engine& engine, const WindowOptions& options, int maxFrames) { return Play(engine, options, maxFrames, {}, false); }

int WindowFrontEnd::Play(Engine& engine, const WindowOptions& options, int maxFrames, const std::function<void()>& afterTick, bool fixedStep) {
    std::string error;
    if (!GlfwWindow::StartGlfw(error)) {
        SayNoDisplay(error);
        return 1;
    }
    // Opens the sound device on another thread, so it must come after StartGlfw has finished with
    // the process's locale.
    AudioStart audio;
    auto window = GlfwWindow::Open(options, error);
    if (!window) {
        audio.Drop();
        SayNoDisplay(error);
        return 1;
    }
    // Blocks until the device probe ends. The result is not checked, because the game plays on
    // without sound.
    audio.Install(engine.audio, engine.log);
    // Declared after the window, so the renderer and the picture are destroyed before it, while
    // its GL context still exists.
    GlRenderer renderer;
    if (!StartRenderer(renderer, engine)) return 1;
    GlWindowPicture picture;
    window->SetSwapInterval(1);

    Viewport viewport = FullView(static_cast<int>(window->FramebufferSize().x), static_cast<int>(window->FramebufferSize().y));
    // The source keeps a reference to the local viewport, so assigning to that variable in the
    // loop is enough to update the cursor mapping.
    engine.input.SetSource(std::make_unique<MousePointerSource>(*window, viewport));
    engine.screen.dpi = window->Dpi();
    if (viewport.width > 0) {  // a scene still to be loaded is built for the real screen
        engine.screen.width = viewport.width;
        engine.screen.height = viewport.height;
    }
    // Negative means there is no previous frame to measure from; the next step is then the fixed
    // one.
    double last = -1.0;
    for (int frame = 0; !window->ShouldClose() && (maxFrames <= 0 || frame < maxFrames); ++frame) {
        const double frameStart = window->Seconds();
        window->PollEvents();
        const Vec2 fb = window->FramebufferSize();
        const FramePlan plan = PlanFrame(window->Iconified(), window->Visible(), window->Focused(), static_cast<int>(fb.x), static_cast<int>(fb.y));
        if (!plan.run) {
            // Nothing shows: no drawing, and the game's clock waits (no catching up after).
            last = -1.0;
            window->WaitEvents(kPausedWaitSeconds);
            // Still advances the frame counter, so paused passes count towards maxFrames.
            continue;
        }
        viewport = FullView(static_cast<int>(fb.x), static_cast<int>(fb.y));
        engine.screen.width = viewport.width;
        engine.screen.height = viewport.height;
        const float dt = fixedStep ? engine.FixedStep() : ClampDeltaTime(last < 0 ? 0.0 : frameStart - last, engine.FixedStep());
        last = frameStart;
        engine.Tick(dt);
        if (afterTick) afterTick();
        picture.DrawFrame(renderer, engine, static_cast<int>(fb.x), static_cast<int>(fb.y), viewport, options.samples);
        window->SwapBuffers();
        const int target = engine.time.targetFrameRate;
        // The lower of the two rates wins, and 0 means no limit: unfocused, a target of 60 or 0
        // gives 15, while a target of 10 stays 10.
        PaceFrame(*window, frameStart, plan.maxFrameRate > 0 && (target <= 0 || plan.maxFrameRate < target) ? plan.maxFrameRate : target);
    }
    engine.input.SetSource(nullptr);  // it reads the window, which goes now
    return 0;
}

int WindowFrontEnd::Screenshot(Engine& engine, const ScreenshotOptions& options) {
    OffscreenFrames frames;
    std::string error;
    if (!frames.Open(engine, options.width, options.height, error)) {
        SayNoDisplay(error);
        return 1;
    }
    for (int i = 0; i < options.frames; ++i) {
        engine.Tick(engine.FixedStep());
        frames.Draw(engine);
    }
    // With no steps asked for, the engine's starting state is drawn without a tick, so there is a
    // picture to save.
    if (frames.framesDrawn() == 0) frames.Draw(engine);
    if (!frames.Save(options.path, error)) {
        std::fprintf(stderr, "milliner: %s\n", error.c_str());
        return 1;
    }
    std::printf("milliner: wrote %s (%dx%d, %d frames)\n", options.path.c_str(), options.width, options.height, options.frames);
    return 0;
}

void WindowFrontEnd::SayNoDisplay(const std::string& why) {
    std::fprintf(stderr, "milliner: cannot open a window (%s); run with --headless to play without a display.\n", why.c_str());
}

}  // namespace engine
