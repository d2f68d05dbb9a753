// BoardArt.hpp -- the board's set: cell tiles, the ground under everything, and the tray pads
// that hold the offered hat groups.
#pragma once

#include <memory>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace game {

// A rounded square slab, top face at y = 0, `size` wide, with a soft contact shadow in the
// middle for the mannequin standing on it. Slots: slab, top, shadow.
std::shared_ptr<const engine::Mesh> BoardTileMesh(float size = 1.3f);
const engine::MaterialSlots& BoardTileMaterials();

// A wide flat floor, top at y = 0. One slot.
std::shared_ptr<const engine::Mesh> GroundMesh(float width = 40.0f, float depth = 40.0f);
const engine::MaterialSlots& GroundMaterials();

// A round pad for one tray slot, top at y = 0. Slots: pad, rim.
std::shared_ptr<const engine::Mesh> TrayPadMesh(float radius = 0.55f);
const engine::MaterialSlots& TrayPadMaterials();

}  // namespace game
