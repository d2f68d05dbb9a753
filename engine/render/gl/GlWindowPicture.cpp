// GlWindowPicture.cpp -- the window's multisampled picture and its resolve.
#include "engine/render/gl/GlWindowPicture.hpp"

#include <GLES3/gl31.h>

#include <algorithm>
#include <string>

#include "engine/render/gl/GlRenderTarget.hpp"
#include "engine/render/gl/GlRenderer.hpp"

namespace engine {

namespace {

// One triangle over the whole window, from the vertex number alone.
const char* kVertex = R"(#version 310 es
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The samples summed in order and scaled, as GL's own resolve does, so the pixels match it.
const char* kFragment = R"(#version 310 es
precision highp float;
precision highp sampler2DMS;
uniform sampler2DMS uPicture;
uniform int uSamples;
out vec4 fragColor;
void main() {
    ivec2 texel = ivec2(gl_FragCoord.xy);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < uSamples; ++i) sum += texelFetch(uPicture, texel, i);
    fragColor = sum * (1.0 / float(uSamples));
}
)";

bool HasMultisampleTextures() {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major > 3 || (major == 3 && minor >= 1);
}

}  // namespace

GlWindowPicture::GlWindowPicture() = default;
GlWindowPicture::~GlWindowPicture() { Destroy(); }

void GlWindowPicture::Destroy() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_color) glDeleteTextures(1, &_color);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    _fbo = _color = _depth = 0;
    _target.reset();
    _made = false;
}

void GlWindowPicture::DrawFrame(GlRenderer& renderer, Engine& engine, int width, int height, const Viewport& viewport, int samples) {
    if (width <= 0 || height <= 0) return;
    if (width != _width || height != _height || samples != _samples) {
        _width = width;
        _height = height;
        _samples = samples;
        _made = Create(width, height, samples);
    }
    if (!_made) {
        renderer.BindWindow();
        renderer.RenderFrame(engine, width, height, viewport);
        return;
    }
    if (_target) {
        _target->Bind();
        renderer.RenderFrame(engine, width, height, viewport);
        _target->CopyToWindow();
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, width, height);
    renderer.RenderFrame(engine, width, height, viewport);
    Resolve();
}

bool GlWindowPicture::Create(int width, int height, int samples) {
    Destroy();
    if (samples > 1 && BuildResolve() && CreateMultisampleTexture(samples)) return true;
    Destroy();
    _target = std::make_unique<GlRenderTarget>();
    if (_target->Create(width, height, samples)) return true;
    _target.reset();
    return false;
}

bool GlWindowPicture::BuildResolve() {
    if (_shader == Shader::Untried) {
        std::string error;
        _shader = HasMultisampleTextures() && _resolve.Build(kVertex, kFragment, error) ? Shader::Built : Shader::Unavailable;
        if (_shader == Shader::Built) _uSamples = _resolve.Uniform("uSamples");
    }
    return _shader == Shader::Built;
}

bool GlWindowPicture::CreateMultisampleTexture(int samples) {
    GLint most = 1;
    glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &most);
    const int n = std::clamp(samples, 1, std::max(1, static_cast<int>(most)));
    glGenTextures(1, &_color);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, _color);
    // Fixed sample positions: the depth below is a renderbuffer, and GL wants them alike.
    glTexStorage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, n, GL_RGBA8, _width, _height, GL_TRUE);
    glGetTexLevelParameteriv(GL_TEXTURE_2D_MULTISAMPLE, 0, GL_TEXTURE_SAMPLES, &_textureSamples);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _textureSamples, GL_DEPTH_COMPONENT24, _width, _height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, _color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete && _textureSamples > 0;
}

void GlWindowPicture::Resolve() const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _width, _height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    // Blending on, as a plain copy (the same pixels as none): software GL then compiles one
    // function for this pass rather than two (the second, for whole tiles, skips reading the
    // window), which was half the pass's cost at a first start; reading the window once a
    // frame costs little.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    _resolve.Use();
    _resolve.Set(_uSamples, static_cast<int>(_textureSamples));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, _color);
    glBindVertexArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
}

}  // namespace engine
