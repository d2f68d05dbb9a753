// GridController.cpp -- building the board's cells and neighbour lists from a layout.
#include "game/board/GridController.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/data/HatEventSo.hpp"

namespace game {

void GridController::CreateGridFromData(const GridControllerData& data) {
    // Cells already on the board stay; a fresh board has none.
    _allGridsList.clear();
    gridControllerData = data;
    if (!_singleGridPrefab && !data.allGridDatas.empty()) {
        engine().log.Error("GridController: CreateGridFromData: no cell template");
        return;
    }
    for (const SingleGridData& record : gridControllerData.allGridDatas) {
        SingleGrid& cell = scene().Instantiate(_singleGridPrefab, &transform());
        cell.SetAndApplyGridData(record);
        _allGridsList.push_back(&cell);
    }
    for (std::size_t i = 0; i < _allGridsList.size(); ++i)
        _allGridsList[i]->SetGridNeighbours(GetNeighboursFromCoordinates(gridControllerData.allGridDatas[i].allNeighbours));
    // The queues hold cells of this board, some more than once: room made now, not in play.
    _allGridsToCheck.reserve(4 * _allGridsList.size() + 8);
    _allGridsToMerge.reserve(4 * _allGridsList.size() + 8);
    if (_hatEventSo) _hatEventSo->placingHatGroups.reserve(_allGridsList.size());
}

std::vector<SingleGrid*> GridController::GetNeighboursFromCoordinates(const std::vector<engine::Vec2i>& coordinates) const {
    std::vector<SingleGrid*> found;
    for (SingleGrid* cell : _allGridsList)
        if (std::find(coordinates.begin(), coordinates.end(), cell->GetGridPosition()) != coordinates.end())
            found.push_back(cell);
    return found;
}

}  // namespace game
