// Image.hpp -- a UI element's picture: a sprite tinted by a colour, filling its rectangle.
// An active, enabled image with raycastTarget is also where the pointer can hit the UI.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {

class Image : public Component {
public:
    const Sprite* sprite = nullptr;  // none: a plain rectangle of `color`
    Color color;
    bool raycastTarget = true;
    bool preserveAspect = false;     // the renderer fits the sprite inside the rectangle

    // The rectangle this image fills (null if its object has a plain transform).
    RectTransform* rectTransform() const { return ComponentAs<RectTransform>(&transform()); }
    // Sizes the rectangle to the sprite's pixel size (anchors kept).
    void SetNativeSize() {
        if (!sprite) return;
        if (RectTransform* rt = rectTransform()) {
            rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, sprite->size.x);
            rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, sprite->size.y);
        }
    }
};

}  // namespace engine
