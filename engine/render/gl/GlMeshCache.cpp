// GlMeshCache.cpp -- interleaved vertex buffer plus one index buffer holding every submesh.
#include "engine/render/gl/GlMeshCache.hpp"

#include <cstddef>

namespace engine {

// Uploads a mesh the first time Get is asked for it and returns the same GPU copy from then on.
// Get is also where an entry left by a dead mesh at a reused address is replaced; EvictExpired
// sweeps out the others. Upload creates the GL objects and Free deletes them, so both, and this
// destructor, need the GL context to be current.
GlMeshCache::~GlMeshCache() {
    for (auto& [key, entry] : _entries) Free(entry.gpu);
}

// The mesh must not be null. The returned reference survives later insertions, because
// unordered_map doesn't move its elements, but not the removal of its own entry.
const GlMesh& GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    auto it = _entries.find(mesh.get());
    if (it != _entries.end()) {
        if (!it->second.source.expired()) return it->second.gpu;
        Free(it->second.gpu);  // the address was reused by a new mesh
        _entries.erase(it);
    }
    ++_uploads;
    Entry& e = _entries[mesh.get()];
    e.source = mesh;
    e.gpu = Upload(*mesh);
    return e.gpu;
}

void GlMeshCache::EvictExpired() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.source.expired()) {
            Free(it->second.gpu);
            // erase returns the next iterator; advancing the erased one would be undefined.
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

GlMesh GlMeshCache::Upload(const Mesh& drawn) {
    const Mesh& mesh = drawn.Made();
    GlMesh gpu;
    std::vector<std::uint32_t> indices;
    for (const auto& sub : mesh.submeshes) {
        // The offset is taken before this submesh's indices are appended, so it marks where they
        // start. Submeshes of 6 and 3 indices get byte offsets 0 and 24.
        gpu.submeshes.push_back({static_cast<GLsizei>(sub.size()), indices.size() * sizeof(std::uint32_t)});
        indices.insert(indices.end(), sub.begin(), sub.end());
    }
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    // Bound before the buffers because the vertex array records the index buffer binding and the
    // attribute layout, so drawing later needs only the vao.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    // Unbound so that a later index buffer binding can't alter this mesh's vertex array.
    glBindVertexArray(0);
    return gpu;
}

void GlMeshCache::Free(GlMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
    gpu = {};
}

}  // namespace engine
