// EffectArt.hpp -- the particle effects' looks: the smoke puff of a merge that vanishes, and
// the confetti bursts of a completed level. Each sets up a particle effect and its renderer on
// an object the caller made.
#pragma once

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class EffectArt {
public:
    // A quick grey-white cloud, about a hat across, that swells and thins out in under a second.
    static engine::ParticleSystem& AddSmokePuff(engine::GameObject& object);
    // A fountain of paper bits in the hat colours, thrown up along the object's up axis and falling.
    static engine::ParticleSystem& AddConfettiBurst(engine::GameObject& object);
};

}  // namespace game
