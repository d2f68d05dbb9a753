// SmallVectorTest.cpp -- a list kept in place up to N behaves as a vector past N too.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SmallVector.hpp"

using engine::SmallVector;

TEST(SmallVector, ActsAsAVectorInPlaceAndPastItsInlineRoom) {
    for (int count : {0, 1, 3, 4, 5, 9, 40}) {
        SCOPED_TRACE(count);
        SmallVector<int, 4> v;
        std::vector<int> want;
        for (int i = 0; i < count; ++i) {
            v.push_back(i);
            want.push_back(i);
        }
        ASSERT_EQ(std::vector<int>(v.begin(), v.end()), want);
        // Insert at the front, the middle and the end; erase one and a range.
        v.insert(v.begin(), 100);
        want.insert(want.begin(), 100);
        v.insert(v.begin() + static_cast<long>(v.size() / 2), 200);
        want.insert(want.begin() + static_cast<long>(want.size() / 2), 200);
        v.insert(v.end(), 300);
        want.insert(want.end(), 300);
        v.erase(v.begin() + 1);
        want.erase(want.begin() + 1);
        if (want.size() > 3) {
            v.erase(v.begin() + 1, v.begin() + 3);
            want.erase(want.begin() + 1, want.begin() + 3);
        }
        EXPECT_EQ(std::vector<int>(v.begin(), v.end()), want);
        EXPECT_EQ(v.size(), want.size());
        EXPECT_EQ(v.back(), want.back());

        // A copy is its own list: changing one leaves the other.
        SmallVector<int, 4> copy = v;
        copy.push_back(7);
        EXPECT_EQ(std::vector<int>(v.begin(), v.end()), want);
        EXPECT_EQ(copy.size(), want.size() + 1);
        copy = v;
        EXPECT_TRUE(copy == v);
        v.clear();
        EXPECT_TRUE(v.empty());
    }
}
