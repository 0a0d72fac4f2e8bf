// The phases of a season run straight through with no windows, for the benchmarks: the update,
// the turns of every living computer house in the turn order, the independents and the
// battles.
#pragma once

class R5Command;

// Every step of the update phase in the order of the main script.
void RunSeasonUpdate(R5Command& command);

// A phase of the houses: the begin step's phase value, then the turn of every house in the turn
// order whose head serves in a corps (the player's house too, when `withPlayer`). When `times`
// is given, each house's turn time in microseconds goes to times[house].
void RunArmaments(bool withPlayer, double* times = nullptr);
void RunPolicy(bool withPlayer, double* times = nullptr);
void RunOperations(bool withPlayer, double* times = nullptr);

// The four steps of the independent forces phase.
void RunIndependents();

// The battle phase, every battle fought at once with no window; answers the castles fought
// over (the phase's battle marks).
int RunBattles();
