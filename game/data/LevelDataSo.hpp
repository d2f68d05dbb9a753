// LevelDataSo.hpp -- a level: its board layout, the tray's first hat groups, the goals and the
// weights of the random hat levels.
//
// Loaded once and shared by reference. Play never changes a stored level: the level manager
// plays a copy whose goals are raised for the loop count, and the tray writes its probability
// bounds into that copy.
#pragma once

#include <vector>

#include "game/data/HatGroupProperties.hpp"
#include "game/data/HatProbability.hpp"
#include "game/data/LevelRequirement.hpp"

namespace game {

struct GridControllerDataSo;

struct LevelDataSo {
    const GridControllerDataSo* gridControllerDataSo = nullptr;
    std::vector<HatGroupProperties> hatGroupPropertiesList;
    std::vector<LevelRequirement> levelRequirementsList;
    std::vector<HatProbability> hatProbabilities;
    friend bool operator==(const LevelDataSo&, const LevelDataSo&) = default;
};

}  // namespace game
