// MannequinArt.hpp -- the mannequin that stands on every board cell: one mesh with three
// material slots (body, head, stand) and its three looks. The normal look has a material per
// slot; the selected and disabled looks are single materials that the mannequin puts in all
// three slots.
#pragma once

#include <memory>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace game {

// Where the hat anchor sits on the mannequin, above its feet (the mesh's origin).
inline constexpr float kMannequinHatAnchorY = 1.38f;  // the hat's base hugs the crown of the head

std::shared_ptr<const engine::Mesh> MannequinMesh();
// Body, head, stand.
const engine::MaterialSlots& MannequinNormalMaterials();
const engine::Material& MannequinSelectedMaterial();
const engine::Material& MannequinDisabledMaterial();

}  // namespace game
