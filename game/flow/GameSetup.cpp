// GameSetup.cpp -- start-up: services, content, scene registration.
#include "game/flow/GameSetup.hpp"

#include <set>

#include "engine/core/Engine.hpp"
#include "game/content/ContentLoader.hpp"
#include "game/flow/RemoteManager.hpp"
#include "game/scene/GameScene.hpp"
#include "game/services/LocalPublisherServices.hpp"

namespace game {

// Turns the command line into options, then builds the services and the content from them. Both
// are built before either is installed, so a failure in one leaves the engine without the other.
// The scene is registered last, once its assets are in place.
bool GameOptions::Parse(const std::vector<std::string>& args, GameOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--content") continue;
        if (i + 1 >= args.size()) {
            error = "--content: missing value";
            return false;
        }
        // Stepping past the value keeps it from being read as an option; if --content is repeated,
        // the last folder wins.
        out.contentFolder = args[++i];
    }
    return ServicesOptions::Parse(args, out.services, error);
}

bool SetUpGame(engine::Engine& engine, const GameOptions& options, std::string& message) {
    std::unique_ptr<LocalPublisherServices> services = options.services.Create(message);
    if (!services) return false;
    // These are the keys RemoteManager asks for; an unknown key is only a warning and does not
    // stop the start.
    const std::set<std::string> tuningKeys = {RemoteManager::STACK_COUNT_FOR_MERGE, RemoteManager::REQUIREMENT_INCREASE_AMOUNT_PER_LOOP};
    for (const std::string& w : services->remote().UnknownKeys(tuningKeys)) engine.log.Warning("Remote: " + w);

    ContentDiagnostics diagnostics;
    std::unique_ptr<GameContent> content = ContentLoader::Load(options.contentFolder, diagnostics);
    // Logged before the null check, so the warnings also appear when loading fails.
    for (const std::string& w : diagnostics.warnings) engine.log.Warning("Content: " + w);
    if (!content) {
        message = "the content in " + options.contentFolder.string() + " has errors:\n" + diagnostics.ErrorText();
        return false;
    }

    PublisherServices& installed = engine.assets.Add<PublisherServices>(PublisherServices::kAssetName, std::move(services));
    GameContent::Install(engine, std::move(content), &installed);
    GameScene::Register(engine);
    return true;
}

}  // namespace game
