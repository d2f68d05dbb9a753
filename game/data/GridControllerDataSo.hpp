// GridControllerDataSo.hpp -- a layout asset: one stored board layout.
#pragma once

#include "engine/core/Prefab.hpp"
#include "game/data/GridControllerData.hpp"

namespace game {

class GridController;

struct GridControllerDataSo {
    GridControllerData gridControllerData;
    // The board the layout tools clone to bring a stored layout back into a scene.
    engine::Prefab<GridController> _gridControllerPrefab;
};

}  // namespace game
