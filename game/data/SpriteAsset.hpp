// SpriteAsset.hpp -- a named picture of the content tables. The pictures are drawn by the game
// itself, so a sprite is its name (which picture) and the colour it is tinted with.
#pragma once

#include <string>

#include "engine/core/Math.hpp"

namespace game {

struct SpriteAsset {
    std::string name;
    engine::Color color;
};

}  // namespace game
