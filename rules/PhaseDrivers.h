// The drivers of the armaments, policy and operations phases, one step of the main script at a
// time: the phase's head, then for each of the 61 places of the turn order the next house, its
// turn and the end of its turn. A living computer house is announced on the message line and
// takes its computer turn; the player's house takes the player's turn (the per-turn values
// reset, the command palette opened through the port, the sequencer held until it closes).
// A port without a player hands the player's house to the computer. Window-free.
#pragma once

class R5Command;

// The step that `command` stands on (major code 0x05, 0x06 or 0x07 with its step and sub-step).
void ArmamentPhaseStep(R5Command& command);
void PolicyPhaseStep(R5Command& command);
void OperationPhaseStep(R5Command& command);

// The per-turn resets of the player's turn: the fields that the phase's commands mark and
// consume, the acted bits of the player's corps, and the castles' relation marks.
void ResetArmamentTurn();
void ResetPolicyTurn();
void ResetOperationTurn();

// A house takes a turn only while its head serves in a corps.
bool HouseAlive(int house);

// The place in the turn order of the phase of major code 0x05..0x07 (in memory only).
int& TurnPosition(int major);
