// Random.hpp -- the one seedable generator every random draw of a run goes through.
//
// Our own generator (xoshiro128**) rather than <random>'s distributions, so a seed replays the
// same run with every standard library, native and web.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x6d696c6c696e6572ull) { Seed(seed); }
    void Seed(std::uint64_t seed);

    // Integer in [a, b); a when the range is empty.
    int Range(int a, int b);
    // Float in [a, b]: both ends can be drawn.
    float Range(float a, float b);
    // Float in [0, 1].
    float Value();

    std::uint32_t NextU32();

private:
    std::uint32_t _s[4]{};
};

}  // namespace engine
