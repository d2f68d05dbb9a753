// GlParticleRenderer.hpp -- draws every playing particle effect as camera-facing quads in one
// streamed vertex buffer, after the opaque scene (depth tested, not written).
#pragma once

#include <string>
#include <vector>

#include "engine/render/gl/GlProgram.hpp"
#include "engine/render/gl/GlSceneRenderer.hpp"

namespace engine {

class Scene;

class GlParticleRenderer {
public:
    GlParticleRenderer() = default;
    GlParticleRenderer(const GlParticleRenderer&) = delete;
    GlParticleRenderer& operator=(const GlParticleRenderer&) = delete;
    ~GlParticleRenderer();

    bool Init(std::string& error);
    void Draw(const Scene& scene, const CameraView& camera);
    int particlesLastFrame() const { return _particles; }

private:
    struct QuadVertex {
        Vec3 position;
        Vec2 corner;  // -1..1 across the quad, for the soft edge
        Vec4 color;
        float style;  // 0 puff, 1 flake
    };
    void Grow(std::size_t quads);

    GlProgram _program;
    GLint _uViewProj = -1;
    GLuint _vao = 0, _vbo = 0, _ibo = 0;
    std::size_t _capacity = 0;  // quads the buffers hold
    std::vector<QuadVertex> _vertices;
    int _particles = 0;
};

}  // namespace engine
