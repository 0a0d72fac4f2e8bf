// Pieces that the computer houses' policy and operations turns share: the marks their steps
// leave on corps, walks over a house's corps, and prices paid only while money or points last.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/RuleHelpers.h"
#include "core/World.h"
#include "rules/CommandTables.h"
#include "rules/TableIndex.h"

// Corps `flags` during a computer turn.
constexpr uint8_t kActedFlag = 0x01;   // moved or worked this turn (an attack order for independents)
constexpr uint8_t kPickedFlag = 0x02;  // policy: picked for a staging, then kept at home; operations: handled
constexpr uint8_t kReadyFlag = 0x04;   // ready for war this season
constexpr int kMoneyCap = 999999;
constexpr int kFatigueCap = 100;

// fn(corps) for every used entry of the house's corps list, in list order.
template <typename Fn>
void ForEachCorps(int house, Fn fn) {
    for (int16_t entry : world.daimyo[house].gundan)
        if (const int corps = CorpsAt(entry); corps >= 0) fn(corps);
}

// The castle a corps stands in, -1 for none.
inline int CorpsCastle(int corps) { return CorpsAt(corps) >= 0 ? SiroAt(world.gundan[corps].siro) : -1; }

// Whether the head of a house lives and serves in a corps: the house takes its turns.
inline bool HeadServes(int house) {
    if (HouseAt(house) < 0) return false;
    const int head = BusyoAt(world.daimyo[house].head);
    return head >= 0 && CorpsAt(world.busyo[head].gundan) >= 0;
}

inline bool ThirdSlotFree(int castle) { return SiroAt(castle) >= 0 && world.siro[castle].gundan[2] == -1; }

inline int MovePrice(int house) { return ByRank(MovePriceByRank, world.daimyo[house].rank); }

// Money back into the treasury, which holds at most 999999.
inline void AddMoney(DaimyoRecord& d, int64_t amount) {
    const int64_t total = d.money + amount;
    d.money = static_cast<int32_t>(total > kMoneyCap ? kMoneyCap : total);
}
inline void AddCp(uint8_t& cp, int amount) { cp = static_cast<uint8_t>(cp + amount > 255 ? 255 : cp + amount); }

// A move's price is paid only while there is more than it: the command points one by one, the
// money while above the price.
inline void PayMove(uint8_t& points, DaimyoRecord& d, int price) {
    if (points > 0) --points;
    if (d.money > price) d.money -= price;
}

// Fatigue after a march, which never passes 100.
inline void AddFatigue(int corps, int amount) {
    uint8_t& f = world.gundan[corps].fatigue;
    f = static_cast<uint8_t>(f + amount > kFatigueCap ? kFatigueCap : f + amount);
}

// The provinces of the house's target list, up to the first empty entry.
template <typename Fn>
void ForEachTarget(int house, Fn fn) {
    for (uint8_t p : world.daimyo[house].aiTargets) {
        if (KuniAt(p) < 0) return;
        fn(static_cast<int>(p));
    }
}

// Whether a corps of the house that has not acted stands in the province.
inline bool HasUnactedCorpsIn(int house, int province) {
    bool found = false;
    ForEachCorps(house, [&](int c) {
        found |= !(world.gundan[c].flags & kActedFlag) && SiroKuni(world.gundan[c].siro) == province;
    });
    return found;
}

inline bool HasTarget(int corps) { return SiroAt(world.gundan[corps].target) >= 0; }

// The side with guns gains: only the defenders: D + D / 2; only the attackers: A + Ag / 2;
// both: the side with more guns x (90 + min(`factor` x more / fewer, 35)) / 100.
inline void ApplyGunAdvantage(int64_t& attack, int64_t attackGuns, int64_t& defence, int64_t defenceGuns, int factor) {
    if (attackGuns == defenceGuns) return;
    if (attackGuns == 0) {
        defence += defence / 2;
    } else if (defenceGuns == 0) {
        attack += attackGuns / 2;
    } else if (attackGuns > defenceGuns) {
        attack = attack * (90 + std::min<int64_t>(factor * attackGuns / defenceGuns, 35)) / 100;
    } else {
        defence = defence * (90 + std::min<int64_t>(factor * defenceGuns / attackGuns, 35)) / 100;
    }
}

// Whether the attack outweighs the defence by the ratio the house's caution asks.
inline bool StrongEnough(int64_t attack, int64_t defence, int caution) {
    if (caution <= 0) return attack > defence;
    if (caution == 1) return 5 * attack > 6 * defence;
    return 5 * attack > 7 * defence;
}

// The castle with the largest nonzero `aiValue` (the first on ties), -1 when none.
inline int SiroWithLargestValue() {
    int best = -1;
    for (int c = 0; c < kSiroCount; ++c)
        if (world.siro[c].aiValue != 0 && (best < 0 || world.siro[c].aiValue > world.siro[best].aiValue)) best = c;
    return best;
}
