// Battles between computer houses on the generated scenario: 1000 field battles and 1000
// sieges, each run from the same tables as the battle phase runs them without a window.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "battle/BattleChoices.h"
#include "battle/BattleEngine.h"
#include "battle/BattleHost.h"
#include "battle/BattleNotify.h"
#include "battle/BattlePhase.h"
#include "battle/BattleView.h"
#include "bench/ScenarioTables.h"
#include "core/R5Command.h"
#include "core/RuleHelpers.h"
#include "core/World.h"

namespace {

// The first scenario with every side a computer's, its state kept to start over.
class Scenario {
public:
    Scenario() {
        Restore();
        for (int s = 0; s < kSiroCount; ++s) {
            if (world.siro[s].gundan[0] == -1) continue;
            for (uint16_t link : world.siro[s].link) {
                const int t = SiroLinkTarget(link);
                if (t < kSiroCount && world.siro[t].owner != world.siro[s].owner) attacks.push_back({s, t});
            }
        }
    }
    // The tables as loaded; the dice go on.
    static void Restore() {
        const RandomGenerator random = world.random;
        LoadedScenario(5).Restore();
        world.random = random;
        world.game.playerDaimyo = kNone8;  // every side a computer's
    }
    // Marches the garrison of `from` onto `target`, as the phase does.
    static void March(int from, int target) {
        for (int i = 0; i < 3; ++i) {
            const int c = world.siro[from].gundan[i];
            if (c < 0) continue;
            world.siro[target].attackers[i] = static_cast<int16_t>(c);
            world.siro[from].gundan[i] = -1;
        }
        CompactSiroGundan(target);
    }
    struct Attack {
        int from, target;
    };
    std::vector<Attack> attacks;
};

Scenario& TheScenario() {
    static Scenario scenario;
    return scenario;
}

// One battle of the given kind, through the parts the battle script runs without a window.
void Fight(int target, bool field) {
    BattleView view;
    BattleChoices choices;
    BattleNotify notify;
    BattleEngine e(target, view, choices, notify);
    e.SetKassenSides();
    e.FormKassenUnits();
    e.State().result = field ? kResultField : kResultSiege;
    if (field) {
        e.SetUpField();
        e.RunFieldRounds();
        e.EndOfField();
    }
    if (e.BeginSiege()) {
        e.RunKojoRounds();
        e.EndOfSiege();
    }
    e.WriteBackKassen();
    e.SettleKassen();
    benchmark::DoNotOptimize(e.State().result);
}

// 1000 battles an iteration, each from the scenario's tables, one attack after the other.
template <typename Battle>
void Run1000(benchmark::State& state, Battle battle) {
    Scenario& s = TheScenario();
    world.random.Reseed(1);
    size_t next = 0;
    for (auto _ : state) {
        for (int n = 0; n < 1000; ++n) {
            state.PauseTiming();
            s.Restore();
            const Scenario::Attack a = s.attacks[next++ % s.attacks.size()];
            Scenario::March(a.from, a.target);
            state.ResumeTiming();
            battle(a.target);
        }
    }
    state.counters["attacks"] = static_cast<double>(s.attacks.size());
}

void BM_1000FieldBattles(benchmark::State& state) {
    Run1000(state, [](int target) { Fight(target, true); });
}
void BM_1000Sieges(benchmark::State& state) {
    Run1000(state, [](int target) { Fight(target, false); });
}
// Whole battles as the phase starts them: the defender's own choice of field or siege.
void BM_1000BattlesAsThePhaseStartsThem(benchmark::State& state) {
    BattleHost host;
    Run1000(state, [&](int target) { StartKassen(target, host); });
}
BENCHMARK(BM_1000FieldBattles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_1000Sieges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_1000BattlesAsThePhaseStartsThem)->Unit(benchmark::kMillisecond);

}  // namespace
