// The season update and the armaments turns of the computer houses, with no windows, on the
// generated scenario of 1560. Each iteration starts again from the loaded game.
#include <benchmark/benchmark.h>

#include "bench/ComputerSeason.h"
#include "bench/ScenarioTables.h"
#include "core/R5Command.h"
#include "core/World.h"

namespace {

constexpr int kScenario1560 = 6;

template <bool kUpdate, bool kArmaments>
void Season(benchmark::State& state) {
    const WorldSnapshot& start = LoadedScenario(kScenario1560);
    MainCommand command;
    for (auto _ : state) {
        state.PauseTiming();
        start.Restore();
        state.ResumeTiming();
        if (kUpdate) RunSeasonUpdate(command);
        if (kArmaments) RunArmaments(false);
        benchmark::DoNotOptimize(world.daimyo[0].money);
    }
}

void BM_SeasonUpdateAndComputerArmaments(benchmark::State& state) { Season<true, true>(state); }
void BM_SeasonUpdate(benchmark::State& state) { Season<true, false>(state); }
void BM_ComputerArmaments(benchmark::State& state) { Season<false, true>(state); }

BENCHMARK(BM_SeasonUpdateAndComputerArmaments)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeasonUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputerArmaments)->Unit(benchmark::kMicrosecond);

}  // namespace
