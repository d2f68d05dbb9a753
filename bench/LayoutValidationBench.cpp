// LayoutValidationBench.cpp -- what checking a layout costs as boards grow: the checks sort and
// search, so the time per cell should grow no faster than log n.
#include <benchmark/benchmark.h>

#include "game/content/LayoutValidation.hpp"
#include "tests/support/ContentFixtures.hpp"

namespace {

void BM_LayoutValidation(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const game::GridControllerData layout = game::testing::RectangleLayout(side, side);
    for (auto _ : state) benchmark::DoNotOptimize(game::LayoutValidation::Check(layout));
    state.SetComplexityN(static_cast<benchmark::IterationCount>(side) * side);
    state.counters["cells"] = static_cast<double>(side) * side;
}
BENCHMARK(BM_LayoutValidation)->RangeMultiplier(4)->Range(4, 256)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMicrosecond);

}  // namespace
