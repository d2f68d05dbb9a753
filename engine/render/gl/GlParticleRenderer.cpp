// GlParticleRenderer.cpp -- billboards built on the CPU each frame.
#include "engine/render/gl/GlParticleRenderer.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/gl/FragmentPrecision.hpp"

namespace engine {

namespace {

// Turns the live particles of a scene into quads in world space and draws them all with one call.
// Init builds the program and the vertex layout and must succeed before Draw is used. Each frame
// Draw refills _vertices with four corners per particle, has Grow make sure the index buffer
// covers that many quads, then uploads the vertices and draws. Size, spin and fade are worked out
// on the CPU; the shaders only project the corners and shape the alpha. The attribute locations
// here must match those set in Init.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aStyle;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
out float vStyle;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vStyle = aStyle;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The version line has to come first in the source, with the precision line after it. A puff is
// opaque out to radius 0.45 and fades to nothing at 1, so the corners of its quad vanish; at
// 0.725, halfway, alpha is halved. A flake skips this and keeps its straight edges.
const char* kFragment = "#version 300 es\n" MILLINER_FRAGMENT_PRECISION R"(
in vec2 vCorner;
in vec4 vColor;
in float vStyle;
out vec4 fragColor;
void main() {
    float alpha = vColor.a;
    if (vStyle < 0.5) {
        float r = length(vCorner);
        alpha *= 1.0 - smoothstep(0.45, 1.0, r);
    }
    if (alpha <= 0.004) discard;
    fragColor = vec4(vColor.rgb, alpha);
}
)";

// A stable per-particle number in [0, 1): particles are reordered as they die, but each keeps
// its random size for life, so its bits serve as its identity.
float Identity(const Particle& p) {
    std::uint32_t bits = 0;
    // Copies the bits, since reading a float through an integer pointer would be undefined
    // behaviour. Particles of exactly the same size get the same number.
    std::memcpy(&bits, &p.size, sizeof bits);
    bits ^= bits >> 16;
    bits *= 0x7feb352dU;
    bits ^= bits >> 15;
    bits *= 0x846ca68bU;
    bits ^= bits >> 16;
    // 24 bits fit a float exactly, so the largest result stays below 1 instead of rounding up to
    // it.
    return static_cast<float>(bits & 0xFFFFFF) / static_cast<float>(0x1000000);
}

}  // namespace

GlParticleRenderer::~GlParticleRenderer() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
}

bool GlParticleRenderer::Init(std::string& error) {
    if (!_program.Build(kVertex, kFragment, error)) return false;
    _uViewProj = _program.Uniform("uViewProj");
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // This binding is stored in the vertex array, so Draw doesn't bind the index buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, style)));
    glBindVertexArray(0);
    return true;
}

// Sizes only the index buffer; Draw uploads the vertices anew each frame. The index pattern
// doesn't depend on the particles, so it is rebuilt only when more quads are needed than before.
// At least doubling keeps that rare: with room for 100, a request for 120 makes room for 200.
void GlParticleRenderer::Grow(std::size_t quads) {
    if (quads <= _capacity) return;
    _capacity = std::max<std::size_t>(quads, _capacity * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(_capacity * 6);
    // Two triangles per quad sharing the diagonal from corner 0 to corner 2. Quad 1 gets 4, 5, 6
    // and 4, 6, 7, so Draw must push the corners in order around the quad.
    for (std::uint32_t q = 0; q < _capacity; ++q) indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    glBindVertexArray(_vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GlParticleRenderer::Draw(const Scene& scene, const CameraView& camera) {
    _vertices.clear();
    // The camera's right and up in world space, for quads that face it.
    const Mat4 inv = glm::inverse(camera.view);
    // The first two columns of the inverse view matrix are the camera's x and y axes in world
    // space.
    const Vec3 right = glm::normalize(Vec3(inv[0])), up = glm::normalize(Vec3(inv[1]));
    for (const ParticleSystem* ps : scene.FindObjectsOfType<ParticleSystem>()) {
        if (!ps->enabled() || ps->particleCount() == 0) continue;
        // The look is optional: without a ParticleRenderer the particles are puffs with the
        // default growth and fade below.
        const ParticleRenderer* look = ps->GetComponent<ParticleRenderer>();
        const bool flake = look && look->style == ParticleRenderer::Style::Flake;
        const float growth = look ? look->growth : 1.0f;
        const float fadeStart = look ? look->fadeStart : 0.4f;
        for (const Particle& p : ps->particles()) {
            // Runs from 0 at birth to 1 at the end. A lifetime of zero or less counts as finished,
            // which avoids dividing by it.
            const float life = p.lifetime > 0 ? std::min(p.age / p.lifetime, 1.0f) : 1.0f;
            // Full alpha up to fadeStart, then a straight line down to 0. With fadeStart 0.4, a
            // life of 0.7 gives 1 - 0.3 / 0.6 = 0.5. The lower bound on the divisor guards against
            // a fadeStart close to 1.
            const float fade = life <= fadeStart ? 1.0f : 1.0f - (life - fadeStart) / std::max(1e-4f, 1.0f - fadeStart);
            Vec3 du, dv;
            if (flake) {
                // A paper rectangle: spins in the view plane and flips, so its width pulses.
                const float id = Identity(p);
                // The identity sets both the starting angle, anywhere in a full turn, and the
                // speed, from 3 to 7 radians per unit of age, so flakes born together don't turn
                // in step.
                const float spin = id * 6.283f + p.age * (3.0f + 4.0f * id);
                const float flip = std::cos(p.age * (5.0f + 6.0f * id) + id * 10.0f);
                const Vec3 a = right * std::cos(spin) + up * std::sin(spin), b = -right * std::sin(spin) + up * std::cos(spin);
                // du and dv are half extents. The full width swings between a quarter of the size
                // and the whole of it, never reaching zero, while the height stays at 0.6 of the
                // size.
                du = a * (p.size * 0.5f * (0.25f + 0.75f * std::abs(flip)));
                dv = b * (p.size * 0.3f);
            } else {
                // Half the side of the puff. With size 1 and growth 1 it goes from 0.5 at birth to
                // 0.75 at half life and 1 at the end.
                const float s = p.size * 0.5f * (1.0f + growth * life);
                du = right * s;
                dv = up * s;
            }
            const Vec4 c{p.color.r, p.color.g, p.color.b, p.color.a * fade};
            const float style = flake ? 1.0f : 0.0f;
            _vertices.push_back({p.position - du - dv, {-1, -1}, c, style});
            _vertices.push_back({p.position + du - dv, {1, -1}, c, style});
            _vertices.push_back({p.position + du + dv, {1, 1}, c, style});
            _vertices.push_back({p.position - du + dv, {-1, 1}, c, style});
        }
    }
    // Set before the early return, so a frame without particles reports 0 and not the previous
    // count.
    _particles = static_cast<int>(_vertices.size() / 4);
    if (_vertices.empty()) return;
    Grow(_vertices.size() / 4);
    _program.Use();
    _program.Set(_uViewProj, camera.projection * camera.view);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(QuadVertex)), _vertices.data(), GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    // Particles are tested against the scene's depth but don't write their own, or the transparent
    // rim of one quad would hide particles behind it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_vertices.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
    // Depth writes go back on because the mask also governs depth clears. Blending stays on and
    // culling off for whatever draws next.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine
