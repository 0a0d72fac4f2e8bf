/*
 * Derives troop totals, corps ratings, province control, relations and travel costs from the
 * tables in world, and makes the small edits that go with them. Arguments mostly pass through the
 * index helpers first, so an empty reference gives a neutral result instead of a stray access.
 * Three steps build on each other through castle fields: MarkSiroRelations fills relMark,
 * ComputeMoveCost reads it and writes moveCost, and MarkUnreachableSiro turns that into reach.
 * KuniControl likewise feeds the province ruler and the house's koku, which in turn limits its
 * soldiers. RollNoHeir and CreateRandomBusyo draw random numbers, so their order of draws is part
 * of their behaviour.
 */
#include "core/RuleHelpers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/Random.h"
#include "core/World.h"

namespace {

// Valid index of a table, or -1: accepts i16 fields holding -1 and u16 fields holding 0xFFFF.
int Index(int value, int count) {
    // The cast turns -1 into 65535, which lies above each table size, so one comparison rejects
    // both forms of empty.
    const int v = static_cast<uint16_t>(value);
    return v < count ? v : -1;
}
int CorpsIndex(int v) { return Index(v, kGundanCount); }
int BusyoIndex(int v) { return Index(v, kBusyoCount); }
int SiroIndex(int v) { return Index(v, kSiroCount); }
// House and province numbers sit in 8-bit fields whose empty value 255 is already out of range, so
// no truncation is needed here.
int HouseIndex(int v) { return v >= 0 && v < kDaimyoCount ? v : -1; }
int KuniIndex(int v) { return v >= 0 && v < kKuniCount ? v : -1; }

// Without the casts an int16_t slot holding -1 would not equal kNone16, which is 65535 as an int.
bool Same16(int a, int b) { return static_cast<uint16_t>(a) == static_cast<uint16_t>(b); }

uint8_t Field(const BusyoRecord& b, int which) {
    return which == 0 ? b.military : which == 1 ? b.politics : b.intellect;
}

// Sums of a 16-bit field over the generals of a corps and of a castle's garrison; the
// 16-bit sums of the rules are these truncated.
uint32_t MemberSum(int corps, uint16_t BusyoRecord::*field) {
    const int c = CorpsIndex(corps);
    if (c < 0) return 0;
    // Kept at 32 bits so that DaimyoSoldiers can add up a whole house without wrapping at 65536.
    uint32_t sum = 0;
    for (int16_t m : world.gundan[c].busyo)
        if (const int b = BusyoIndex(m); b >= 0) sum += world.busyo[b].*field;
    return sum;
}

uint32_t GarrisonSum(int castle, uint16_t BusyoRecord::*field) {
    const int s = SiroIndex(castle);
    if (s < 0) return 0;
    uint32_t sum = 0;
    for (int16_t c : world.siro[s].gundan) sum += MemberSum(c, field);
    return sum;
}

// (highest value among the members + the leader's value) / 20.
int CorpsAbility(int corps, int which) {
    // A leader who is also the best counts twice: values 70 (leader) and 90 give (90 + 70) / 20 =
    // 8, a leader of 90 gives 9. With slot 0 empty the leader's part is 0.
    const int c = CorpsIndex(corps);
    if (c < 0) return 0;
    const GundanRecord& g = world.gundan[c];
    int best = 0, leader = 0;
    for (int k = 0; k < 4; ++k) {
        const int b = BusyoIndex(g.busyo[k]);
        if (b < 0) continue;
        const int v = Field(world.busyo[b], which);
        best = std::max(best, v);
        if (k == 0) leader = v;
    }
    return (best + leader) / 20;
}

// The relation mark of every owner (0..255) as seen from house d, in the order
// MarkSiroRelations writes them; castles take the mark of their owner.
std::array<uint8_t, 256> HouseMarks(int d) {
    // Marks: 0 the house itself, 1 unrelated, 2 a partner of kind 0 and its subordinates, 3 the
    // house's own subordinates or, for a vassal, its master and peers. Later writes replace
    // earlier ones.
    std::array<uint8_t, 256> mark;
    mark.fill(1);
    // The cast lets kNone8 mark entry 255, so for the independents their own castles get 0 and the
    // rest 1.
    mark[static_cast<uint8_t>(d)] = 0;
    if (HouseIndex(d) < 0) return mark;
    // Goes one level down: subordinates of a subordinate are not followed.
    const auto markWithSubordinates = [&mark](int house, uint8_t value) {
        mark[house] = value;
        const DaimyoRecord& r = world.daimyo[house];
        for (int j = 0; j < 8; ++j) {
            const int s = HouseIndex(r.partner[j]);
            if (s >= 0 && r.partnerKind[j] == 1) mark[s] = value;
        }
    };
    // A house that serves nobody reads its own partner list; a vassal reads its master's,
    // where every other subordinate of the master counts as its peer (mark 3).
    int m = HouseIndex(world.daimyo[d].master);
    if (m < 0) m = d;
    if (m != d) mark[m] = 3;
    const DaimyoRecord& r = world.daimyo[m];
    for (int i = 0; i < 8; ++i) {
        const int p = HouseIndex(r.partner[i]);
        if (p < 0) continue;
        // The last test keeps a vassal found in its master's list from replacing its own mark 0
        // with 3.
        if (r.partnerKind[i] == 0) markWithSubordinates(p, 2);
        else if (r.partnerKind[i] == 1 && (m == d || p != d)) mark[p] = 3;
    }
    return mark;
}

}  // namespace

// --- counts and sums ---

int DaimyoCorpsCount(int house) {
    const int h = HouseIndex(house);
    if (h < 0) return 0;
    int n = 0;
    for (int16_t c : world.daimyo[h].gundan)
        if (!Same16(c, kNone16)) ++n;
    return n;
}

int FindDaimyoCorps(int house, int corps) {
    // Independent corps have no slot list, so the corps number itself is returned. For a house,
    // passing -1 or kNone16 as the corps finds the first empty slot.
    if (house == kNone8) return corps;
    const int h = HouseIndex(house);
    if (h < 0) return -1;
    for (int i = 0; i < 64; ++i)
        if (Same16(world.daimyo[h].gundan[i], corps)) return i;
    return -1;
}

// Searches the record range of the owner's kind and returns kNone16, not -1, when it is full. Only
// slot 0 decides whether a record is free.
int FindFreeGundan(int house) {
    int first = kHouseGundanFirst, last = kHouseGundanLast;
    if (house == kNone8) {
        first = kIndepGundanFirst;
        last = kIndepGundanLast;
    } else if (house == world.game.playerDaimyo) {
        first = kPlayerGundanFirst;
        last = kPlayerGundanLast;
    }
    for (int c = first; c <= last; ++c)
        if (Same16(world.gundan[c].busyo[0], kNone16)) return c;
    return kNone16;
}

int GetBusyoSlot(int general) {
    const int b = BusyoIndex(general);
    if (b < 0) return kNone16;
    // Follows the general's own reference to his corps, then confirms it in the member list; if
    // the two disagree the result is kNone16.
    const int c = CorpsIndex(world.busyo[b].gundan);
    if (c < 0) return kNone16;
    for (int k = 0; k < 4; ++k)
        if (Same16(world.gundan[c].busyo[k], b)) return k;
    return kNone16;
}

// Takes the castle from the corps record and reports failure as -1, whereas FindSiroAttackerSlot
// is given the castle and reports kNone16.
int FindSiroGundanSlot(int corps) {
    const int c = CorpsIndex(corps);
    if (c < 0) return -1;
    const int s = SiroIndex(world.gundan[c].siro);
    if (s < 0) return -1;
    for (int k = 0; k < 3; ++k)
        if (Same16(world.siro[s].gundan[k], c)) return k;
    return -1;
}

int FindSiroAttackerSlot(int castle, int corps) {
    const int s = SiroIndex(castle);
    if (s < 0) return kNone16;
    // An empty corps number matches an empty slot, so passing kNone16 yields the first free
    // attacker slot.
    for (int k = 0; k < 3; ++k)
        if (Same16(world.siro[s].attackers[k], corps)) return k;
    return kNone16;
}

// Closes gaps without changing the order: {-1, 12, 7} becomes {12, 7, -1}.
void CompactSiroGundan(int castle) {
    const int s = SiroIndex(castle);
    if (s < 0) return;
    const auto compact = [](int16_t* slots) {
        int16_t packed[3] = {-1, -1, -1};
        int n = 0;
        for (int k = 0; k < 3; ++k)
            if (!Same16(slots[k], kNone16)) packed[n++] = slots[k];
        std::memcpy(slots, packed, sizeof packed);
    };
    // The record is packed, so its arrays are copied to aligned locals before a plain int16_t
    // pointer is taken to them.
    int16_t garrison[3], attackers[3];
    std::memcpy(garrison, world.siro[s].gundan, sizeof garrison);
    std::memcpy(attackers, world.siro[s].attackers, sizeof attackers);
    compact(garrison);
    compact(attackers);
    std::memcpy(world.siro[s].gundan, garrison, sizeof garrison);
    std::memcpy(world.siro[s].attackers, attackers, sizeof attackers);
}

uint16_t GundanSoldiers(int corps) { return static_cast<uint16_t>(MemberSum(corps, &BusyoRecord::soldiers)); }
uint16_t GundanGuns(int corps) { return static_cast<uint16_t>(MemberSum(corps, &BusyoRecord::guns)); }
// Attackers are not counted. The cast wraps at 65536, so a total of 70000 would come back as 4464.
uint16_t SiroSoldiers(int castle) { return static_cast<uint16_t>(GarrisonSum(castle, &BusyoRecord::soldiers)); }
uint16_t SiroGuns(int castle) { return static_cast<uint16_t>(GarrisonSum(castle, &BusyoRecord::guns)); }

uint32_t DaimyoSoldiers(int house) {
    const int h = HouseIndex(house);
    if (h < 0) return 0;
    uint32_t sum = 0;
    for (int16_t corps : world.daimyo[h].gundan) sum += MemberSum(corps, &BusyoRecord::soldiers);
    return sum;
}

int GundanMemberCount(int corps) {
    const int c = CorpsIndex(corps);
    if (c < 0) return 0;
    int n = 0;
    for (int16_t m : world.gundan[c].busyo)
        if (!Same16(m, kNone16)) ++n;
    return n;
}

int SiroKuni(int castle) { return SiroKuni(world.kuni, castle); }

// Takes the table as a parameter so that a copy other than world.kuni can be searched. The first
// range containing the castle wins; kNone8 means none does.
int SiroKuni(const KuniRecord* kuni, int castle) {
    const int c = static_cast<uint16_t>(castle);
    for (int p = 0; p < kKuniCount; ++p)
        if (kuni[p].firstSiro <= c && c <= kuni[p].lastSiro) return p;
    return kNone8;
}

// --- ratings ---

int GundanMilitary(int corps) { return CorpsAbility(corps, 0); }
int GundanPolitics(int corps) { return CorpsAbility(corps, 1); }
int GundanIntellect(int corps) { return CorpsAbility(corps, 2); }
// Politics is left out: military 8, intellect 6 and three members rate 17.
int GundanRating(int corps) { return GundanMilitary(corps) + GundanIntellect(corps) + GundanMemberCount(corps); }

// --- provinces and houses ---

int KuniControl(int province, int house) {
    const int p = KuniIndex(province);
    if (p < 0) return 0;
    int owned = 0, total = 0;
    // The upper bound keeps an empty or oversized lastSiro from running past the castle table.
    const int last = std::min<int>(world.kuni[p].lastSiro, kSiroCount - 1);
    for (int c = world.kuni[p].firstSiro; c <= last; ++c) {
        const SiroRecord& s = world.siro[c];
        // The constant 2 gives even a castle with level and terrain 0 some weight. Holding weight
        // 5 of a total of 8 is 62 percent, rounded down.
        const int weight = s.level + s.terrain + 2;
        total += weight;
        if (s.owner == house) owned += weight;
    }
    return total > 0 ? 100 * owned / total : 0;
}

void UpdateKuniRuler(int province) {
    const int p = KuniIndex(province);
    if (p < 0) return;
    world.kuni[p].ruler = kNone8;
    const int last = std::min<int>(world.kuni[p].lastSiro, kSiroCount - 1);
    for (int c = world.kuni[p].firstSiro; c <= last; ++c) {
        const int owner = world.siro[c].owner;
        // Two houses cannot both hold 80 percent, so the first match is the sole one and castle
        // order does not matter. If none qualifies, the kNone8 set above stays.
        if (owner != kNone8 && KuniControl(p, owner) >= 80) {
            world.kuni[p].ruler = static_cast<uint8_t>(owner);
            return;
        }
    }
}

void UpdateDaimyoKokudaka(int house) {
    const int h = HouseIndex(house);
    if (h < 0) return;
    // Each province's share is rounded down before it is added, and the sum wraps at 16 bits. The
    // result reflects castle owners at the time of the call, so call again after they change.
    uint16_t sum = 0;
    for (int p = 0; p < kKuniCount; ++p)
        sum = static_cast<uint16_t>(sum + world.kuni[p].koku * KuniControl(p, h) / 100);
    world.daimyo[h].koku = sum;
}

int DaimyoMaxSoldiers(int house) {
    const int h = HouseIndex(house);
    if (h < 0) return 0;
    const DaimyoRecord& d = world.daimyo[h];
    const int rank = d.rank;
    // With koku 100, rank 2 and mobilize 40: 132 * 60 / 100 = 79, plus 300 - 40 gives 339, times
    // 100 / 100 is 339. Each division truncates, so regrouping the terms changes results.
    return d.koku * ((198 - 33 * rank) * (100 - d.mobilize) / 100 + 300 - 20 * rank) / 100;
}

int CourtTitleGrade(int title) {
    if (title == 0) return 8;
    // Titles 1 to 28 share a grade in groups of four, giving 9 to 15; titles 29 to 38 continue one
    // by one from 16 to 25.
    if (title >= 1 && title <= 28) return 9 + (title - 1) / 4;
    if (title >= 29 && title <= 38) return title - 13;
    return 0;
}

// Reads the roads leaving houseA's castles; a road recorded only at houseB's end is not seen.
// Returns 1 when no such road is found.
int NoCommonBorder(int houseA, int houseB) {
    for (const SiroRecord& s : world.siro) {
        if (s.owner != houseA) continue;
        for (uint16_t w : s.link) {
            const int t = SiroIndex(SiroLinkTarget(w));
            if (t >= 0 && world.siro[t].owner == houseB) return 0;
        }
    }
    return 1;
}

int FindDaimyoPartner(int houseA, int houseB) {
    const int a = HouseIndex(houseA);
    if (a < 0) return kNone16;
    for (int i = 0; i < 8; ++i)
        if (world.daimyo[a].partner[i] == houseB) return i;
    return kNone16;
}

int PlayerPartnerStatus(int house) {
    const int p = HouseIndex(world.game.playerDaimyo);
    const int h = HouseIndex(house);
    if (p < 0 || h < 0) return 0;
    // The master is tested before the partner list, so 3 wins over the listed kinds, which come
    // out as 1 for kind 0 and 2 for kind 1.
    if (world.daimyo[p].master == h) return 3;
    const int slot = FindDaimyoPartner(p, h);
    return slot == kNone16 ? 0 : world.daimyo[p].partnerKind[slot] + 1;
}

int RelationToPlayer(int house) {
    const int p = HouseIndex(world.game.playerDaimyo);
    const int h = HouseIndex(house);
    if (p < 0 || h < 0) return 0;
    // Tested before the castle search, so a master without castles still gives 3 where other
    // houses would give 0.
    if (world.daimyo[p].master == h) return 3;
    bool hasCastle = false;
    for (const SiroRecord& s : world.siro)
        if (s.owner == h) {
            hasCastle = true;
            break;
        }
    if (!hasCastle) return 0;
    // Unlike PlayerPartnerStatus, this also covers indirect ties through HouseMarks, such as a
    // partner's subordinates or fellow vassals.
    switch (HouseMarks(p)[h]) {
        case 0: return world.daimyo[p].master == p ? 3 : 2;
        case 2: return 1;
        case 3: return 2;
        default: return 0;
    }
}

// --- roads ---

int SiroLinkTarget(int link) {
    const uint16_t w = static_cast<uint16_t>(link);
    // The empty marker is tested before masking, otherwise it would turn into castle 511.
    return w == kNone16 ? kNone16 : (w & 0x1FF);
}

int SiroLinkDistance(int siroA, int siroB) {
    const int a = SiroIndex(siroA);
    if (a < 0) return 0;
    for (uint16_t w : world.siro[a].link) {
        if (w == kNone16 || !Same16(w & 0x1FF, siroB)) continue;
        // Bit 15 is masked off first, since it is a flag and would add 64 to the distance.
        const int distance = (w & 0x7FFF) >> 9;
        const int b = SiroIndex(siroB);
        const bool hard = world.siro[a].hardGoing || (b >= 0 && world.siro[b].hardGoing);
        // Hard going at either end triples the distance, so 3 becomes 9. The 0 returned below
        // means there is no direct road.
        return hard ? 3 * distance : distance;
    }
    return 0;
}

int SiroTravelTime(int siroA, int siroB, int house) {
    const int h = HouseIndex(house);
    // Distance 3 with mobilize 30 takes 3 * 90 / 30 = 9. An unknown house counts as mobilize 0.
    const int speed = 120 - (h >= 0 ? world.daimyo[h].mobilize : 0);
    return SiroLinkDistance(siroA, siroB) * speed / 30;
}

// --- relation marks and moves ---

void SetSiroRelation(int house, int mark) {
    for (SiroRecord& s : world.siro)
        if (s.owner == house) s.relMark = static_cast<uint8_t>(mark);
}

void MarkSiroRelations(int house) {
    // The table has 256 entries, so an owner byte can index it without a range test, kNone8
    // included.
    const std::array<uint8_t, 256> mark = HouseMarks(house);
    for (SiroRecord& s : world.siro) s.relMark = mark[s.owner];
}

void ComputeMoveCost(int start, int house) {
    // Both markers lie above real route costs, and the storm marker is the lower of the two, so an
    // ordinary route found later replaces either one.
    constexpr int kUnreached = 0xFFFF, kStorm = 0xFFFE;
    std::array<int, kSiroCount> cost;
    cost.fill(kUnreached);
    const int s = SiroIndex(start);
    // A plain first-in first-out queue: a castle may be queued again each time its cost
    // falls, so the queue can hold more entries than there are castles.
    std::vector<int> queue;
    if (s >= 0) {
        cost[s] = 0;
        queue.push_back(s);
    }
    const bool typhoon = world.game.disasterFlags & kTyphoonFlag;
    for (size_t head = 0; head < queue.size(); ++head) {
        const int e = queue[head];
        const SiroRecord& from = world.siro[e];
        for (uint16_t w : from.link) {
            if (w == kNone16) continue;
            const int f = SiroIndex(w & 0x1FF);
            // Movement passes only through castles marked 0, so relMark must be set before this
            // call. The start itself is not tested.
            if (f < 0 || world.siro[f].relMark != 0) continue;
            // A castle closed off by the storm is marked but not queued, so no route continues
            // through it unless a normal road reaches it too.
            if (typhoon && (w & 0x8000) && from.hardGoing == 1 && cost[f] >= kStorm) {
                cost[f] = kStorm;
                continue;
            }
            int step = (w & 0x7FFF) >> 9;
            if (from.hardGoing || world.siro[f].hardGoing) step *= 3;
            // Strictly lower, so a tie does not queue a castle again and the loop comes to an end.
            if (cost[e] + step < cost[f]) {
                cost[f] = cost[e] + step;
                queue.push_back(f);
            }
        }
    }
    const int h = HouseIndex(house);
    // Cost 12 with mobilize 41 becomes 12 * 60 / 100 = 7.
    const int factor = 101 - (h >= 0 ? world.daimyo[h].mobilize : 0);
    for (int c = 0; c < kSiroCount; ++c) {
        int v;
        if (cost[c] == kUnreached) v = 100;
        else if (cost[c] == kStorm) v = 101;
        else v = std::clamp(cost[c] * factor / 100, 0, 100);
        world.siro[c].moveCost = static_cast<uint8_t>(v);
    }
}

// Needs the costs from ComputeMoveCost. Castles below 100 keep the reach value they had, and the
// start is set last so that its 2 stands.
void MarkUnreachableSiro(int start) {
    for (SiroRecord& s : world.siro)
        if (s.moveCost >= 100) s.reach = 1;
    if (const int s = SiroIndex(start); s >= 0) world.siro[s].reach = 2;
}

// Puts the head of the house owning the corps's castle first, then members of status 1, then the
// rest, each group in its old order. Members {5, 9, 3} with head 3 and status 1 for 9 alone become
// {3, 9, 5, -1}.
void SortGundanMembers(int corps) {
    const int c = CorpsIndex(corps);
    if (c < 0) return;
    GundanRecord& g = world.gundan[c];
    int16_t old[4];
    std::memcpy(old, g.busyo, sizeof old);
    int head = -1;
    if (const int s = SiroIndex(g.siro); s >= 0) {
        if (const int owner = HouseIndex(world.siro[s].owner); owner >= 0) head = BusyoIndex(world.daimyo[owner].head);
    }
    int16_t sorted[4] = {-1, -1, -1, -1};
    int n = 0;
    bool taken[4] = {};
    for (int k = 0; k < 4; ++k)
        if (head >= 0 && Same16(old[k], head)) {
            sorted[n++] = old[k];
            taken[k] = true;
            break;
        }
    for (int k = 0; k < 4; ++k) {
        const int b = BusyoIndex(old[k]);
        if (!taken[k] && b >= 0 && world.busyo[b].status == 1) {
            sorted[n++] = old[k];
            taken[k] = true;
        }
    }
    for (int k = 0; k < 4; ++k)
        if (!taken[k] && !Same16(old[k], kNone16)) sorted[n++] = old[k];
    std::memcpy(g.busyo, sorted, sizeof sorted);
}

void DistributeTroops(int house, int soldiers, int guns) {
    const int h = HouseIndex(house);
    if (h < 0) return;
    // Corps by rating, highest first, empty slots last; equal ratings keep their slot order.
    std::array<int, 64> order;
    // Real ratings are 0 or more, so -1 sorts the empty slots behind them.
    std::array<int, 64> rating;
    for (int i = 0; i < 64; ++i) {
        order[i] = i;
        const int c = CorpsIndex(world.daimyo[h].gundan[i]);
        rating[i] = c < 0 ? -1 : GundanRating(c);
    }
    std::stable_sort(order.begin(), order.end(), [&rating](int a, int b) { return rating[a] > rating[b]; });

    const int cap = world.game.soldierCap;
    // Deals one unit per general in turn until the corps can take no more, then moves to the next
    // corps. Three soldiers for two generals with room end as 2 and 1.
    const auto deal = [&](int& left, bool gunsPass) {
        for (int i : order) {
            const int c = CorpsIndex(world.daimyo[h].gundan[i]);
            if (c < 0) continue;
            while (left > 0) {
                bool gave = false;
                for (int k = 0; k < 4 && left > 0; ++k) {
                    const int b = BusyoIndex(world.gundan[c].busyo[k]);
                    if (b < 0) continue;
                    BusyoRecord& r = world.busyo[b];
                    if (gunsPass ? (r.guns < 250 && r.guns < r.soldiers) : (r.soldiers < cap)) {
                        if (gunsPass) ++r.guns;
                        else ++r.soldiers;
                        --left;
                        gave = true;
                    }
                }
                // A full round without a taker means the corps is full; without this exit the loop
                // would not end while units remain.
                if (!gave) break;
            }
        }
    };
    // Soldiers go first because a general's guns may not exceed his soldiers. Amounts that find no
    // place are not reported back.
    deal(soldiers, false);
    deal(guns, true);
}

int RollNoHeir(int house, int general) {
    int e = 0;
    if (const int h = HouseIndex(house); h >= 0) {
        const DaimyoRecord& d = world.daimyo[h];
        int members = 0;
        for (int16_t c : d.gundan) members += GundanMemberCount(c);
        e = members > d.rank + 1 ? 1 : 0;
        // For the head himself, an heir must also serve in a corps standing at a castle of this
        // house, or the result is forced to 0.
        if (Same16(general, d.head)) {
            bool heirInHouse = false;
            for (int i = 1; i <= 5 && !heirInHouse; ++i) {
                const int b = BusyoIndex(d.heir[i]);
                if (b < 0) continue;
                const int c = CorpsIndex(world.busyo[b].gundan);
                if (c < 0) continue;
                const int s = SiroIndex(world.gundan[c].siro);
                heirInHouse = s >= 0 && world.siro[s].owner == h;
            }
            if (!heirInHouse) e = 0;
        }
    }
    // The draw is made whatever e is, so the random sequence advances equally in each case.
    // Random(100) covers 0 to 100, and 21 of those 101 values pass.
    return Random(100) > 79 ? e : 0;
}

void CreateRandomBusyo(int general) {
    const int g = BusyoIndex(general);
    if (g < 0) return;
    const auto usable = [g](int t) { return t != g && (world.busyo[t].status == 0 || world.busyo[t].status == 1); };
    bool anyTemplate = false;
    // This check keeps the loop below from drawing forever when no general is usable.
    for (int t = 0; t < kBusyoCount && !anyTemplate; ++t) anyTemplate = usable(t);

    int t = g;  // with no other general to model on, he is his own template
    if (anyTemplate) {
        bool skippedUsed = false;
        for (;;) {
            t = Random(kBusyoCount - 1);
            if (!usable(t)) continue;
            // The first used template is passed over once; the next usable one is taken even if
            // used, so a world full of used templates still ends the search.
            if (world.busyo[t].templateUsed && !skippedUsed) {
                skippedUsed = true;
                continue;
            }
            break;
        }
    }
    BusyoRecord& r = world.busyo[g];
    // A copy, because t can equal g and memcpy must not be given overlapping source and
    // destination.
    const BusyoRecord model = world.busyo[t];
    std::memcpy(r.given, model.given, sizeof r.given);
    r.age = static_cast<uint8_t>(18 + Random(20));
    const int life1 = Random(25);
    const int life2 = Random(25);
    // Ranges from 30 to 80, with the middle values likeliest because two draws are added.
    r.lifespan = static_cast<uint8_t>(30 + life1 + life2);
    // Ages 18 to 38 scale the model's values to 80 to 100 percent: a 90 at age 28 becomes 81.
    r.military = static_cast<uint8_t>(model.military * (r.age + 62) / 100);
    r.intellect = static_cast<uint8_t>(model.intellect * (r.age + 62) / 100);
    r.politics = static_cast<uint8_t>(model.politics * (r.age + 62) / 100);
    // Must run before status is cleared below. For another status there is no draw and the old
    // loyalty stays.
    if (r.status == 0) r.loyalty = static_cast<uint8_t>(50 + Random(50));
    r.stipend = static_cast<uint8_t>(r.stipend / 2);
    r.status = 0;
    r.templateUsed = 1;
    world.busyo[t].templateUsed = 1;
}

// Works on unsigned char, so records of different types can be swapped as raw bytes. Both blocks
// must hold n bytes and must not partly overlap.
void SwapBytes(void* a, void* b, size_t n) {
    auto* p = static_cast<unsigned char*>(a);
    auto* q = static_cast<unsigned char*>(b);
    for (size_t i = 0; i < n; ++i) std::swap(p[i], q[i]);
}
