// PunchPath.hpp -- the shape of a punch: a push that springs back to rest in shrinking swings.
//
// With N = max(2, int(vibrato * duration)) segments, segment i lasts 2d(i+1)/(N(N+1)), so the
// swings get longer as they get smaller. Segment i ends at offset punch * (1 - i/N), with its sign
// flipped and scaled by the elasticity on odd i; the first ends at the full punch, the last at 0.
// The ease applies within each segment.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/tween/Ease.hpp"

namespace engine {

class PunchPath {
public:
    PunchPath() = default;
    PunchPath(const Vec3& punch, float duration, int vibrato, float elasticity);

    int Segments() const { return _segments; }
    float SegmentStart(int i) const;
    float SegmentDuration(int i) const;
    // Offset from the rest value at the end of segment i.
    Vec3 Waypoint(int i) const;
    // Offset from the rest value at time t into the punch.
    Vec3 OffsetAt(float t, Ease ease) const;

private:
    Vec3 _punch{0.0f};
    float _duration = 0.0f;
    float _elasticity = 1.0f;
    int _segments = 2;
};

}  // namespace engine
