// LayoutCheck.cpp -- duplicate coordinates and one-way neighbour lists.
#include "tools/layout/LayoutCheck.hpp"

#include <map>
#include <set>
#include <utility>

namespace game::tools {

namespace {

// Reports cells that share a coordinate and neighbour links that aren't returned, as text lines
// naming the file and field. Both checks index the cells by coordinate first and then walk the
// list in order, so the lines follow the layout's own order, duplicates before one-way links.
// Neither changes the data, and an empty result means neither check found anything.
std::string Coordinate(engine::Vec2i v) { return "(" + std::to_string(v.x) + "," + std::to_string(v.y) + ")"; }
std::string Cell(std::size_t i) { return "gridControllerData.allGridDatas[" + std::to_string(i) + "]"; }

using Key = std::pair<int, int>;
// The pair supplies the ordering that the map and set keys need.
Key KeyOf(engine::Vec2i v) { return {v.x, v.y}; }

// The first cell at each coordinate: looked up, never scanned, so the largest layout the
// loader takes is checked in n log n.
std::map<Key, std::size_t> FirstCells(const std::vector<SingleGridData>& cells) {
    std::map<Key, std::size_t> first;
    // emplace leaves an existing key alone, so the lowest index at a coordinate stays.
    for (std::size_t i = 0; i < cells.size(); ++i) first.emplace(KeyOf(cells[i].gridCoordinate), i);
    return first;
}

void DuplicateCoordinates(const GridControllerData& data, const std::string& file, std::vector<std::string>& out) {
    const auto& cells = data.allGridDatas;
    const auto first = FirstCells(cells);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // at() can't throw here, since the map was built from these same cells. With cells 1, 4
        // and 7 at one coordinate, 4 and 7 are reported, each pointing back to 1.
        const std::size_t j = first.at(KeyOf(cells[i].gridCoordinate));
        if (j == i) continue;
        out.push_back(file + ": " + Cell(i) + ".gridCoordinate: " + Coordinate(cells[i].gridCoordinate) +
                      " is also the coordinate of " + Cell(j) + " (id " + std::to_string(cells[j].gridId) +
                      "); the layout tools link only the first of them");
    }
}

void OneWayNeighbours(const GridControllerData& data, const std::string& file, std::vector<std::string>& out) {
    const auto& cells = data.allGridDatas;
    std::multimap<Key, std::size_t> at;  // every cell at each coordinate, in list order
    // Keyed by cell index rather than coordinate, so two cells at the same place are judged by
    // their own lists.
    std::set<std::pair<std::size_t, Key>> links;  // (cell, coordinate it lists)
    // All links must be collected before the second loop, because a cell may list one that comes
    // later.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        at.emplace(KeyOf(cells[i].gridCoordinate), i);
        for (engine::Vec2i listed : cells[i].allNeighbours) links.insert({i, KeyOf(listed)});
    }
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (std::size_t k = 0; k < cells[i].allNeighbours.size(); ++k) {
            const engine::Vec2i listed = cells[i].allNeighbours[k];
            // A coordinate without a cell gives an empty range and no report here; one with
            // several cells has each of them checked.
            const auto [begin, end] = at.equal_range(KeyOf(listed));
            for (auto it = begin; it != end; ++it) {
                const std::size_t j = it->second;
                // The link is mutual when cell j lists this cell's coordinate. If cell 0 at (0,0)
                // lists (1,0) and cell 1 there lists nothing, cell 0's entry is reported. A cell
                // that lists its own coordinate finds its own link and passes.
                if (links.count({j, KeyOf(cells[i].gridCoordinate)})) continue;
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
