// Mipmaps.cpp -- 2 x 2 box filtering of RGBA8 pictures.
#include "engine/render/gl/Mipmaps.hpp"

#include <cassert>
#include <cstddef>

namespace engine {

namespace {

// Halves a picture in both directions with integer means that round half up. HalveRgba runs the
// two texels of each row through Mean, then the two row results, so a channel is rounded at both
// stages.
unsigned Mean(unsigned a, unsigned b) { return (a + b + 1) >> 1; }

}  // namespace

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

std::vector<std::uint8_t> HalveRgba(const std::vector<std::uint8_t>& rgba, int width, int height) {
    assert(IsPowerOfTwo(width) && IsPowerOfTwo(height) && "HalveRgba: sides must be powers of two");
    assert(rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 && "HalveRgba: not width x height RGBA");
    const int w = width > 1 ? width / 2 : 1, h = height > 1 ? height / 2 : 1;
    // A side of 1 has no second texel, so its step is 0: both reads hit the same texel and Mean(a,
    // a) gives a back.
    const int dx = width > 1 ? 1 : 0, dy = height > 1 ? 1 : 0;
    const auto at = [&](int x, int y, int c) { return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 + static_cast<std::size_t>(c)]; };
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::size_t i = 0;
    for (int y = 0; y < h; ++y) {
        const int y0 = y * (1 + dy), y1 = y0 + dy;
        for (int x = 0; x < w; ++x) {
            const int x0 = x * (1 + dx), x1 = x0 + dx;
            // Rounding twice can lift a value: 0 and 1 over 0 and 0 give Mean(1, 0) = 1, though
            // the plain average is 0.25.
            for (int c = 0; c < 4; ++c)
                out[i++] = static_cast<std::uint8_t>(Mean(Mean(at(x0, y0, c), at(x1, y0, c)), Mean(at(x0, y1, c), at(x1, y1, c))));
        }
    }
    return out;
}

}  // namespace engine
