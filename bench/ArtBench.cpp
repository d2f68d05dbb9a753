// ArtBench.cpp -- painting the UI's flat icons, which a renderer does the first time it shows
// one: a gear (a disc, eight turned teeth and a hole), the busiest shape the game paints.
//   build/dev/bench/milliner_bench --benchmark_filter=Paint
#include <benchmark/benchmark.h>

#include "game/scene/art/IconPainter.hpp"

namespace {

using P = game::IconPainter;

void BM_PaintGearIcon(benchmark::State& state) {
    P::Shape gear = P::Circle({0.5f, 0.5f}, 0.3f);
    for (int i = 0; i < 8; ++i)
        gear = P::Union(gear, P::Rotated(P::RoundedBox({0.5f, 0.16f}, {0.07f, 0.1f}, 0.02f), {0.5f, 0.5f}, 45.0f * static_cast<float>(i)));
    gear = P::Subtract(gear, P::Circle({0.5f, 0.5f}, 0.12f));
    for (auto _ : state) {
        P icon(static_cast<int>(state.range(0)));
        icon.Fill(gear, {1, 1, 1, 1});
        benchmark::DoNotOptimize(icon.rgba().data());
    }
}

BENCHMARK(BM_PaintGearIcon)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
