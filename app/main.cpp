// main.cpp -- the milliner executable: command line and front-end choice.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AppOptions.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/prefs/FilePrefsStore.hpp"
#include "game/flow/GameSetup.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/art/ArtShowcase.hpp"

#ifdef MILLINER_HAS_WINDOW
#include "engine/platform/window/WindowFrontEnd.hpp"
#endif

namespace {

void LoadShowcase(engine::Engine& engine, const std::string& which) {
    if (which == "hats") engine.scenes.Register(0, [](engine::Scene& s) { game::BuildHatLineup(s); });
    else if (which == "ui") engine.scenes.Register(0, [](engine::Scene& s) { game::BuildUiShowcase(s); });
    else engine.scenes.Register(0, [](engine::Scene& s) { game::BuildBoardShowcase(s); });
    engine.scenes.LoadSceneNow(0);
}

bool LoadGame(engine::Engine& engine, const app::AppOptions& options) {
    game::GameOptions gameOptions;
    std::string message;
    if (!game::GameOptions::Parse(options.passThrough, gameOptions, message) || !game::SetUpGame(engine, gameOptions, message)) {
        std::fprintf(stderr, "milliner: cannot start: %s\n", message.c_str());
        return false;
    }
    engine.scenes.LoadSceneNow(game::GameScene::kBuildIndex);
    return true;
}

int RunHeadless(engine::Engine& engine) {
    for (int i = 0; i < 60; ++i) engine.Tick(engine.FixedStep());
    std::printf("milliner: ran %d frames, %.3f s of game time.\n", engine.time.frameCount, engine.time.time);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::AppOptions options;
    std::string error;
    if (!app::ParseAppOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "milliner: %s\n%s", error.c_str(), app::AppUsage());
        return 2;
    }
    if (options.help) {
        std::printf("%s", app::AppUsage());
        return 0;
    }
    engine::Engine engine;
    engine.log.echo = true;
    if (options.showcase == "hats" && !options.screenshot.empty()) {
        engine.screen.width = options.width;  // a wide picture of the row, not a portrait
        engine.screen.height = options.height;
    }
    // Playing in a window keeps the player's progress; headless and screenshot runs start from
    // nothing and leave nothing behind.
    const bool plays = options.showcase.empty() && !options.headless && options.screenshot.empty();
    if (plays) engine.prefs.SetStore(std::make_unique<engine::FilePrefsStore>(engine::FilePrefsStore::DefaultPath(), engine.log));
    if (!options.showcase.empty()) LoadShowcase(engine, options.showcase);
    else if (!LoadGame(engine, options)) return 1;
#ifdef MILLINER_HAS_WINDOW
    // A screenshot run is a headless run that also draws, so it takes the headless options too.
    if (!options.screenshot.empty()) {
        engine::ScreenshotOptions shot;
        shot.path = options.screenshot;
        shot.frames = options.frames > 0 ? options.frames : app::AppOptions::kDefaultScreenshotFrames;
        shot.width = options.width;
        shot.height = options.height;
        return engine::WindowFrontEnd::Screenshot(engine, shot);
    }
    if (options.headless) return RunHeadless(engine);
    return engine::WindowFrontEnd::Play(engine, {}, options.frames);
#else
    if (options.headless) return RunHeadless(engine);
    std::fprintf(stderr, "milliner: this build has no window front end; run with --headless.\n");
    return 1;
#endif
}
