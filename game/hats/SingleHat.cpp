// SingleHat.cpp -- switching the visible model.
#include "game/hats/SingleHat.hpp"

#include <cassert>

#include "engine/core/GameObject.hpp"

namespace game {

void SingleHat::SetHat(int level) {
    assert(level >= 0 && level < static_cast<int>(hatObjects.size()) && "SetHat: no model for this level");
    _hatLevel = level;
    // Hiding all models first means the old level need not be known: with three models and level
    // 1, all go off, then the second comes on.
    for (engine::GameObject* model : hatObjects) model->SetActive(false);
    if (level >= 0 && level < static_cast<int>(hatObjects.size())) hatObjects[static_cast<std::size_t>(level)]->SetActive(true);
}

}  // namespace game
