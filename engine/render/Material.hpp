// Material.hpp -- how a surface is drawn: a colour and a few lighting knobs. Materials are
// assets; renderers point at them and never own them.
#pragma once

#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/SmallVector.hpp"

namespace engine {

struct Material {
    std::string name;
    Color color{1, 1, 1, 1};
    float emission = 0.0f;   // 0 lit normally .. 1 unlit full colour
    float smoothness = 0.3f; // strength of the specular highlight
};

// A renderer's materials, one per submesh. Models have a few slots, so the list is kept in
// place: making a model or changing its look does not go to the heap.
using MaterialSlots = SmallVector<const Material*, 4>;

}  // namespace engine
