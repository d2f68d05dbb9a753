// BoxCollider.cpp -- registration with the engine's physics and the slab test in box space.
#include "engine/physics/BoxCollider.hpp"

#include <cmath>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

void BoxCollider::Awake() { engine().physics.Register(*this); }

void BoxCollider::OnDestroy() { engine().physics.Unregister(*this); }

namespace {

// Narrows [tEnter, tExit] to where the ray lies between the two faces of one axis.
bool ClipSlab(float origin, float dir, float lo, float hi, float& tEnter, float& tExit) {
    if (dir == 0.0f) return origin >= lo && origin <= hi;
    float t0 = (lo - origin) / dir, t1 = (hi - origin) / dir;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > tEnter) tEnter = t0;
    if (t1 < tExit) tExit = t1;
    return tEnter <= tExit;
}

}  // namespace

std::optional<float> BoxCollider::IntersectRay(const Vec3& origin, const Vec3& direction, float maxDistance) const {
    const Transform& t = transform();
    const Mat4& toWorld = t.localToWorldMatrix();
    // A collapsed box has no inverse; it is a point or a sheet nobody means to hit.
    if (std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-12f) return std::nullopt;
    const Mat4& toLocal = t.worldToLocalMatrix();

    // The map is affine, so a ray parameter in box space is the same world distance.
    const Vec3 o = Vec3(Times(toLocal, Vec4(origin, 1.0f)));
    const Vec3 d = Vec3(Times(toLocal, Vec4(direction, 0.0f)));
    const Vec3 half = glm::abs(size) * 0.5f;
    const Vec3 lo = center - half, hi = center + half;

    float tEnter = -INFINITY, tExit = INFINITY;
    for (int axis = 0; axis < 3; ++axis)
        if (!ClipSlab(o[axis], d[axis], lo[axis], hi[axis], tEnter, tExit)) return std::nullopt;
    if (tEnter < 0.0f || tEnter > maxDistance) return std::nullopt;  // behind, inside, or too far
    return tEnter;
}

}  // namespace engine
