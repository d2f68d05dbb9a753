// GameContent.hpp -- the game's content database: every data asset loaded from content/, the
// four event channels and the level list. Built once, kept in the engine's asset database and
// shared by reference; it outlives every scene.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.hpp"
#include "game/data/GridControllerDataSo.hpp"
#include "game/data/HatAnimationsSo.hpp"
#include "game/data/HatEventSo.hpp"
#include "game/data/HatPropertiesSo.hpp"
#include "game/data/LevelDataSo.hpp"
#include "game/data/LevelEventSo.hpp"
#include "game/data/SpriteAsset.hpp"
#include "game/data/StickmanMaterialsScriptableObject.hpp"
#include "game/data/TutorialEventSo.hpp"
#include "game/data/UIEventSo.hpp"

namespace engine {
class Assets;
class Engine;
}  // namespace engine

namespace game {

class PublisherServices;

class GameContent {
public:
    // The level list, in play order.
    std::vector<const LevelDataSo*> levelDatas;
    bool isTesting = false;
    const LevelDataSo* testLevelDataSo = nullptr;

    // Assets by name: a file's name without ".json", or a table entry's "name".
    std::map<std::string, std::unique_ptr<LevelDataSo>> levels;
    std::map<std::string, std::unique_ptr<GridControllerDataSo>> layouts;
    std::map<std::string, std::unique_ptr<engine::Material>> materials;
    std::map<std::string, std::unique_ptr<SpriteAsset>> sprites;
    HatAnimationsSo hatAnimationsSo;
    HatPropertiesSo hatPropertiesSo;
    StickmanMaterialsScriptableObject stickmanMaterialsScriptableObject;

    LevelEventSo levelEventSo;
    HatEventSo hatEventSo;
    UIEventSo uiEventSo;
    TutorialEventSo tutorialEventSo;

    // Materials the game scene's templates draw with; the materials table must define them.
    static const std::vector<std::string>& SceneMaterialNames();

    // Null when absent.
    const engine::Material* FindMaterial(const std::string& name) const;
    const LevelDataSo* FindLevel(const std::string& name) const;
    const GridControllerDataSo* FindLayout(const std::string& name) const;

    // Moves the content into the engine's assets and connects the level channel to the saved
    // progress and to `services` (which may be null: reports are then dropped).
    static GameContent& Install(engine::Engine& engine, std::unique_ptr<GameContent> content, PublisherServices* services);
    static constexpr const char* kAssetName = "GameContent";
    static GameContent* Find(const engine::Assets& assets);
};

}  // namespace game
