// MousePointerSource.hpp -- the window's left mouse button and cursor as the primary pointer,
// in pixels of the game's view (origin bottom left).
#pragma once

#include "engine/input/Input.hpp"
#include "engine/render/gl/Viewport.hpp"

namespace engine {

class GlfwWindow;

class MousePointerSource : public PointerSource {
public:
    // `viewport` is the front end's current view, updated by it when the window resizes.
    MousePointerSource(GlfwWindow& window, const Viewport& viewport) : _window(window), _viewport(viewport) {}
    PointerSample Sample() override;

private:
    GlfwWindow& _window;
    const Viewport& _viewport;
};

}  // namespace engine
