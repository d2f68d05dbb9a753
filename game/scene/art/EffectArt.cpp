// EffectArt.cpp -- particle effect settings.
#include "game/scene/art/EffectArt.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/scene/art/ArtPalette.hpp"

namespace game {

// Adds both components to the object and hands back the particle system, so the caller can still
// change these settings.
engine::ParticleSystem& AddConfettiBurst(engine::GameObject& object) {
    using namespace palette;
    auto& ps = object.AddComponent<engine::ParticleSystem>();
    ps.burstCount = 90;
    ps.lifetime = 2.6f;
    ps.shape = engine::ParticleSystem::Shape::Cone;
    ps.coneAngle = 28.0f;
    ps.startSpeedMin = 7.0f;
    ps.startSpeedMax = 12.0f;
    ps.startSizeMin = 0.16f;
    ps.startSizeMax = 0.26f;
    // Against this pull, a bit thrown straight up at 12 climbs 144 / 18 = 8 units and is back at
    // its start after about 2.67 seconds, just past its lifetime.
    ps.gravity = {0.0f, -9.0f, 0.0f};
    ps.colors = {kOrange, kSkyBlue, kBluishGreen, kYellow, kVermillion, kReddishPurple, kCream};
    auto& look = object.AddComponent<engine::ParticleRenderer>();
    look.style = engine::ParticleRenderer::Style::Flake;
    look.fadeStart = 0.8f;
    return ps;
}

}  // namespace game
