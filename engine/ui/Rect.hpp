// Rect.hpp -- an axis-aligned rectangle: a rect transform's extent in its own local space.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {

struct Rect {
    float x = 0, y = 0;           // the lower-left corner
    float width = 0, height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside, so two rects that share an edge both take a point on it.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
