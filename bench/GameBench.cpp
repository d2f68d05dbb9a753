// GameBench.cpp -- what the headless game costs: building the game scene, a frame of the scene
// at rest, and a whole scripted level from start-up to its end.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/headless/HeadlessSession.hpp"
#include "game/presentation/TransitionData.hpp"
#include "game/scene/GameScene.hpp"

namespace {

// Three cases share one pattern: a move list becomes command-line arguments, those are parsed into
// options, and a headless session is run with them. The scene build and the frame at rest run
// their session before the timed loop, then reuse its engine, so start-up stays out of their
// figures. The scripted level does everything inside the loop. Each sets the static transition
// flag before it makes a session.
game::HeadlessOptions Options(std::vector<std::string> moves) {
    game::HeadlessOptions options;
    std::string error;
    std::vector<std::string> args = {"--seed", "5"};
    if (!moves.empty()) {
        std::string text;
        // The moves become one argument, such as "0:0,0 1:1,0 ", with a space after each.
        for (const auto& m : moves) text += m + " ";
        args.push_back("--moves");
        args.push_back(text);
    }
    game::HeadlessOptions::Parse(args, options, error);
    return options;
}

void BM_GameSceneBuild(benchmark::State& state) {
    game::TransitionData::isTransitionIn = true;
    game::HeadlessSession session(Options({}));
    std::string error;
    session.Run(error);
    for (auto _ : state) {
        session.engine().scenes.LoadSceneNow(game::GameScene::kBuildIndex);
        benchmark::DoNotOptimize(session.engine().scenes.activeScene());
    }
}
BENCHMARK(BM_GameSceneBuild)->Unit(benchmark::kMillisecond);

void BM_FrameAtRest(benchmark::State& state) {
    game::TransitionData::isTransitionIn = true;
    game::HeadlessSession session(Options({}));
    std::string error;
    session.Run(error);
    engine::Engine& e = session.engine();
    for (auto _ : state) e.Tick(e.FixedStep());
}
BENCHMARK(BM_FrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_ScriptedLevel(benchmark::State& state) {
    for (auto _ : state) {
        // Set again in every iteration, since static state outlives the session of the iteration
        // before.
        game::TransitionData::isTransitionIn = true;
        game::HeadlessSession session(Options({"0:0,0", "1:1,0", "2:2,0", "0:0,1", "1:1,1", "2:2,1"}));
        std::string error;
        session.Run(error);
        // Overwritten each time round, so the report shows the last run's frame count.
        state.counters["frames"] = session.engine().time.frameCount;
    }
}
BENCHMARK(BM_ScriptedLevel)->Unit(benchmark::kMillisecond);

}  // namespace
