// BoxCollider.hpp -- a box that ray casts can hit, placed by its object's transform.
//
// The box is given in the object's local units; the whole transform chain (rotated and scaled
// parents included) places it in the world. It is found on its object's layer.
#pragma once

#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class BoxCollider : public Component {
public:
    Vec3 center{0.0f};  // local units
    Vec3 size{1.0f};    // local units; the sign of an axis is ignored

    void Awake() override;
    void OnDestroy() override;

    // Distance along a world ray (unit direction) to where it enters this box, within
    // maxDistance. A ray that starts inside the box does not hit it; a box squashed flat by a
    // zero scale cannot be hit.
    std::optional<float> IntersectRay(const Vec3& origin, const Vec3& direction, float maxDistance) const;
};

}  // namespace engine
