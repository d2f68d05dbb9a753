// MeshRenderer.hpp -- draws a mesh at its object's transform, one draw per material slot.
#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

class MeshRenderer : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
    // One entry per submesh; null entries are skipped when drawing.
    MaterialSlots materials;
};

}  // namespace engine
