// GameScene.cpp -- the game scene's objects, in creation order.
#include "game/scene/GameScene.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/GameContent.hpp"
#include "game/flow/GameManager.hpp"
#include "game/flow/LevelManager.hpp"
#include "game/flow/RemoteManager.hpp"
#include "game/input/DragHandler.hpp"
#include "game/pooling/ObjectPoolingManager.hpp"
#include "game/presentation/AudioManager.hpp"
#include "game/presentation/BoardFraming.hpp"
#include "game/presentation/HapticManager.hpp"
#include "game/presentation/SoundClips.hpp"
#include "game/scene/GoalTemplates.hpp"
#include "game/scene/HatTemplates.hpp"
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"
#include "game/scene/Templates.hpp"
#include "game/scene/art/BoardArt.hpp"
#include "game/tutorial/DragDropTutorial.hpp"
#include "game/ui/BannerArea.hpp"
#include "game/services/PublisherServices.hpp"

namespace game {

void GameScene::Register(engine::Engine& engine) { engine.scenes.Register(kBuildIndex, &GameScene::Build); }

void GameScene::Build(engine::Scene& scene) {
    GameContent* content = GameContent::Find(scene.engine().assets);
    if (!content) {
        scene.engine().log.Error("GameScene: no content installed");
        return;
    }
    BuildCamera(scene, *content);
    BuildGround(scene, *content);
    BuildManagers(scene, *content);
    BuildLevelManager(scene, *content);
    BuildDragHandler(scene, *content);
    BuildTray(scene, *content);
    BuildGoalBar(scene, *content);
    engine::RectTransform& hudCanvas = BuildHud(scene, *content);
    BuildSettingsBar(scene, *content, hudCanvas);
    BuildResultScreens(scene, *content, hudCanvas);
    BuildTutorialOverlay(scene, *content, hudCanvas);
    BuildBannerArea(scene, hudCanvas);
    BuildConfetti(scene, *content);
    ConnectFraming(scene, hudCanvas);
}

void GameScene::ConnectFraming(engine::Scene& scene, engine::RectTransform& hudCanvas) {
    // The camera frames the board between what the HUD and the tray need; it learns of them
    // once they all exist.
    auto* framing = scene.FindObjectOfType<BoardFraming>(true);
    if (!framing) return;
    framing->tray = scene.FindObjectOfType<SlotController>(true);
    framing->canvas = hudCanvas.gameObject().GetComponent<engine::Canvas>();
    framing->goalBarBottom = -kGoalBarRestY + kGoalSlotSize.y * 0.5f;  // the cards are what shows of the bar
    if (auto* banner = scene.FindObjectOfType<BannerArea>(true)) framing->bannerStrip = dynamic_cast<engine::RectTransform*>(&banner->transform());
    if (auto* tutorial = scene.FindObjectOfType<DragDropTutorial>(true))
        if (tutorial->tutorialTxt) framing->caption = dynamic_cast<engine::RectTransform*>(tutorial->tutorialTxt->transform().parent());
}

void GameScene::BuildCamera(engine::Scene& scene, GameContent& content) {
    // Looks steeply down at the board from the player's side, through a narrow lens, so a held
    // stack is drawn just above the cell under the finger; the framing sets its distance.
    engine::GameObject& obj = scene.CreateObject("Main Camera");
    obj.transform().SetLocalPosition({0, 20, -7.0f});
    obj.transform().SetLocalEulerAngles({kCameraPitch, 0, 0});
    auto& camera = obj.AddComponent<engine::Camera>();
    camera.fieldOfView = kCameraFieldOfView;
    camera.backgroundColor = kBackground;  // as the ground looks, so nothing beyond it shows
    obj.AddComponent<BoardFraming>().levelEventSo = &content.levelEventSo;
}

void GameScene::BuildGround(engine::Scene& scene, GameContent& content) {
    // The floor the dragged pointer is projected on: a slab whose top is y = 0.
    engine::GameObject& obj = scene.CreateObject("Ground");
    obj.SetLayer(engine::Layers::Ground);
    auto& renderer = obj.AddComponent<engine::MeshRenderer>();
    renderer.mesh = GroundMesh(kGroundWidth, kGroundWidth);
    renderer.materials = {content.FindMaterial("ground")};
    auto& collider = obj.AddComponent<engine::BoxCollider>();
    collider.center = {0, -kGroundThickness * 0.5f, 0};
    collider.size = {kGroundReach, kGroundThickness, kGroundReach};
}

void GameScene::BuildManagers(engine::Scene& scene, GameContent& content) {
    // The remote manager comes first: the pools ask it for the merge threshold on creation.
    engine::GameObject& remote = scene.CreateObject("RemoteManager");
    remote.AddComponent<RemoteManager>().publisherServices = PublisherServices::Find(scene.engine().assets);

    engine::GameObject& pools = scene.CreateObject("ObjectPoolingManager");
    auto& pooling = pools.AddComponent<ObjectPoolingManager>();
    pooling.hatPrefab = SingleHatTemplate();
    pooling.hatGroupPrefab = HatGroupTemplate(content);

    BuildAudioManager(scene);
    scene.CreateObject("HapticManager").AddComponent<HapticManager>();
    scene.CreateObject("GameManager").AddComponent<GameManager>().uiEventSo = &content.uiEventSo;
    BuildSceneTransition(scene, content);
}

namespace {
// The synthesised clips live in the asset database, so every scene shares one copy.
const engine::AudioClip& SharedClip(engine::Assets& assets, const char* name, engine::AudioClip (*make)(int)) {
    if (const auto* clip = assets.Find<engine::AudioClip>(name)) return *clip;
    // Made when a backend first needs the samples; a headless run only records the name.
    constexpr int kRate = 44100;
    return assets.Add(name, std::make_unique<engine::AudioClip>(
                                engine::AudioClip::Deferred(name, kRate, 1, [make] { return make(kRate).samples(); })));
}
}  // namespace

void GameScene::BuildAudioManager(engine::Scene& scene) {
    engine::GameObject& obj = scene.CreateObject("AudioManager");
    auto& audio = obj.AddComponent<AudioManager>();
    auto& popSource = scene.CreateObject("PopSource", &obj.transform()).AddComponent<engine::AudioSource>();
    auto& reqSource = scene.CreateObject("RequirementSource", &obj.transform()).AddComponent<engine::AudioSource>();
    engine::Assets& assets = scene.engine().assets;
    audio.popSound = {&SharedClip(assets, "pop", &SynthesizePop), &popSource};
    audio.reqCompletedSound = {&SharedClip(assets, "chime", &SynthesizeChime), &reqSource};
}

void GameScene::BuildDragHandler(engine::Scene& scene, GameContent& content) {
    auto& drag = scene.CreateObject("DragHandler").AddComponent<DragHandler>();
    drag._levelEventSo = &content.levelEventSo;
    drag._draggableMask = engine::LayerMask::GetMask("Draggable");
    drag._groundMask = engine::LayerMask::GetMask("Ground");
}

void GameScene::BuildTray(engine::Scene& scene, GameContent& content) {
    // Three slots in a row between the board and the player.
    engine::GameObject& tray = scene.CreateObject("SlotController");
    tray.transform().SetLocalPosition({0.0f, 0.0f, kTrayZ});
    auto& slots = tray.AddComponent<SlotController>();
    slots._hatEventSo = &content.hatEventSo;
    slots.levelEventSo = &content.levelEventSo;
    slots.tutorialEventSo = &content.tutorialEventSo;
    for (int i = 0; i < kTraySlotCount; ++i) {
        engine::GameObject& slotObj = scene.CreateObject("SingleSlot_" + std::to_string(i), &tray.transform());
        slotObj.transform().SetLocalPosition({(static_cast<float>(i) - 1.0f) * kTraySlotSpacing, 0.0f, 0.0f});
        engine::GameObject& pad = scene.CreateObject("Pad", &slotObj.transform());
        pad.transform().SetLocalPosition({0.0f, 0.01f, 0.0f});
        auto& renderer = pad.AddComponent<engine::MeshRenderer>();
        static const std::shared_ptr<const engine::Mesh> padMesh = TrayPadMesh();  // one for every slot
        renderer.mesh = padMesh;
        renderer.materials = TrayPadMaterials();
        slots._slotList.push_back(&slotObj.AddComponent<SingleSlot>());
    }
}

void GameScene::BuildLevelManager(engine::Scene& scene, GameContent& content) {
    engine::GameObject& obj = scene.CreateObject("LevelManager");
    LevelManager& manager = obj.AddComponent<LevelManager>();
    manager.levelEventSo = &content.levelEventSo;
    manager._gridControllerPrefab = GridControllerTemplate(content);
    manager.levelDatas = content.levelDatas;
    manager.testLevelDataSo = content.testLevelDataSo;
    manager.isTesting = content.isTesting;
}

}  // namespace game
