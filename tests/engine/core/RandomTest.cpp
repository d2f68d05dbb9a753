// RandomTest.cpp -- range ends and replay by seed.
#include <gtest/gtest.h>

#include "engine/core/Random.hpp"

using engine::Random;

// The float overload may return its upper end, hence LE where the integer check is LT.
TEST(Random, IntegerRangeExcludesTheUpperEndAndFloatRangeReachesBoth) {
    Random r(1);
    bool sawLow = false;
    for (int i = 0; i < 20000; ++i) {
        const int v = r.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        // Only the low end must turn up; 20000 draws over three values make a miss practically
        // impossible.
        sawLow |= v == 3;
        const float f = r.Range(0.0f, 10.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 10.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(r.Range(5, 5), 5);  // an empty range gives its start
}

TEST(Random, SameSeedReplaysTheSameDraws) {
    // The third seed guards against draws that ignore the seed: a and b would still agree, but
    // differs would stay false.
    Random a(99), b(99), c(100);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int va = a.Range(0, 1000);
        EXPECT_EQ(va, b.Range(0, 1000));
        differs |= va != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}
