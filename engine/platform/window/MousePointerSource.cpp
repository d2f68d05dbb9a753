// MousePointerSource.cpp -- samples the mouse once per frame.
#include "engine/platform/window/MousePointerSource.hpp"

#include "engine/platform/window/GlfwWindow.hpp"
#include "engine/platform/window/ScreenView.hpp"

namespace engine {

PointerSample MousePointerSource::Sample() {
    PointerSample s;
    s.pressed = _window.TakeButtonPressed();
    s.position = CursorToViewport(_window.CursorPosition(), _window.WindowSize(), _window.FramebufferSize(), _viewport);
    return s;
}

}  // namespace engine
