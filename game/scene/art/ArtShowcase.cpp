// ArtShowcase.cpp -- showcase scenes built from the art functions.
#include "game/scene/art/ArtShowcase.hpp"

#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/scene/art/BoardArt.hpp"
#include "game/scene/art/HatArt.hpp"
#include "game/scene/art/MannequinArt.hpp"

namespace game {

namespace {

using engine::Vec3;

engine::GameObject& Model(engine::Scene& scene, const char* name, std::shared_ptr<const engine::Mesh> mesh,
                          const std::vector<const engine::Material*>& materials, engine::Transform* parent = nullptr) {
    auto& obj = scene.CreateObject(name, parent);
    auto& r = obj.AddComponent<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.materials = materials;
    return obj;
}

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
        const int level = (firstLevel + (i / 2)) % kHatLevelCount;
        auto& hat = Model(scene, "hat", HatMesh(level), HatMaterials(level), parent);
        hat.transform().SetLocalPosition({0.0f, 0.35f * static_cast<float>(i), depthOffset ? -0.083f * static_cast<float>(i) : 0.0f});
    }
}

}  // namespace

void BuildHatLineup(engine::Scene& scene) {
    CameraAndLight(scene, {0.0f, 2.3f, -10.0f}, {10.4f, 0.0f, 0.0f}, 15.0f);
    for (int level = 0; level < kHatLevelCount; ++level) {
        auto& hat = Model(scene, HatName(level), HatMesh(level), HatMaterials(level));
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
    int cell = 0;
    for (int y = 0; y < options.rows; ++y) {
        for (int x = 0; x < options.columns; ++x, ++cell) {
            auto& tile = Model(scene, "Cell", BoardTileMesh(), BoardTileMaterials(), &board.transform());
            tile.transform().SetLocalPosition({(static_cast<float>(x) - (options.columns - 1) * 0.5f) * kSpacing, 0.0f,
                                               (static_cast<float>(y) - (options.rows - 1) * 0.5f) * kSpacing});
            Model(scene, "Mannequin", MannequinMesh(), MannequinNormalMaterials(), &tile.transform());
            auto& anchor = scene.CreateObject("Hat Anchor", &tile.transform());
            anchor.transform().SetLocalPosition({0.0f, kMannequinHatAnchorY, 0.0f});
            if (options.fillEveryCell || cell % 2 == 0) Stack(scene, &anchor.transform(), cell % kHatLevelCount, options.stackHeight, true);
        }
    }
    for (int i = 0; i < 3; ++i) {
        auto& pad = Model(scene, "Tray Slot", TrayPadMesh(), TrayPadMaterials());
        pad.transform().SetLocalPosition({(static_cast<float>(i) - 1.0f) * 1.9f, 0.0f, -3.9f});
        Stack(scene, &pad.transform(), (i * 4 + 2) % kHatLevelCount, 3, false);
    }
}

}  // namespace game
