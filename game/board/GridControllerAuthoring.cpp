// GridControllerAuthoring.cpp -- the board's layout tools: drawing a rectangle, linking,
// centring, saving to a layout record and rebuilding from one.
#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Engine.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/data/GridControllerDataSo.hpp"

namespace game {

namespace {
// First cell of `cells` at `at`, in list order.
SingleGrid* FindGrid(const std::vector<SingleGrid*>& cells, engine::Vec2i at) {
    auto it = std::find_if(cells.begin(), cells.end(), [&](const SingleGrid* g) { return g->GetGridPosition() == at; });
    return it == cells.end() ? nullptr : *it;
}
}  // namespace

void GridController::CreateGrid() {
    // Checked once up front so that a missing template logs one error rather than one from AddGrid
    // for every cell. A zero or negative count passes quietly, since the loops below then do
    // nothing.
    if (_gridCountX > 0 && _gridCountY > 0 && !_singleGridPrefab) {
        engine().log.Error("GridController: CreateGrid: no cell template");
        return;
    }
    // Ids run up each column before moving to the next: with 3 columns and 2 rows, (0,1) gets 1,
    // (1,0) gets 2 and (2,1) gets 2 * 2 + 1 = 5.
    for (int x = 0; x < _gridCountX; ++x)
        for (int y = 0; y < _gridCountY; ++y)
            AddGrid({x, y}, x * _gridCountY + y, {static_cast<float>(x) * _gridSize, 0.0f, static_cast<float>(y) * _gridSize});
}

SingleGrid* GridController::AddGrid(engine::Vec2i gridPosition, int gridId, engine::Vec3 localPosition) {
    if (!_singleGridPrefab) {
        engine().log.Error("GridController: AddGrid: no cell template");
        return nullptr;
    }
    SingleGrid& cell = scene().Instantiate(_singleGridPrefab, &transform());
    cell.SetGrid(gridPosition, gridId);
    cell.transform().SetLocalPosition(localPosition);
    _allGridsList.push_back(&cell);
    cell.gameObject().SetName("Grid " + std::to_string(gridPosition.x) + " " + std::to_string(gridPosition.y));
    return &cell;
}

void GridController::ClearGrids() {
    for (SingleGrid* cell : _allGridsList) scene().DestroyImmediate(cell->gameObject());
    _allGridsList.clear();
}

// Neighbours come from grid coordinates alone, so cell spacing plays no part. A side with no cell
// is passed as null, and each lookup scans the whole list.
void GridController::SetGridsNeighbors() {
    for (SingleGrid* cell : _allGridsList) {
        const engine::Vec2i at = cell->GetGridPosition();
        cell->SetAllGridNeighbours({FindGrid(_allGridsList, {at.x + 1, at.y}), FindGrid(_allGridsList, {at.x - 1, at.y}),
                                    FindGrid(_allGridsList, {at.x, at.y + 1}), FindGrid(_allGridsList, {at.x, at.y - 1})});
    }
}

void GridController::SetPivotToCenterPoint() {
    // With no cells there is no centre; the board stays where it is.
    if (_allGridsList.empty()) return;
    // The bounds start inverted so that the first cell replaces all four. It has to be lowest(),
    // because min() for a float is the smallest positive value.
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minZ = minX, maxZ = maxX;
    for (const SingleGrid* cell : _allGridsList) {
        const engine::Vec3 p = cell->transform().position();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    // The cells are detached first, otherwise moving the board would drag them along. The target
    // is the middle of the bounds, not the average: cells at x 0, 1 and 4 put the board at 2.
    for (SingleGrid* cell : _allGridsList) cell->transform().SetParent(nullptr, true);
    transform().SetPosition({(minX + maxX) / 2.0f, 0.0f, (minZ + maxZ) / 2.0f});
    for (SingleGrid* cell : _allGridsList) cell->transform().SetParent(&transform(), true);
}

const GridControllerData& GridController::GetGridControllerData() {
    // Linking comes first because the records are taken from the cells. The old records are
    // cleared so that saving twice does not double them.
    SetGridsNeighbors();
    gridControllerData.allGridDatas.clear();
    for (SingleGrid* cell : _allGridsList) gridControllerData.allGridDatas.push_back(cell->GetSingleGridData());
    gridControllerData.gridControllerPosition = transform().position();
    gridControllerData.gridControllerEulerAngle = transform().rotation();
    return gridControllerData;
}

void GridController::CreateGridWithData() {
    // The rebuild drops the current cells from the list without destroying them, so call
    // ClearGrids first when the new layout is to replace them.
    if (_gridControllerDataSo) CreateGridFromData(_gridControllerDataSo->gridControllerData);
}

void GridController::RemoveGrid(SingleGrid& grid) {
    auto it = std::find(_allGridsList.begin(), _allGridsList.end(), &grid);
    if (it == _allGridsList.end()) {
        engine().log.Error("GridController: RemoveGrid: the cell is not on this board");
        return;
    }
    _allGridsList.erase(it);
    // No cell may keep pointing at the one that goes.
    for (SingleGrid* cell : _allGridsList) {
        // A copy is edited and handed back whole; the remaining neighbours keep their order.
        std::vector<SingleGrid*> kept = cell->AllNeighbours();
        kept.erase(std::remove(kept.begin(), kept.end(), &grid), kept.end());
        cell->SetGridNeighbours(std::move(kept));
    }
    // Destroyed last, once no list on the board holds it; the caller's reference is dead
    // afterwards.
    scene().DestroyImmediate(grid.gameObject());
}

}  // namespace game
