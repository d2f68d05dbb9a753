// GlWindowPicture.hpp -- the multisampled picture a window's frames are drawn into, and the
// pass that resolves it into the window's framebuffer.
//
// The window's own framebuffer is colour only: a multisampled one with depth made context
// creation several times slower on software GL. Where GL ES 3.1 has multisample textures the
// resolve is a small shader of ours, which Mesa's software rasteriser keeps compiled in its
// shader cache between runs (its built-in resolve blit is compiled afresh in every process);
// elsewhere a framebuffer blit. Both average the samples alike, to the same pixels.
// Desktop only: the browser's WebGL 2 has no multisample textures.
#pragma once

#include <memory>

#include "engine/render/gl/Gl.hpp"
#include "engine/render/gl/GlProgram.hpp"
#include "engine/render/gl/Viewport.hpp"

namespace engine {

class Engine;
class GlRenderer;
class GlRenderTarget;

class GlWindowPicture {
public:
    GlWindowPicture();
    ~GlWindowPicture();
    GlWindowPicture(const GlWindowPicture&) = delete;
    GlWindowPicture& operator=(const GlWindowPicture&) = delete;

    // Draws a frame for a window framebuffer of `width` x `height` with `samples`
    // multisampling (the picture is made anew when either changes) and puts it in the window's
    // framebuffer, which is left bound. Without memory for a picture the frame goes straight
    // into the window, without depth.
    void DrawFrame(GlRenderer& renderer, Engine& engine, int width, int height, const Viewport& viewport, int samples);

private:
    bool Create(int width, int height, int samples);
    bool CreateMultisampleTexture(int samples);
    bool BuildResolve();
    void Resolve() const;
    void Destroy();

    int _width = 0, _height = 0, _samples = 0;  // as asked for, to know when to remake
    bool _made = false;
    // With multisample textures: the picture's framebuffer, its colour texture and depth.
    GLuint _fbo = 0, _color = 0, _depth = 0;
    GLint _textureSamples = 0;
    GlProgram _resolve;
    GLint _uSamples = -1;
    enum class Shader { Untried, Built, Unavailable } _shader = Shader::Untried;
    // Without them: a render target whose multisampling a blit resolves.
    std::unique_ptr<GlRenderTarget> _target;
};

}  // namespace engine
