// EffectArt.cpp -- particle effect settings.
#include "game/scene/art/EffectArt.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/scene/art/ArtPalette.hpp"

namespace game {

engine::ParticleSystem& EffectArt::AddSmokePuff(engine::GameObject& object) {
    auto& ps = object.AddComponent<engine::ParticleSystem>();
    ps.burstCount = 14;
    ps.lifetime = 0.7f;
    ps.startSpeedMin = 0.4f;
    ps.startSpeedMax = 1.2f;
    ps.startSizeMin = 0.25f;
    ps.startSizeMax = 0.45f;
    ps.radius = 0.15f;
    ps.gravity = {0.0f, 0.6f, 0.0f};  // smoke drifts up
    ps.colors = {Rgb(0xF2F2F2, 0.85f), Rgb(0xD9DCE3, 0.8f), Rgb(0xC4C8D1, 0.75f)};
    auto& look = object.AddComponent<engine::ParticleRenderer>();
    look.style = engine::ParticleRenderer::Style::Puff;
    look.growth = 1.2f;
    look.fadeStart = 0.25f;
    return ps;
}

engine::ParticleSystem& EffectArt::AddConfettiBurst(engine::GameObject& object) {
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
    ps.gravity = {0.0f, -9.0f, 0.0f};
    ps.colors = {kOrange, kSkyBlue, kBluishGreen, kYellow, kVermillion, kReddishPurple, kCream};
    auto& look = object.AddComponent<engine::ParticleRenderer>();
    look.style = engine::ParticleRenderer::Style::Flake;
    look.fadeStart = 0.8f;
    return ps;
}

}  // namespace game
