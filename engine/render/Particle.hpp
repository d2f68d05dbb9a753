// Particle.hpp -- one live particle of a particle effect, as the renderer reads it.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {

struct Particle {
    Vec3 position{0.0f};  // world space
    Vec3 velocity{0.0f};  // world units per second
    Color color;
    float size = 0.0f;      // world units across
    float age = 0.0f;       // seconds since it was emitted
    float lifetime = 0.0f;  // it dies when age reaches this
};

}  // namespace engine
