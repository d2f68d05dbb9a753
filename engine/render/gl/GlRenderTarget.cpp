// GlRenderTarget.cpp -- framebuffer objects and read-back.
#include "engine/render/gl/GlRenderTarget.hpp"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// The bound framebuffer's rectangle as RGBA8 rows, in GL's order: the bottom row first.
std::vector<std::uint8_t> ReadRows(int x, int y, int width, int height) {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height));
    // Rows are packed without padding, as the size of the buffer above assumes. The setting stays
    // in the context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    return rows;
}

// Image files start at the top.
std::vector<std::uint8_t> TopRowFirst(const std::vector<std::uint8_t>& bottomUp, int width, int height) {
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // With three rows, output rows 0, 1 and 2 come from stored rows 2, 1 and 0.
    for (int r = 0; r < height; ++r)
        std::memcpy(&topDown[static_cast<std::size_t>(r) * row], &bottomUp[static_cast<std::size_t>(height - 1 - r) * row], row);
    return topDown;
}

}  // namespace

GlRenderTarget::~GlRenderTarget() { Destroy(); }

void GlRenderTarget::Destroy() {
    // Without multisampling both names refer to one framebuffer, which is then deleted once,
    // through _resolveFbo.
    if (_drawFbo && _drawFbo != _resolveFbo) glDeleteFramebuffers(1, &_drawFbo);
    if (_resolveFbo) glDeleteFramebuffers(1, &_resolveFbo);
    if (_colorRb) glDeleteRenderbuffers(1, &_colorRb);
    if (_depthRb) glDeleteRenderbuffers(1, &_depthRb);
    if (_texture) glDeleteTextures(1, &_texture);
    // Zeroed names make a second Destroy harmless, which Create relies on when it starts by
    // calling it.
    _drawFbo = _resolveFbo = _colorRb = _depthRb = _texture = 0;
}

// Can be called again to change the size, since the old objects are freed first. On false the
// objects stay until the next Create or the destructor. Either way framebuffer 0 is bound on
// return, not the one bound before.
bool GlRenderTarget::Create(int width, int height, int samples) {
    Destroy();
    _width = width;
    _height = height;
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Brings the request into what the driver offers: with a maximum of 4, asking for 8 gives 4
    // and asking for 0 gives 1.
    _samples = std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));

    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &_resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);

    glGenRenderbuffers(1, &_depthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthRb);
    if (_samples > 1) {
        glGenFramebuffers(1, &_drawFbo);
        glGenRenderbuffers(1, &_colorRb);
        glBindRenderbuffer(GL_RENDERBUFFER, _colorRb);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, width, height);
        // Binding the colour buffer displaced the depth buffer, so it is bound again before its
        // storage is set. Both use the same sample count, without which the framebuffer would be
        // incomplete.
        glBindRenderbuffer(GL_RENDERBUFFER, _depthRb);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorRb);
    } else {
        // One framebuffer does both jobs; Resolve and Destroy recognise this case by the equal
        // names.
        _drawFbo = _resolveFbo;
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    }
    // Goes to whichever framebuffer is still bound: the multisampled one, or the single one bound
    // when the texture was attached. The completeness check below looks at that same framebuffer.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthRb);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return complete;
}

void GlRenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
    glViewport(0, 0, _width, _height);
}

void GlRenderTarget::Resolve() const {
    // A single-sampled picture is already in the texture. This path leaves the bindings alone,
    // while the one below ends with framebuffer 0 bound.
    if (_drawFbo == _resolveFbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The first call tries the direct copy and lets the GL error state decide; later calls repeat what
// worked and don't query errors. If the trial fails, the same call goes on through the texture, so
// the first frame is still shown.
void GlRenderTarget::CopyToWindow() {
    const bool first = _windowCopy == WindowCopy::Untried;
    if (first)
        while (glGetError() != GL_NO_ERROR) {  // earlier errors are not this copy's
        }
    if (_windowCopy != WindowCopy::ThroughTexture) BlitToWindow(_drawFbo);
    if (first) _windowCopy = glGetError() == GL_NO_ERROR ? WindowCopy::Direct : WindowCopy::ThroughTexture;
    if (_windowCopy == WindowCopy::ThroughTexture) {
        // Resolve leaves framebuffer 0 bound, so BlitToWindow sets both of its bindings itself.
        Resolve();
        BlitToWindow(_resolveFbo);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderTarget::BlitToWindow(GLuint from) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The two rectangles are equal because GL doesn't scale while resolving a multisampled source.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

std::vector<std::uint8_t> GlRenderTarget::ReadPixels() const { return TopRowFirst(ReadStoredRows(), _width, _height); }

std::vector<std::uint8_t> GlRenderTarget::ReadStoredRows() const {
    // glReadPixels can't read a multisampled framebuffer, so the picture is resolved first and
    // read from the plain one.
    Resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
    auto rows = ReadRows(0, 0, _width, _height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return rows;
}

GLuint GlRenderTarget::ReleaseTexture() {
    const GLuint t = _texture;
    // With the name zeroed, Destroy no longer deletes the texture and texture() returns 0.
    _texture = 0;
    return t;
}

// x and y give the lower left corner, as GL counts from the bottom. Nothing is resolved here, so
// the bound framebuffer must be single-sampled.
std::vector<std::uint8_t> ReadFramebuffer(int x, int y, int width, int height) {
    return TopRowFirst(ReadRows(x, y, width, height), width, height);
}

}  // namespace engine
