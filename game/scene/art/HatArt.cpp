// HatArt.cpp -- the hat models, each drawn as a few lathed profiles with a bend or two.
#include "game/scene/art/HatArt.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "game/scene/art/ArtPalette.hpp"
#include "game/scene/art/MeshBuilder.hpp"

namespace game {

namespace {

using engine::Material;
using Profile = std::vector<Vec2>;

enum HatSlot { kBody = 0, kBand = 1, kTrim = 2 };
constexpr int kSegments = 28;  // round enough at phone sizes; vertex work is most of a software frame

// A closed ring-shaped brim: flat underside, rounded outer lip, flat top.
void Brim(MeshBuilder& b, float inner, float outer, float y, float thickness) {
    const float lip = thickness * 0.5f;
    b.Lathe({{inner, y}, {outer - lip, y}, {outer, y + lip}, {outer - lip, y + thickness}, {inner, y + thickness}}, kSegments, false);
}

std::shared_ptr<const engine::Mesh> Beanie() {
    MeshBuilder b("hat 0 beanie", 3);
    Profile dome;
    for (int i = 0; i <= 10; ++i) {
        const float a = glm::half_pi<float>() * static_cast<float>(i) / 10.0f;
        dome.push_back({0.30f * std::cos(a), 0.10f + 0.26f * std::sin(a)});
    }
    dome.insert(dome.begin(), Vec2(0.30f, 0.0f));
    b.Slot(kBody).Lathe(dome, kSegments, true);
    // Ribbed cuff: alternating radii read as knitting even in a stack.
    Profile cuff;
    for (int i = 0; i <= 6; ++i) cuff.push_back({i % 2 ? 0.325f : 0.315f, 0.025f * static_cast<float>(i)});
    b.Slot(kBand).Lathe(cuff, kSegments, true);
    b.Slot(kTrim).Sphere({0, 0.40f, 0}, 0.085f, 16);
    return b.Build();
}

std::shared_ptr<const engine::Mesh> Cap() {
    MeshBuilder b("hat 1 cap", 3);
    Profile dome;
    for (int i = 0; i <= 10; ++i) {
        const float a = glm::half_pi<float>() * static_cast<float>(i) / 10.0f;
        dome.push_back({0.30f * std::cos(a), 0.27f * std::sin(a)});
    }
    b.Slot(kBody).Lathe(dome, kSegments, true);
    // Visor: a half ellipse reaching out in front (-Z), tipped slightly down.
    std::vector<Vec2> visor;
    for (int i = 0; i <= 16; ++i) {
        const float a = glm::pi<float>() * (1.0f + static_cast<float>(i) / 16.0f);
        visor.push_back({0.31f * std::cos(a), -0.06f + 0.34f * std::sin(a)});
    }
    for (int i = 16; i >= 0; --i) {
        const float a = glm::pi<float>() * (1.0f + static_cast<float>(i) / 16.0f);
        visor.push_back({0.29f * std::cos(a), 0.05f * std::sin(a)});
    }
    b.Slot(kBand).Place(glm::rotate(glm::translate(Mat4(1.0f), Vec3(0, 0.03f, 0)), glm::radians(-10.0f), Vec3(1, 0, 0)));
    b.Extrude(visor, 0.0f, 0.03f);
    b.ResetPlacement();
    b.Slot(kTrim).Sphere({0, 0.27f, 0}, 0.035f, 12);
    return b.Build();
}

std::shared_ptr<const engine::Mesh> Bowler() {
    MeshBuilder b("hat 2 bowler", 3);
    b.Slot(kBody).Lathe({{0.285f, 0.02f}, {0.295f, 0.12f}, {0.285f, 0.22f}, {0.245f, 0.31f}, {0.17f, 0.365f}, {0.08f, 0.385f}, {0.0f, 0.39f}},
                        kSegments, true);
    // A short brim whose edge curls up.
    b.Lathe({{0.28f, 0.0f}, {0.36f, 0.0f}, {0.40f, 0.025f}, {0.41f, 0.06f}, {0.39f, 0.06f}, {0.36f, 0.03f}, {0.28f, 0.035f}}, kSegments, true);
    b.Slot(kBand).Lathe({{0.294f, 0.035f}, {0.30f, 0.09f}}, kSegments, false);
    // A small bow on the band, at the left side.
    b.Slot(kTrim).Box({-0.3f, 0.062f, -0.05f}, {0.03f, 0.05f, 0.09f});
    return b.Build();
}

std::shared_ptr<const engine::Mesh> TopHat() {
    MeshBuilder b("hat 3 top hat", 3);
    b.Slot(kBody).Lathe({{0.24f, 0.02f}, {0.265f, 0.56f}, {0.0f, 0.56f}}, kSegments, false);
    Brim(b, 0.2f, 0.42f, 0.0f, 0.035f);
    b.Slot(kBand).Lathe({{0.246f, 0.035f}, {0.252f, 0.14f}}, kSegments, false);
    // A card tucked into the band on the right.
    b.Slot(kTrim).Place(glm::rotate(glm::translate(Mat4(1.0f), Vec3(0.245f, 0.16f, -0.06f)), glm::radians(-15.0f), Vec3(0, 0, 1)));
    b.Box({0, 0, 0}, {0.015f, 0.12f, 0.09f});
    b.ResetPlacement();
    return b.Build();
}

std::shared_ptr<const engine::Mesh> Fez() {
    MeshBuilder b("hat 4 fez", 3);
    b.Slot(kBody).Lathe({{0.28f, 0.0f}, {0.215f, 0.34f}, {0.0f, 0.34f}}, kSegments, false);
    // Tassel: a cord from the top's centre over the edge, hanging down the side.
    b.Slot(kTrim);
    b.Box({0.11f, 0.35f, 0}, {0.22f, 0.018f, 0.018f});
    b.Box({0.225f, 0.27f, 0}, {0.018f, 0.16f, 0.018f});
    b.Place(glm::translate(Mat4(1.0f), Vec3(0.225f, 0.0f, 0.0f)));
    b.Lathe({{0.0f, 0.10f}, {0.045f, 0.12f}, {0.03f, 0.19f}, {0.0f, 0.2f}}, 12, true);
    b.ResetPlacement();
    b.Slot(kBand).Sphere({0, 0.345f, 0}, 0.03f, 10);
    return b.Build();
}

std::shared_ptr<const engine::Mesh> Beret() {
    MeshBuilder b("hat 5 beret", 3);
    // Tilted to one side, so even a stack of them leans and bulges rather than piling up flat.
    const Mat4 tilt = glm::rotate(Mat4(1.0f), glm::radians(14.0f), Vec3(0, 0, 1));
    b.Slot(kBand).Place(tilt).Lathe({{0.28f, 0.0f}, {0.29f, 0.06f}}, kSegments, false);
    // A soft, full pillow that overhangs the head all round and rises to a rounded crown: tall
    // enough to meet the beret stacked on it.
    b.Slot(kBody).Lathe({{0.29f, 0.06f}, {0.36f, 0.08f}, {0.42f, 0.13f}, {0.43f, 0.19f}, {0.40f, 0.25f}, {0.32f, 0.30f}, {0.2f, 0.335f},
                         {0.0f, 0.345f}},
                        kSegments, true);
    b.Slot(kTrim).Lathe({{0.02f, 0.335f}, {0.015f, 0.40f}, {0.0f, 0.405f}}, 10, false);
    return b.Build();
}

std::shared_ptr<const engine::Mesh> CowboyHat() {
    MeshBuilder b("hat 6 cowboy hat", 3);
    // Crown with a dented top.
    b.Slot(kBody).Lathe({{0.255f, 0.02f}, {0.27f, 0.2f}, {0.255f, 0.3f}, {0.2f, 0.35f}, {0.1f, 0.31f}, {0.0f, 0.3f}}, kSegments, true);
    // Wide brim, curled up at the left and right.
    const std::size_t start = b.vertexCount();
    Brim(b, 0.22f, 0.56f, 0.0f, 0.03f);
    b.Deform(start, [](const Vec3& p) {
        const float side = std::abs(p.x) / 0.56f;
        return p + Vec3(0.0f, 0.16f * side * side * side, 0.0f);
    });
    b.Slot(kBand).Lathe({{0.266f, 0.03f}, {0.273f, 0.1f}}, kSegments, false);
    // A buckle on the band, at the front.
    b.Slot(kTrim).Box({0.0f, 0.065f, -0.275f}, {0.07f, 0.06f, 0.02f});
    return b.Build();
}

std::shared_ptr<const engine::Mesh> WitchHat() {
    MeshBuilder b("hat 7 witch hat", 3);
    Brim(b.Slot(kBody), 0.2f, 0.5f, 0.0f, 0.025f);
    // A tall cone whose tip droops backwards and to the side.
    const std::size_t start = b.vertexCount();
    b.Lathe({{0.26f, 0.02f}, {0.2f, 0.3f}, {0.13f, 0.55f}, {0.06f, 0.78f}, {0.0f, 0.92f}}, kSegments, true);
    b.Deform(start, [](const Vec3& p) {
        const float t = std::max(0.0f, (p.y - 0.3f) / 0.62f);
        return p + Vec3(0.18f * t * t, -0.06f * t * t, 0.1f * t * t);
    });
    b.Slot(kBand).Lathe({{0.256f, 0.03f}, {0.23f, 0.13f}}, kSegments, false);
    b.Slot(kTrim).Box({0, 0.08f, -0.25f}, {0.1f, 0.08f, 0.02f});
    return b.Build();
}

std::shared_ptr<const engine::Mesh> PartyCone() {
    MeshBuilder b("hat 8 party cone", 3);
    // Narrow cone in alternating stripes, no brim, a pompom on the tip.
    constexpr int kStripes = 5;
    constexpr float kHeight = 0.62f, kRadius = 0.24f;
    for (int i = 0; i < kStripes; ++i) {
        const float t0 = static_cast<float>(i) / kStripes, t1 = static_cast<float>(i + 1) / kStripes;
        b.Slot(i % 2 ? kBand : kBody).Lathe({{kRadius * (1 - t0), kHeight * t0}, {kRadius * (1 - t1), kHeight * t1}}, kSegments, false);
    }
    b.Slot(kTrim).Sphere({0, kHeight + 0.03f, 0}, 0.075f, 14);
    return b.Build();
}

std::shared_ptr<const engine::Mesh> Sombrero() {
    MeshBuilder b("hat 9 sombrero", 3);
    // Very wide brim rising to a rolled edge; a tall rounded crown.
    b.Slot(kBody).Lathe({{0.2f, 0.0f}, {0.45f, 0.02f}, {0.6f, 0.07f}, {0.66f, 0.13f}, {0.64f, 0.16f}, {0.58f, 0.11f}, {0.45f, 0.06f}, {0.2f, 0.04f}},
                        kSegments, true);
    b.Lathe({{0.24f, 0.03f}, {0.22f, 0.25f}, {0.18f, 0.42f}, {0.1f, 0.49f}, {0.0f, 0.5f}}, kSegments, true);
    b.Slot(kBand).Lathe({{0.238f, 0.05f}, {0.227f, 0.16f}}, kSegments, false);
    b.Slot(kTrim).Lathe({{0.667f, 0.125f}, {0.65f, 0.163f}}, kSegments, false);
    return b.Build();
}

std::shared_ptr<const engine::Mesh> Crown() {
    MeshBuilder b("hat 10 crown", 3);
    constexpr int kSpikes = 6;
    constexpr int kSteps = kSpikes * 2 * 4;
    // A ring whose top edge zigzags into spikes.
    auto spiky = [](const Vec3& p) {
        const float a = std::atan2(p.z, p.x) / glm::two_pi<float>() * kSpikes;
        const float tri = 1.0f - std::abs(2.0f * (a - std::floor(a)) - 1.0f);  // 0 at valleys, 1 at tips
        const float top = 0.15f + 0.17f * tri;
        return Vec3(p.x, p.y / 0.32f * top, p.z);
    };
    std::size_t start = b.vertexCount();
    b.Slot(kBody).Lathe({{0.27f, 0.0f}, {0.29f, 0.32f}}, kSteps, false);
    b.Deform(start, spiky);
    start = b.vertexCount();
    b.Lathe({{0.275f, 0.32f}, {0.255f, 0.0f}}, kSteps, false);  // inside wall
    b.Deform(start, spiky);
    b.Lathe({{0.255f, 0.0f}, {0.275f, -0.02f}, {0.29f, 0.0f}}, kSteps, false);
    // A jewel on the band under every spike and a ball on every tip.
    for (int i = 0; i < kSpikes; ++i) {
        const float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / kSpikes;
        const Vec3 dir{std::cos(a), 0.0f, std::sin(a)};
        b.Slot(kBand).Sphere(dir * 0.285f + Vec3(0, 0.08f, 0), 0.035f, 10);
        b.Slot(kTrim).Sphere(dir * 0.29f + Vec3(0, 0.33f, 0), 0.028f, 8);
    }
    return b.Build();
}

using Builder = std::shared_ptr<const engine::Mesh> (*)();
constexpr std::array<Builder, kHatLevelCount> kBuilders = {Beanie, Cap, Bowler, TopHat, Fez, Beret, CowboyHat, WitchHat, PartyCone, Sombrero, Crown};
constexpr std::array<const char*, kHatLevelCount> kNames = {"Beanie", "Cap", "Bowler", "Top hat", "Fez", "Beret", "Cowboy hat", "Witch hat", "Party cone", "Sombrero", "Crown"};
constexpr std::array<float, kHatLevelCount> kHeights = {0.48f, 0.3f, 0.39f, 0.56f, 0.36f, 0.41f, 0.35f, 0.86f, 0.7f, 0.5f, 0.36f};

Material Mat(const char* name, engine::Color color, float smoothness = 0.3f) {
    Material m;
    m.name = name;
    m.color = color;
    m.smoothness = smoothness;
    return m;
}

// body, band, trim per level
struct HatLook {
    Material body, band, trim;
};

const std::array<HatLook, kHatLevelCount>& Looks() {
    using namespace palette;
    static const std::array<HatLook, kHatLevelCount> looks = {{
        {Mat("beanie", kHatBodies[0], 0.1f), Mat("beanie cuff", kCream, 0.1f), Mat("beanie pompom", kCream, 0.05f)},
        {Mat("cap", kHatBodies[1], 0.2f), Mat("cap visor", kBlue, 0.3f), Mat("cap button", kCream)},
        {Mat("bowler", kHatBodies[2], 0.5f), Mat("bowler band", kOrange, 0.4f), Mat("bowler trim", kOrange)},
        {Mat("top hat", kHatBodies[3], 0.5f), Mat("top hat band", kYellow, 0.4f), Mat("top hat trim", kYellow)},
        {Mat("fez", kHatBodies[4], 0.25f), Mat("fez button", kCharcoal), Mat("fez tassel", kCharcoal, 0.1f)},
        {Mat("beret", kHatBodies[5], 0.1f), Mat("beret band", kCharcoal, 0.2f), Mat("beret stalk", kCharcoal)},
        {Mat("cowboy hat", kHatBodies[6], 0.2f), Mat("cowboy band", kCream, 0.3f), Mat("cowboy trim", kCream)},
        {Mat("witch hat", kHatBodies[7], 0.3f), Mat("witch band", kOrange, 0.3f), Mat("witch buckle", kYellow, 0.8f)},
        {Mat("party cone", kHatBodies[8], 0.3f), Mat("party stripe", kVermillion, 0.3f), Mat("party pompom", kSkyBlue, 0.05f)},
        {Mat("sombrero", kHatBodies[9], 0.15f), Mat("sombrero band", kVermillion, 0.2f), Mat("sombrero rim", kBluishGreen, 0.2f)},
        {Mat("crown", kHatBodies[10], 0.85f), Mat("crown jewel", kVermillion, 0.9f), Mat("crown pearl", kCream, 0.8f)},
    }};
    return looks;
}

int Clamp(int level) { return std::clamp(level, 0, kHatLevelCount - 1); }

}  // namespace

std::shared_ptr<const engine::Mesh> HatMesh(int level) {
    static const auto meshes = [] {
        std::array<std::shared_ptr<const engine::Mesh>, kHatLevelCount> out;
        // Made when first drawn: headless runs never build them.
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = engine::Mesh::Later(kNames[i], kBuilders[i]);
        return out;
    }();
    return meshes[static_cast<std::size_t>(Clamp(level))];
}

const engine::MaterialSlots& HatMaterials(int level) {
    static const auto lists = [] {
        std::array<engine::MaterialSlots, kHatLevelCount> out;
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = {&Looks()[i].body, &Looks()[i].band, &Looks()[i].trim};
        return out;
    }();
    return lists[static_cast<std::size_t>(Clamp(level))];
}

float HatHeight(int level) { return kHeights[static_cast<std::size_t>(Clamp(level))]; }
const char* HatName(int level) { return kNames[static_cast<std::size_t>(Clamp(level))]; }

}  // namespace game
