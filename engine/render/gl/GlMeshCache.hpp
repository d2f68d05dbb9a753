// GlMeshCache.hpp -- GPU copies of meshes, uploaded on first use and kept while the mesh lives.
//
// Keyed by the mesh's address, with a weak pointer beside it: when a mesh dies and a new one is
// made at the same address, the expired weak pointer tells the two apart and the new one is
// uploaded. Meshes are immutable once shared, so a live entry never goes stale.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.hpp"
#include "engine/render/gl/Gl.hpp"

namespace engine {

struct GlMesh {
    struct Range {
        GLsizei count = 0;
        std::uintptr_t offset = 0;  // bytes into the index buffer
    };
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<Range> submeshes;  // one per submesh, in the mesh's order
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;
    ~GlMeshCache();

    const GlMesh& Get(const std::shared_ptr<const Mesh>& mesh);
    // Frees the GPU copies of meshes that no longer exist.
    void EvictExpired();
    std::size_t size() const { return _entries.size(); }
    int uploads() const { return _uploads; }

private:
    struct Entry {
        std::weak_ptr<const Mesh> source;
        GlMesh gpu;
    };
    static GlMesh Upload(const Mesh& mesh);
    static void Free(GlMesh& gpu);

    std::unordered_map<const Mesh*, Entry> _entries;
    int _uploads = 0;
};

}  // namespace engine
