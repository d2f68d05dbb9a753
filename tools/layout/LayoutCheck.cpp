// LayoutCheck.cpp -- duplicate coordinates and one-way neighbour lists.
#include "tools/layout/LayoutCheck.hpp"

#include <algorithm>

namespace game::tools {

namespace {

std::string Coordinate(engine::Vec2i v) { return "(" + std::to_string(v.x) + "," + std::to_string(v.y) + ")"; }
std::string Cell(std::size_t i) { return "gridControllerData.allGridDatas[" + std::to_string(i) + "]"; }

bool ListsCoordinate(const SingleGridData& cell, engine::Vec2i at) {
    return std::find(cell.allNeighbours.begin(), cell.allNeighbours.end(), at) != cell.allNeighbours.end();
}

void DuplicateCoordinates(const GridControllerData& data, const std::string& file, std::vector<std::string>& out) {
    const auto& cells = data.allGridDatas;
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (cells[j].gridCoordinate == cells[i].gridCoordinate) {
                out.push_back(file + ": " + Cell(i) + ".gridCoordinate: " + Coordinate(cells[i].gridCoordinate) +
                              " is also the coordinate of " + Cell(j) + " (id " + std::to_string(cells[j].gridId) +
                              "); the layout tools link only the first of them");
                break;
            }
}

void OneWayNeighbours(const GridControllerData& data, const std::string& file, std::vector<std::string>& out) {
    const auto& cells = data.allGridDatas;
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (std::size_t k = 0; k < cells[i].allNeighbours.size(); ++k) {
            const engine::Vec2i listed = cells[i].allNeighbours[k];
            for (std::size_t j = 0; j < cells.size(); ++j) {
                if (cells[j].gridCoordinate != listed || ListsCoordinate(cells[j], cells[i].gridCoordinate)) continue;
                out.push_back(file + ": " + Cell(i) + ".allNeighbours[" + std::to_string(k) + "]: " +
                              Coordinate(cells[i].gridCoordinate) + " lists " + Coordinate(listed) + ", but " + Cell(j) +
                              " at " + Coordinate(listed) + " does not list " + Coordinate(cells[i].gridCoordinate) +
                              " back; at play only one of them sees the other");
            }
        }
}

}  // namespace

std::vector<std::string> LayoutCheck::Problems(const GridControllerData& data, const std::string& file) {
    std::vector<std::string> out;
    DuplicateCoordinates(data, file, out);
    OneWayNeighbours(data, file, out);
    return out;
}

}  // namespace game::tools
