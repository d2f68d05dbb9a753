// StickmanMaterialsScriptableObject.hpp -- the mannequin materials shared by every cell: a
// palette of normal looks and the selected and disabled looks.
#pragma once

#include <vector>

#include "engine/render/Material.hpp"

namespace engine {
class Random;
}

namespace game {

struct StickmanMaterialsScriptableObject {
    std::vector<const engine::Material*> stickmanMaterials;
    const engine::Material* stickmanSelectedMaterial = nullptr;
    const engine::Material* stickmanDisabledMaterial = nullptr;

    // A palette entry drawn uniformly at random; null when the palette is empty.
    const engine::Material* ChooseRandomMaterial(engine::Random& random) const;
    // The palette entry at `id` modulo the palette size; null when the palette is empty.
    const engine::Material* GetMaterialWithId(int id) const;
};

}  // namespace game
