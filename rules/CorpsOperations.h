// Operations on corps that the player's commands and the computer houses share: moving a corps
// between castles, training its generals, the worth of a general, a general poached by another
// house and the loyalty a command costs.
#pragma once

// Takes `corps` out of the garrison of `from` (compacted), puts it in the third garrison slot
// of `to` (compacted) and makes `to` its castle. Callers make sure that slot is free; `from`
// and `to` may be the same castle.
void MoveGundan(int corps, int from, int to);

// Ability training: every general of the corps draws Random(99) in turn and, below `pct`, gains
// 1 in the ability of `type` unless it is 200 already: 0 military, 1 politics, 2 intellect,
// 3 loyalty (retainers only). Other types draw nothing and do nothing.
void TrainGundan(int corps, int type, int pct);
enum TrainType { kTrainMilitary = 0, kTrainPolitics = 1, kTrainIntellect = 2, kTrainLoyalty = 3 };

// (military + intellect + politics + soldiers + guns) / 50; 0 for none.
int BusyoWorth(int general);

// General `general` goes over to `house` into record `record` (free, of the house's range),
// which the house lists in its first empty slot and which stands in `castle`'s third garrison
// slot (compacted), acted: with his whole corps when he leads it, else alone in a new corps
// written whole. Each who goes over: loyalty 30 + Random((200 - loyalty) / 2), stipend raised
// by his worth x (rank + 1), at most 250. The house he left (none for the independents) likes
// `house` the less by half the worth of those who went.
void TakeGeneral(int house, int general, int record, int castle);

// After a command: each used slot of the corps in order draws Random(100); below 50, kind 3 and
// a retainer (status 0) of loyalty above 1 loses 1.
void LowerGunLoyalty(int corps, int kind);
