// Mesh.hpp -- triangle geometry with one index list per material slot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0.0f};
};

struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    // submeshes[i] is drawn with the renderer's materials[i].
    std::vector<std::vector<std::uint32_t>> submeshes;
};

}  // namespace engine
