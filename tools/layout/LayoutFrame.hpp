// LayoutFrame.hpp -- where a coordinate sits on a board: the spacing and origin its cells
// were laid out with, so that a cell or rectangle added later lines up with the rest.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.hpp"

namespace game {
class GridController;
}

namespace game::tools {

struct LayoutFrame {
    engine::Vec3 origin{0.0f};  // the local position of coordinate (0, 0)
    float spacing = 0.0f;

    // Worked out in double and kept to four decimals, so 3 steps of 1.6 from -1.6 is 3.2, not
    // 3.2000003: the numbers a designer would have typed.
    engine::Vec3 LocalPosition(engine::Vec2i at) const;

    // From the board's cells: the spacing of the first two cells in one row (or column), in
    // board order, and the origin that puts the first cell where it is. `spacing`, when given,
    // is used instead of the measured one. Null, with `error`, when no spacing can be told.
    static std::optional<LayoutFrame> Of(const GridController& board, std::optional<float> spacing, std::string& error);
};

}  // namespace game::tools
