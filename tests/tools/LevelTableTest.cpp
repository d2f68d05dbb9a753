// LevelTableTest.cpp -- the 95% Wilson interval against published values, and the median.
#include <gtest/gtest.h>

#include "LevelTable.hpp"

namespace check {
namespace {

// Checks the interval and median helpers against fixed answers, including no wins, all wins and an
// empty list.
TEST(LevelTable, WilsonIntervalsMatchPublishedValues) {
    const struct {
        int wins, plays;
        double low, high;
    } cases[] = {
        {5, 10, 0.2366, 0.7634},
        {0, 10, 0.0, 0.2775},
        {10, 10, 0.7225, 1.0},
        {1, 20, 0.0089, 0.2361},
        {81, 263, 0.2553, 0.3662},
    };
    for (const auto& c : cases) {
        // No expected bound is near -1, so an output left unset fails the comparison.
        double low = -1, high = -1;
        WilsonInterval(c.wins, c.plays, low, high);
        EXPECT_NEAR(low, c.low, 5e-4) << c.wins << "/" << c.plays;
        EXPECT_NEAR(high, c.high, 5e-4) << c.wins << "/" << c.plays;
    }
}

TEST(LevelTable, MedianOfOddAndEvenCounts) {
    EXPECT_EQ(Median({3, 1, 2}), 2.0);
    // Sorted, the middle pair is 2 and 3, so the median is their mean, 2.5.
    EXPECT_EQ(Median({4, 1, 3, 2}), 2.5);
    EXPECT_EQ(Median({}), 0.0);
}

}  // namespace
}  // namespace check
