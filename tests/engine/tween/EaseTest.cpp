// EaseTest.cpp -- the curves against their formulas, their symmetries, and reading them by name.
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.hpp"

using namespace engine;

namespace {

// Checks the easing curves against hand-worked values, at and beyond the ends of their time range,
// and against the other members of their family. Point rows feed the first check and kFamilies the
// symmetry one, while the end and name checks walk the enum by number up to kEaseCount. The last
// test turns names into curves and feeds in misspelled ones.
struct Point {
    Ease ease;
    float t;
    float value;  // worked out by hand from the curve's formula
};

// The In, Out and InOut members of one family.
struct Family {
    Ease in, out, inOut;
    bool inOutIsHalvedIn;  // InOut(t) = In(2t) / 2 below the middle (not so for Back, Elastic)
};

// Linear belongs to no family and is left out. Back shows why the flag is needed: InBack(0.5) / 2
// is about -0.044, but InOutBack(0.25) is about -0.100, as its overshoot is larger.
const Family kFamilies[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
};

}  // namespace

TEST(Ease, ValuesMatchTheFormulas) {
    // The InOut rows at 0.75 and the OutBounce rows reach separate branches of their formulas. The
    // OutBounce times fall in three different arcs; in the first, 7.5625 * 0.2 * 0.2 = 0.3025.
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.29289322f},      {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InQuad, 0.5f, 0.25f},            {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},       {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},          {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},         {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},         {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.13397460f},      {Ease::OutCirc, 0.5f, 0.86602540f},
        {Ease::InOutCirc, 0.25f, 0.06698730f},
        // Back: overshoot 1.70158, and 1.70158 * 1.525 for InOut.
        {Ease::InBack, 0.5f, -0.0876975f},      {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.09968184f},
        // Elastic: period 0.3 (0.45 for InOut), amplitude 1.
        {Ease::InElastic, 0.5f, -0.015625f},    {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.01196944f},
        {Ease::OutBounce, 0.2f, 0.3025f},       {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},     {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Point& p : points) EXPECT_NEAR(EaseValue(p.ease, p.t), p.value, 2e-6f) << EaseName(p.ease) << " at " << p.t;
}

TEST(Ease, EveryCurveRunsFromZeroToExactlyOneAndClampsTime) {
    // Relies on the enumerators running from 0 to kEaseCount - 1 without gaps.
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        // Compared exactly, since a bare formula can miss the end: 2^(10(t - 1)) for InExpo gives
        // about 0.001 at 0, not 0.
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f) << EaseName(e);
    }
}

TEST(Ease, OutMirrorsInAndInOutIsPointSymmetric) {
    for (const Family& f : kFamilies) {
        // Samples run 0.05, 0.15 and so on to 0.95, keeping clear of 0, 0.5 and 1, where the
        // rounding in the running sum could pick another branch.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            // For OutQuad at 0.25 this is 1 - 0.75 * 0.75 = 0.4375.
            EXPECT_NEAR(EaseValue(f.out, t), 1.0f - EaseValue(f.in, 1.0f - t), 1e-5f) << EaseName(f.out) << " at " << t;
            EXPECT_NEAR(EaseValue(f.inOut, t), 1.0f - EaseValue(f.inOut, 1.0f - t), 1e-5f) << EaseName(f.inOut) << " at " << t;
            if (f.inOutIsHalvedIn && t < 0.5f) {
                // For InOutQuad at 0.25 this is InQuad(0.5) / 2 = 0.125.
                EXPECT_NEAR(EaseValue(f.inOut, t), EaseValue(f.in, 2.0f * t) / 2.0f, 1e-5f) << EaseName(f.inOut) << " at " << t;
            }
        }
    }
}

TEST(Ease, ParsesEveryNameAndRejectsUnknownOnesWithAMessage) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        const EaseParse parsed = ParseEase(EaseName(e));
        // Must stop the test on failure, because the next line dereferences the parsed curve.
        ASSERT_TRUE(parsed) << EaseName(e) << ": " << parsed.error;
        EXPECT_EQ(*parsed.ease, e);
    }
    // Spelled out because the loop above would still pass if EaseName and ParseEase shared the
    // same wrong spelling.
    EXPECT_EQ(*ParseEase("OutBack").ease, Ease::OutBack);
    EXPECT_EQ(*ParseEase("InOutSine").ease, Ease::InOutSine);
    // Names match exactly: a missing letter, another case or a stray space is enough to be
    // refused.
    for (const char* bad : {"OutBak", "outback", "", "Out Back", "OutBack "}) {
        const EaseParse parsed = ParseEase(bad);
        EXPECT_FALSE(parsed) << '"' << bad << '"';
        // The quotes are part of the search, so the message has to show the input unaltered,
        // trailing space included.
        EXPECT_NE(parsed.error.find(std::string("\"") + bad + "\""), std::string::npos) << parsed.error;
    }
}
