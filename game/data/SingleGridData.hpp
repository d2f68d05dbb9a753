// SingleGridData.hpp -- the stored layout of one board cell.
#pragma once

#include <vector>

#include "engine/core/Math.hpp"

namespace game {

struct SingleGridData {
    engine::Vec2i gridCoordinate;
    // Exactly these cells are the cell's neighbours at play, wherever they stand.
    std::vector<engine::Vec2i> allNeighbours;
    int gridId = 0;
    engine::Vec3 gridLocalPosition{0.0f};
    engine::Vec3 gridLocalEulerAngle{0.0f};  // degrees
    friend bool operator==(const SingleGridData&, const SingleGridData&) = default;
};

}  // namespace game
