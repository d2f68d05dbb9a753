// MannequinArt.cpp -- a dress-form mannequin: round stand, pole, torso, neck and head.
#include "game/scene/art/MannequinArt.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "game/scene/art/ArtPalette.hpp"
#include "game/scene/art/MeshBuilder.hpp"

namespace game {

namespace {

constexpr int kSegments = 24;

engine::Material Mat(const char* name, engine::Color color, float smoothness, float emission = 0.0f) {
    engine::Material m;
    m.name = name;
    m.color = color;
    m.smoothness = smoothness;
    m.emission = emission;
    return m;
}

std::shared_ptr<const engine::Mesh> Build() {
    MeshBuilder b("mannequin", 3);
    // Stand: a low round foot and a thin pole up into the torso.
    b.Slot(2).Lathe({{0.0f, 0.0f}, {0.26f, 0.0f}, {0.28f, 0.025f}, {0.25f, 0.06f}, {0.05f, 0.08f}, {0.035f, 0.5f}, {0.0f, 0.5f}}, kSegments,
                    false);
    // Torso: hips, waist, chest, shoulders, narrowing into the neck.
    b.Slot(0).Lathe({{0.0f, 0.45f}, {0.17f, 0.46f}, {0.24f, 0.52f}, {0.25f, 0.6f}, {0.21f, 0.72f}, {0.19f, 0.8f}, {0.23f, 0.9f},
                     {0.27f, 0.98f}, {0.28f, 1.03f}, {0.22f, 1.08f}, {0.1f, 1.11f}, {0.075f, 1.13f}, {0.075f, 1.17f}, {0.0f, 1.17f}},
                    kSegments, true);
    // Head: an egg that the hat anchor sits on top of.
    constexpr float kHeadCentre = 1.3f;
    std::vector<Vec2> head;
    for (int i = 0; i <= 14; ++i) {
        const float a = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 14.0f;
        head.push_back({0.22f * std::cos(a), kHeadCentre + (a < 0 ? 0.19f : 0.2f) * std::sin(a)});
    }
    b.Slot(1).Lathe(head, kSegments, true);
    return b.Build();
}

}  // namespace

std::shared_ptr<const engine::Mesh> MannequinMesh() {
    static const auto mesh = engine::Mesh::Later("mannequin", Build);  // made when first drawn
    return mesh;
}

const engine::MaterialSlots& MannequinNormalMaterials() {
    static const engine::Material body = Mat("mannequin body", Rgb(0xE9D9BF), 0.35f);
    static const engine::Material head = Mat("mannequin head", Rgb(0xF3E6D0), 0.4f);
    static const engine::Material stand = Mat("mannequin stand", Rgb(0x5A4A3F), 0.5f);
    static const engine::MaterialSlots list = {&body, &head, &stand};
    return list;
}

const engine::Material& MannequinSelectedMaterial() {
    // Glows a little so the drop target reads in any light.
    static const engine::Material m = Mat("mannequin selected", Rgb(0x7FE0A6), 0.4f, 0.35f);
    return m;
}

const engine::Material& MannequinDisabledMaterial() {
    static const engine::Material m = Mat("mannequin disabled", Rgb(0x8A8A8E), 0.1f);
    return m;
}

}  // namespace game
