// GlSceneRenderer.hpp -- the 3D pass: every active mesh renderer, lit by one directional light
// with sky/ground ambient. Opaque slots that share geometry and material are drawn together
// (one instanced draw per kind); translucent ones one by one, back to front.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/gl/GlMeshCache.hpp"
#include "engine/render/gl/GlProgram.hpp"

namespace engine {

class Scene;

// What one draw needs: the geometry, its materials by slot and where it stands.
struct DrawItem {
    std::shared_ptr<const Mesh> mesh;
    const MaterialSlots* materials = nullptr;
    Mat4 model{1.0f};
};

struct Lighting {
    Vec3 direction = glm::normalize(Vec3(0.35f, -1.0f, 0.45f));  // the way the light travels
    Vec3 color{1.0f, 0.97f, 0.92f};
    Vec3 ambientSky{0.52f, 0.55f, 0.62f};
    Vec3 ambientGround{0.32f, 0.30f, 0.30f};
};

struct CameraView {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 position{0.0f};
};

class GlSceneRenderer {
public:
    GlSceneRenderer() = default;
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;
    ~GlSceneRenderer();
    bool Init(std::string& error);

    // Gathers the scene's active, enabled mesh renderers and its light, then draws them.
    void DrawScene(const Scene& scene, const CameraView& camera);
    // Opaque slots first, then translucent ones back to front.
    void Draw(const std::vector<DrawItem>& items, const Lighting& lighting, const CameraView& camera);

    static Lighting SceneLighting(const Scene& scene);
    GlMeshCache& meshes() { return _meshes; }
    int drawCallsLastFrame() const { return _drawCalls; }

private:
    struct Slot {
        const GlMesh* gpu;
        const GlMesh::Range* range;
        const Material* material;
        const Mat4* model;
        float depth;
        std::uint32_t order;  // in the order collected, for ties
    };
    // One instanced draw: `count` rows of the instance buffer from `first`.
    struct Batch {
        const GlMesh* gpu;
        const GlMesh::Range* range;
        const Material* material;
        std::size_t first, count;
        float depth;
        bool translucent;
    };
    struct Instance {
        float model[16];   // by columns
        float normal[9];   // by columns
    };
    void CollectSlots(const std::vector<DrawItem>& items, const CameraView& camera);
    void AddInstance(const Slot& slot);
    void BuildBatches();
    void DrawBatch(const Batch& batch);

    GlProgram _program;
    GlMeshCache _meshes;
    GLuint _instanceBuffer = 0;
    GLint _uViewProj = -1, _uColor = -1, _uEmission = -1, _uSmoothness = -1;
    GLint _uLightDir = -1, _uLightColor = -1, _uSky = -1, _uGround = -1, _uCameraPos = -1;
    std::vector<DrawItem> _items;  // reused frame to frame
    std::vector<Slot> _opaque, _translucent;
    std::vector<Batch> _batches;
    std::vector<Instance> _instances;
    int _drawCalls = 0;
};

}  // namespace engine
