// Mipmaps.hpp -- the smaller levels of an RGBA8 picture made on the CPU. Painted pictures are
// filtered here rather than by glGenerateMipmap: on software GL that call compiles a blit
// shader the first time, which cost a cold start more than the painting itself.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

bool IsPowerOfTwo(int n);

// The next level of a `width` x `height` picture whose sides are powers of two: each texel is
// its 2 x 2 block, each row's pair averaged first and then the two rows, every step rounded
// half up (the steps Mesa's software rasteriser takes, so both give the same texels). A side
// of 1 stays 1.
std::vector<std::uint8_t> HalveRgba(const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace engine
