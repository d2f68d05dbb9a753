// PunchPath.cpp -- segment times and offsets of a punch.
#include "engine/tween/PunchPath.hpp"

#include <algorithm>

namespace engine {

// Computes a punch's offset over time as a swing that starts at zero, alternates around it and
// dies out at zero. The constructor cuts the duration into vibrato * duration segments, rounded
// down and at least two. OffsetAt finds the segment holding t and eases from the previous waypoint
// to this one.
PunchPath::PunchPath(const Vec3& punch, float duration, int vibrato, float elasticity)
    : _punch(punch), _duration(std::max(duration, 0.0f)), _elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {
    // Counted in float on purpose: 10 vibrations over 0.1 s make one swing, not a rounding miss.
    const float swings = static_cast<float>(vibrato) * _duration;
    _segments = std::max(2, static_cast<int>(swings));
}

// The sum of the earlier SegmentDuration values; the two formulas must change together.
float PunchPath::SegmentStart(int i) const {
    const float n = static_cast<float>(_segments);
    return _duration * static_cast<float>(i) * static_cast<float>(i + 1) / (n * (n + 1.0f));
}

// Lengths grow as 1, 2, 3...: three segments over 0.6 s last 0.1, 0.2 and 0.3 s.
float PunchPath::SegmentDuration(int i) const {
    const float n = static_cast<float>(_segments);
    return 2.0f * _duration * static_cast<float>(i + 1) / (n * (n + 1.0f));
}

Vec3 PunchPath::Waypoint(int i) const {
    if (i >= _segments - 1) return Vec3(0.0f);
    const float left = 1.0f - static_cast<float>(i) / static_cast<float>(_segments);
    // Odd waypoints swing to the opposite side, scaled by elasticity; at 0 they rest at zero.
    const float sign = (i % 2 == 1) ? -_elasticity : 1.0f;
    return _punch * (left * sign);
}

Vec3 PunchPath::OffsetAt(float t, Ease ease) const {
    if (_duration <= 0.0f || t >= _duration) return Vec3(0.0f);
    if (t <= 0.0f) return Vec3(0.0f);
    // Stops at the last segment, so rounding in the start times cannot run past it.
    int i = 0;
    while (i < _segments - 1 && t >= SegmentStart(i + 1)) ++i;
    const float length = SegmentDuration(i);
    const float f = length > 0.0f ? (t - SegmentStart(i)) / length : 1.0f;
    const Vec3 from = i == 0 ? Vec3(0.0f) : Waypoint(i - 1);
    return glm::mix(from, Waypoint(i), EaseValue(ease, f));
}

}  // namespace engine
