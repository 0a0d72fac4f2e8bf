// Rules of the battles that need no battle under way: who fights whom at a castle, the
// withdrawal of corps to neighbouring castles, the slots of a castle's lists, the relations
// a battle costs and the price of the siege orders.
#pragma once

#include <cstdint>
#include <string>

// The houses and the mode of a battle at `castle`: the attacker is the owner of the castle
// its first attacking corps marched from, the defender the castle's owner.
struct KassenSides {
    int attackerHouse = 255;
    int defenderHouse = 255;
    int mode = 0;  // 0 no human side, 1 the player attacks, 2 the player defends
};
KassenSides KassenSidesOf(int castle);

// "独立勢力" for house 255, else the head's family name in "%8s軍".
std::string FormatSideName(int house);

// 0 when a corps of castle a may withdraw to castle b, 1 when it may not.
int IsRetreatBlocked(int castleA, int castleB);
// The free garrison entries of the linked castles a corps of `castle` may withdraw to.
int FreeRetreatPlaces(int castle);
// The first linked castle a corps of `castle` may withdraw to, 0xFFFF when none.
int RetreatTarget(int castle);
// Moves a garrison corps of `castle` to the first castle it may withdraw to: its entry in
// `castle` becomes none (not compacted), it enters that castle's third entry, which is then
// compacted, and its `siro` names it. False when no castle qualifies (the corps stays).
bool WithdrawCorps(int castle, int corps);
// Puts `corps` into the third garrison (or attacker) entry of `castle` and compacts the
// castle's lists. A castle whose list is full takes nothing: false.
bool EnterGarrison(int castle, int corps);
bool EnterAttackers(int castle, int corps);

// The first of the castle's garrison entries that holds `corps`, 0..2; 0xFFFF when none
// does. With corps 0xFFFF it finds the first free entry (FindSiroAttackerSlot does the same
// for the attackers).
int FindGarrisonSlot(int castle, int corps);
// Castles of the house whose first garrison entry holds a corps.
int CountGarrisonedSiro(int house);

// Both directions of the relation between two houses set to relation - n, or 1 when it is
// not above n. Nothing when either is 255.
void LowerRelation(int houseA, int houseB, int n);
// The attack of A on D: when A's relation to D (0 counted as 1) is 61 or more, every living
// house's relation with A loses a third.
void LowerRelationsForAttack(int attacker, int defender);

// The price of a betrayal: T[a] + T[d] for the houses' rank + 1 (0 for the independents).
int BetrayalCost(int attackerHouse, int defenderHouse);
