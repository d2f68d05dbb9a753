// Physics.cpp -- the collider registry and the nearest-hit search.
#include "engine/physics/Physics.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider.hpp"

namespace engine {

void Physics::Register(BoxCollider& collider) {
    assert(std::find(_colliders.begin(), _colliders.end(), &collider) == _colliders.end() &&
           "Physics::Register: collider registered twice");
    _colliders.push_back(&collider);
}

void Physics::Unregister(BoxCollider& collider) {
    _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), &collider), _colliders.end());
}

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           LayerMask mask) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance >= 0.0f)) return std::nullopt;  // also rejects NaN
    const Vec3 dir = direction / length;

    std::optional<RaycastHit> best;
    for (BoxCollider* c : _colliders) {
        // The layer first: it is read in place, and most colliders are on layers not asked for.
        if (!mask.Contains(c->gameObject().layer()) || !c->isActiveAndEnabled()) continue;
        const float limit = best ? best->distance : maxDistance;
        const std::optional<float> t = c->IntersectRay(origin, dir, limit);
        if (!t || (best && *t >= best->distance)) continue;
        best = RaycastHit{c, origin + dir * *t, *t};
    }
    return best;
}

}  // namespace engine
