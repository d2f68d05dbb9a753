// EffectArt.hpp -- the look of the confetti bursts of a completed level: a particle effect and
// its renderer set up on an object the caller made. (The merge's smoke puff is set up with the
// hat group template and drawn in the renderer's default soft style.)
#pragma once

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

// A fountain of paper bits in the hat colours, thrown up along the object's up axis and falling.
engine::ParticleSystem& AddConfettiBurst(engine::GameObject& object);

}  // namespace game
