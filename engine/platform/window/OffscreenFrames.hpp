// OffscreenFrames.hpp -- draws an engine's frames into a picture of a fixed size, with no window
// on screen (a hidden one holds the GL context), and saves the last one as a PNG. The caller
// steps the engine; this only draws.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Engine;
class GlRenderer;
class GlfwWindow;

class OffscreenFrames {
public:
    OffscreenFrames();
    ~OffscreenFrames();
    OffscreenFrames(const OffscreenFrames&) = delete;
    OffscreenFrames& operator=(const OffscreenFrames&) = delete;

    // False, with a one-line reason, when there is no display or GL ES 3 context. Renderer
    // warnings (a missing font) go to the engine's log. On success the engine's screen is the
    // picture's size, so open before the game scene is built.
    bool Open(Engine& engine, int width, int height, std::string& error);
    // Draws the engine's current state over the whole picture.
    void Draw(Engine& engine);
    bool Save(const std::string& path, std::string& error);

    int framesDrawn() const { return _frames; }

private:
    std::unique_ptr<GlfwWindow> _window;
    std::unique_ptr<GlRenderer> _renderer;
    int _width = 0, _height = 0, _frames = 0;
};

}  // namespace engine
