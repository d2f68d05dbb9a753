// LayoutCheck.hpp -- what `check` reports about a layout that the loader accepted: neighbour
// lists that only go one way and coordinates that hold more than one cell. (A neighbour that
// names no cell is reported by the loader itself.)
#pragma once

#include <string>
#include <vector>

#include "game/data/GridControllerData.hpp"

namespace game::tools {

class LayoutCheck {
public:
    // One line per problem, each naming the file and the field.
    static std::vector<std::string> Problems(const GridControllerData& data, const std::string& file);
};

}  // namespace game::tools
