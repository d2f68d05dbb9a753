// Sprite.hpp -- a picture for UI images: which texture (or none, for a plain colour) and its
// size in pixels. Sprites are assets: images point at them and never own them.
#pragma once

#include <string>

#include "engine/core/Math.hpp"

namespace engine {

struct Sprite {
    std::string name;
    int textureId = 0;          // the renderer's texture; 0 draws the image's colour alone
    Vec2 size{100.0f, 100.0f};  // pixels; Image::SetNativeSize uses it
    Vec4 uv{0, 0, 1, 1};        // part of the texture shown: min u, min v, max u, max v
};

}  // namespace engine
