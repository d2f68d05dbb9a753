// BoardArt.hpp -- the board's set: cell tiles, the ground under everything, and the tray pads
// that hold the offered hat groups.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace game {

class BoardArt {
public:
    // A rounded square slab, top face at y = 0, `size` wide, 0.22 deep. Slots: the tile, then
    // a soft contact shadow in the middle for the mannequin standing on it (translucent; a
    // renderer given one material skips it).
    static std::shared_ptr<const engine::Mesh> TileMesh(float size = 1.3f);
    static const std::vector<const engine::Material*>& TileMaterials();

    // A wide flat floor, top at y = 0, 1 deep. One slot.
    static std::shared_ptr<const engine::Mesh> GroundMesh(float width = 40.0f, float depth = 40.0f);
    static const std::vector<const engine::Material*>& GroundMaterials();

    // A round pad for one tray slot, top at y = 0. Slots: pad, rim.
    static std::shared_ptr<const engine::Mesh> TrayPadMesh(float radius = 0.55f);
    static const std::vector<const engine::Material*>& TrayPadMaterials();
};

}  // namespace game
