// WindowMain.cpp -- milliner-window, the window front end: the milliner command hands it every
// command line that needs a window (play, --frames, --screenshot, --showcase, window --record
// and --replay) unchanged. It takes the whole command line, headless runs included, so that run
// on its own it answers as milliner does.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "AppOptions.hpp"
#include "WindowReplay.hpp"
#include "WithoutWindow.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/window/OffscreenFrames.hpp"
#include "engine/platform/window/WindowFrontEnd.hpp"
#include "engine/prefs/FilePrefsStore.hpp"
#include "game/flow/GameSetup.hpp"
#include "game/headless/HeadlessSession.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/art/ArtShowcase.hpp"

namespace {

void LoadShowcase(engine::Engine& engine, const std::string& which) {
    if (which == "hats") engine.scenes.Register(0, [](engine::Scene& s) { game::BuildHatLineup(s); });
    else if (which == "ui") engine.scenes.Register(0, [](engine::Scene& s) { game::BuildUiShowcase(s); });
    else engine.scenes.Register(0, [](engine::Scene& s) { game::BuildBoardShowcase(s); });
    engine.scenes.LoadSceneNow(0);
}

// The game in a window, keeping the player's progress in the prefs file.
int PlayInWindow(const app::AppOptions& options) {
    engine::Engine engine;
    engine.log.echo = true;
    engine.prefs.SetStore(std::make_unique<engine::FilePrefsStore>(engine::FilePrefsStore::DefaultPath(), engine.log));
    game::GameOptions gameOptions;
    std::string message;
    if (!game::GameOptions::Parse(options.passThrough, gameOptions, message) || !game::SetUpGame(engine, gameOptions, message)) {
        std::fprintf(stderr, "milliner: cannot start: %s\n", message.c_str());
        return 1;
    }
    // Built at the end of the first frame, once the window has told the engine its screen and
    // density: the banner strip and the framing then match every later reload.
    engine.scenes.LoadScene(game::GameScene::kBuildIndex);
    return engine::WindowFrontEnd::Play(engine, {}, options.frames);
}

// A headless session, every frame drawn; at least `frames` frames, the last one saved.
int GameScreenshot(const app::AppOptions& options) {
    game::HeadlessOptions headless;
    std::string error;
    if (!game::HeadlessOptions::Parse(options.passThrough, headless, error)) {
        std::fprintf(stderr, "milliner: %s\n%s", error.c_str(), game::HeadlessUsage());
        return 2;
    }
    const bool json = headless.json;
    game::HeadlessSession session(std::move(headless));
    engine::Engine& engine = session.engine();
    engine::OffscreenFrames frames;
    if (!frames.Open(engine, options.width, options.height, error)) {
        engine::WindowFrontEnd::SayNoDisplay(error);
        return 1;
    }
    session.afterFrame = [&] { frames.Draw(engine); };
    if (!session.Run(error)) {
        std::fprintf(stderr, "milliner: %s\n", error.c_str());
        return session.FailureCode();
    }
    const int atLeast = options.frames > 0 ? options.frames : app::AppOptions::kDefaultScreenshotFrames;
    while (engine.time.frameCount < atLeast) {
        engine.Tick(engine.FixedStep());
        frames.Draw(engine);
    }
    if (!frames.Save(options.screenshot, error)) {
        std::fprintf(stderr, "milliner: %s\n", error.c_str());
        return 1;
    }
    if (json) std::cout << session.Report().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    std::fprintf(stderr, "milliner: wrote %s (%dx%d) after %d frames, %s\n", options.screenshot.c_str(), options.width, options.height,
                 engine.time.frameCount, session.Result().c_str());
    return 0;
}

int Showcase(const app::AppOptions& options) {
    engine::Engine engine;
    engine.log.echo = true;
    if (options.showcase == "hats" && !options.screenshot.empty()) {
        engine.screen.width = options.width;  // a wide picture of the row, not a portrait
        engine.screen.height = options.height;
    }
    LoadShowcase(engine, options.showcase);
    if (options.screenshot.empty()) return engine::WindowFrontEnd::Play(engine, {}, options.frames);
    engine::ScreenshotOptions shot;
    shot.path = options.screenshot;
    shot.frames = options.frames > 0 ? options.frames : app::AppOptions::kDefaultScreenshotFrames;
    shot.width = options.width;
    shot.height = options.height;
    return engine::WindowFrontEnd::Screenshot(engine, shot);
}

}  // namespace

int main(int argc, char** argv) {
    app::AppOptions options;
    if (const auto code = app::AnswerWithoutWindow(argc, argv, options)) return *code;
    if (app::WantsWindowReplay(options) && options.screenshot.empty()) return app::RunWindowReplay(options);
    if (!options.showcase.empty()) return Showcase(options);
    if (!options.screenshot.empty()) return GameScreenshot(options);
    return PlayInWindow(options);
}
