// Mesh.hpp -- triangle geometry with one index list per material slot, made up front or the
// first time something draws it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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

    // A mesh whose geometry `make` makes when it is first asked for (Made()): a run that never
    // draws (headless play, the bots, most tests) never spends the time. Safe to ask from
    // several threads; `make` runs once.
    static std::shared_ptr<const Mesh> Later(std::string name, std::function<std::shared_ptr<const Mesh>()> make);
    // The geometry to draw: this mesh itself, or for one made later what its maker made, made
    // now when it is the first ask.
    const Mesh& Made() const;

private:
    struct Maker;
    std::shared_ptr<Maker> _maker;
};

}  // namespace engine
