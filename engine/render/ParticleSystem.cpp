// ParticleSystem.cpp -- burst emission and the per-frame step.
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

Vec3 ParticleSystem::DrawDirection() {
    Random& random = engine().random;
    // Uniform over the sphere's surface, or over the cap the cone cuts from it: the height
    // along the axis is uniform, the turn around it too.
    const float minCos = shape == Shape::Cone ? std::cos(glm::radians(glm::clamp(coneAngle, 0.0f, 180.0f))) : -1.0f;
    const float h = random.Range(minCos, 1.0f);
    const float turn = random.Range(0.0f, glm::two_pi<float>());
    const float ring = std::sqrt(std::max(0.0f, 1.0f - h * h));
    return {ring * std::cos(turn), h, ring * std::sin(turn)};  // around +Y
}

Particle ParticleSystem::Emit(const Vec3& origin, const Quat& rotation) {
    Random& random = engine().random;
    const Vec3 dir = rotation * DrawDirection();
    Particle p;
    p.position = origin + dir * (radius * random.Value());
    p.velocity = dir * random.Range(startSpeedMin, startSpeedMax);
    p.size = random.Range(startSizeMin, startSizeMax);
    if (!colors.empty()) p.color = colors[static_cast<std::size_t>(random.Range(0, static_cast<int>(colors.size())))];
    p.lifetime = lifetime;
    return p;
}

void ParticleSystem::Awake() {
    _particles.reserve(static_cast<std::size_t>(std::max(burstCount, 0)));
    // An effect sleeps through the frames while no particle is out: there are many of them
    // (one for every hat group, pooled ones too), and most frames none is playing.
    if (_alive == 0) SetUpdating(false);
}

void ParticleSystem::Play() {
    const int count = std::max(burstCount, 0);
    if (_particles.size() < static_cast<std::size_t>(count)) _particles.resize(static_cast<std::size_t>(count));
    const Vec3 origin = transform().position();
    const Quat rotation = transform().rotation();
    for (int i = 0; i < count; ++i) _particles[static_cast<std::size_t>(i)] = Emit(origin, rotation);
    _alive = count;
    if (_alive > 0) SetUpdating(true);
}

void ParticleSystem::Stop() {
    _alive = 0;
    SetUpdating(false);
}

void ParticleSystem::Update() {
    const float dt = engine().time.deltaTime;
    for (int i = 0; i < _alive;) {
        Particle& p = _particles[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = _particles[static_cast<std::size_t>(--_alive)];  // order does not matter to drawing
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (_alive == 0) SetUpdating(false);
}

}  // namespace engine
