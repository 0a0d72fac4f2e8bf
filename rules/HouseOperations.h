// Operations on houses that the player's diplomacy and the computer houses share: the class
// of the strongest house, subordination, the absorption of a vassal and the relation lost to a
// scheme.
#pragma once

// By the largest `koku` among the houses with a head: 5 up to 1000, 4 up to 3000, 3 up to
// 5000, 2 up to 10000, else 1; 5 when no house is left.
int TopDaimyoClass();

// House `subordinate` serves `master`: the master's treaty with it, if any, gives way; its own
// treaties end (its subordinates independent, its allies' entries for it cleared); the master
// lists it as a subordinate (kind 1) in its first free partner slot; the player's castle marks
// anew.
void MakeSubordinate(int master, int subordinate);

// House `vassal` becomes part of house `lord`: its corps join the lord's list as vassal corps
// (its family turned retainers with a stipend), its castles pass to the lord, and it becomes
// extinct with relations 1 to every house.
void AbsorbDaimyo(int lord, int vassal);

// A scheme by `corps` in `province` sours the relation between the corps' house and the
// province's ruler by the province's people x shown control / 10 (falls stop at 1).
void LowerRelationByScheme(int corps, int province);
