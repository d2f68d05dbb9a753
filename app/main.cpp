// main.cpp -- the milliner executable: command line and front-end choice.
#include <cstdio>
#include <cstring>

#include "engine/core/Engine.hpp"

int main(int argc, char** argv) {
    bool headless = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
    engine::Engine engine;
    std::printf("milliner: the window front end is not built yet; running the headless engine demo%s.\n",
                headless ? "" : " instead");
    for (int i = 0; i < 60; ++i) engine.Tick(engine.FixedStep());
    std::printf("milliner: ran %d frames, %.3f s of game time.\n", engine.time.frameCount, engine.time.time);
    return 0;
}
