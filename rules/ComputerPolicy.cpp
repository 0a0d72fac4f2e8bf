// The policy turn of a computer house: its order, the choice of target provinces, the request
// for reinforcements, the corps made ready, and the measures and province shares they use.
#include "rules/ComputerPolicy.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/GamePort.h"
#include "core/NameFormat.h"
#include "core/Random.h"
#include "core/Texts.h"
#include "rules/ComputerArmament.h"
#include "rules/ComputerCommon.h"
#include "rules/ComputerTexts.h"
#include "season/SeasonHelpers.h"

namespace {

// A province whose hold is firm enough to strike out from it into a neighbour.
bool Consolidated(int house, int province) {
    const DaimyoRecord& d = world.daimyo[house];
    const KuniRecord& k = world.kuni[province];
    const int level = d.aiLevel;
    // At `aiLevel` 1 the province passes with more than 80 percent held, people above 65 (45
    // outside the risk lists), yield above 45 percent and castles above half their full level, or
    // a quarter under full control. A higher level raises every bar.
    if (PolAiKuniHoldShare(province) <= 10 * level + 70) return false;
    if (k.people <= (KuniOutsideRiskLists(province) ? 5 * level + 40 : 5 * level + 60)) return false;
    const int yield = k.kokuMax == 0 ? 0 : k.koku * 100 / k.kokuMax;
    if (yield <= 5 * level + 40) return false;
    const int share = KuniCastleLevelShare(province, house);
    return KuniControl(province, house) == 100 ? share > 5 * level + 20 : share > 10 * level + 40;
}

// The worth of attacking a candidate province; one Random(99), kept in 16 bits.
uint16_t TargetValue(int house, int province) {
    const KuniRecord& k = world.kuni[province];
    int64_t a = 0, b = 0, c = 0, soldiers = 0, towns = 0;
    const SiroRange range = KuniSiro(province);
    for (int s = range.first; s <= range.last; ++s) {
        const SiroRecord& r = world.siro[s];
        const int weight = r.level + r.terrain;
        towns += r.townMax;
        if (r.aiTarget) {
            c += weight;
            soldiers += SiroSoldiers(s);
        } else {
            a += weight;
            if (r.owner == house) b += weight;
        }
    }
    const int64_t roll = Random(99);
    // The province's income, scaled by the share of castle weight the house would hold after
    // taking the attackable castles (`c`) on top of its own (`b`): income 500 with c 20, a 30 and
    // b 10 gives 500 * 30 / 50 = 300.
    const int64_t gain = c + a == 0 ? 0 : (k.koku + k.mine + towns) * (c + b) / (c + a);
    // The base of 10000 leaves room for a cost larger than the gain, since the result is unsigned;
    // PolAiChooseTargets takes it off again. In that example 800 soldiers and troop quality 60
    // cost (20 + 20) * 60 / 50 = 48.
    return static_cast<uint16_t>(10000 + roll + gain - (c + soldiers / 40) * k.troopQuality / 50);
}

// The candidate (`aiMark` 2) with the largest value among those the house controls at least
// `least` percent of; -1 when none.
int BestCandidate(int house, int least) {
    int best = -1;
    for (int p = 0; p < kKuniCount; ++p) {
        if (world.kuni[p].aiMark != 2 || KuniControl(p, house) < least) continue;
        if (best < 0 || world.kuni[p].aiValue > world.kuni[best].aiValue) best = p;
    }
    return best;
}

int ChooseTarget(int house) {
    const DaimyoRecord& d = world.daimyo[house];
    const auto candidate = [](int p) { return KuniAt(p) >= 0 && world.kuni[p].aiMark == 2; };
    // In era phase 0 the order of `aiKuni` alone decides; in later phases its candidates compete
    // by control and koku.
    if (world.game.eraPhase == 0)
        for (uint8_t aim : d.aiKuni)
            if (candidate(aim)) return aim;
    int best = -1;
    int64_t bestWorth = -1;
    for (uint8_t aim : d.aiKuni) {
        if (!candidate(aim)) continue;
        // Control 60 with koku 200 makes 12000 and beats control 20 with koku 500, which makes
        // 10000. A worth of 0 still counts, as the search starts from -1.
        const int64_t worth = static_cast<int64_t>(KuniControl(aim, house)) * world.kuni[aim].koku;
        if (worth > bestWorth) {
            best = aim;
            bestWorth = worth;
        }
    }
    if (best >= 0) return best;
    // Control comes before value: a province held to 80 percent wins over a more valuable one held
    // to 50, and only when a tier is empty does the next lower limit apply.
    for (int least : {80, 20, 1, 0})
        if ((best = BestCandidate(house, least)) >= 0) return best;
    return -1;
}

// Without any target the house sours on its weakest neighbour, who leaves its list of courted
// houses.
void SourOnWeakestNeighbour(int house) {
    DaimyoRecord& d = world.daimyo[house];
    for (DaimyoRecord& o : world.daimyo) o.scratch = 0;
    int weakest = -1;
    for (const SiroRecord& s : world.siro) {
        if (s.owner != house) continue;
        for (uint16_t link : s.link) {
            const int x = SiroAt(SiroLinkTarget(link));
            if (x < 0) continue;
            const int owner = HouseAt(world.siro[x].owner);
            if (owner < 0 || owner == house) continue;
            if (weakest < 0 || world.daimyo[owner].koku < world.daimyo[weakest].koku) weakest = owner;
        }
    }
    if (weakest < 0) return;
    const int era = world.game.eraPhase;
    // At `aiLevel` 2 and era phase 1 a poorer neighbour costs 3 * 2 = 6 points of relation, one at
    // least as rich 3. In phase 0 the latter costs nothing.
    const int fall = (5 - d.aiLevel) * (d.koku > world.daimyo[weakest].koku ? era + 1 : era);
    ChangeRelation(house, weakest, -fall);
    uint8_t* list = d.aiDiploList;
    // std::remove closes the gap and keeps the order of the rest; the freed tail still holds old
    // entries until it is filled with `kNone8`.
    uint8_t* end = std::remove(list, list + 10, static_cast<uint8_t>(weakest));
    std::fill(end, list + 10, kNone8);
}

// The corps of `other` led by a retainer with the most soldiers; -1 when none.
int OfferedCorps(int other) {
    int best = -1, most = -1;
    ForEachCorps(other, [&](int corps) {
        const int leader = BusyoAt(world.gundan[corps].busyo[0]);
        if (leader < 0 || world.busyo[leader].status != 0) return;
        if (GundanSoldiers(corps) > most) {
            best = corps;
            most = GundanSoldiers(corps);
        }
    });
    return best;
}

// Corps `corps` of `lender` joins `house` in `castle` as a reinforcement in the free record
// `record`, which enters the house's list.
void LendCorps(int house, int lender, int corps, int castle, int record) {
    // Read before the swap below: afterwards index `corps` holds what was the free record.
    const int from = CorpsCastle(corps);
    if (const int slot = FindDaimyoCorps(lender, corps); slot >= 0 && slot < 64) world.daimyo[lender].gundan[slot] = -1;
    if (from >= 0) {
        for (int16_t& slot : world.siro[from].gundan)
            if (slot == corps) slot = -1;
        CompactSiroGundan(from);
    }
    // The swap hands the free record's contents to the old index, so the lender's corps record
    // becomes free in the same step. References to the corps then have to name `record`: the
    // house's list, the castle slot and each general.
    SwapBytes(&world.gundan[corps], &world.gundan[record], sizeof(GundanRecord));
    world.daimyo[house].gundan[FindDaimyoCorps(house, kNone16)] = static_cast<int16_t>(record);
    world.siro[castle].gundan[2] = static_cast<int16_t>(record);
    CompactSiroGundan(castle);
    GundanRecord& g = world.gundan[record];
    g.siro = static_cast<int16_t>(castle);
    g.target = -1;
    g.flags &= ~kActedFlag;
    g.lender = static_cast<uint8_t>(lender);
    // The generals still point at the old index; OpsAiBusyoStrength, for one, takes fatigue and
    // skill from the corps found through this field.
    for (int16_t member : g.busyo)
        if (const int b = BusyoAt(member); b >= 0) world.busyo[b].gundan = static_cast<int16_t>(record);
}

}  // namespace

// Marking comes first because the choice of targets reads the marks, and the choice comes before
// the reinforcement request and the ready marks, which depend on `aiTargets`. Points and money set
// aside for moves and envoys are released only just before the steps they are meant for, so
// earlier steps can't spend them. `aiCpBudget[4]` stays untouched here, for OpsAiMobilise.
void ComputerPolicy(int house) {
    if (!HeadServes(house)) return;
    DaimyoRecord& d = world.daimyo[house];
    UpdateDaimyoKokudaka(house);
    PolAiMarkTargets(house);
    PolAiClearReady(house);
    PolAiChooseTargets(house);
    PolAiRequestReinforcement(house);
    PolAiMarkReady(house);
    AddCp(d.cp, std::exchange(d.aiCpBudget[3], 0));  // the move reserve
    AddMoney(d, d.aiPolicyMoney);
    d.aiPolicyMoney = 0;
    PolAiSendToGunKuni(house);
    PolAiStageAttacks(house);
    AddCp(d.cp, std::exchange(d.aiCpBudget[2], 0));  // the envoy reserve
    AddMoney(d, d.aiDiploMoney);
    d.aiDiploMoney = 0;
    PolAiSendEnvoys(house);
    PolAiReinforceKuni(house);
    PolAiPlaceGovernor(house);
    PolAiGatherForAttack(house);
    PolAiDevelopLand(house);
    PolAiDevelopTowns(house);
    PolAiHeadhunt(house);
    PolAiScheme(house);
    PolAiProposeAlliance(house);
    PolAiDemandSubordination(house);
    PolAiVassalize(house);
    PolAiBreakAlliance(house);
    PolAiClearActed(house);
    AddCp(d.cp, std::exchange(d.aiCpBudget[1], 0));
}

void PolAiMarkTargets(int house) { MarkAttackTargets(house, true); }

void PolAiClearReady(int house) {
    ForEachCorps(house, [](int corps) { world.gundan[corps].flags &= 0x80; });
}

void PolAiChooseTargets(int house) {
    DaimyoRecord& d = world.daimyo[house];
    std::memset(d.aiTargets, kNone8, sizeof d.aiTargets);
    if (d.aiPosture == 2) return;

    // Candidates: provinces of the castles its own castles may attack.
    for (KuniRecord& k : world.kuni) k.aiMark = 0;
    for (int p = 0; p < kKuniCount; ++p) {
        const SiroRange range = KuniSiro(p);
        int consolidated = -1;  // worked out when first needed
        for (int c = range.first; c <= range.last; ++c) {
            if (world.siro[c].owner != house) continue;
            for (uint16_t link : world.siro[c].link) {
                const int x = SiroAt(SiroLinkTarget(link));
                if (x < 0 || world.siro[x].aiTarget != 1) continue;
                const int q = KuniAt(SiroKuni(x));
                if (q < 0 || world.kuni[q].aiMark == 2) continue;
                if (q == p) {
                    world.kuni[q].aiMark = 2;
                    continue;
                }
                // Mark 1 records a province within reach but not open yet; a consolidated province
                // later in the loop can still raise it to 2. Below rank 2 a firm hold is not asked
                // for, nor is it for targets inside the same province.
                world.kuni[q].aiMark = 1;
                if (d.rank >= 2 && consolidated < 0) consolidated = Consolidated(house, p);
                if (d.rank < 2 || consolidated == 1) world.kuni[q].aiMark = 2;
            }
        }
    }

    // Koku 3000 at `aiLevel` 2 gives 3000 / 1200 + 1 = 3 targets.
    const int count = std::min(d.koku / (200 * d.aiLevel + 800) + 1, 5);
    bool any = false;
    uint16_t smallest = 0xFFFF;
    for (int p = 0; p < kKuniCount; ++p) {
        KuniRecord& k = world.kuni[p];
        k.aiValue = 0;
        if (k.aiMark != 2) continue;
        k.aiValue = TargetValue(house, p);
        smallest = std::min(smallest, k.aiValue);
        any = true;
    }
    if (any) {
        // Takes the base of 10000 off, or less when a value lies at or under it, so that the
        // smallest then ends at 1: with 9960 the fall is 9959 and 10250 becomes 291. The unsigned
        // values would otherwise wrap round.
        const int fall = smallest <= 10000 ? smallest - 1 : 10000;
        for (KuniRecord& k : world.kuni)
            if (k.aiMark == 2) k.aiValue = static_cast<uint16_t>(k.aiValue - fall);
    }

    for (int i = 0; i < count; ++i) {
        const int chosen = ChooseTarget(house);
        if (chosen < 0) break;
        world.kuni[chosen].aiMark = 0;
        world.kuni[chosen].aiValue = 0;
        d.aiTargets[i] = static_cast<uint8_t>(chosen);
    }
    if (d.aiTargets[0] != kNone8) return;
    // A province left at 1 is a neighbour the house can't strike yet, so relations are spared;
    // souring is for a house with nothing within reach.
    for (const KuniRecord& k : world.kuni)
        if (k.aiMark != 0) return;
    SourOnWeakestNeighbour(house);
}

void PolAiRequestReinforcement(int house) {
    DaimyoRecord& d = world.daimyo[house];
    if (d.aiPosture == 2 || d.rank < 2 || d.aiTargets[0] == kNone8) return;
    const int castle = CorpsCastle(world.busyo[d.head].gundan);
    // A head who surrendered leads a corps in another house's castle: no reinforcement goes there.
    if (SiroAt(castle) < 0 || world.siro[castle].owner != house) return;
    for (uint8_t entry : d.aiDiploList) {
        const int other = HouseAt(entry);
        // Tested anew for each entry, because a loan uses up a castle slot, a list entry and a
        // free record, all of which LendCorps takes for granted.
        if (!ThirdSlotFree(castle) || FindDaimyoCorps(house, kNone16) < 0 || FindFreeGundan(house) == kNone16) continue;
        if (other < 0 || world.daimyo[other].master != house || d.relation[other] < 45) continue;
        const int corps = OfferedCorps(other);
        if (corps < 0 || NoCommonBorder(house, other)) continue;
        // Computer houses agree without being asked; for the player an answer of 0 is consent.
        bool agreed = true;
        if (other == world.game.playerDaimyo) {
            const std::string question =
                Say(kAskReinforcement, DaimyoName(house), GeneralName(world.gundan[corps].busyo[0]));
            agreed = Port().Confirm(question.c_str(), kButtonDecide, kButtonCancel) == 0;
        }
        if (agreed) LendCorps(house, other, corps, castle, FindFreeGundan(house));
        // The request itself strains the relation, even if the player declines.
        const int fall = 5 + Random(5);
        ChangeRelation(house, other, -fall);
    }
}

void PolAiMarkReady(int house) {
    DaimyoRecord& d = world.daimyo[house];
    for (KuniRecord& k : world.kuni) k.aiMark = 0;
    ForEachTarget(house, [](int p) { world.kuni[p].aiMark = 1; });
    const int cap = world.game.soldierCap;
    int count = 0;
    ForEachCorps(house, [&](int corps) {
        GundanRecord& g = world.gundan[corps];
        g.flags &= ~kReadyFlag;
        const auto meets = [&](bool rule) {
            if (!rule) return;
            g.flags |= kReadyFlag;
            ++count;
        };
        const int weakest = GunMinBusyoSoldiers(corps);
        const int members = GundanMemberCount(corps);
        // Share of full strength in percent: four generals, a cap of 100 and 320 soldiers give 80.
        // A corps without generals gets 0, which also avoids the division.
        const int fill = members * cap == 0 ? 0 : GundanSoldiers(corps) * 100 / (members * cap);
        const int p = KuniAt(SiroKuni(g.siro));
        const bool inTarget = p >= 0 && world.kuni[p].aiMark == 1;
        meets(g.lender != kNone8);
        meets(weakest >= 100 && weakest > cap / 2);
        // Smaller corps must be fuller: with three generals 75 percent in a target province and 85
        // elsewhere, and the weakest general at half or seven tenths of the cap.
        if (inTarget) meets(fill >= 70 + 5 * (4 - members) && weakest >= cap * 5 / 10);
        else meets(fill >= 80 + 5 * (4 - members) && weakest >= cap * 7 / 10);
    });
    const int wanted = 2 * d.rank + 3;
    // Topping up with the next largest corps needs more than nine tenths of the house's maximum
    // soldiers; a house of rank 2 wants 7.
    if (static_cast<int64_t>(DaimyoSoldiers(house)) <= static_cast<int64_t>(DaimyoMaxSoldiers(house)) * 9 / 10 ||
        count >= wanted)
        return;
    for (int more = wanted - count; more > 0; --more) {
        int best = -1, most = -1;
        ForEachCorps(house, [&](int corps) {
            if (world.gundan[corps].flags & (kReadyFlag | kActedFlag)) return;
            if (GundanSoldiers(corps) > most) {
                best = corps;
                most = GundanSoldiers(corps);
            }
        });
        if (best < 0) return;
        world.gundan[best].flags |= kReadyFlag;
    }
}

void PolAiClearActed(int house) {
    ForEachCorps(house, [](int corps) { world.gundan[corps].flags &= ~kActedFlag; });
}

// --- measures ------------------------------------------------------------------------------

int GunStrength(int corps, int extraFatigue) {
    if (CorpsAt(corps) < 0) return 0;
    const GundanRecord& g = world.gundan[corps];
    const int fatigue = g.fatigue + extraFatigue;
    if (fatigue >= 100) return 0;
    const int64_t force = GundanSoldiers(corps) + GundanGuns(corps);
    const int64_t skill = 2 * (GundanMilitary(corps) + GundanIntellect(corps)) + g.morale;
    // The scale of OpsAiBusyoStrength, for a whole corps at full numbers: 500 soldiers and guns,
    // skill 300 and fatigue 30 give 500 * 300 * 70 / 10000 = 1050.
    return static_cast<int>(force * skill * (100 - fatigue) / 100 / 100);
}

int SiroDefenceEstimate(int castle) {
    if (SiroAt(castle) < 0) return 0;
    const SiroRecord& s = world.siro[castle];
    const int p = KuniAt(SiroKuni(castle));
    const int64_t quality = p < 0 ? 0 : world.kuni[p].troopQuality;
    const int64_t roll = Random(20);
    // Level 6 and terrain 4 make 10 * 4 = 40, food 80 counts as 50 and quality is 60: times 50
    // that is 6000000, and a roll of 10 gives 6000000 / 50 / 1000 = 120. The roll can make two
    // calls on the same castle differ.
    return static_cast<int>(static_cast<int64_t>(s.level + s.terrain) * s.terrain * std::min<int>(s.food, 50) *
                            quality * 50 / (40 + roll) / 1000);
}

int PolAiBusyoScore(int general) {
    if (BusyoAt(general) < 0) return 0;
    const BusyoRecord& b = world.busyo[general];
    return b.military + b.intellect + b.politics / 2;
}

// --- province helpers -----------------------------------------------------------------------

int PolAiKuniHoldShare(int province) {
    int total = 0, own = 0, related = 0;
    const SiroRange range = KuniSiro(province);
    for (int c = range.first; c <= range.last; ++c) {
        const SiroRecord& s = world.siro[c];
        const int weight = s.level + s.terrain + 2;
        total += weight;
        if (s.relMark == 0) own += weight;
        if (s.relMark == 3) related += weight;
    }
    if (total == 0) return 0;
    const int share = 100 * own / total;
    const int relatedShare = 100 * related / total;
    // Related castles count only while they hold less than half: own 40 and related 30 give 70,
    // but with related 55 the result is 40. Whose hold this is depends on `relMark`, which must be
    // set for the house beforehand.
    return relatedShare * 2 < 100 ? share + relatedShare : share;
}

bool KuniOutsideRiskLists(int province) {
    const int year = world.game.year;
    return year < 1550 || year > 1585 || !OnUprisingRiskList(province);
}

int KuniCastleLevelShare(int province, int house) {
    int levels = 0, most = 0;
    const SiroRange range = KuniSiro(province);
    for (int c = range.first; c <= range.last; ++c) {
        if (world.siro[c].owner != house) continue;
        levels += world.siro[c].level;
        most += world.siro[c].levelMax;
    }
    // Castles of other houses are left out on both sides, so 12 + 8 levels of a possible 20 + 20
    // give 50; without a castle there the result is 0.
    return most == 0 ? 0 : 100 * levels / most;
}

int KuniMinProvisions(int province, int house) {
    // Stays at `kNone16` if the house has no castle in the province, so callers must tell that
    // from a real amount of food.
    int least = kNone16;
    const SiroRange range = KuniSiro(province);
    for (int c = range.first; c <= range.last; ++c)
        if (world.siro[c].owner == house) least = std::min<int>(least, world.siro[c].food);
    return least;
}

int KuniBestGunRating(int province, int house, int corps) {
    int best = -1;
    const SiroRange range = KuniSiro(province);
    for (int c = range.first; c <= range.last; ++c) {
        if (world.siro[c].owner != house) continue;
        for (int16_t slot : world.siro[c].gundan) {
            const int other = CorpsAt(slot);
            // Leaves out `corps` itself, so that it can be compared with the others; -1 means
            // there is none.
            if (other >= 0 && other != corps) best = std::max(best, GundanRating(other));
        }
    }
    return best;
}

int GunMinBusyoSoldiers(int corps) {
    if (CorpsAt(corps) < 0) return 0;
    int least = -1;
    for (int16_t member : world.gundan[corps].busyo)
        if (const int b = BusyoAt(member); b >= 0 && (least < 0 || world.busyo[b].soldiers < least))
            least = world.busyo[b].soldiers;
    // 0 stands both for a corps without generals and for a weakest general without soldiers.
    return std::max(least, 0);
}
