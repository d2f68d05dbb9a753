// HatLevel.hpp -- part of a hat group's description: `count` hats of `level`.
#pragma once

namespace game {

struct HatLevel {
    int level = 0;  // authored 0..10: the index of the hat's look
    int count = 0;  // authored 1..10
    friend bool operator==(const HatLevel&, const HatLevel&) = default;
};

}  // namespace game
