// ParticleRenderer.hpp -- how the renderer draws the particle effect on the same object.
// An effect without one is drawn as soft puffs.
#pragma once

#include "engine/core/Component.hpp"

namespace engine {

class ParticleRenderer : public Component {
public:
    enum class Style {
        Puff,   // soft round blobs facing the camera, growing and fading out (smoke)
        Flake,  // small paper rectangles that spin and flutter as they fall (confetti)
    };
    Style style = Style::Puff;
    float growth = 1.0f;    // Puff: extra size reached at the end of life, times the start size
    float fadeStart = 0.4f; // fraction of the lifetime after which particles fade to nothing
};

}  // namespace engine
