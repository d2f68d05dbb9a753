// ArtBench.cpp -- painting the UI's flat icons, which a renderer does the first time it shows
// one: the settings gear, the busiest shape the game paints.
//   build/dev/bench/milliner_bench --benchmark_filter=Paint
#include <benchmark/benchmark.h>

#include "game/scene/art/ArtSprites.hpp"
#include "game/scene/art/IconPainter.hpp"

namespace {

void BM_PaintGearIcon(benchmark::State& state) {
    const game::IconPainter::Shape gear = game::GearShape();
    for (auto _ : state) {
        game::IconPainter icon(static_cast<int>(state.range(0)));
        icon.Fill(gear, {1, 1, 1, 1});
        benchmark::DoNotOptimize(icon.rgba().data());
    }
}

BENCHMARK(BM_PaintGearIcon)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
