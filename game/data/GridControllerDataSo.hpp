// GridControllerDataSo.hpp -- a layout asset: one stored board layout, and the two designer
// operations that move a layout between the asset and a board in an open scene.
#pragma once

#include "engine/core/Prefab.hpp"
#include "game/data/GridControllerData.hpp"

namespace engine {
class Scene;
}

namespace game {

class GridController;

struct GridControllerDataSo {
    GridControllerData gridControllerData;
    // The board the layout tools clone to bring a stored layout back into a scene.
    engine::Prefab<GridController> _gridControllerPrefab;

    // Stores the first active board of `openScene` in the asset. With no such board it logs
    // "Active Grid Controller is null!" and leaves the asset as it was.
    void GetGridControllerData(engine::Scene& openScene);
    // Clones _gridControllerPrefab at the stored position and rotation, with no parent, and
    // builds its cells from the stored layout. Null when there is no board template.
    GridController* CreateGirdControllerWithData(engine::Scene& openScene) const;
};

}  // namespace game
