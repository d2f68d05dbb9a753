// HatGroupProperties.hpp -- the description of one hat group, from the bottom of the stack up.
#pragma once

#include <vector>

#include "game/data/HatLevel.hpp"

namespace game {

struct HatGroupProperties {
    std::vector<HatLevel> hatLevels;
    friend bool operator==(const HatGroupProperties&, const HatGroupProperties&) = default;
};

}  // namespace game
