// GlRenderTarget.hpp -- an offscreen colour + depth framebuffer, optionally multisampled, whose
// pixels can be read back (screenshots, pictures rendered from models).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/gl/Gl.hpp"

namespace engine {

class GlRenderTarget {
public:
    GlRenderTarget() = default;
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;
    ~GlRenderTarget();

    // samples > 1 renders multisampled and resolves into a plain colour texture.
    bool Create(int width, int height, int samples = 1);
    // Binds for drawing, with the viewport set to the whole target.
    void Bind() const;
    // Resolves multisampling (if any) so the texture and ReadPixels see the finished picture.
    void Resolve() const;
    // Copies the picture into the window's framebuffer (bound 0, the same size), resolving
    // multisampling on the way.
    void CopyToWindow();
    // RGBA8 rows, top row first (as image files store them).
    std::vector<std::uint8_t> ReadPixels() const;
    // RGBA8 rows, bottom row first (as GL stores the texture).
    std::vector<std::uint8_t> ReadStoredRows() const;

    int width() const { return _width; }
    int height() const { return _height; }
    GLuint texture() const { return _texture; }  // the resolved colour, owned by this target
    // Hands the resolved colour texture over to the caller, who then frees it.
    GLuint ReleaseTexture();

private:
    void Destroy();
    void BlitToWindow(GLuint from) const;
    int _width = 0, _height = 0, _samples = 1;
    GLuint _drawFbo = 0, _colorRb = 0, _depthRb = 0;  // multisampled (or the only one)
    GLuint _resolveFbo = 0, _texture = 0;            // plain texture the picture ends in
    // Whether the window takes a resolve straight from the multisampled buffer: it must not
    // when its format differs (a window without alpha), and then the resolve goes through
    // the texture first. Known after the first copy.
    enum class WindowCopy { Untried, Direct, ThroughTexture } _windowCopy = WindowCopy::Untried;
};

// Reads the bound framebuffer's rectangle as RGBA8 rows, top row first.
std::vector<std::uint8_t> ReadFramebuffer(int x, int y, int width, int height);

}  // namespace engine
