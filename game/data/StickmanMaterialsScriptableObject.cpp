// StickmanMaterialsScriptableObject.cpp -- palette look-ups.
#include "game/data/StickmanMaterialsScriptableObject.hpp"

#include "engine/core/Random.hpp"

namespace game {

// Both look-ups return a pointer held in the palette, one by a random draw and the other by
// wrapping an id into range.
const engine::Material* StickmanMaterialsScriptableObject::ChooseRandomMaterial(engine::Random& random) const {
    if (stickmanMaterials.empty()) return nullptr;
    return stickmanMaterials[static_cast<std::size_t>(random.Range(0, static_cast<int>(stickmanMaterials.size())))];
}

const engine::Material* StickmanMaterialsScriptableObject::GetMaterialWithId(int id) const {
    if (stickmanMaterials.empty()) return nullptr;
    // With 4 entries, id -1 gives -1 % 4 = -1, then (-1 + 4) % 4 = 3, the last entry.
    const int n = static_cast<int>(stickmanMaterials.size());
    // Euclidean remainder: a negative id still names an entry.
    return stickmanMaterials[static_cast<std::size_t>(((id % n) + n) % n)];
}

}  // namespace game
