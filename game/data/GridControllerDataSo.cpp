// GridControllerDataSo.cpp -- saving a board into the layout asset and cloning one from it.
#include "game/data/GridControllerDataSo.hpp"

#include "engine/core/Engine.hpp"
#include "game/board/GridController.hpp"

namespace game {

void GridControllerDataSo::GetGridControllerData(engine::Scene& openScene) {
    GridController* board = openScene.FindObjectOfType<GridController>();
    if (!board) {
        openScene.engine().log.Error("Active Grid Controller is null!");
        return;
    }
    gridControllerData.allGridDatas.clear();
    gridControllerData = board->GetGridControllerData();
}

GridController* GridControllerDataSo::CreateGirdControllerWithData(engine::Scene& openScene) const {
    if (!_gridControllerPrefab) {
        openScene.engine().log.Error("GridControllerDataSo: CreateGirdControllerWithData: no board template");
        return nullptr;
    }
    // Placed before its Awake runs, as a clone made at a position would be.
    openScene.BeginConstruction();
    GridController& board = _gridControllerPrefab.build(openScene, nullptr);
    board.transform().SetPosition(gridControllerData.gridControllerPosition);
    board.transform().SetRotation(gridControllerData.gridControllerEulerAngle);
    openScene.EndConstruction();
    board.CreateGridFromData(gridControllerData);
    return &board;
}

}  // namespace game
