// PlayBench.cpp -- what play costs headless, on the smallest and largest shipped boards and on
// a 10 x 10 board: ticks per second at rest and while groups are dragged, placed, transferred
// and merged, and a reload of the scene up to the new board taking input.
//   build/dev/bench/milliner_bench --benchmark_filter='Ticks|Reload'
#include <benchmark/benchmark.h>

#include "bench/BenchGame.hpp"

namespace {

using bench::Board;
using bench::BenchGame;

Board BoardOf(const benchmark::State& state) { return static_cast<Board>(state.range(0)); }

// A board half full, then frames with nothing moving.
void BM_TicksAtRest(benchmark::State& state) {
    BenchGame g(BoardOf(state));
    g.FillBoard(static_cast<int>(g.Grid()->AllGridsList().size() / 2));
    engine::Engine& e = g.engine();
    for (auto _ : state) e.Tick(e.FixedStep());
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(bench::BoardName(BoardOf(state)));
}

// Frames of play: a move is queued whenever the board comes to rest; a full board is loaded
// afresh outside the timing.
void BM_TicksBusy(benchmark::State& state) {
    BenchGame g(BoardOf(state));
    engine::Engine& e = g.engine();
    int moves = 0, reloads = 0;
    for (auto _ : state) {
        if (g.AtRest()) {
            if (g.QueueMove()) {
                ++moves;
            } else {
                state.PauseTiming();
                g.Reload();
                ++reloads;
                state.ResumeTiming();
            }
        }
        e.Tick(e.FixedStep());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["moves"] = moves;
    state.counters["reloads"] = reloads;
    state.SetLabel(bench::BoardName(BoardOf(state)));
}

// From the reload's request until the new level takes input: scene, board, tray and goal bar.
void BM_ReloadWithBoard(benchmark::State& state) {
    BenchGame g(BoardOf(state));
    for (auto _ : state) g.Reload();
    state.SetLabel(bench::BoardName(BoardOf(state)));
}

BENCHMARK(BM_TicksAtRest)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TicksBusy)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReloadWithBoard)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
