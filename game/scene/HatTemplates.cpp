// HatTemplates.cpp -- building the hat and hat group templates.
#include "game/scene/HatTemplates.hpp"

#include <array>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/content/GameContent.hpp"
#include "game/hats/HatGroup.hpp"
#include "game/hats/SingleHat.hpp"
#include "game/scene/art/ArtPalette.hpp"
#include "game/scene/art/HatArt.hpp"

namespace game {

namespace {
// "Model_0" .. "Model_10", made once: the pool builds dozens of hats at every scene load.
const std::array<std::string, kHatLevelCount>& ModelNames() {
    // The lambda runs on the first call only; later calls return the same array, so the reference
    // stays valid between hats.
    static const std::array<std::string, kHatLevelCount> names = [] {
        std::array<std::string, kHatLevelCount> out;
        for (int level = 0; level < kHatLevelCount; ++level) out[static_cast<std::size_t>(level)] = "Model_" + std::to_string(level);
        return out;
    }();
    return names;
}
}  // namespace

// Gives a hat one child model per level, all inactive, so a new hat shows nothing until one of
// them is switched on.
engine::Prefab<SingleHat> SingleHatTemplate() {
    return {[](engine::Scene& scene, engine::Transform* parent) -> SingleHat& {
        engine::GameObject& root = scene.CreateObject("Hat", parent);
        SingleHat& hat = root.AddComponent<SingleHat>();
        // The number of children is known up front, so both lists get their room once instead of
        // growing inside the loop.
        root.transform().ReserveChildren(kHatLevelCount);
        hat.hatObjects.reserve(kHatLevelCount);
        for (int level = 0; level < kHatLevelCount; ++level) {
            engine::GameObject& model = scene.CreateObject(ModelNames()[static_cast<std::size_t>(level)], &root.transform());
            auto& renderer = model.AddComponent<engine::MeshRenderer>();
            // Mesh and materials must come from the same level, as they are looked up separately.
            renderer.mesh = HatMesh(level);
            renderer.materials = HatMaterials(level);
            model.SetActive(false);
            // Pushing in loop order makes the index equal the level: hatObjects[3] is Model_3.
            // Skipping or reordering a level would break that match.
            hat.hatObjects.push_back(&model);
        }
        return hat;
    }};
}

// The group stores addresses of assets inside content, which must therefore outlive the prefab and
// its groups.
engine::Prefab<HatGroup> HatGroupTemplate(GameContent& content) {
    return {[&content](engine::Scene& scene, engine::Transform* parent) -> HatGroup& {
        engine::GameObject& root = scene.CreateObject("HatGroup", parent);
        // The layer is set on the object that also carries the collider; the smoke child isn't
        // given it here.
        root.SetLayer(engine::Layers::Draggable);
        HatGroup& group = root.AddComponent<HatGroup>();
        group.hatEventSo = &content.hatEventSo;
        group.hatAnimationsSo = &content.hatAnimationsSo;

        // The press area covers a stack of a few hats standing on the group's base.
        auto& collider = root.AddComponent<engine::BoxCollider>();
        // Half of 1.3 is 0.65, so the box reaches from -0.1 to 1.2 in height, slightly below the
        // base, and 0.5 to each side.
        collider.center = {0.0f, 0.55f, 0.0f};
        collider.size = {1.0f, 1.3f, 1.0f};

        // A child of the group, so the smoke moves along with it.
        engine::GameObject& smoke = scene.CreateObject("Smoke", &root.transform());
        auto& particles = smoke.AddComponent<engine::ParticleSystem>();
        particles.burstCount = 24;
        particles.lifetime = 0.6f;
        particles.startSpeedMin = 0.6f;
        // At top speed a particle covers about 1.6 x 0.6 = 0.96 units before gravity is counted,
        // so a longer lifetime also widens the puff.
        particles.startSpeedMax = 1.6f;
        particles.startSizeMin = 0.18f;
        particles.startSizeMax = 0.4f;
        particles.colors = {palette::kCream, Rgb(0xD9D4CC), Rgb(0xBDB7AE)};
        particles.gravity = {0.0f, 0.8f, 0.0f};  // smoke drifts up
        group.smokeParticle = &particles;
        return group;
    }};
}

}  // namespace game
