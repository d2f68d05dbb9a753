// PunchPathTest.cpp -- how many swings a punch makes, how long each lasts and where each ends.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/PunchPath.hpp"

using namespace engine;

namespace {

struct PunchCase {
    float punch, duration;
    int vibrato;
    float elasticity;
    std::vector<float> segmentDurations;
    std::vector<float> waypoints;  // offset along the punch at each segment's end
};

}  // namespace

TEST(PunchPath, SegmentsAndWaypoints) {
    const PunchCase cases[] = {
        // One vibration over 0.35 s: fewer than two swings, so two: out and back.
        {0.25f, 0.35f, 1, 1.0f, {0.35f / 3, 0.7f / 3}, {0.25f, 0.0f}},
        // Ten over 0.1 s is exactly one swing in float arithmetic: still the two-segment minimum.
        {0.15f, 0.1f, 10, 1.0f, {0.1f / 3, 0.2f / 3}, {0.15f, 0.0f}},
        // Four segments; odd ones swing back, shrunk by the elasticity.
        {1.0f, 1.0f, 4, 0.5f, {0.1f, 0.2f, 0.3f, 0.4f}, {1.0f, -0.375f, 0.5f, 0.0f}},
        // 10 * 0.7f is 7 in float (6.99999988 in double): seven segments.
        {1.0f, 0.7f, 10, 1.0f, {0.025f, 0.05f, 0.075f, 0.1f, 0.125f, 0.15f, 0.175f},
         {1.0f, -6.0f / 7, 5.0f / 7, -4.0f / 7, 3.0f / 7, -2.0f / 7, 0.0f}},
        // No elasticity: the back swings stay at rest.
        {2.0f, 0.3f, 10, 0.0f, {0.05f, 0.1f, 0.15f}, {2.0f, 0.0f, 0.0f}},
    };
    for (const PunchCase& c : cases) {
        const PunchPath p(Vec3(c.punch, 0.0f, 0.0f), c.duration, c.vibrato, c.elasticity);
        ASSERT_EQ(p.Segments(), static_cast<int>(c.segmentDurations.size())) << c.punch << "/" << c.duration;
        float start = 0.0f;
        for (int i = 0; i < p.Segments(); ++i) {
            EXPECT_NEAR(p.SegmentStart(i), start, 1e-6f) << "segment " << i;
            EXPECT_NEAR(p.SegmentDuration(i), c.segmentDurations[i], 1e-6f) << "segment " << i;
            EXPECT_NEAR(p.Waypoint(i).x, c.waypoints[i], 1e-6f) << "segment " << i;
            start += c.segmentDurations[i];
        }
        EXPECT_NEAR(start, c.duration, 1e-6f);
    }
}

TEST(PunchPath, EachSegmentIsEasedOnItsOwn) {
    const PunchPath p(Vec3(0.25f), 0.35f, 1, 1.0f);
    const float first = 0.35f / 3, second = 0.7f / 3;
    struct Sample {
        float t;
        Ease ease;
        float offset;
    };
    const Sample samples[] = {
        {first / 2, Ease::OutQuad, 0.25f * 0.75f},                   // halfway out
        {first, Ease::OutQuad, 0.25f},                               // the full push
        {first + second / 4, Ease::OutQuad, 0.25f * (1 - 0.4375f)},  // a quarter of the way back
        {first / 2, Ease::Linear, 0.125f},
        {first + second / 2, Ease::Linear, 0.125f},
        {0.35f, Ease::OutQuad, 0.0f},                                // at rest at the end
    };
    for (const Sample& s : samples) {
        const Vec3 o = p.OffsetAt(s.t, s.ease);
        EXPECT_NEAR(o.x, s.offset, 1e-5f) << s.t << " " << EaseName(s.ease);
        EXPECT_NEAR(o.z, s.offset, 1e-5f);
    }
}
