// The season update and the armaments turns of the computer houses, with no windows, on the
// generated scenario of 1560. Each iteration starts again from the loaded game.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchScenario.h"
#include "core/R5Command.h"
#include "core/World.h"
#include "rules/ComputerArmament.h"
#include "season/SeasonUpdate.h"

namespace {


constexpr int kScenario1560 = 6;

// Every step of the update phase in the order of the main script.
void SeasonUpdate(R5Command& command) {
    for (int i = 0; i < kMainScriptLength; ++i) {
        if ((static_cast<uint32_t>(kMainScript[i]) >> 24) != 0x04) continue;
        command.current = kMainScript[i];
        RunSeasonStep(command);
    }
}

// The armaments phase of every computer house, after the stage of the age.
void ComputerArmaments() {
    GameBlock& g = world.game;
    g.phase = 2;
    UpdateEraPhase();
    for (int position = 0; position < kDaimyoCount; ++position) {
        const int house = g.turnOrder[position];
        if (house == g.playerDaimyo) continue;
        g.currentDaimyo = static_cast<int16_t>(house);
        ComputerArmament(house);
    }
}

template <bool kUpdate, bool kArmaments>
void Season(benchmark::State& state) {
    BenchScenario game(kScenario1560);
    for (auto _ : state) {
        state.PauseTiming();
        game.Restore();
        state.ResumeTiming();
        if (kUpdate) SeasonUpdate(game.command);
        if (kArmaments) ComputerArmaments();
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
