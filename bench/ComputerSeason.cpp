/*
 * Drives each season phase as a plain call over the global `world`, where the results stay, so a
 * phase starts from what the one before it left. The three house phases share one loop that sets
 * the phase and the current house in `world.game` before handing the house to the rule function it
 * was given.
 */
#include "bench/ComputerSeason.h"

#include <chrono>

#include "battle/BattleHost.h"
#include "battle/BattlePhase.h"
#include "core/R5Command.h"
#include "core/World.h"
#include "rules/ComputerArmament.h"
#include "rules/ComputerCommon.h"
#include "rules/ComputerOperation.h"
#include "rules/ComputerPolicy.h"
#include "rules/IndependentForces.h"
#include "season/SeasonUpdate.h"

namespace {

// `phase` and `currentDaimyo` keep the last values set here; neither is put back afterwards.
template <typename Turn>
void HousesTurns(int phase, bool withPlayer, double* times, Turn turn) {
    GameBlock& g = world.game;
    g.phase = static_cast<uint8_t>(phase);
    for (int position = 0; position < kDaimyoCount; ++position) {
        const int house = g.turnOrder[position];
        // A skipped house leaves its `times` entry untouched, so the caller must initialise the
        // array.
        if (!HeadServes(house) || (!withPlayer && house == g.playerDaimyo)) continue;
        g.currentDaimyo = static_cast<int16_t>(house);
        const auto t0 = std::chrono::steady_clock::now();
        turn(house);
        if (times) times[house] = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
}

}  // namespace

void RunSeasonUpdate(R5Command& command) {
    for (int i = 0; i < kMainScriptLength; ++i) {
        // Only script entries whose top byte is 0x04 run: 0x04000012 would pass, 0x05000012 would
        // not.
        if ((static_cast<uint32_t>(kMainScript[i]) >> 24) != 0x04) continue;
        command.current = kMainScript[i];
        RunSeasonStep(command);
    }
}

void RunArmaments(bool withPlayer, double* times) {
    UpdateEraPhase();
    HousesTurns(2, withPlayer, times, ComputerArmament);
}

void RunPolicy(bool withPlayer, double* times) { HousesTurns(3, withPlayer, times, ComputerPolicy); }

void RunOperations(bool withPlayer, double* times) { HousesTurns(4, withPlayer, times, ComputerOperation); }

void RunIndependents() {
    IndAiBeginPhase();
    IndAiGrowAll();
    IndAiJointAll();
    IndAiEndPhase();
}

int RunBattles() {
    BattleHost host;
    RunKassenPhase(host);
    int fought = 0;
    for (const SiroRecord& s : world.siro) fought += s.moveCost == 1;
    return fought;
}
