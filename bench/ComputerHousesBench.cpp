// A season of the computer houses with no windows on the generated scenarios, every house the
// computer's (the player's too): the policy and operations turns of every house, the
// independent forces and the battles, from the tables as some seasons of play left them at the
// end of the armaments of the next; the same with the armaments first; and the independents
// alone. "slowest_*_us" are the house turns slowest in the median over the iterations (every
// iteration plays the same season), so a stray stall of the machine does not count;
// "battles_us" is the median of the battle phase, "battles" the castles it fights over.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/ComputerSeason.h"
#include "bench/ScenarioTables.h"
#include "core/R5Command.h"
#include "core/World.h"

namespace {

constexpr int kWarmSeasons = 8;

// The scenario as loaded, every house the computer's.
const WorldSnapshot& ComputerScenario(int folder) {
    static WorldSnapshot loaded[8];
    static bool ready[8] = {};
    if (!ready[folder]) {
        LoadedScenario(folder).Restore();
        world.game.playerDaimyo = kNone8;
        loaded[folder].Take();
        ready[folder] = true;
    }
    return loaded[folder];
}

// The scenario after some seasons of computer play, at the end of the armaments of the next.
const WorldSnapshot& ArmedScenario(int folder) {
    static WorldSnapshot armed[8];
    static bool ready[8] = {};
    if (!ready[folder]) {
        ComputerScenario(folder).Restore();
        MainCommand command;
        for (int s = 0; s <= kWarmSeasons; ++s) {
            RunSeasonUpdate(command);
            RunArmaments(true);
            if (s == kWarmSeasons) break;
            RunPolicy(true);
            RunOperations(true);
            RunIndependents();
            RunBattles();
        }
        armed[folder].Take();
        ready[folder] = true;
    }
    return armed[folder];
}

double Median(std::vector<double>& t) {
    if (t.empty()) return 0;
    std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
    return t[t.size() / 2];
}

// The slowest house by the median of its turn times.
double SlowestMedian(std::vector<std::vector<double>>& times) {
    double slowest = 0;
    for (std::vector<double>& t : times) slowest = std::max(slowest, Median(t));
    return slowest;
}

template <bool kArmaments>
void BM_ComputerSeason(benchmark::State& state) {
    const int folder = static_cast<int>(state.range(0));
    const WorldSnapshot& start = kArmaments ? ComputerScenario(folder) : ArmedScenario(folder);
    MainCommand command;
    std::vector<std::vector<double>> armaments(kDaimyoCount), policy(kDaimyoCount), operation(kDaimyoCount);
    std::vector<double> battles;
    int fought = 0;
    for (auto _ : state) {
        state.PauseTiming();
        start.Restore();
        if (kArmaments) RunSeasonUpdate(command);
        double armamentTimes[kDaimyoCount] = {}, policyTimes[kDaimyoCount] = {}, operationTimes[kDaimyoCount] = {};
        state.ResumeTiming();
        if (kArmaments) RunArmaments(true, armamentTimes);
        RunPolicy(true, policyTimes);
        RunOperations(true, operationTimes);
        RunIndependents();
        const auto t0 = std::chrono::steady_clock::now();
        fought = RunBattles();
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(world.gundan[0].target);
        state.PauseTiming();
        battles.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        for (int h = 0; h < kDaimyoCount; ++h) {
            if (armamentTimes[h] > 0) armaments[h].push_back(armamentTimes[h]);
            if (policyTimes[h] > 0) policy[h].push_back(policyTimes[h]);
            if (operationTimes[h] > 0) operation[h].push_back(operationTimes[h]);
        }
        state.ResumeTiming();
    }
    if (kArmaments) state.counters["slowest_armaments_us"] = SlowestMedian(armaments);
    state.counters["slowest_policy_us"] = SlowestMedian(policy);
    state.counters["slowest_operation_us"] = SlowestMedian(operation);
    state.counters["battles_us"] = Median(battles);
    state.counters["battles"] = fought;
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

void BM_PolicyOperationsIndependentsBattles(benchmark::State& state) { BM_ComputerSeason<false>(state); }
void BM_ArmamentsToBattles(benchmark::State& state) { BM_ComputerSeason<true>(state); }

BENCHMARK(BM_PolicyOperationsIndependentsBattles)->DenseRange(5, 7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArmamentsToBattles)->DenseRange(5, 7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Independents)->DenseRange(5, 7)->Unit(benchmark::kMicrosecond);

}  // namespace
