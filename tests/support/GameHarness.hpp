// GameHarness.hpp -- a game under test: an engine with memory prefs, recording publisher
// services and a fixed seed, the game scene registered at build index 1, with either the
// shipped content or a small fixture built in the test.
//
// Header-only: the support folder is compiled into the engine tests as well, which do not
// link the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.hpp"
#include "game/content/ContentLoader.hpp"
#include "game/content/GameContent.hpp"
#include "game/presentation/TransitionData.hpp"
#include "game/scene/GameScene.hpp"
#include "game/services/LocalPublisherServices.hpp"

namespace game::testing {

class GameHarness {
public:
    static constexpr std::uint64_t kSeed = 20240611;

    // The shipped content.
    GameHarness() : GameHarness(LoadShipped()) {}
    explicit GameHarness(std::unique_ptr<GameContent> content) {
        // Each harness is a fresh start of the game: its first scene uncovers itself.
        TransitionData::isTransitionIn = true;
        engine.random.Seed(kSeed);
        auto services = std::make_unique<LocalPublisherServices>();
        _services = services.get();
        engine.assets.Add<PublisherServices>(PublisherServices::kAssetName, std::move(services));
        _content = &GameContent::Install(engine, std::move(content), _services);
        GameScene::Register(engine);
    }

    // Loads the game scene now, as the front end does at start-up.
    void Load() { engine.scenes.LoadSceneNow(GameScene::kBuildIndex); }
    // Asks for a reload at the end of the next frame, as the game manager does.
    void RequestReload() { engine.scenes.LoadScene(GameScene::kBuildIndex); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(engine.FixedStep());
    }
    // Ticks until `done` holds; false when it did not within `maxFrames`.
    bool TickUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Tick();
        }
        return done();
    }

    template <class T>
    T* Find(bool includeInactive = false) const {
        return engine.scenes.activeScene() ? engine.scene().FindObjectOfType<T>(includeInactive) : nullptr;
    }

    GameContent& content() const { return *_content; }
    LocalPublisherServices& services() const { return *_services; }

    engine::Engine engine;

private:
    static std::unique_ptr<GameContent> LoadShipped() {
        ContentDiagnostics diagnostics;
        auto content = ContentLoader::Load(MILLINER_CONTENT_DIR, diagnostics);
        if (!content) throw std::runtime_error("shipped content failed to load:\n" + diagnostics.ErrorText());
        return content;
    }

    GameContent* _content = nullptr;
    LocalPublisherServices* _services = nullptr;
};

}  // namespace game::testing
