// Light.hpp -- the scene's directional light and the ambient term added to it. It shines along
// its transform's forward axis; a renderer that finds none uses a soft light from above.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Light : public Component {
public:
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 1.0f;
    // Sky and ground ambient: surfaces facing up take the first, facing down the second.
    Color ambientSky{0.52f, 0.55f, 0.62f, 1.0f};
    Color ambientGround{0.32f, 0.30f, 0.30f, 1.0f};
};

}  // namespace engine
