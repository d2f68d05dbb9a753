// RisingRootTest.cpp -- the framing's root search: it answers inside the window it is given, in
// few samples for the nearly straight functions the camera makes, and still ends on functions
// that are bent, flat, jumping or NaN, with the bracket's upper end when nothing answers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/presentation/RisingRoot.hpp"

namespace game {
namespace {

struct Case {
    std::string name;
    std::function<float(float)> f;
    float x0, x1;
    int mostSamples;  // for the ones that should converge quickly
};

RootSearch Search(float lo, float hi) {
    RootSearch s;
    s.lo = lo;
    s.hi = hi;
    s.below = s.above = 1e-4f;
    s.width = 1e-6f;
    return s;
}

// The search on `f` from x0 (its value given) and x1: where it ended, and how often it asked f.
struct Solved {
    float x;
    int samples;
};
Solved Solve(const std::function<float(float)>& f, float x0, float x1, const RootSearch& search) {
    int samples = 0;
    const auto counted = [&](float x) {
        ++samples;
        return f(x);
    };
    const float x = RisingRoot(counted, x0, f(x0), x1, search);
    return {x, samples};
}

TEST(RisingRoot, AnswersWithinTheWindowInFewSamplesOnSmoothFunctions) {
    const Case cases[] = {
        {"a straight line", [](float x) { return 3.0f * x - 7.0f; }, 0.0f, 1.0f, 4},
        {"a steep line started far off", [](float x) { return 400.0f * (x - 12.5f); }, -30.0f, -29.0f, 4},
        // The block's size goes as one over the distance: slack 1 - 20/d is zero at 20.
        {"one over the distance", [](float d) { return 1.0f - 20.0f / d; }, 5.0f, 7.0f, 10},
        {"a gentle curve", [](float x) { return x * x * x + x - 1.0f; }, 0.0f, 0.5f, 8},
        {"a start on the root's far side", [](float x) { return std::tanh(x - 2.0f); }, 10.0f, 9.0f, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RootSearch search = Search(-40.0f, 40.0f);
        const auto [x, samples] = Solve(c.f, c.x0, c.x1, search);
        EXPECT_LE(std::fabs(c.f(x)), search.above) << "at x = " << x;
        EXPECT_LE(samples, c.mostSamples);
    }
}

TEST(RisingRoot, EndsOnAwkwardFunctionsWithTheBracketsUpperEnd) {
    struct Awkward {
        std::string name;
        std::function<float(float)> f;
        float lo, hi;
        float expected;   // the answer
        float tolerance;  // how near to it
        bool fits;        // f is at or above zero there (the side a framing can use)
    };
    const Awkward cases[] = {
        // A jump over the window: the first x at or above zero, to the bracket's width.
        {"a step", [](float x) { return x < 3.0f ? -1.0f : 1.0f; }, -40.0f, 40.0f, 3.0f, 1e-5f, true},
        {"flat below zero, then rising", [](float x) { return x < 5.0f ? -2.0f : x - 5.0f - 2.0f; }, -40.0f, 40.0f, 7.0f, 1e-4f, true},
        {"NaN below the root", [](float x) { return x < 1.0f ? NAN : x - 2.0f; }, -40.0f, 40.0f, 2.0f, 1e-4f, true},
        {"below zero everywhere: the upper bound", [](float) { return -1.0f; }, 2.0f, 400.0f, 400.0f, 0.0f, false},
        {"NaN everywhere: the upper bound", [](float) { return NAN; }, 2.0f, 400.0f, 400.0f, 0.0f, false},
        {"above zero everywhere: the lower bound", [](float x) { return x; }, 2.0f, 400.0f, 2.0f, 0.0f, true},
    };
    for (const Awkward& c : cases) {
        SCOPED_TRACE(c.name);
        const RootSearch search = Search(c.lo, c.hi);
        const float x0 = 0.5f * (c.lo + c.hi);
        const auto [x, samples] = Solve(c.f, x0, x0 + 1.0f, search);
        EXPECT_NEAR(x, c.expected, c.tolerance);
        if (c.fits) {
            EXPECT_GE(c.f(x), -search.below) << "at x = " << x;
        }
        EXPECT_LE(samples, search.maxSamples);
    }
}

TEST(RisingRoot, TheFirstSampleIsTakenAsGivenAndNotAskedAgain) {
    int samples = 0;
    const auto f = [&](float x) {
        ++samples;
        return x - 1.0f;
    };
    EXPECT_EQ(RisingRoot(f, 1.00001f, 0.00001f, 5.0f, Search(-40.0f, 40.0f)), 1.00001f);
    EXPECT_EQ(samples, 0);
    // ... unless it lay outside the bounds: the bound it is moved to is asked, and answers.
    EXPECT_EQ(RisingRoot(f, 0.0f, -1.0f, 5.0f, Search(2.0f, 400.0f)), 2.0f);
    EXPECT_EQ(samples, 1);
}

}  // namespace
}  // namespace game
