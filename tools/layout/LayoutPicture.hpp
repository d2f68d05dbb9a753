// LayoutPicture.hpp -- the text that `show` prints: the cells drawn on their coordinates with
// their ids and links, then one line per cell.
//
// Coordinates grow right (x) and up the page (y), as the board is seen from the camera. Two
// cells next to each other are joined by "--" or "|" when each lists the other, and by an
// arrow ("->", "<-", "^", "v") pointing at the listed cell when only one does. Links that
// cannot be drawn (to a far cell, or to no cell) are written out below the picture.
#pragma once

#include <string>

#include "game/data/GridControllerData.hpp"

namespace game::tools {

class LayoutPicture {
public:
    static std::string Draw(const GridControllerData& data, const std::string& file);
    // A number as a designer reads it: at most four decimals, no trailing zeros.
    static std::string Display(float value);

    // Wider or taller than this, the cells are listed but not drawn.
    static constexpr int kMaxSpan = 60;
};

}  // namespace game::tools
