// ParticleSystem.hpp -- a small CPU particle effect: one burst per Play, simulated in world
// space, drawn by the renderer from particles().
//
// Play() emits the whole burst at the object's world position at once, so an effect that is
// moved and then played puffs at its new place; particles already out keep their paths when
// the object moves. Draws go through the engine's Random, so a seed replays an effect exactly.
// The particle array is sized on Play and reused, so frames allocate nothing.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/SmallVector.hpp"
#include "engine/render/Particle.hpp"

namespace engine {

class ParticleSystem : public Component {
public:
    enum class Shape {
        Sphere,  // every direction alike
        Cone,    // within coneAngle of the object's up axis
    };

    int burstCount = 20;
    float lifetime = 1.0f;  // seconds
    float startSpeedMin = 1.0f, startSpeedMax = 3.0f;
    float startSizeMin = 0.1f, startSizeMax = 0.3f;
    // Each particle takes one at random; white when empty. A palette is a few colours, kept in
    // place so that making an effect does not go to the heap for it.
    SmallVector<Color, 8> colors{Color{}};
    Vec3 gravity{0.0f};                  // world acceleration, units per second squared
    Shape shape = Shape::Sphere;
    float coneAngle = 25.0f;  // degrees from the axis to the cone's side
    float radius = 0.0f;      // particles start up to this far out along their direction

    // Room for a burst is made here, so the first Play in a frame of play does not allocate.
    void Awake() override;
    void Update() override;

    // Emits a fresh burst, replacing any particles still alive.
    void Play();
    // Ends the effect at once: every particle is gone.
    void Stop();
    // From Play until the last particle has died or Stop.
    bool isPlaying() const { return _alive > 0; }

    std::span<const Particle> particles() const { return {_particles.data(), static_cast<std::size_t>(_alive)}; }
    int particleCount() const { return _alive; }

private:
    Vec3 DrawDirection();
    Particle Emit(const Vec3& origin, const Quat& rotation);

    std::vector<Particle> _particles;  // the first _alive are live
    int _alive = 0;
};

}  // namespace engine
