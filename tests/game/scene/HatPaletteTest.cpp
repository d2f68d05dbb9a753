// HatPaletteTest.cpp -- the hat levels' body colours are told apart by everyone: any two differ
// by at least 20 (CIEDE2000) for normal vision and by at least 12 as people with protanopia,
// deuteranopia or tritanopia see them. The colour maths is checked against published values
// first, so the palette check means what it says.
#include <gtest/gtest.h>

#include <string>

#include "game/scene/art/HatArt.hpp"
#include "tests/support/ColourScience.hpp"

namespace {

using colour::Vision;

colour::Rgb BodyColour(int level) {
    const engine::Color c = game::HatMaterials(level).at(0)->color;
    return {c.r, c.g, c.b};
}

TEST(ColourScience, DeltaE2000MatchesThePublishedTestPairs) {
    // From Sharma, Wu and Dalal's CIEDE2000 test data (pairs 1, 7, 13, 17, 19 and 25).
    struct Pair {
        colour::Lab a, b;
        double dE;
    };
    for (const Pair& p : {
             Pair{{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
             Pair{{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
             Pair{{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0009}, 7.1792},
             Pair{{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
             Pair{{50.0, 2.5, 0.0}, {50.0, 3.1736, 0.5854}, 1.0},
             Pair{{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
         }) {
        EXPECT_NEAR(colour::DeltaE2000(p.a, p.b), p.dE, 1e-4);
        EXPECT_NEAR(colour::DeltaE2000(p.b, p.a), p.dE, 1e-4) << "the difference is symmetric";
    }
}

TEST(ColourScience, SimulatedDichromaciesKeepGreysAndLoseTheirOwnAxis) {
    for (const Vision v : colour::kVisions)
        for (const double grey : {0.0, 0.5, 1.0}) {
            const colour::Rgb seen = colour::Simulate({grey, grey, grey}, v);
            EXPECT_NEAR(seen.r, grey, 2e-3) << colour::Name(v);
            EXPECT_NEAR(seen.g, grey, 2e-3) << colour::Name(v);
            EXPECT_NEAR(seen.b, grey, 2e-3) << colour::Name(v);
        }
    // A red and a green of like lightness are far apart for normal vision and close for
    // red-green dichromats; a blue and a green of like lightness close for tritanopes.
    const colour::Rgb red{0.80, 0.30, 0.20}, green{0.45, 0.55, 0.20};
    EXPECT_GT(colour::Difference(red, green, Vision::Normal), 30.0);
    EXPECT_LT(colour::Difference(red, green, Vision::Deuteranopia), 12.0);
    EXPECT_LT(colour::Difference(red, green, Vision::Protanopia), 15.0);
    EXPECT_GT(colour::Difference(red, green, Vision::Tritanopia), 20.0);
}

TEST(HatPalette, EveryTwoHatLevelsDifferInColourForEveryone) {
    for (int a = 0; a < game::kHatLevelCount; ++a)
        for (int b = a + 1; b < game::kHatLevelCount; ++b)
            for (const Vision v : colour::kVisions) {
                const double least = v == Vision::Normal ? 20.0 : 12.0;
                EXPECT_GE(colour::Difference(BodyColour(a), BodyColour(b), v), least)
                    << game::HatName(a) << " and " << game::HatName(b) << " under " << colour::Name(v);
            }
}

}  // namespace
