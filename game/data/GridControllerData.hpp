// GridControllerData.hpp -- the stored layout of a board: its cells, position and rotation.
#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "game/data/SingleGridData.hpp"

namespace game {

struct GridControllerData {
    std::vector<SingleGridData> allGridDatas;  // the board's cell order
    engine::Vec3 gridControllerPosition{0.0f};
    // A rotation, despite the name: the board's world rotation as a quaternion.
    engine::Quat gridControllerEulerAngle = engine::kIdentityQuat;
    friend bool operator==(const GridControllerData&, const GridControllerData&) = default;
};

}  // namespace game
