// Ray.hpp -- a half line from an origin along a unit direction, shared by cameras and ray casts.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
