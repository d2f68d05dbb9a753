// Physics.hpp -- box colliders on named layers and ray casts against them.
//
// Colliders register themselves when awoken and leave when destroyed; a cast skips those whose
// object is inactive or that are disabled, so switching an object off needs no bookkeeping.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Ray.hpp"

namespace engine {

class BoxCollider;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vec3 point{0.0f};
    float distance = 0.0f;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest collider on a layer in `mask` that the ray enters within maxDistance.
    // The direction need not be unit length; a zero direction hits nothing. Equal distances go
    // to the collider registered first. Allocates nothing.
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                      LayerMask mask = LayerMask::Everything()) const;
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                      LayerMask mask = LayerMask::Everything()) const {
        return Raycast(ray.origin, ray.direction, maxDistance, mask);
    }

    void Register(BoxCollider& collider);
    void Unregister(BoxCollider& collider);
    std::size_t ColliderCount() const { return _colliders.size(); }

private:
    std::vector<BoxCollider*> _colliders;  // registration order
};

}  // namespace engine
