// The operations turn of a computer house: a general mobilisation, the war chest back, attack
// orders for the corps its policy turn staged, and at the hardest level plots against enemy
// castles. Orders are the corps' `target` fields, which the battle phase carries out; plots
// against the player's castles are shown as display steps.
#pragma once

#include <cstdint>

// The whole operations turn of `house`; nothing for a house whose head is gone or serves in
// no corps.
void ComputerOperation(int house);

// --- the steps, in the order ComputerOperation runs them, each for `house` -----------------
void OpsAiMarkTargets(int house);
void OpsAiMobilise(int house);
void OpsAiPlanAttacks(int house);
void OpsAiPlots(int house);
void OpsAiClearActed(int house);

// 1 when the province is none of the house's targets (or the house is 255), else 0.
int OpsAiNotTargetKuni(int house, int province);

// --- strength measures --------------------------------------------------------------------
// One general with his corps' fatigue + `extra` and `pct` percent of his soldiers and guns.
int64_t OpsAiBusyoStrength(int general, int pct, int extra);
// A corps at `pct` percent of its soldiers and guns.
int64_t OpsAiGunStrength(int corps, int pct);
// The garrison of a castle: the generals' strengths, the six best whole and the rest at two
// thirds, and its guns. OpsAiAttack values the garrison as attackers after a march of `march`
// at the house's rate of mobilisation.
struct GarrisonStrength {
    int64_t strength;
    int64_t guns;
};
GarrisonStrength OpsAiDefence(int castle);
GarrisonStrength OpsAiAttack(int house, int castle, int march);
