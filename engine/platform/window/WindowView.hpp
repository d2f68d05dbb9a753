// WindowView.hpp -- shows a run that something else steps (a replay at the fixed step) in a
// window, one drawn frame per step, paced to real time. Input stays with whoever feeds it: the
// window only shows. Closed, it stops drawing and the run goes on to its end.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/window/GlfwWindow.hpp"

namespace engine {

class Engine;
class GlRenderer;
class GlWindowPicture;

class WindowView {
public:
    WindowView();
    ~WindowView();
    WindowView(const WindowView&) = delete;
    WindowView& operator=(const WindowView&) = delete;

    // False, with a one-line reason, when no window or renderer can be had.
    bool Open(Engine& engine, const WindowOptions& options, std::string& error);
    // Draws the engine's current state and waits out the rest of the frame.
    void Draw(Engine& engine);
    bool closed() const { return _closed; }

private:
    std::unique_ptr<GlfwWindow> _window;
    std::unique_ptr<GlRenderer> _renderer;
    std::unique_ptr<GlWindowPicture> _picture;
    bool _closed = false;
    int _samples = 0;  // multisampling of the frames drawn
};

}  // namespace engine
