// TweenValues.cpp -- start values and writes of the shortcut tweens.
#include "engine/tween/TweenValues.hpp"

#include "engine/core/Transform.hpp"

namespace engine {

namespace {

// Valid only for the rotation and jump kinds, which are built from a Transform&. Vector and Punch
// go through get and set instead.
Transform& TransformOf(TweenNode& n) { return *static_cast<Transform*>(n.target); }

// Writes only the tween's axes, so an X tween and a Y tween on one target combine.
void WriteVector(TweenNode& n, const Vec3& v) {
    if (n.axes == kAllAxes) {
        n.set(*n.target, v);
        return;
    }
    // Read afresh at each write rather than taken from n.from, which would undo what another tween
    // has since written to the other axes.
    Vec3 current = n.get(*n.target);
    if (n.axes & kAxisX) current.x = v.x;
    if (n.axes & kAxisY) current.y = v.y;
    if (n.axes & kAxisZ) current.z = v.z;
    n.set(*n.target, current);
}

}  // namespace

float Progress(const TweenNode& n, double time) {
    // Also keeps the division below from dividing by zero.
    if (n.duration <= 0.0f) return 1.0f;
    return EaseValue(n.ease, static_cast<float>(time / n.duration));
}

void ReadStartValues(TweenNode& n) {
    if (!n.target) return;
    switch (n.kind) {
        case TweenKind::Vector:
        case TweenKind::Punch: n.from = n.get(*n.target); break;
        case TweenKind::RotateFast: {
            n.from = TransformOf(n).localEulerAngles();
            // The signed shortest turn per axis: from 350 to 10 degrees is +20, not -340.
            for (int i = 0; i < 3; ++i) n.delta[i] = DeltaAngle(n.from[i], n.to[i]);
            break;
        }
        case TweenKind::RotateAdd: n.startRotation = TransformOf(n).localRotation(); break;
        case TweenKind::Jump: n.from = TransformOf(n).localPosition(); break;
        default: break;
    }
}

void WriteValues(TweenNode& n, double time) {
    if (!n.target) return;
    switch (n.kind) {
        case TweenKind::Vector: WriteVector(n, glm::mix(n.from, n.to, Progress(n, time))); break;
        // The punch path takes seconds and the ease itself, not eased progress, and gives an
        // offset from the start value.
        case TweenKind::Punch: WriteVector(n, n.from + n.punch.OffsetAt(static_cast<float>(time), n.ease)); break;
        case TweenKind::RotateFast: TransformOf(n).SetLocalEulerAngles(n.from + n.delta * Progress(n, time)); break;
        case TweenKind::RotateAdd:
            // The angles are scaled before the conversion, so turns of 360 degrees or more are
            // played in full.
            TransformOf(n).SetLocalRotation(n.startRotation * EulerToQuat(n.to * Progress(n, time)));
            break;
        case TweenKind::Jump: {
            const float u = Progress(n, time);
            Vec3 p = glm::mix(n.from, n.to, u);
            // The arc adds nothing at u = 0 and u = 1 and peaks at height when u = 0.5. With
            // height 2 and u = 0.25 it adds 4 * 2 * 0.25 * 0.75 = 1.5.
            p.y += 4.0f * n.height * u * (1.0f - u);
            TransformOf(n).SetLocalPosition(p);
            break;
        }
        default: break;
    }
}

}  // namespace engine
