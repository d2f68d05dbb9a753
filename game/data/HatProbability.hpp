// HatProbability.hpp -- a hat level the tray may draw at random, with its weight.
#pragma once

namespace game {

struct HatProbability {
    int level = 0;        // authored 0..10
    int probability = 0;  // authored 0..100: the weight, relative to the sum of the list
    // This level's slice of the weight line; the tray works these out before its first draw,
    // whatever the asset holds.
    float minProbability = 0.0f;
    float maxProbability = 0.0f;
    friend bool operator==(const HatProbability&, const HatProbability&) = default;
};

}  // namespace game
