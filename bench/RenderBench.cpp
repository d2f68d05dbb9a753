// RenderBench.cpp -- frame time of the window front end's renderer on full boards: one engine
// frame plus its drawing into a 540x960 offscreen picture, waited for to the end. Under Xvfb
// this is Mesa's software GL. Needs a display; without one it reports an error and skips.
//   xvfb-run -a build/dev/bench/milliner_bench --benchmark_filter=Frame
#ifdef MILLINER_HAS_WINDOW

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/window/AssetPaths.hpp"
#include "engine/platform/window/GlfwWindow.hpp"
#include "engine/platform/window/ScreenView.hpp"
#include "engine/render/gl/GlRenderer.hpp"
#include "bench/BenchGame.hpp"
#include "game/headless/HeadlessSession.hpp"
#include "game/headless/MoveScript.hpp"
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

// Ticks `e` and draws it into a 540 x 960 offscreen picture, frame after frame, waited for to
// the end. False, with the case skipped, when no renderer can be had.
bool DrawFrames(benchmark::State& state, engine::Engine& e, int samples) {
    std::string error;
    engine::GlRenderer renderer;
    engine::GlRendererOptions options;
    options.fontPath = engine::FindUiFont();
    if (!renderer.Init(options, error) || !renderer.CreateOffscreen(540, 960, samples)) {
        state.SkipWithError(("renderer: " + error).c_str());
        return false;
    }
    const engine::Viewport view = engine::FullView(540, 960);
    for (auto _ : state) {
        e.Tick(e.FixedStep());
        renderer.BindOffscreen();
        renderer.RenderFrame(e, 540, 960, view);
        renderer.Finish();
    }
    state.counters["draws"] = renderer.stats().drawCalls + renderer.stats().uiDrawCalls;
    state.counters["draws3d"] = renderer.stats().drawCalls;
    return true;
}

bool HaveDisplay(benchmark::State& state) {
    std::string error;
    if (SharedWindow(error)) return true;
    state.SkipWithError(("no display: " + error).c_str());
    return false;
}

// Ticks and draws the scene `build` makes.
void Frames(benchmark::State& state, const std::function<void(engine::Scene&)>& build, int samples) {
    if (!HaveDisplay(state)) return;
    engine::Engine e;
    e.screen = {540, 960, 0.0f};
    e.scenes.Register(0, build);
    e.scenes.LoadSceneNow(0);
    DrawFrames(state, e, samples);
}

game::BoardShowcaseOptions Board(const benchmark::State& state) {
    game::BoardShowcaseOptions board;
    board.columns = static_cast<int>(state.range(0));
    board.rows = static_cast<int>(state.range(0)) + 1;
    board.stackHeight = static_cast<int>(state.range(1));
    return board;
}

// A board of columns x (columns + 1) mannequins, each wearing a stack, and a tray.
void BoardFrame(benchmark::State& state) {
    const auto board = Board(state);
    Frames(state, [board](engine::Scene& s) { game::BuildBoardShowcase(s, board); }, static_cast<int>(state.range(2)));
}

// The 4 x 5 board with the goal bar, label, icons, a button and text over it.
void BoardAndUiFrame(benchmark::State& state) {
    Frames(state, [](engine::Scene& s) { game::BuildUiShowcase(s); }, static_cast<int>(state.range(0)));
}

// The game itself after six scripted moves on the first level (one per cell of its board;
// transfers and merges decide what stays), goal bar, tray and result screen included.
void GameFrame(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    std::string error;
    game::HeadlessOptions options;
    options.seed = 7;
    const auto moves = game::ParseMoves("0:0,0 1:1,0 2:2,0 0:0,1 1:1,1 2:2,1", error);
    options.moves = *moves;
    game::HeadlessSession session(options);
    if (!session.Run(error)) {
        state.SkipWithError(("game: " + error).c_str());
        return;
    }
    if (DrawFrames(state, session.engine(), static_cast<int>(state.range(0)))) state.SetLabel(session.Result());
}

// Draw calls of one frame of the game by board: the smallest and largest shipped boards and a
// 10 x 10 one, each filled by moves until no cell is free (so the hats on it differ too).
void DrawsByBoard(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    bench::BenchGame g(static_cast<bench::Board>(state.range(0)));
    const int moves = g.FillBoard();
    if (DrawFrames(state, g.engine(), 1)) {
        state.SetLabel(bench::BoardName(static_cast<bench::Board>(state.range(0))));
        state.counters["cells"] = static_cast<double>(g.Grid()->AllGridsList().size());
        state.counters["moves"] = moves;
    }
}

// columns (rows one more), hats per stack, multisampling
BENCHMARK(BoardFrame)->Args({4, 4, 1})->Args({4, 4, 4})->Args({5, 8, 4})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BoardAndUiFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GameFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DrawsByBoard)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#endif
