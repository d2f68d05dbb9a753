// RenderBench.cpp -- frame time of the window front end's renderer on a full board: one engine
// frame plus its drawing into a 540x960 offscreen picture, waited for to the end. Under Xvfb
// this is Mesa's software GL. Needs a display; without one it reports an error and skips.
#ifdef MILLINER_HAS_WINDOW

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/window/GlfwWindow.hpp"
#include "engine/platform/window/Letterbox.hpp"
#include "engine/render/gl/GlRenderer.hpp"
#include "game/scene/art/ArtShowcase.hpp"

namespace {

// One hidden window for every case: opening and closing displays in a loop is not what a frame
// costs, and some X servers tire of it.
engine::GlfwWindow* SharedWindow(std::string& error) {
    static std::unique_ptr<engine::GlfwWindow> window = [&error] {
        engine::WindowOptions hidden;
        hidden.visible = false;
        hidden.samples = 0;
        return engine::GlfwWindow::Open(hidden, error);
    }();
    return window.get();
}

void BoardFrame(benchmark::State& state) {
    std::string error;
    if (!SharedWindow(error)) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    engine::GlRenderer renderer;
    if (!renderer.Init({}, error) || !renderer.CreateOffscreen(540, 960, static_cast<int>(state.range(2)))) {
        state.SkipWithError(("renderer: " + error).c_str());
        return;
    }
    engine::Engine e;
    game::BoardShowcaseOptions board;
    board.columns = static_cast<int>(state.range(0));
    board.rows = static_cast<int>(state.range(0)) + 1;
    board.stackHeight = static_cast<int>(state.range(1));
    e.scenes.Register(0, [board](engine::Scene& s) { game::BuildBoardShowcase(s, board); });
    e.scenes.LoadSceneNow(0);
    const engine::Viewport view = engine::Letterbox(540, 960, 1080.0f / 1920.0f);
    for (auto _ : state) {
        e.Tick(e.FixedStep());
        renderer.BindOffscreen();
        renderer.RenderFrame(e, 540, 960, view);
        renderer.Finish();
    }
    state.counters["draws"] = renderer.stats().drawCalls;
}

// columns (rows one more), hats per stack, multisampling
BENCHMARK(BoardFrame)->Args({4, 4, 1})->Args({4, 4, 4})->Args({5, 8, 4})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#endif
