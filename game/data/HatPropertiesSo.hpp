// HatPropertiesSo.hpp -- the hat pictures, indexed by hat level (level 0 is the first).
#pragma once

#include <vector>

#include "game/data/SpriteAsset.hpp"

namespace engine {
class Log;
}

namespace game {

struct HatPropertiesSo {
    std::vector<const SpriteAsset*> hatSprites;

    // The picture of `level`. A level with no picture (negative, or at or past the end) is
    // written to `log` as an error and shows the first picture; null only when there is none.
    const SpriteAsset* GetSprite(int level, engine::Log& log) const;
};

}  // namespace game
