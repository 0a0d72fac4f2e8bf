// The independent forces phase: the houseless corps grow, their castles are repaired and
// provisioned, and each corps picks a castle of its province to attack or, where the
// independents are weak or alone, joins a joint attack after they regroup. Orders are corps
// `target` fields with the attack bit, which the battle phase carries out.
#pragma once

class R5Command;

// Runs the step of the phase that `command` stands on (major 0x08): 0x0800 prepares (or,
// when no game runs, seeks the next data check), 0x0801 grows the corps and gives single
// orders, 0x0802 runs the joint attacks, 0x0803 clears the provision marks and the line.
void RunIndependentStep(R5Command& command);

// --- the steps ----------------------------------------------------------------------------
void IndAiBeginPhase();   // 0x0800 while a game runs
void IndAiGrowAll();      // 0x0801
void IndAiJointAll();     // 0x0802
void IndAiEndPhase();     // 0x0803

void IndAiGrowCorps(int corps);
void IndAiChooseTarget(int corps);
void IndAiJointAttack(int corps);
void IndAiRegroupSiroA(int castle);
void IndAiRegroupSiroB(int castle);
// Flood-fill classes into every castle's `phaseMarkB`: 0 reached from `castle` through castles
// of its province on its side (mode 0: its force only; mode 1: any independents), 1 the rest
// of its province, 2 elsewhere, 3 the province's castles on other sides next to the reached.
void IndAiFloodCastles(int castle, int mode);

enum FloodClass { kReached = 0, kInProvince = 1, kElsewhere = 2, kFrontier = 3 };
