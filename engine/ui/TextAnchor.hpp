// TextAnchor.hpp -- nine-way alignment, shared by text labels and layout groups.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Where the alignment sits in a box, as fractions: x from the left edge, y from the bottom.
inline Vec2 AlignmentFraction(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
