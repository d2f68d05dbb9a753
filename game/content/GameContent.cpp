// GameContent.cpp -- look-ups and installation into the engine.
#include "game/content/GameContent.hpp"

#include "engine/core/Engine.hpp"

namespace game {

namespace {
// Looks assets up by name in the content's maps, answering null for a name that is absent, and
// hands the filled content over to the engine. Install and Find meet through the asset name they
// share, so Install has to run before Find can answer with the content.
template <class T>
const T* FindIn(const std::map<std::string, std::unique_ptr<T>>& table, const std::string& name) {
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second.get();
}
}  // namespace

const std::vector<std::string>& GameContent::SceneMaterialNames() {
    static const std::vector<std::string> names = {"mannequin_stand", "mannequin_body", "mannequin_head", "cell_base", "ground"};
    return names;
}

const engine::Material* GameContent::FindMaterial(const std::string& name) const { return FindIn(materials, name); }
const LevelDataSo* GameContent::FindLevel(const std::string& name) const { return FindIn(levels, name); }
const GridControllerDataSo* GameContent::FindLayout(const std::string& name) const { return FindIn(layouts, name); }

GameContent& GameContent::Install(engine::Engine& engine, std::unique_ptr<GameContent> content, PublisherServices* services) {
    // The channel is connected first because the move below leaves `content` null. It keeps the
    // address of the engine's own prefs.
    content->levelEventSo.publisherServices = services;
    content->levelEventSo.prefs = &engine.prefs;
    return engine.assets.Add<GameContent>(kAssetName, std::move(content));
}

GameContent* GameContent::Find(const engine::Assets& assets) { return assets.Find<GameContent>(kAssetName); }

}  // namespace game
