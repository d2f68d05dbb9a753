// main.cpp -- the milliner executable: command line and front-end choice.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "game/flow/GameSetup.hpp"
#include "game/scene/GameScene.hpp"

int main(int argc, char** argv) {
    bool headless = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
    engine::Engine engine;

    const std::vector<std::string> args(argv + 1, argv + argc);
    game::GameOptions options;
    std::string message;
    if (!game::GameOptions::Parse(args, options, message) || !game::SetUpGame(engine, options, message)) {
        std::fprintf(stderr, "milliner: cannot start: %s\n", message.c_str());
        return 1;
    }
    engine.scenes.LoadSceneNow(game::GameScene::kBuildIndex);

    std::printf("milliner: the window front end is not built yet; running the game headless%s.\n",
                headless ? "" : " instead");
    for (int i = 0; i < 60; ++i) engine.Tick(engine.FixedStep());
    std::printf("milliner: ran %d frames, %.3f s of game time.\n", engine.time.frameCount, engine.time.time);
    return 0;
}
