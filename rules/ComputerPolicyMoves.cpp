// The corps moves of a computer house's policy turn: toward a gun province, to the front of its
// targets, into weak provinces, a governor where the yield is, and the gathering for the first
// target.
#include <algorithm>
#include <vector>

#include "core/Random.h"
#include "rules/ComputerArmament.h"
#include "rules/ComputerCommon.h"
#include "rules/ComputerPolicy.h"
#include "rules/CorpsOperations.h"
#include "season/SeasonUpdate.h"

namespace {

// The corps marches from its castle to `to`: the march cost (from the last search) added to
// its fatigue, then the move; it has acted.
void March(int corps, int to) {
    // Callers must have run ComputeMoveCost from the corps' own castle as the last search, because
    // moveCost is read here for the destination. March charges nothing: the callers take the
    // command point and the money.
    const int from = CorpsCastle(corps);
    AddFatigue(corps, world.siro[to].moveCost);
    MoveGundan(corps, from, to);
    // The later steps skip a corps with this flag, which keeps them from marching it a second time
    // in the same turn.
    world.gundan[corps].flags |= kActedFlag;
}

// Whether a castle has a road to a castle of the house, or to one it may attack.
bool LinkedTo(int castle, int house) {
    // A link that resolves to no castle gives a negative index and is passed over, so it never
    // indexes world.siro.
    for (uint16_t link : world.siro[castle].link)
        if (const int x = SiroAt(SiroLinkTarget(link)); x >= 0 && world.siro[x].owner == house) return true;
    return false;
}
bool LinkedToTarget(int castle) {
    for (uint16_t link : world.siro[castle].link)
        if (const int x = SiroAt(SiroLinkTarget(link)); x >= 0 && world.siro[x].aiTarget == 1) return true;
    return false;
}

// A reachable castle with room, from the last move-cost search.
bool OpenTo(int castle) { return world.siro[castle].moveCost < 100 && ThirdSlotFree(castle); }

// Indices 0..n-1 ordered by `key`, largest first, equal keys keeping their order.
template <typename Key>
std::vector<int> LargestFirst(int n, Key key) {
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i;
    // The strict comparison in a stable sort leaves equal keys in index order: keys 5, 9, 5 give
    // the order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&key](int a, int b) { return key(a) > key(b); });
    return order;
}

}  // namespace

// Picks the province with the highest gunLevel, at least 2, where the house has some control and
// which is not a target, then sends one ready corps that has a general without guns. Only the
// corps with the most soldiers is tried; if it already stands in that province or finds no open
// castle there, the step ends.
void PolAiSendToGunKuni(int house) {
    DaimyoRecord& d = world.daimyo[house];
    const int price = MovePrice(house);
    if (d.cp < 1 || d.money < price) return;
    // aiMark is scratch space shared by several steps, so old marks must go before the targets are
    // marked.
    for (KuniRecord& k : world.kuni) k.aiMark = 0;
    ForEachTarget(house, [](int p) { world.kuni[p].aiMark = 1; });
    int gunKuni = -1;
    for (int p = 0; p < kKuniCount; ++p) {
        const KuniRecord& k = world.kuni[p];
        if (k.gunLevel < 2 || k.aiMark != 0 || KuniControl(p, house) == 0) continue;
        if (gunKuni < 0 || k.gunLevel > world.kuni[gunKuni].gunLevel) gunKuni = p;
    }
    if (gunKuni < 0) return;
    const int refill = kCpBonusByRank[std::min<int>(d.rank, 5)];
    // The division drops the remainder and equality is not enough. With politics 87, a refill of 2
    // and a row cost of 5, both sides are 10 and the step stops.
    if (world.busyo[d.head].politics / 10 + refill <= 5 + GunRow(world.kuni[gunKuni].gunLevel).cp) return;

    int corps = -1, most = -1;
    ForEachCorps(house, [&](int c) {
        if (!(world.gundan[c].flags & kReadyFlag)) return;
        bool gunless = false;
        for (int16_t member : world.gundan[c].busyo)
            if (const int b = BusyoAt(member); b >= 0) gunless |= world.busyo[b].guns == 0;
        // `most` starts at -1, so even a corps without soldiers can be chosen, and a tie stays
        // with the corps met first.
        if (gunless && GundanSoldiers(c) > most) {
            corps = c;
            most = GundanSoldiers(c);
        }
    });
    if (corps < 0) return;
    const int from = CorpsCastle(corps);
    if (SiroKuni(from) == gunKuni) return;
    ComputeMoveCost(from, house);
    int to = -1;
    const SiroRange range = KuniSiro(gunKuni);
    // The nearest castle wins, but only with its third garrison slot free, since MoveGundan writes
    // the newcomer into that slot without looking.
    for (int c = range.first; c <= range.last; ++c)
        if (ThirdSlotFree(c) && world.siro[c].moveCost <= 99 && (to < 0 || world.siro[c].moveCost < world.siro[to].moveCost))
            to = c;
    if (to < 0) return;
    March(corps, to);
    --d.cp;
    d.money -= price;
}

// Ranks the reachable target castles of each target province and hands them one by one to
// PolAiMoveToFront. Garrisoned castles (mark 2) come before empty ones (mark 1); among the
// garrisoned the strongest comes first, among the empty the weakest.
void PolAiStageAttacks(int house) {
    DaimyoRecord& d = world.daimyo[house];
    const int price = MovePrice(house);
    if (d.aiPosture == 2 || d.cp < 1 || d.money < price) return;
    // Here phaseMarkB means an own castle with a road to a target. PolAiMoveToFront takes its
    // fronts from these marks and clears the one it uses, and PolAiPickCorps leaves the corps of
    // castles still marked where they are.
    for (int c = 0; c < kSiroCount; ++c)
        world.siro[c].phaseMarkB = world.siro[c].owner == house && LinkedToTarget(c) ? 1 : 0;
    ForEachTarget(house, [&](int p) {
        const SiroRange range = KuniSiro(p);
        for (int c = range.first; c <= range.last; ++c) {
            SiroRecord& s = world.siro[c];
            s.aiMark = 0;
            s.aiValue = 0;
            if (!s.aiTarget || !LinkedTo(c, house)) continue;
            if (CorpsAt(s.gundan[0]) >= 0) {
                int strength = 0;
                for (int16_t slot : s.gundan) strength += GunStrength(slot);
                s.aiMark = 2;
                // The cap keeps the order right in 16 bits: without it a strength of 70000 would
                // wrap to 4464 and rank as weak.
                s.aiValue = static_cast<uint16_t>(std::min(strength, 0xFFFF));
            } else {
                s.aiMark = 1;
                // Inverted so that the larger value is the weaker castle: an estimate of 400 gives
                // 65135, one of 900 only 64635.
                s.aiValue = static_cast<uint16_t>(0xFFFF - std::min(SiroDefenceEstimate(c), 0xFFFF));
            }
        }
        // Both tests are strict, so a house with a single command point passes the check at the
        // top but stages nothing here. The loop ends because PolAiMoveToFront clears the mark of
        // each castle it is given, whether or not the attack is staged.
        while (d.cp > 1 && d.money > price) {
            int best = -1;
            for (int c = range.first; c <= range.last; ++c) {
                const SiroRecord& s = world.siro[c];
                if (s.aiMark == 0) continue;
                if (best < 0 || s.aiMark > world.siro[best].aiMark ||
                    (s.aiMark == world.siro[best].aiMark && s.aiValue > world.siro[best].aiValue))
                    best = c;
            }
            if (best < 0) break;
            PolAiMoveToFront(house, best);
        }
    });
}

// Goes through the fronts in order and commits to the first whose garrison, filled up with picked
// corps, is strong enough against the target's garrison. If none is, no corps moves and no target
// is set.
void PolAiMoveToFront(int house, int target) {
    DaimyoRecord& d = world.daimyo[house];
    SiroRecord& k = world.siro[target];
    // Cleared before any return, or the loop in PolAiStageAttacks would choose this castle again
    // without end.
    k.aiMark = 0;
    ForEachCorps(house, [](int c) { world.gundan[c].flags &= ~kPickedFlag; });

    // The front castles on its roads, nearest first; one without a ready corps counts further.
    std::vector<int> fronts;
    for (uint16_t link : k.link) {
        const int f = SiroAt(SiroLinkTarget(link));
        if (f < 0 || world.siro[f].owner != house || world.siro[f].phaseMarkB != 1) continue;
        if (std::find(fronts.begin(), fronts.end(), f) == fronts.end()) fronts.push_back(f);
    }
    if (fronts.empty()) return;
    // Sorting by castle number first lets the stable sort below settle equal values by that
    // number.
    std::sort(fronts.begin(), fronts.end());
    for (int f : fronts) {
        bool ready = false;
        for (int16_t slot : world.siro[f].gundan)
            if (const int c = CorpsAt(slot); c >= 0) ready |= (world.gundan[c].flags & kReadyFlag) != 0;
        // A front at distance 4 with a ready corps gets 8, one at distance 2 without any gets 4 +
        // 5 = 9, so the farther one is tried first.
        world.siro[f].aiValue = static_cast<uint16_t>(2 * SiroLinkDistance(f, target) + (ready ? 0 : 5));
    }
    std::stable_sort(fronts.begin(), fronts.end(),
                     [](int a, int b) { return world.siro[a].aiValue < world.siro[b].aiValue; });

    const int price = MovePrice(house);
    for (int front : fronts) {
        // Searched from the front, so that the moveCost of a candidate's castle is its distance to
        // this front; PolAiPickCorps and the marches below read it.
        ComputeMoveCost(front, house);
        // Garrison and picked corps together fill at most three places, as many as the castle has
        // slots, so there is room for each corps that arrives.
        int attackers[3], marches[3], count = 0;
        for (int16_t slot : world.siro[front].gundan)
            if (const int c = CorpsAt(slot); c >= 0) {
                attackers[count] = c;
                marches[count++] = 0;
                world.gundan[c].flags |= kPickedFlag;
            }
        while (count < 3) {
            const int c = PolAiPickCorps(house, 0);
            if (CorpsAt(c) < 0) break;
            attackers[count] = c;
            marches[count++] = world.siro[CorpsCastle(c)].moveCost;
            // Without this mark PolAiPickCorps would answer the same corps on the next pass.
            world.gundan[c].flags |= kPickedFlag;
        }
        int64_t attack = 0, attackGuns = 0, defence = 0, defenceGuns = 0;
        for (int i = 0; i < count; ++i) {
            attack += GunStrength(attackers[i], marches[i]);
            attackGuns += GundanGuns(attackers[i]);
        }
        for (int16_t slot : k.gundan) {
            defence += GunStrength(slot);
            defenceGuns += GundanGuns(slot);
        }
        ApplyGunAdvantage(attack, attackGuns, defence, defenceGuns, 10);
        if (!StrongEnough(attack, defence, d.aiLevel)) {
            // Releases the corps, so that the next front can pick them again.
            for (int i = 0; i < count; ++i) world.gundan[attackers[i]].flags &= ~kPickedFlag;
            continue;
        }
        world.siro[front].phaseMarkB = 0;
        // The garrison gets the target too, though it does not march. PolAiPickCorps and the later
        // steps pass over corps that have one.
        for (int i = 0; i < count; ++i) world.gundan[attackers[i]].target = static_cast<int16_t>(target);
        for (int i = 0; i < count; ++i) {
            const int from = CorpsCastle(attackers[i]);
            if (from == front) continue;
            // The last search started at the front; March needs the cost as seen from this corps'
            // castle.
            ComputeMoveCost(from, house);
            March(attackers[i], front);
            PayMove(d.cp, d, price);
        }
        return;
    }
}

// Depends on the caller's last move-cost search. A corps within a lower limit beats any stronger
// one farther off: strength 200 at march 28 is taken before 900 at march 45.
int PolAiPickCorps(int house, int extra) {
    if (world.daimyo[house].cp == 0) return kNone16;
    for (int limit : {30, 50, 70}) {
        int best = -1, strongest = -1;
        ForEachCorps(house, [&](int c) {
            const GundanRecord& g = world.gundan[c];
            if (HasTarget(c) || (g.flags & (kActedFlag | kPickedFlag)) || !(g.flags & kReadyFlag)) return;
            const int castle = CorpsCastle(c);
            if (castle < 0 || world.siro[castle].phaseMarkB == 1) return;
            const int march = world.siro[castle].moveCost + extra;
            if (march > limit) return;
            // Strength is measured with the fatigue of the march added. A corps worth 0 can still
            // be picked, as `strongest` starts at -1.
            if (const int strength = GunStrength(c, march); strength > strongest) {
                best = c;
                strongest = strength;
            }
        });
        if (best >= 0) return best;
    }
    return kNone16;
}

// Spreads corps that are marked as picked but have not acted over the provinces within two steps,
// and pays from aiCpBudget[1] instead of cp. A corps goes only where its rating is above that of
// each other garrison corps of the house, to the province of highest value with an open castle.
void PolAiReinforceKuni(int house) {
    DaimyoRecord& d = world.daimyo[house];
    const int price = MovePrice(house);
    if (d.money < price || d.aiCpBudget[1] == 0) return;
    std::vector<int> kept;
    ForEachCorps(house, [&kept](int c) {
        if ((world.gundan[c].flags & (kActedFlag | kPickedFlag)) == kPickedFlag) kept.push_back(c);
    });
    // The best go first; a corps moved earlier then counts in KuniBestGunRating and keeps its
    // equals and lessers out of that province.
    std::stable_sort(kept.begin(), kept.end(), [](int a, int b) { return GundanRating(a) > GundanRating(b); });

    for (int corps : kept) {
        if (d.aiCpBudget[1] == 0 || d.money < price) return;
        const int from = CorpsCastle(corps);
        const int start = KuniAt(SiroKuni(from));
        if (start < 0) continue;
        // The region: its province, the provinces one and two steps away.
        for (KuniRecord& k : world.kuni) k.aiMark = 0;
        world.kuni[start].aiMark = 1;
        for (uint8_t n : world.kuni[start].neighbour)
            if (KuniAt(n) >= 0 && world.kuni[n].aiMark == 0) world.kuni[n].aiMark = 2;
        for (int p = 0; p < kKuniCount; ++p) {
            // Only provinces marked 2 spread further. Those marked 3 in this same pass do not,
            // which holds the region to two steps.
            if (world.kuni[p].aiMark != 2) continue;
            for (uint8_t n : world.kuni[p].neighbour)
                if (KuniAt(n) >= 0 && world.kuni[n].aiMark == 0) world.kuni[n].aiMark = 3;
        }
        for (int p = 0; p < kKuniCount; ++p) {
            KuniRecord& k = world.kuni[p];
            if (k.aiMark == 0) continue;
            // Control 60 of a koku of 250 gives 150, halved to 75 on the uprising-risk list.
            k.aiValue = static_cast<uint16_t>(KuniControl(p, house) * k.koku / 100);
            if (OnUprisingRiskList(p)) k.aiValue = static_cast<uint16_t>(k.aiValue / 2);
        }

        ComputeMoveCost(from, house);
        const int rating = GundanRating(corps);
        int province = -1;
        for (int p = 0; p < kKuniCount; ++p) {
            if (world.kuni[p].aiMark == 0 || KuniBestGunRating(p, house, corps) >= rating) continue;
            if (province >= 0 && world.kuni[p].aiValue <= world.kuni[province].aiValue) continue;
            const SiroRange range = KuniSiro(p);
            bool open = false;
            for (int c = range.first; c <= range.last && !open; ++c) open = OpenTo(c);
            if (open) province = p;
        }
        if (province < 0) continue;
        // A castle is always found, because the province was accepted only with an open one and
        // the search has not changed since.
        int to = -1;
        const SiroRange range = KuniSiro(province);
        for (int c = range.first; c <= range.last; ++c) {
            if (!OpenTo(c)) continue;
            const int room = world.siro[c].townMax - world.siro[c].town;
            if (to < 0 || room > world.siro[to].townMax - world.siro[to].town) to = c;
        }
        March(corps, to);
        PayMove(d.aiCpBudget[1], d, price);
    }
}

// Moves at most one corps a turn, the one with the best politics that has no target, has not acted
// and stands in no marked province. It goes to the first marked province, by largest holdable
// yield, that has an open castle.
void PolAiPlaceGovernor(int house) {
    DaimyoRecord& d = world.daimyo[house];
    const int price = MovePrice(house);
    if (d.money < price || d.aiCpBudget[1] == 0) return;

    // The provinces that most want a governor: the largest yields held and holdable.
    int held[kKuniCount];
    for (int p = 0; p < kKuniCount; ++p) {
        KuniRecord& k = world.kuni[p];
        const int control = KuniControl(p, house);
        k.aiMark = 0;
        // For koku 400, kokuMax 700 and control 50, the held yield is 200 and the holdable one
        // 350.
        held[p] = k.koku * control / 100;
        k.aiValue = static_cast<uint16_t>(k.kokuMax * control / 100);
    }
    const std::vector<int> byHeld = LargestFirst(kKuniCount, [&held](int p) { return held[p]; });
    const std::vector<int> byValue = LargestFirst(kKuniCount, [](int p) { return world.kuni[p].aiValue; });
    for (int i = 0; i < 3; ++i) {
        if (held[byHeld[i]] > 0) world.kuni[byHeld[i]].aiMark = 1;
        if (world.kuni[byValue[i]].aiValue > 0) world.kuni[byValue[i]].aiMark = 1;
    }
    for (int p = 0; p < kKuniCount; ++p) {
        KuniRecord& k = world.kuni[p];
        if (held[p] > 300 || k.aiValue > 500) k.aiMark = 1;
        // Drops provinces that are nearly built up and supplied. Where the house has no castle the
        // provisions answer is 0xFFFF, but the level share of 0 keeps the mark.
        if (k.aiMark && KuniCastleLevelShare(p, house) >= 90 && KuniMinProvisions(p, house) >= 80) k.aiMark = 0;
    }

    // Provinces with a corps in them have theirs; the governor is the best at politics elsewhere.
    int governor = -1, best = -1;
    ForEachCorps(house, [&](int c) {
        if (HasTarget(c) || (world.gundan[c].flags & kActedFlag)) return;
        const int p = KuniAt(SiroKuni(world.gundan[c].siro));
        if (p >= 0 && world.kuni[p].aiMark != 0) {
            // The mark becomes 2, not 0, until the loop is over: at 0 a second corps in the same
            // province would be taken for a candidate to move away.
            world.kuni[p].aiMark = 2;
        } else if (GundanPolitics(c) > best) {
            governor = c;
            best = GundanPolitics(c);
        }
    });
    if (governor < 0) return;
    for (KuniRecord& k : world.kuni)
        if (k.aiMark == 2) k.aiMark = 0;

    const int from = CorpsCastle(governor);
    ComputeMoveCost(from, house);
    for (int p : byValue) {
        if (world.kuni[p].aiMark != 1) continue;
        int to = -1;
        const SiroRange range = KuniSiro(p);
        for (int c = range.first; c <= range.last; ++c) {
            if (!OpenTo(c)) continue;
            const SiroRecord& s = world.siro[c];
            if (to < 0 || s.levelMax + s.terrain > world.siro[to].levelMax + world.siro[to].terrain) to = c;
        }
        if (to < 0) continue;
        March(governor, to);
        PayMove(d.aiCpBudget[1], d, price);
        return;
    }
}

// Gathers ready corps around the strongest own castle in the first target province, by level plus
// terrain. Without a castle there nothing moves.
void PolAiGatherForAttack(int house) {
    DaimyoRecord& d = world.daimyo[house];
    const int price = MovePrice(house);
    if (d.cp < 1 || d.money < price || d.aiTargets[0] == kNone8) return;
    const int first = d.aiTargets[0];
    int assembly = -1;
    const SiroRange range = KuniSiro(first);
    for (int c = range.first; c <= range.last; ++c) {
        const SiroRecord& s = world.siro[c];
        if (s.owner != house) continue;
        if (assembly < 0 || s.level + s.terrain > world.siro[assembly].level + world.siro[assembly].terrain) assembly = c;
    }
    if (assembly < 0) return;
    ComputeMoveCost(assembly, house);
    // Keeps the distances from the assembly castle, as each search below overwrites moveCost. The
    // front marks PolAiStageAttacks left in phaseMarkB are lost here.
    for (SiroRecord& s : world.siro) s.phaseMarkB = s.moveCost;
    for (int c = 0; c < kSiroCount; ++c) world.siro[c].aiMark = world.siro[c].owner == house && LinkedToTarget(c) ? 1 : 0;

    for (int16_t entry : d.gundan) {
        const int corps = CorpsAt(entry);
        if (corps < 0) continue;
        const GundanRecord& g = world.gundan[corps];
        if (!(g.flags & kReadyFlag) || HasTarget(corps) || (g.flags & kActedFlag)) continue;
        const int from = CorpsCastle(corps);
        if (from < 0 || SiroKuni(from) == first) continue;
        ComputeMoveCost(from, house);
        // A corps less than 50 from the assembly castle is near enough and stays.
        if (world.siro[assembly].moveCost < 50) continue;
        int to = -1;
        for (int c = 0; c < kSiroCount; ++c) {
            const SiroRecord& s = world.siro[c];
            // Castles bordering a target are refused when more than 50 from the assembly castle.
            // Of the rest, the one nearest the assembly castle wins, not the one nearest the
            // corps.
            if (s.moveCost > 99 || !ThirdSlotFree(c) || (s.aiMark == 1 && s.phaseMarkB > 50)) continue;
            if (to < 0 || s.phaseMarkB < world.siro[to].phaseMarkB) to = c;
        }
        if (to < 0) continue;
        March(corps, to);
        PayMove(d.cp, d, price);
        if (d.cp == 0 || d.money < price) return;
    }
}
