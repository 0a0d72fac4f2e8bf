// The season's event step and each step of generals and houses on the default scenario, no
// windows: each must stay under 1 ms. Every iteration starts from the loaded tables with its
// own seed; "p999_us" is the time that 999 iterations in 1000 stay under.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "bench/ScenarioTables.h"
#include "core/World.h"
#include "season/SeasonEvents.h"
#include "season/SeasonPeople.h"

namespace {

template <void (*Step)()>
void BM_SeasonStep(benchmark::State& state) {
    const WorldSnapshot& start = LoadedScenario(5);
    std::array<uint64_t, 10001> perMicrosecond{};  // the last bucket holds everything slower
    uint64_t count = 0;
    uint16_t seed = 1;
    for (auto _ : state) {
        start.Restore();
        world.game.season = static_cast<uint8_t>(state.range(0));
        world.random.Reseed(seed++);
        const auto t0 = std::chrono::steady_clock::now();
        Step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        ++perMicrosecond[std::min<size_t>(static_cast<size_t>(seconds * 1e6), perMicrosecond.size() - 1)];
        ++count;
    }
    uint64_t seen = 0;
    size_t us = 0;
    while (us + 1 < perMicrosecond.size() && (seen += perMicrosecond[us]) * 1000 < count * 999) ++us;
    state.counters["p999_us"] = static_cast<double>(us + 1);
}

#define SEASON_STEP(step) BENCHMARK_TEMPLATE(BM_SeasonStep, step)->Name("Season/" #step)->UseManualTime()->Unit(benchmark::kMicrosecond)

SEASON_STEP(RollRandomEvents)->DenseRange(0, 3);
SEASON_STEP(UpdateDaimyoRank)->Arg(0);
SEASON_STEP(AgeBusyo)->Arg(0);
SEASON_STEP(BusyoDeaths)->Arg(0);
SEASON_STEP(RenameBusyo)->Arg(0);
SEASON_STEP(AppearBusyo)->Arg(0);
SEASON_STEP(RebuildSiro)->Arg(0);
SEASON_STEP(SucceedDaimyo)->Arg(0);
SEASON_STEP(DriftBusyoLoyalty)->Arg(0);
SEASON_STEP(SpreadSectActivity)->Arg(0);
SEASON_STEP(TrainIndependentBusyo)->Arg(0);
SEASON_STEP(TrainRoninBusyo)->Arg(0);
SEASON_STEP(PromoteHereditaryGundan)->Arg(0);

}  // namespace
