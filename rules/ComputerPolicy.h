// The policy turn of a computer house: the provinces it attacks this season, reinforcements
// from its subordinates, the corps ready for war, the moves toward guns, the front, weak
// provinces, governors and the first target, then envoys, development, poaching, schemes and
// the four treaty steps. Treaties, envoys and intrigues that concern the player are shown as
// display steps; the player answers the house's questions through the port.
#pragma once

#include <cstdint>

// The whole policy turn of `house`; nothing for a house whose head is gone or serves in no
// corps.
void ComputerPolicy(int house);

// --- the steps, in the order ComputerPolicy runs them, each for `house` -------------------
void PolAiMarkTargets(int house);
void PolAiClearReady(int house);
void PolAiChooseTargets(int house);
void PolAiRequestReinforcement(int house);
void PolAiMarkReady(int house);
void PolAiSendToGunKuni(int house);
void PolAiStageAttacks(int house);
void PolAiSendEnvoys(int house);
void PolAiReinforceKuni(int house);
void PolAiPlaceGovernor(int house);
void PolAiGatherForAttack(int house);
void PolAiDevelopLand(int house);
void PolAiDevelopTowns(int house);
void PolAiHeadhunt(int house);
void PolAiScheme(int house);
void PolAiProposeAlliance(int house);
void PolAiDemandSubordination(int house);
void PolAiVassalize(int house);
void PolAiBreakAlliance(int house);
void PolAiClearActed(int house);

// Tries to stage an attack on castle `castle` from the front castles linked to it.
void PolAiMoveToFront(int house, int castle);
// The strongest corps free to join a staging whose march (its castle's `moveCost` + `extra`)
// is at most 30, else 50, else 70; 0xFFFF when none or when no command point is left.
int PolAiPickCorps(int house, int extra);
// The general the hunter may poach, 0xFFFF when none; then the attempt.
int PolAiPickHeadhuntTarget(int house, int hunter);
void PolAiHeadhuntAttempt(int house, int hunter, int target);

// --- measures -----------------------------------------------------------------------------
// Battle value of a corps with `extraFatigue` more fatigue (a march): (soldiers + guns) x
// (2 x (military + intellect rating) + morale) x (100 - fatigue) / 100 / 100; 0 at fatigue 100.
int GunStrength(int corps, int extraFatigue = 0);
// Value of an ungarrisoned castle; draws Random(20).
int SiroDefenceEstimate(int castle);
int PolAiBusyoScore(int general);  // military + intellect + politics / 2

// --- province helpers for `house` --------------------------------------------------------
// Share of the province's weight held by the house's castles (`relMark` 0), plus that of its
// master's or subordinates' castles (mark 3) when the own share is below half.
int PolAiKuniHoldShare(int province);
// False while 1550..1585 for a province on an uprising-risk list.
bool KuniOutsideRiskLists(int province);
// 100 x sum of levels / sum of maximum levels of the house's castles there (0 without any).
int KuniCastleLevelShare(int province, int house);
// Smallest provisions of the house's castles there, 0xFFFF when it has none.
int KuniMinProvisions(int province, int house);
// Best rating among the house's garrison corps in the province, `corps` excepted; -1 none.
int KuniBestGunRating(int province, int house, int corps);
// Fewest soldiers among the corps' generals.
int GunMinBusyoSoldiers(int corps);
