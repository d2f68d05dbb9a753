// WindowView.cpp -- drawing a stepped run in a window.
#include "engine/platform/window/WindowView.hpp"

#include "engine/platform/window/AudioStart.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/window/ScreenView.hpp"
#include "engine/platform/window/WindowFrontEnd.hpp"
#include "engine/render/gl/GlRenderer.hpp"
#include "engine/render/gl/GlWindowPicture.hpp"

namespace engine {

WindowView::WindowView() = default;
WindowView::~WindowView() = default;

bool WindowView::Open(Engine& engine, const WindowOptions& options, std::string& error) {
    if (!GlfwWindow::StartGlfw(error)) return false;
    AudioStart audio;
    _window = GlfwWindow::Open(options, error);
    _samples = options.samples;
    if (!_window) return false;  // the probe ends before the caller says why
    audio.Install(engine.audio, engine.log);
    _renderer = std::make_unique<GlRenderer>();
    _picture = std::make_unique<GlWindowPicture>();
    if (!WindowFrontEnd::StartRenderer(*_renderer, engine)) {
        error = "the renderer failed to start";
        return false;
    }
    _window->SetSwapInterval(1);
    // The run is framed for the window it starts in, and keeps that screen: scripted pointer
    // positions are worked out through it.
    const Vec2 fb = _window->FramebufferSize();
    if (fb.x > 0 && fb.y > 0) {
        engine.screen.width = static_cast<int>(fb.x);
        engine.screen.height = static_cast<int>(fb.y);
    }
    return true;
}

void WindowView::Draw(Engine& engine) {
    if (_closed || !_window) return;
    const double frameStart = _window->Seconds();
    _window->PollEvents();
    if (_window->ShouldClose()) {
        _closed = true;
        _window.reset();
        return;
    }
    const Vec2 fb = _window->FramebufferSize();
    _picture->DrawFrame(*_renderer, engine, static_cast<int>(fb.x), static_cast<int>(fb.y), FullView(static_cast<int>(fb.x), static_cast<int>(fb.y)),
                        _samples);
    _window->SwapBuffers();
    WindowFrontEnd::PaceFrame(*_window, frameStart, engine.time.targetFrameRate);
}

}  // namespace engine
