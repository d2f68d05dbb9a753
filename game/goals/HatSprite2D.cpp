// HatSprite2D.cpp -- picture and scale of a flying hat image.
#include "game/goals/HatSprite2D.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/core/Engine.hpp"
#include "game/data/SpriteAsset.hpp"
#include "game/scene/art/ArtSprites.hpp"

namespace game {

void HatSprite2D::SetSprite(const SpriteAsset* sprite) {
    if (baseImage) ShowSprite(*baseImage, sprite);
}

void HatSprite2D::SetScale(std::optional<engine::Vec3> newScale) {
    transform().SetLocalScale(newScale.value_or(engine::Vec3(0.0f)));
}

void HatSprite2D::ShowSprite(engine::Image& image, const SpriteAsset* sprite) {
    // The picture rendered from the hat's model under that name, tinted (white keeps its own
    // colours); a name with no picture shows as its tint alone.
    image.sprite = sprite ? ArtSprites::Of(image.engine().assets).Find(sprite->name) : nullptr;
    image.color = sprite ? sprite->color : engine::Color{1, 1, 1, 1};
}

}  // namespace game
