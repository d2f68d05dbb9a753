// UIDrawItem.hpp -- one graphic of a canvas as the renderer draws it.
#pragma once

#include <array>

#include "engine/core/Math.hpp"

namespace engine {

class Canvas;
class Image;
class RectTransform;
class Text;

struct UIDrawItem {
    const Canvas* canvas = nullptr;
    const RectTransform* rectTransform = nullptr;
    const Image* image = nullptr;  // exactly one of image and text is set
    const Text* text = nullptr;
    // Screen pixels, origin bottom-left: bottom-left, top-left, top-right, bottom-right. Not
    // axis-aligned when the element or a parent is rotated.
    std::array<Vec2, 4> corners{};
    float groupAlpha = 1.0f;  // the effective alpha of the canvas groups above
    Color color;              // the graphic's colour with its alpha times groupAlpha
    // Screen pixels per unit of the element's own height, with every scale above it (canvas
    // fit included): a text's font size times this is its line height in pixels.
    float pixelsPerUnit = 1.0f;
};

}  // namespace engine
