/*
 * Holds the rules around a battle that read or change the world tables: who the sides are, where
 * corps can retreat, how they enter a castle's lists and what an attack does to relations.
 * IsRetreatBlocked is the one test behind FreeRetreatPlaces, RetreatTarget and, through the
 * latter, WithdrawCorps. The three-entry lists are kept packed to the front, so an empty third
 * entry means there is room.
 */
#include "battle/BattleRules.h"

#include <algorithm>
#include <cstdio>

#include "battle/BattleTexts.h"
#include "core/GameBlock.h"
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/World.h"

namespace {

bool IsCastle(int c) { return c >= 0 && c < kSiroCount; }
bool IsCorps(int c) { return c >= 0 && c < kGundanCount; }
bool IsHouse(int h) { return h >= 0 && h < kDaimyoCount; }

// The first of a castle's three entries (garrison or attackers) that holds `corps`.
int FindIn(const int16_t (&entries)[3], int corps) {
    const int16_t want = static_cast<int16_t>(corps);
    for (int i = 0; i < 3; ++i)
        if (entries[i] == want) return i;
    return kNone16;
}

// `corps` into the third of the entries, the castle's lists compacted before and after.
bool EnterThird(int castle, int16_t (&entries)[3], int corps) {
    if (!IsCastle(castle) || !IsCorps(corps)) return false;
    // Closes gaps first, so that the third entry is taken only when the list is full. The newcomer
    // goes in last and is then moved up: into an empty list, corps 9 ends as the first entry.
    CompactSiroGundan(castle);
    if (entries[2] != -1) return false;
    entries[2] = static_cast<int16_t>(corps);
    CompactSiroGundan(castle);
    return true;
}

}  // namespace

KassenSides KassenSidesOf(int castle) {
    KassenSides s;
    if (!IsCastle(castle)) return s;
    const SiroRecord& c = world.siro[castle];
    s.defenderHouse = c.owner;
    const int first = c.attackers[0];
    // A corps on the march keeps the castle it set out from in siro, and that castle's owner is
    // the attacking house.
    if (IsCorps(first) && IsCastle(world.gundan[first].siro)) s.attackerHouse = world.siro[world.gundan[first].siro].owner;
    const int player = world.game.playerDaimyo;
    if (player != kNone8 && s.attackerHouse == player) s.mode = 1;
    else if (player != kNone8 && s.defenderHouse == player) s.mode = 2;
    return s;
}

std::string FormatSideName(int house) {
    if (!IsHouse(house)) return kIndependentSide;
    char text[32];
    std::snprintf(text, sizeof text, kSideName, DaimyoName(house).c_str());
    return text;
}

// Returns 1 when a corps in `a` cannot fall back to `b`. The target needs the same owner and a
// free third entry, and during a typhoon a link with its top bit set is closed. Between ownerless
// castles the target's province must be quiet or both must share indepTag.
int IsRetreatBlocked(int a, int b) {
    if (!IsCastle(a) || !IsCastle(b)) return 1;
    const SiroRecord& from = world.siro[a];
    if (world.game.disasterFlags & kTyphoonFlag) {
        for (uint16_t link : from.link)
            if (link != kNone16 && (link & 0x1FF) == b && (link & 0x8000)) return 1;
    }
    const SiroRecord& to = world.siro[b];
    if (to.owner != from.owner || to.gundan[2] != -1) return 1;
    if (from.owner != kNone8) return 0;
    const int province = SiroKuni(b);
    if (province < kKuniCount && world.kuni[province].indepQuiet != 0) return 0;
    return from.indepTag == to.indepTag ? 0 : 1;
}

// Counts places for corps, not castles: two open neighbours holding one and two corps give 2 + 1 =
// 3.
int FreeRetreatPlaces(int castle) {
    if (!IsCastle(castle)) return 0;
    int free = 0;
    for (uint16_t link : world.siro[castle].link) {
        const int b = SiroLinkTarget(link);
        if (IsRetreatBlocked(castle, b)) continue;
        for (int16_t entry : world.siro[b].gundan)
            if (entry == -1) ++free;
    }
    return free;
}

int RetreatTarget(int castle) {
    if (!IsCastle(castle)) return kNone16;
    for (uint16_t link : world.siro[castle].link) {
        const int b = SiroLinkTarget(link);
        if (!IsRetreatBlocked(castle, b)) return b;
    }
    return kNone16;
}

bool EnterGarrison(int castle, int corps) { return IsCastle(castle) && EnterThird(castle, world.siro[castle].gundan, corps); }

bool EnterAttackers(int castle, int corps) {
    return IsCastle(castle) && EnterThird(castle, world.siro[castle].attackers, corps);
}

// Finds the destination and the slot before changing anything, so a false result leaves the world
// as it was.
bool WithdrawCorps(int castle, int corps) {
    const int b = RetreatTarget(castle);
    if (b == kNone16) return false;
    const int slot = FindGarrisonSlot(castle, corps);
    if (slot == kNone16) return false;
    // This list is not compacted here, so the other corps keep their slots and a gap can remain.
    world.siro[castle].gundan[slot] = -1;
    EnterGarrison(b, corps);
    world.gundan[corps].siro = static_cast<int16_t>(b);
    return true;
}

int FindGarrisonSlot(int castle, int corps) { return IsCastle(castle) ? FindIn(world.siro[castle].gundan, corps) : kNone16; }

int CountGarrisonedSiro(int house) {
    int n = 0;
    for (const SiroRecord& s : world.siro)
        if (s.owner == house && s.gundan[0] != -1) ++n;
    return n;
}

// Both houses receive the value worked out from `a`'s side, never below 1: 61 less 10 gives 51,
// and 10 less 15 gives 1.
void LowerRelation(int a, int b, int n) {
    if (!IsHouse(a) || !IsHouse(b)) return;
    const int r = world.daimyo[a].relation[b];
    const uint8_t v = static_cast<uint8_t>(r > n ? r - n : 1);
    world.daimyo[a].relation[b] = v;
    world.daimyo[b].relation[a] = v;
}

void LowerRelationsForAttack(int attacker, int defender) {
    if (!IsHouse(attacker) || !IsHouse(defender)) return;
    int r = world.daimyo[attacker].relation[defender];
    if (r == 0) r = 1;
    // Attacking a house with a relation below 61 costs nothing more; from 61 up, the attacker
    // loses a third with every house that has a head, so 90 becomes 60.
    if (r < 61) return;
    for (int h = 0; h < kDaimyoCount; ++h) {
        if (h == attacker || world.daimyo[h].head == -1) continue;
        const int v = world.daimyo[attacker].relation[h];
        const uint8_t lowered = static_cast<uint8_t>(v == 0 ? 1 : v - v / 3);
        world.daimyo[attacker].relation[h] = lowered;
        world.daimyo[h].relation[attacker] = lowered;
    }
}

int BetrayalCost(int attackerHouse, int defenderHouse) {
    static constexpr int kT[7] = {10, 10, 20, 40, 60, 100, 200};
    // Index 0 is for a side that is no house, and ranks from 5 up share the last entry. An
    // attacker of rank 2 against an independent castle costs 40 + 10 = 50.
    auto index = [](int h) { return IsHouse(h) ? std::min<int>(world.daimyo[h].rank, 5) + 1 : 0; };
    return kT[index(attackerHouse)] + kT[index(defenderHouse)];
}
