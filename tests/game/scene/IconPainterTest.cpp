// IconPainterTest.cpp -- icons come out as if every pixel were asked of its shape: the painter
// skips pixels the distances vouch for, and the picture must not show it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/scene/art/ArtSprites.hpp"
#include "game/scene/art/IconPainter.hpp"

namespace {

using game::IconPainter;
using P = IconPainter;

// The coverage rule with nothing skipped: 4 x 4 samples for a pixel whose centre is within a
// pixel of the edge, the centre's side otherwise.
float AskedCoverage(const P::Shape& shape, int size, int x, int y, float grow) {
    const float pixel = 1.0f / static_cast<float>(size);
    // Shapes are asked in icon units, so the centre of pixel 0 at size 37 is 0.5 / 37, about
    // 0.0135. Subtracting grow moves the edge outwards: a point at distance 0.02 counts as inside
    // when grow is 0.025.
    const float centre = shape({(x + 0.5f) * pixel, (y + 0.5f) * pixel}) - grow;
    if (centre > pixel) return 0.0f;
    if (centre < -pixel) return 1.0f;
    // The samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel both ways. Only a negative distance
    // counts, so a sample exactly on the edge is outside.
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            inside += shape({(x + (sx + 0.5f) / 4.0f) / size, (y + (sy + 0.5f) / 4.0f) / size}) - grow < 0.0f ? 1 : 0;
    return static_cast<float>(inside) / 16.0f;
}

struct Case {
    std::string name;
    P::Shape shape;
    // Used for Fill alone; the Cut half of the test asks with 0.
    float grow = 0.0f;
};

std::vector<Case> Cases() {
    const P::Shape gear = game::GearShape();
    return {
        {"circle filling the icon", P::Circle({0.5f, 0.5f}, 0.48f)},
        {"thin ring", P::Ring({0.5f, 0.5f}, 0.3f, 0.02f)},
        {"box turned 30 degrees", P::Rotated(P::RoundedBox({0.5f, 0.5f}, {0.3f, 0.15f}, 0.04f), {0.5f, 0.5f}, 30.0f)},
        {"concave polygon", P::Polygon({{0.1f, 0.1f}, {0.9f, 0.2f}, {0.5f, 0.45f}, {0.85f, 0.9f}, {0.15f, 0.8f}})},
        {"crossed strokes", P::Union(P::Segment({0.2f, 0.2f}, {0.8f, 0.8f}, 0.08f), P::Segment({0.2f, 0.8f}, {0.8f, 0.2f}, 0.08f))},
        {"rings cut by a half plane", P::Intersect(P::Union(P::Ring({0.5f, 0.5f}, 0.17f, 0.07f), P::Ring({0.5f, 0.5f}, 0.31f, 0.07f)),
                                                   P::Polygon({{0.56f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.56f, 1.0f}}))},
        {"gear", gear},
        {"gear grown for an outline", gear, 0.025f},
        {"shape past the icon's edges", P::Circle({1.0f, 0.0f}, 0.7f)},
    };
}

TEST(IconPainter, FillAndCutCoverEveryPixelAsAskingItWould) {
    // Size 128 puts the icon's middle between two pixels; 37 puts it at the centre of pixel 18, as
    // 18.5 / 37 = 0.5. Both alignments are compared.
    for (const int size : {128, 37}) {
        for (const Case& c : Cases()) {
            IconPainter filled(size);
            filled.Fill(c.shape, {1, 1, 1, 1}, c.grow);
            IconPainter cut(size);
            // The box reaches past the icon on all sides, so the picture starts fully filled and
            // Cut leaves just what the shape does not cover.
            cut.Fill(P::RoundedBox({0.5f, 0.5f}, {2.0f, 2.0f}, 0.0f), {1, 1, 1, 1}).Cut(c.shape);
            int covered = 0, mismatches = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const float coverage = AskedCoverage(c.shape, size, x, y, c.grow);
                    covered += coverage > 0.0f ? 1 : 0;
                    // Alpha must match to the unit. Half coverage, 8 of 16 samples, gives 127.5,
                    // which lround takes away from zero to 128, for the filled icon and the cut
                    // one alike.
                    const int fill = static_cast<int>(std::lround(coverage * 255.0f));
                    // Cut has no outline to grow by.
                    const int keep = static_cast<int>(std::lround(255.0f * (1.0f - AskedCoverage(c.shape, size, x, y, 0.0f))));
                    if (filled.AlphaAt(x, y) != fill || cut.AlphaAt(x, y) != keep) {
                        // Three mismatches are printed per case and size; the rest are only
                        // counted, and the check after the loops fails on the total.
                        if (++mismatches <= 3)
                            ADD_FAILURE() << c.name << " at " << size << " px: pixel (" << x << ", " << y << ") filled "
                                          << filled.AlphaAt(x, y) << " and cut " << cut.AlphaAt(x, y) << ", asked " << fill << " and " << keep;
                    }
                }
            EXPECT_EQ(mismatches, 0) << c.name << " at " << size << " px";
            EXPECT_GT(covered, 0) << c.name << " at " << size << " px covers something";
            EXPECT_LT(covered, size * size) << c.name << " at " << size << " px leaves something uncovered";
        }
    }
}

}  // namespace
