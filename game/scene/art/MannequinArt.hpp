// MannequinArt.hpp -- the mannequin that stands on every board cell: one mesh with three
// material slots (stand, body, head) and its three looks. The normal look has a material per
// slot; the selected and disabled looks are single materials that the mannequin puts in all
// three slots.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace game {

class MannequinArt {
public:
    // Where the hat anchor sits on the mannequin, above its feet (the mesh's origin): the
    // hat's base hugs the crown of the head.
    static constexpr float kHatAnchorY = 1.38f;
    static constexpr int kStandSlot = 0, kBodySlot = 1, kHeadSlot = 2;

    static std::shared_ptr<const engine::Mesh> Mesh();
    // Stand, body, head.
    static const std::vector<const engine::Material*>& NormalMaterials();
    static const engine::Material& SelectedMaterial();
    static const engine::Material& DisabledMaterial();
};

}  // namespace game
