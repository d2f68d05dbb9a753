// LevelRequirement.hpp -- one goal of a level: this many hats of this level.
#pragma once

namespace game {

struct LevelRequirement {
    int hatLevel = 0;  // authored 0..10
    int hatCount = 0;  // authored 1..100
    friend bool operator==(const LevelRequirement&, const LevelRequirement&) = default;
};

}  // namespace game
