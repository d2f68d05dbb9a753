// GameScene.cpp -- the game scene's objects, in creation order.
#include "game/scene/GameScene.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/content/GameContent.hpp"
#include "game/flow/LevelManager.hpp"
#include "game/flow/RemoteManager.hpp"
#include "game/scene/Templates.hpp"
#include "game/scene/art/BoardArt.hpp"
#include "game/services/PublisherServices.hpp"

namespace game {

void GameScene::Register(engine::Engine& engine) { engine.scenes.Register(kBuildIndex, &GameScene::Build); }

void GameScene::Build(engine::Scene& scene) {
    GameContent* content = GameContent::Find(scene.engine().assets);
    if (!content) {
        scene.engine().log.Error("GameScene: no content installed");
        return;
    }
    BuildCamera(scene);
    BuildGround(scene, *content);
    BuildManagers(scene, *content);
    BuildLevelManager(scene, *content);
}

void GameScene::BuildCamera(engine::Scene& scene) {
    // Looks down at the board from the player's side; the board stands at the origin.
    engine::GameObject& obj = scene.CreateObject("Main Camera");
    obj.transform().SetLocalPosition({0, 12, -7});
    obj.transform().SetLocalEulerAngles({60, 0, 0});
    obj.AddComponent<engine::Camera>();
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
    collider.size = {kGroundWidth, kGroundThickness, kGroundWidth};
}

void GameScene::BuildManagers(engine::Scene& scene, GameContent& /*content*/) {
    // The remote manager comes first: the pools ask it for the merge threshold on creation.
    engine::GameObject& remote = scene.CreateObject("RemoteManager");
    remote.AddComponent<RemoteManager>().publisherServices = PublisherServices::Find(scene.engine().assets);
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
