// HatPropertiesSo.hpp -- the hat pictures, indexed by hat level (level 0 is the first).
#pragma once

#include <vector>

#include "game/data/SpriteAsset.hpp"

namespace game {

struct HatPropertiesSo {
    std::vector<const SpriteAsset*> hatSprites;
};

}  // namespace game
