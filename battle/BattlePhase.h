// The battle phase (main-script code 0x09): every corps with an attack order marches onto
// its target, one battle is fought at every castle that has attackers, lent corps go home.
#pragma once

class BattleHost;

// The whole phase; nothing unless the game runs. Battles with a human side run in `host`.
void RunKassenPhase(BattleHost& host);

// One independent corps with an attack order, and its companions from a quiet province.
void MarchOrderedGundan(int corps, BattleHost& host);
// Every ordered corps of a house, then the battles at every castle that has attackers.
void MarchDaimyoGundan(int house, BattleHost& host);
// The corps lent to `host` go back to their lenders (or stay for good).
void ReturnLentGundan(int hostHouse);
// One whole battle at `castle`. Without a human side it runs at once, with no window.
void StartKassen(int castle, BattleHost& host);
