// SingleGridAuthoring.cpp -- the cell's side of the layout tools.
#include "engine/core/Transform.hpp"
#include "game/board/SingleGrid.hpp"

namespace game {

void SingleGrid::SetGrid(engine::Vec2i gridPosition, int gridId) {
    _gridPosition = gridPosition;
    _gridId = gridId;
}

// Keeps order and duplicates: {A, null, B, B} becomes {A, B, B}. The argument must not be this
// cell's own AllNeighbours(), since the clear would empty it before the loop reads it.
void SingleGrid::SetAllGridNeighbours(const std::vector<SingleGrid*>& grids) {
    _allNeighbours.clear();
    for (SingleGrid* grid : grids)
        if (grid) _allNeighbours.push_back(grid);
}

SingleGridData SingleGrid::GetSingleGridData() {
    gridData.gridCoordinate = _gridPosition;
    gridData.gridId = _gridId;
    // Emptied first so that a repeated call does not append the neighbours twice. Coordinates are
    // read from the neighbours now, so each needs its own set beforehand.
    gridData.allNeighbours.clear();
    for (const SingleGrid* neighbour : _allNeighbours) gridData.allNeighbours.push_back(neighbour->GetGridPosition());
    gridData.gridLocalPosition = transform().localPosition();
    gridData.gridLocalEulerAngle = transform().localEulerAngles();
    return gridData;
}

}  // namespace game
