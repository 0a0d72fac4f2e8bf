// A season of the computer houses with no windows on the generated scenarios: the policy and
// operations turns of every house and the independent forces, from the tables as the
// armaments left them after some seasons of play; and the same with the armaments first.
// "slowest_policy_us" and "slowest_operation_us" are the house turns slowest in the median over
// the iterations (every iteration plays the same season), so a stray stall of the machine does
// not count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/ComputerSeason.h"
#include "bench/ScenarioTables.h"
#include "core/R5Command.h"
#include "core/World.h"

namespace {

constexpr int kWarmSeasons = 8;

// The scenario after some seasons of computer play, at the end of the armaments of the next.
const WorldSnapshot& ArmedScenario(int folder) {
    static WorldSnapshot armed[8];
    static bool ready[8] = {};
    if (!ready[folder]) {
        LoadedScenario(folder).Restore();
        MainCommand command;
        for (int s = 0; s <= kWarmSeasons; ++s) {
            RunSeasonUpdate(command);
            RunArmaments(true);
            if (s == kWarmSeasons) break;
            RunPolicy(true);
            RunOperations(true);
            RunIndependents();
            world.game.phase = 6;
        }
        armed[folder].Take();
        ready[folder] = true;
    }
    return armed[folder];
}

// The slowest house by the median of its turn times.
double SlowestMedian(std::vector<std::vector<double>>& times) {
    double slowest = 0;
    for (std::vector<double>& t : times) {
        if (t.empty()) continue;
        std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
        slowest = std::max(slowest, t[t.size() / 2]);
    }
    return slowest;
}

template <bool kArmaments>
void BM_ComputerSeason(benchmark::State& state) {
    const int folder = static_cast<int>(state.range(0));
    const WorldSnapshot& start = kArmaments ? LoadedScenario(folder) : ArmedScenario(folder);
    MainCommand command;
    std::vector<std::vector<double>> policy(kDaimyoCount), operation(kDaimyoCount);
    for (auto _ : state) {
        state.PauseTiming();
        start.Restore();
        if (kArmaments) RunSeasonUpdate(command);
        double policyTimes[kDaimyoCount] = {}, operationTimes[kDaimyoCount] = {};
        state.ResumeTiming();
        if (kArmaments) RunArmaments(true);
        RunPolicy(true, policyTimes);
        RunOperations(true, operationTimes);
        RunIndependents();
        benchmark::DoNotOptimize(world.gundan[0].target);
        state.PauseTiming();
        for (int h = 0; h < kDaimyoCount; ++h) {
            if (policyTimes[h] > 0) policy[h].push_back(policyTimes[h]);
            if (operationTimes[h] > 0) operation[h].push_back(operationTimes[h]);
        }
        state.ResumeTiming();
    }
    state.counters["slowest_policy_us"] = SlowestMedian(policy);
    state.counters["slowest_operation_us"] = SlowestMedian(operation);
}

// The independent forces phase alone, after the houses' operations.
void BM_Independents(benchmark::State& state) {
    const WorldSnapshot& armed = ArmedScenario(static_cast<int>(state.range(0)));
    armed.Restore();
    RunPolicy(true);
    RunOperations(true);
    WorldSnapshot start;
    start.Take();
    for (auto _ : state) {
        state.PauseTiming();
        start.Restore();
        state.ResumeTiming();
        RunIndependents();
        benchmark::DoNotOptimize(world.gundan[kIndepGundanFirst].target);
    }
}

void BM_PolicyOperationsIndependents(benchmark::State& state) { BM_ComputerSeason<false>(state); }
void BM_ArmamentsToIndependents(benchmark::State& state) { BM_ComputerSeason<true>(state); }

BENCHMARK(BM_PolicyOperationsIndependents)->DenseRange(5, 7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArmamentsToIndependents)->DenseRange(5, 7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Independents)->DenseRange(5, 7)->Unit(benchmark::kMicrosecond);

}  // namespace
