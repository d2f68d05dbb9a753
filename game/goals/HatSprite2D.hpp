// HatSprite2D.hpp -- a flat hat picture on the goal bar's canvas: the pooled image that flies
// from a merging hat's place on the screen up to its goal slot.
#pragma once

#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

struct SpriteAsset;

class HatSprite2D : public engine::Component {
public:
    // Set in the template.
    engine::RectTransform* rectTransform = nullptr;
    engine::Image* baseImage = nullptr;

    engine::RectTransform* GetRectTransform() const { return rectTransform; }
    void SetSprite(const SpriteAsset* sprite);
    // No value: scale (0, 0, 0), the look of a free image.
    void SetScale(std::optional<engine::Vec3> newScale = std::nullopt);

    // Shows a hat picture in `image`. Pictures are plain colours for now: the image keeps no
    // texture and takes the picture's colour.
    static void ShowSprite(engine::Image& image, const SpriteAsset* sprite);
};

}  // namespace game
