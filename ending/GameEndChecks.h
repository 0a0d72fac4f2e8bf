// The game-end and court-title checks (main-script code 0x0B): the player's house destroyed,
// the realm unified, the retired regent, the regent (the player's and his rivals'), the time
// limit.
#pragma once

class GameEndHost;

// The whole step; nothing unless the game runs. Answers whether an ending ended the game.
bool RunGameEndChecks(GameEndHost& host);

// A house's total rice yield brought up to date, with its subordinates'.
int SumDaimyoStrength(int house);
// The six conditions for the regent's title.
bool MeetsRegentConditions(int house);
