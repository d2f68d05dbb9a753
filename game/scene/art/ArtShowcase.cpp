// ArtShowcase.cpp -- showcase scenes built from the art functions.
#include "game/scene/art/ArtShowcase.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/scene/art/ArtPalette.hpp"
#include "game/scene/art/ArtSprites.hpp"
#include "game/scene/art/BoardArt.hpp"
#include "game/scene/art/HatArt.hpp"
#include "game/scene/art/MannequinArt.hpp"

namespace game {

namespace {

using engine::Vec3;

// Builds display scenes straight from the art meshes and sprites, with plain renderers and no game
// components. Model places a mesh, Stack piles hats with it, and Element makes the rectangle that
// Picture and Label put an image or a text on. The scene owns what they create and the returned
// references are for further set-up. BuildUiShowcase starts by running BuildBoardShowcase, and
// that one and BuildHatLineup each add their own camera and light, so a scene should be given to
// just one of the three.
engine::GameObject& Model(engine::Scene& scene, const char* name, std::shared_ptr<const engine::Mesh> mesh,
                          const engine::MaterialSlots& materials, engine::Transform* parent = nullptr) {
    auto& obj = scene.CreateObject(name, parent);
    auto& r = obj.AddComponent<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.materials = materials;
    return obj;
}

// The light's angle and the backdrop are fixed, so the showcases differ only in the camera's
// place, tilt and field of view.
void CameraAndLight(engine::Scene& scene, const Vec3& cameraPos, const Vec3& cameraEuler, float fov) {
    auto& cam = scene.CreateObject("Main Camera");
    cam.transform().SetLocalPosition(cameraPos);
    cam.transform().SetLocalEulerAngles(cameraEuler);
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.fieldOfView = fov;
    camera.backgroundColor = {0.16f, 0.2f, 0.3f, 1.0f};
    auto& light = scene.CreateObject("Directional Light");
    light.transform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    light.AddComponent<engine::Light>();
}

// A stack as the game draws it on a cell: 0.35 up and a little towards the camera per hat.
void Stack(engine::Scene& scene, engine::Transform* parent, int firstLevel, int count, bool depthOffset) {
    for (int i = 0; i < count; ++i) {
        // Each level is used for two hats in a row and the level wraps past the last one: four
        // hats from level 10 are 10, 10, 0, 0. A count of zero adds nothing.
        const int level = (firstLevel + (i / 2)) % kHatLevelCount;
        auto& hat = Model(scene, "hat", HatMesh(level), HatMaterials(level), parent);
        // With the offset, the fourth hat (i = 3) sits 1.05 up and 0.249 towards the camera.
        hat.transform().SetLocalPosition({0.0f, 0.35f * static_cast<float>(i), depthOffset ? -0.083f * static_cast<float>(i) : 0.0f});
    }
}

engine::RectTransform& Element(engine::Scene& scene, const char* name, engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 size,
                               engine::Vec2 position) {
    // The cast holds because CreateObject was asked for a RectTransform as the object's transform;
    // a plain CreateObject would not give one.
    auto& rt = static_cast<engine::RectTransform&>(scene.CreateObject<engine::RectTransform>(name, &parent).transform());
    // Both anchor corners get the same point, so the element keeps its given size whatever its
    // parent's size, and the position is an offset from that point.
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

engine::Image& Picture(engine::Scene& scene, const char* name, engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 size,
                       engine::Vec2 position, const engine::Sprite* sprite, engine::Color color = {1, 1, 1, 1}) {
    auto& image = Element(scene, name, parent, anchor, size, position).gameObject().AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

engine::Text& Label(engine::Scene& scene, const char* name, engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 size,
                    engine::Vec2 position, const char* text, float fontSize, engine::Color color) {
    auto& label = Element(scene, name, parent, anchor, size, position).gameObject().AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

}  // namespace

void BuildHatLineup(engine::Scene& scene) {
    CameraAndLight(scene, {0.0f, 2.3f, -10.0f}, {10.4f, 0.0f, 0.0f}, 15.0f);
    for (int level = 0; level < kHatLevelCount; ++level) {
        auto& hat = Model(scene, HatName(level), HatMesh(level), HatMaterials(level));
        // Centres the row on level 5, the middle of eleven: level 0 stands at x = -6.25 and level
        // 10 at 6.25. Another number of levels needs another middle.
        hat.transform().SetLocalPosition({(static_cast<float>(level) - 5.0f) * 1.25f, 0.0f, 0.0f});
        hat.transform().SetLocalEulerAngles({0.0f, 20.0f, 0.0f});
    }
}

void BuildBoardShowcase(engine::Scene& scene, const BoardShowcaseOptions& options) {
    CameraAndLight(scene, {0.0f, 12.0f, -10.5f}, {52.0f, 0.0f, 0.0f}, 50.0f);
    // The ground lies under the tiles' feet so the two never share a plane.
    Model(scene, "Ground", GroundMesh(), GroundMaterials()).transform().SetLocalPosition({0.0f, -0.22f, 0.0f});
    constexpr float kSpacing = 1.4f;
    auto& board = scene.CreateObject("Board");
    board.transform().SetLocalPosition({0.0f, 0.0f, 0.8f});
    // Runs on across rows, so it numbers the cells of the whole board and picks both the hat level
    // and the cells left empty.
    int cell = 0;
    for (int y = 0; y < options.rows; ++y) {
        for (int x = 0; x < options.columns; ++x, ++cell) {
            auto& tile = Model(scene, "Cell", BoardTileMesh(), BoardTileMaterials(), &board.transform());
            // Centres the grid on the board object: four columns stand at x = -2.1, -0.7, 0.7 and
            // 2.1, five rows at z = -2.8 to 2.8. Row 0 is nearest the camera.
            tile.transform().SetLocalPosition({(static_cast<float>(x) - (options.columns - 1) * 0.5f) * kSpacing, 0.0f,
                                               (static_cast<float>(y) - (options.rows - 1) * 0.5f) * kSpacing});
            // Mannequin and anchor are children of the tile, so their positions are relative to it
            // and moving the tile moves the whole cell.
            Model(scene, "Mannequin", MannequinMesh(), MannequinNormalMaterials(), &tile.transform());
            auto& anchor = scene.CreateObject("Hat Anchor", &tile.transform());
            anchor.transform().SetLocalPosition({0.0f, kMannequinHatAnchorY, 0.0f});
            // Without fillEveryCell the even-numbered cells get a stack: whole columns when the
            // column count is even, a checkerboard when it is odd.
            if (options.fillEveryCell || cell % 2 == 0) Stack(scene, &anchor.transform(), cell % kHatLevelCount, options.stackHeight, true);
        }
    }
    for (int i = 0; i < 3; ++i) {
        auto& pad = Model(scene, "Tray Slot", TrayPadMesh(), TrayPadMaterials());
        // Pads stand at x = -1.9, 0 and 1.9. With the default five rows the nearest row is at z =
        // -2.0, so they lie in front of the board.
        pad.transform().SetLocalPosition({(static_cast<float>(i) - 1.0f) * 1.9f, 0.0f, -3.9f});
        // The stacks start at levels 2, 6 and 10, so the last one wraps round to 10, 10, 0. They
        // rise straight up, without the lean of the board's stacks.
        Stack(scene, &pad.transform(), (i * 4 + 2) % kHatLevelCount, 3, false);
    }
}

}  // namespace game

namespace game {

void BuildUiShowcase(engine::Scene& scene) {
    // Uses the default options: four by five cells, each with four hats. This also supplies the
    // camera and light.
    BuildBoardShowcase(scene);
    // The images below keep pointers into this set, which the engine's asset database holds, so
    // they stay valid while it keeps the set.
    const ArtSprites& art = ArtSprites::Of(scene.engine().assets);
    auto& canvasObj = scene.CreateObject<engine::RectTransform>("Canvas");
    canvasObj.AddComponent<engine::Canvas>();
    engine::Transform& root = canvasObj.transform();
    const engine::Vec2 top{0.5f, 1.0f};
    // Goal bar: three goals, the last one met.
    auto& bar = Picture(scene, "Goal Bar", root, top, {900, 230}, {0, -170}, &art.panel, Rgb(0xFFFFFF, 0.92f));
    const int levels[3] = {2, 7, 10};
    const char* counts[3] = {"5", "10", ""};
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * 280.0f;
        auto& slot = Picture(scene, "Goal", bar.transform(), {0.5f, 0.5f}, {240, 190}, {x, 0}, &art.smallPanel, Rgb(0xE8ECF4));
        Picture(scene, "Hat", slot.transform(), {0.5f, 0.5f}, {160, 160}, {0, 12}, &art.hats[static_cast<std::size_t>(levels[i])]);
        // The first two goals show their count; the third shows the tick instead, so its empty
        // string is never drawn.
        if (i < 2) Label(scene, "Count", slot.transform(), {0.5f, 0.0f}, {200, 60}, {0, 30}, counts[i], 52, Rgb(0x23262E));
        else Picture(scene, "Tick", slot.transform(), {1.0f, 0.0f}, {90, 90}, {-30, 30}, &art.tickBadge);
    }
    auto& level = Label(scene, "Level Text", root, top, {400, 90}, {-300, -345}, "Level: 1", 64, {1, 1, 1, 1});
    level.alignment = engine::TextAnchor::MiddleLeft;
    // Settings: gear, then the three switches on a small bar.
    Picture(scene, "Settings", root, {1.0f, 1.0f}, {110, 110}, {-90, -345}, &art.gear);
    const engine::Sprite* icons[4] = {&art.soundOn, &art.vibrationOff, &art.privacy, &art.restart};
    for (int i = 0; i < 4; ++i) {
        // The pads run down the right edge in steps of 130, from y = -480 to -870, below the gear
        // at -345.
        auto& pad = Picture(scene, "Switch", root, {1.0f, 1.0f}, {110, 110}, {-90, -480.0f - 130.0f * static_cast<float>(i)}, &art.circle,
                            Rgb(0x23262E, 0.6f));
        Picture(scene, "Icon", pad.transform(), {0.5f, 0.5f}, {80, 80}, {0, 0}, icons[i]);
    }
    // A result-style button and the tutorial hand over the tray.
    auto& button = Picture(scene, "Button", root, {0.5f, 0.0f}, {520, 150}, {0, 330}, &art.pill, palette::kBluishGreen);
    Label(scene, "Button Text", button.transform(), {0.5f, 0.5f}, {500, 140}, {0, 0}, "Next Level", 70, {1, 1, 1, 1});
    Picture(scene, "Hand", root, {0.5f, 0.0f}, {170, 170}, {160, 560}, &art.hand);
}

}  // namespace game
