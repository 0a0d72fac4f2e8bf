// The armaments turn of a computer house, its troops and castles: recruiting, guns, the
// regrouping of garrisons, castle works, stipends and retirements.
#include <algorithm>
#include <vector>

#include "battle/GundanOps.h"
#include "core/Random.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "rules/CommandTables.h"
#include "rules/ComputerArmament.h"
#include "rules/TableIndex.h"

namespace {

// Spends a computer house's points and money on its troops and castles. Recruiting and the first
// two gun purchases pay from cp; the steps after the split pay from slot 0 of the budget.
// Provinces, castles and generals carry working values in aiMark, aiValue and savedMorale, and
// these fields change meaning from step to step, so each step fills them again before reading
// them. Selection follows one pattern: score the candidates, take the best, strike it out and
// repeat until points, money or candidates run out.
constexpr uint8_t kActed = 0x01;
constexpr uint8_t kVassalCorps = 0x80;

// Every garrison corps of the house's own castles in the province, castles and slots in order.
template <typename Visit>
void ForEachGarrison(int house, int province, Visit visit) {
    const SiroRange range = KuniSiro(province);
    for (int c = range.first; c <= range.last; ++c) {
        if (world.siro[c].owner != house) continue;
        // Vassal corps are visited too; callers that must leave them alone test the flag
        // themselves.
        for (int16_t slot : world.siro[c].gundan)
            if (const int corps = CorpsAt(slot); corps >= 0) visit(c, corps);
    }
}

// The generals of a corps, leader first.
struct MemberList {
    // Filled from the front; entries from count onwards are not set and must not be read.
    int general[4];
    int count = 0;
    const int* begin() const { return general; }
    const int* end() const { return general + count; }
    size_t size() const { return static_cast<size_t>(count); }
    int operator[](size_t i) const { return general[i]; }
};

// Empty slots are skipped, so the list has no gaps. It is a copy, and sorting it leaves the corps
// as it was.
MemberList Members(int corps) {
    MemberList members;
    for (int16_t m : world.gundan[corps].busyo)
        if (const int b = BusyoAt(m); b >= 0) members.general[members.count++] = b;
    return members;
}

// The generals of a corps by `savedMorale`, highest first.
MemberList MembersBySavedMorale(int corps) {
    MemberList members = Members(corps);
    std::stable_sort(members.general, members.general + members.count,
                     [](int a, int b) { return world.busyo[a].savedMorale > world.busyo[b].savedMorale; });
    return members;
}

int BestAbility(const BusyoRecord& b) { return std::max({b.military, b.intellect, b.politics}); }

// The score by which guns and places in a regrouped corps are handed out.
uint8_t GunScore(const BusyoRecord& b) { return static_cast<uint8_t>(b.military / 10 + 2 * (b.intellect / 10)); }

// The share of the money the house will risk on one work grows with aiLevel: with 1000 money,
// level 0 accepts costs up to 400 and level 2 up to 600.
bool Affordable(const DaimyoRecord& d, int cost) {
    return static_cast<int64_t>(d.money) * (d.aiLevel + 4) / 10 >= cost;
}

// Marks every province with the number of the house's generals standing there.
void CountGeneralsByKuni(int house) {
    // Filled for GunMarket, which reads aiMark as a number of generals. Recruiting uses the same
    // field as a plain yes or no, hence the fresh count before a purchase.
    for (KuniRecord& k : world.kuni) k.aiMark = 0;
    for (int16_t entry : world.daimyo[house].gundan) {
        const int corps = CorpsAt(entry);
        if (corps < 0) continue;
        if (const int p = KuniAt(SiroKuni(world.gundan[corps].siro)); p >= 0)
            world.kuni[p].aiMark = static_cast<uint8_t>(world.kuni[p].aiMark + GundanMemberCount(corps));
    }
}

// The province where the house buys guns: its generals there, guns made there and none bought
// yet; the highest gun level, then more generals, then the lower province.
int GunMarket() {
    int best = -1;
    for (int p = 0; p < kKuniCount; ++p) {
        const KuniRecord& k = world.kuni[p];
        if (k.aiMark == 0 || k.gunLevel < 2 || k.gunsBought) continue;
        // A full tie does not replace the earlier find, which is how the lower province wins.
        if (best < 0 || k.gunLevel > world.kuni[best].gunLevel ||
            (k.gunLevel == world.kuni[best].gunLevel && k.aiMark > world.kuni[best].aiMark))
            best = p;
    }
    return best;
}

// The unacted garrison corps of the province with the best rating (first on ties), or -1.
int BestUnactedCorps(int house, int province) {
    int best = -1, bestRating = -1;
    ForEachGarrison(house, province, [&](int, int corps) {
        if (world.gundan[corps].flags & kActed) return;
        const int rating = GundanRating(corps);
        if (rating > bestRating) {
            best = corps;
            bestRating = rating;
        }
    });
    return best;
}

// Hands `n` recruits to the province's garrisons, each corps filled evenly up to the soldier
// cap before the next; what finds no room is lost.
void DealRecruits(int house, int province, int n) {
    const int cap = world.game.soldierCap;
    // Each pass flags one more corps as acted, so the loop ends when the recruits or the unacted
    // corps run out.
    while (n > 0) {
        const int corps = BestUnactedCorps(house, province);
        if (corps < 0) return;
        GundanRecord& g = world.gundan[corps];
        g.flags |= kActed;
        const MemberList members = Members(corps);
        const int before = GundanSoldiers(corps);
        int added = 0;
        int level = cap;
        for (int b : members) level = std::min<int>(level, world.busyo[b].soldiers);
        // Starts one above the weakest general and lifts those below the level by one man at a
        // time. With 10 and 12 soldiers, a cap of 15 and 5 recruits, the corps ends at 14 and 13.
        // A corps already at the cap skips the loop and takes none.
        for (++level; level <= cap && n > 0; ++level)
            for (int b : members) {
                if (n == 0) break;
                if (world.busyo[b].soldiers < level) {
                    ++world.busyo[b].soldiers;
                    --n;
                    ++added;
                }
            }
        // Morale is averaged by head count: 90 men at 60 joined by 10 of quality 80 give (5400 +
        // 800) / 100 = 62. The test keeps an empty corps from dividing by zero.
        if (before + added > 0)
            g.morale = static_cast<uint8_t>((g.morale * before + world.kuni[province].troopQuality * added) /
                                            (before + added));
    }
}

}  // namespace

// Works in three stages: mark the provinces that want soldiers, give each a priority and a pool of
// recruits, then hire from one province per point, best first. It relies on the attack marks set
// by ArmAiMarkTargets.
void ArmAiRecruit(int house) {
    DaimyoRecord& d = world.daimyo[house];
    if (d.cp == 0 || d.money <= 0) return;
    int inCorps = 0;
    for (int16_t entry : d.gundan) inCorps += GundanSoldiers(entry);
    if (DaimyoMaxSoldiers(house) < inCorps) return;
    const int cap = world.game.soldierCap;

    // Provinces where its corps stand and want soldiers.
    for (KuniRecord& k : world.kuni) k.aiMark = 0;
    for (int16_t entry : d.gundan)
        if (const int corps = CorpsAt(entry); corps >= 0)
            if (const int p = KuniAt(SiroKuni(world.gundan[corps].siro)); p >= 0) world.kuni[p].aiMark = 1;
    for (int p = 0; p < kKuniCount; ++p) {
        KuniRecord& k = world.kuni[p];
        if (!k.aiMark) continue;
        const SiroRange range = KuniSiro(p);
        bool attackable = false;
        for (int c = range.first; c <= range.last && !attackable; ++c) attackable = world.siro[c].aiTarget == 1;
        // A province with a castle open to attack stays marked without the strength and unrest
        // tests below.
        if (attackable) continue;
        int generals = 0, soldiers = 0;
        ForEachGarrison(house, p, [&](int, int corps) {
            for (int b : Members(corps)) {
                ++generals;
                // Men above the cap are not counted, so one overfull general can't hide the gaps
                // of the others.
                soldiers += std::min<int>(world.busyo[b].soldiers, cap);
            }
        });
        // The fuller a garrison is in generals, the fuller it is kept: one general gives 90 %, six
        // or more give 100 %. With a cap of 100, three generals give 94 %, so the province drops
        // out above 282 soldiers.
        const int share = std::min(2 * generals + 88, 100);
        if (generals * cap * share / 100 < soldiers) {
            k.aiMark = 0;
        } else if (KuniControl(p, house) >= 80 && k.people < UprisingRisk(p, world.game.year) * 10 + 40) {
            // Recruiting lowers people, so a firmly held province at risk of a rising is spared:
            // with risk 3 it needs people of at least 70.
            k.aiMark = 0;
        }
    }

    // Priority by the corps that can take soldiers, and the pool of each marked province.
    for (int p = 0; p < kKuniCount; ++p) {
        KuniRecord& k = world.kuni[p];
        // Cleared for unmarked provinces as well, because the hiring loop takes any province whose
        // value is not 0.
        k.aiValue = 0;
        if (!k.aiMark) continue;
        int value = 0;
        ForEachGarrison(house, p, [&](int, int corps) {
            bool room = false;
            for (int b : Members(corps)) room |= world.busyo[b].soldiers < cap;
            // Corps already full add nothing, so a strong garrison without room does not draw
            // recruits.
            if (room) value += GundanRating(corps);
        });
        k.aiValue = static_cast<uint16_t>(value);
        const uint32_t control = static_cast<uint32_t>(KuniControl(p, house));
        const uint32_t roll = static_cast<uint32_t>(50 + Random(50));
        // Control, roll and people act as percentages of koku: control 80, koku 500, roll 60 and
        // people 50 give 120 recruits.
        k.recruitable = static_cast<uint16_t>(control * k.koku * roll * k.people / 1000000u);
        if (k.recruitable == 0) k.aiValue = 0;
    }
    // DealRecruits passes over corps with this bit, so one left set would get no recruits.
    for (int16_t entry : d.gundan)
        if (const int corps = CorpsAt(entry); corps >= 0) world.gundan[corps].flags &= ~kActed;

    while (d.cp > 0 && d.money > 0) {
        int best = -1;
        for (int p = 0; p < kKuniCount; ++p) {
            const KuniRecord& k = world.kuni[p];
            if (k.aiValue == 0) continue;
            if (best < 0 || k.aiValue > world.kuni[best].aiValue ||
                (k.aiValue == world.kuni[best].aiValue && k.recruitable > world.kuni[best].recruitable))
                best = p;
        }
        if (best < 0) break;
        KuniRecord& k = world.kuni[best];
        int n = k.recruitable;
        k.recruitable = 0;
        // Struck out once chosen, so a province is hired from at most once a turn.
        k.aiValue = 0;
        const uint32_t roll = static_cast<uint32_t>(20 + Random(20));
        // The loss of people grows with the share of the yield that is drafted: roll 30, 100
        // recruits, people 60 and koku 500 give 300 * 60 / 5000 = 3. A province without yield
        // loses none, which also avoids dividing by zero.
        const uint32_t fall = k.koku == 0 ? 0 : roll * n / 10 * k.people / (k.koku * 10u);
        // People stop at 1 instead of wrapping round below zero.
        k.people = fall >= k.people ? 1 : static_cast<uint8_t>(k.people - fall);
        k.koku = static_cast<uint16_t>(std::max(k.koku - n / 10, 0));
        --d.cp;
        const int price = (n + 9) / 10;
        // One money buys ten recruits, with a started ten paid in full. A house that can't pay for
        // the pool spends all it has: 5 money brings 50 men.
        if (d.money < price) {
            n = d.money * 10;
            d.money = 0;
        } else {
            d.money -= price;
        }
        DealRecruits(house, best, n);
    }
}

void ArmAiBuyGunsIn(int house, int province) {
    DaimyoRecord& d = world.daimyo[house];
    KuniRecord& k = world.kuni[province];
    const GunTableRow& row = GunRow(k.gunLevel);
    int stock = row.guns;
    // Takes the province out of GunMarket until ArmAiBuyGuns clears the mark on its next run.
    k.gunsBought = 1;

    struct Listed {
        int corps;
        int score;
    };
    std::vector<Listed> listed;
    ForEachGarrison(house, province, [&](int, int corps) {
        int score = 2 * GundanMilitary(corps) + GundanMemberCount(corps);
        bool gunless = false;
        for (int b : Members(corps)) {
            BusyoRecord& r = world.busyo[b];
            // savedMorale is borrowed as a sort key here. Military 85 and intellect 72 give 8 + 14
            // = 22, and a general without guns gets 100 more, which puts him ahead in
            // MembersBySavedMorale.
            r.savedMorale = static_cast<uint8_t>(GunScore(r) + (r.guns == 0 ? 100 : 0));
            gunless |= r.guns == 0;
        }
        listed.push_back({corps, score + (gunless ? 100 : 0)});
    });
    std::vector<size_t> byScore(listed.size());
    // Positions are sorted in place of the entries, so listed keeps castle and slot order for the
    // choice of the best corps further down.
    for (size_t i = 0; i < listed.size(); ++i) byScore[i] = i;
    std::stable_sort(byScore.begin(), byScore.end(),
                     [&listed](size_t a, size_t b) { return listed[a].score > listed[b].score; });

    // First a gun for each general who has none, corps with such generals first.
    for (size_t i : byScore) {
        Listed& l = listed[i];
        if (stock == 0 || l.score < 100) break;
        l.score -= 100;
        for (int b : MembersBySavedMorale(l.corps)) {
            if (stock == 0) break;
            BusyoRecord& r = world.busyo[b];
            if (r.guns != 0) continue;
            r.guns = 1;
            r.savedMorale = static_cast<uint8_t>(r.savedMorale - 100);
            --stock;
        }
    }
    // The rest to the best corps, five guns a general a round.
    if (stock > 0 && !listed.empty()) {
        const Listed* best = &listed[0];
        for (const Listed& l : listed)
            if (l.score > best->score) best = &l;
        const MemberList members = MembersBySavedMorale(best->corps);
        // The ceiling rises by five a round, and nobody gets more guns than soldiers. With 12 guns
        // left and two well-manned generals holding one each, the first round brings both to 5 and
        // the second takes the first general to 9. The round limit also ends the loop when nobody
        // has room left.
        for (int round = 1; round <= 50 && stock > 0; ++round)
            for (int b : members) {
                BusyoRecord& r = world.busyo[b];
                while (stock > 0 && r.guns < 5 * round && r.guns < r.soldiers) {
                    ++r.guns;
                    --stock;
                }
            }
    }
    // Points and money are charged here without a test, so the caller must have checked both
    // against the gun table. Guns that found no taker are paid for as well.
    d.cp = static_cast<uint8_t>(d.cp - row.cp);
    d.money -= row.price;
}

void ArmAiBuyGuns(int house) {
    CountGeneralsByKuni(house);
    // Opens all gun provinces for the new turn. The two later purchases do not do this, so they
    // look for a province not yet bought from.
    for (KuniRecord& k : world.kuni) k.gunsBought = 0;
    const int p = GunMarket();
    if (p < 0) return;
    const DaimyoRecord& d = world.daimyo[house];
    const GunTableRow& row = GunRow(world.kuni[p].gunLevel);
    // The first purchase must leave at least two points in hand.
    if (d.cp >= row.cp + 2 && d.money > row.price) ArmAiBuyGunsIn(house, p);
}

void ArmAiBuyGunsAgain(int house) {
    CountGeneralsByKuni(house);
    const int p = GunMarket();
    if (p < 0) return;
    const DaimyoRecord& d = world.daimyo[house];
    const GunTableRow& row = GunRow(world.kuni[p].gunLevel);
    // The second purchase is stricter: it needs twice the points and more than twice the money.
    if (d.cp >= 2 * row.cp && d.money > 2 * row.price) ArmAiBuyGunsIn(house, p);
}

void ArmAiBuyGunsFromBudget(int house) {
    CountGeneralsByKuni(house);
    const int p = GunMarket();
    if (p < 0) return;
    DaimyoRecord& d = world.daimyo[house];
    const GunTableRow& row = GunRow(world.kuni[p].gunLevel);
    if (d.aiCpBudget[0] < 2 * row.cp || d.money <= 2 * row.price) return;
    d.aiCpBudget[0] = static_cast<uint8_t>(d.aiCpBudget[0] - row.cp);
    // ArmAiBuyGunsIn charges cp, which the split has emptied, so the price is first moved there
    // from the budget. Afterwards cp is back where it was.
    d.cp = static_cast<uint8_t>(d.cp + row.cp);
    ArmAiBuyGunsIn(house, p);
}

// Empties the castle's non-vassal corps into one pool and refills them in slot order, a leader and
// up to three others at a time. Three corps of two generals become one of four and one of two, and
// the third is dissolved. savedMorale serves first as the score for places and then as the morale
// a general brings along.
void ArmAiOrganiseSiro(int house, int castle) {
    SiroRecord& s = world.siro[castle];
    struct Pooled {
        int general;
        uint8_t morale;  // of the corps he left
    };
    std::vector<int> corpsList;
    std::vector<Pooled> pool;
    for (int16_t slot : s.gundan) {
        const int corps = CorpsAt(slot);
        if (corps < 0 || (world.gundan[corps].flags & kVassalCorps)) continue;
        corpsList.push_back(corps);
        GundanRecord& g = world.gundan[corps];
        for (int16_t& m : g.busyo) {
            if (const int b = BusyoAt(m); b >= 0) {
                // The old corps' morale is kept in the pool because savedMorale is about to be
                // overwritten with the score.
                pool.push_back({b, g.morale});
                world.busyo[b].gundan = -1;
                world.busyo[b].savedMorale = GunScore(world.busyo[b]);
            }
            // All slots are emptied, so those not refilled later already read as free.
            m = -1;
        }
    }

    const int head = BusyoAt(world.daimyo[house].head);
    const auto score = [](const Pooled& p) { return world.busyo[p.general].savedMorale; };
    std::vector<bool> led(corpsList.size(), false);
    for (size_t i = 0; i < corpsList.size() && !pool.empty(); ++i) {
        // The leader: the head, else the last of the family, else the best of the loyal, else the
        // most loyal.
        auto leader = std::find_if(pool.begin(), pool.end(), [head](const Pooled& p) { return p.general == head; });
        if (leader == pool.end()) {
            // Searched from the back. The first corps sees the pool in slot order, later ones see
            // it sorted by score, so the last of the family is then the lowest scored.
            const auto family = std::find_if(pool.rbegin(), pool.rend(),
                                             [](const Pooled& p) { return world.busyo[p.general].status == 1; });
            // A reverse iterator's base lies one past its element, hence the step back.
            if (family != pool.rend()) leader = std::prev(family.base());
        }
        if (leader == pool.end()) {
            for (auto p = pool.begin(); p != pool.end(); ++p)
                if (world.busyo[p->general].loyalty >= 100 && (leader == pool.end() || score(*p) > score(*leader)))
                    leader = p;
        }
        if (leader == pool.end()) {
            leader = pool.begin();
            for (auto p = pool.begin(); p != pool.end(); ++p) {
                const int l = world.busyo[p->general].loyalty, best = world.busyo[leader->general].loyalty;
                if (l > best || (l == best && score(*p) > score(*leader))) leader = p;
            }
        }
        // Copied before the erase, which makes the iterator invalid.
        std::vector<Pooled> placed{*leader};
        pool.erase(leader);
        std::stable_sort(pool.begin(), pool.end(), [&score](const Pooled& a, const Pooled& b) {
            if (score(a) != score(b)) return score(a) > score(b);
            return world.busyo[a.general].soldiers > world.busyo[b.general].soldiers;
        });
        while (placed.size() < 4 && !pool.empty()) {
            placed.push_back(pool.front());
            pool.erase(pool.begin());
        }
        const int corps = corpsList[i];
        for (size_t k = 0; k < placed.size(); ++k) {
            world.gundan[corps].busyo[k] = static_cast<int16_t>(placed[k].general);
            world.busyo[placed[k].general].gundan = static_cast<int16_t>(corps);
            // From here savedMorale holds the morale of the corps he left, for the average below.
            world.busyo[placed[k].general].savedMorale = placed[k].morale;
        }
        led[i] = true;
    }
    // Corps are dissolved after the refilling is over, when those left without a leader have no
    // generals.
    for (size_t i = 0; i < corpsList.size(); ++i)
        if (!led[i]) DissolveGundan(house, corpsList[i], castle);
    CompactSiroGundan(castle);
    for (size_t i = 0; i < corpsList.size(); ++i) {
        if (!led[i]) continue;
        GundanRecord& g = world.gundan[corpsList[i]];
        int64_t soldiers = 0, weighted = 0;
        for (int b : Members(corpsList[i])) {
            // The new morale is weighted by soldiers: 300 men at 60 and 100 at 80 give 26000 / 400
            // = 65.
            soldiers += world.busyo[b].soldiers;
            weighted += static_cast<int64_t>(world.busyo[b].soldiers) * world.busyo[b].savedMorale;
        }
        // A corps without soldiers takes the morale its leader brought.
        g.morale = static_cast<uint8_t>(soldiers > 0 ? weighted / soldiers : world.busyo[g.busyo[0]].savedMorale);
        // Sorted after the morale is set, because the case without soldiers reads the leader from
        // slot 0.
        SortGundanMembers(corpsList[i]);
    }
}

void ArmAiOrganiseCorps(int house) {
    std::vector<int> castles;
    for (int c = 0; c < kSiroCount; ++c) {
        SiroRecord& s = world.siro[c];
        s.aiValue = 0;
        if (s.owner != house) continue;
        int soldiers = 0, corpsCount = 0;
        for (int16_t slot : s.gundan) {
            const int corps = CorpsAt(slot);
            // Stops at the first empty slot, so it counts on garrisons being packed to the front;
            // ArmAiOrganiseSiro compacts them again after dissolving corps.
            if (corps < 0) break;
            if (world.gundan[corps].flags & kVassalCorps) continue;
            soldiers += GundanSoldiers(corps);
            ++corpsCount;
        }
        s.aiValue = static_cast<uint16_t>(soldiers);
        if (corpsCount > 0) castles.push_back(c);
    }
    // The castles are gathered first and regrouped afterwards, so the counting above sees
    // garrisons as they stood before the step.
    for (int c : castles) ArmAiOrganiseSiro(house, c);
}

void ArmAiFortify(int house) {
    DaimyoRecord& d = world.daimyo[house];
    int main = -1;
    for (int c = 0; c < kSiroCount; ++c) {
        SiroRecord& s = world.siro[c];
        s.aiMark = 0;
        s.aiValue = 0;
        // The main castle is the one with the highest possible level, the first of equals.
        if (s.owner == house && (main < 0 || s.levelMax > world.siro[main].levelMax)) main = c;
    }
    std::vector<int> scored;  // in castle order
    for (int p = 0; p < kKuniCount; ++p) {
        if (HasNoCorpsIn(house, p)) continue;
        const SiroRange range = KuniSiro(p);
        for (int c = range.first; c <= range.last; ++c) {
            SiroRecord& s = world.siro[c];
            if (s.owner != house) continue;
            int foreign = 0;
            for (uint16_t link : s.link)
                if (const int t = SiroAt(SiroLinkTarget(link)); t >= 0 && world.siro[t].owner != house) ++foreign;
            // The main castle is scored whatever its state. Others need a link to a castle the
            // house does not own, and must still lack levels or have food below 90.
            if (c != main && ((s.level >= s.levelMax && s.food >= 90) || foreign == 0)) continue;
            s.aiMark = static_cast<uint8_t>(c == main ? 0 : foreign);
            scored.push_back(c);
            // The large terms act as tiers, with low level and foreign links settling the rest.
            // With moveCost 1, food 15, level 10 of 30 and two foreign links the value is 4000 +
            // 2000 + 1000 + 1000 - 100 + 2 = 7902.
            s.aiValue = static_cast<uint16_t>((s.moveCost == 1 ? 4000 : 0) + (s.food < 20 ? 2000 : 0) +
                                              (s.level < s.levelMax / 2 ? 1000 : 0) + 1000 - 10 * s.level + s.aiMark);
        }
    }
    while (d.aiCpBudget[0] > 0) {
        int best = -1;
        for (int c : scored)
            if (world.siro[c].aiValue != 0 && (best < 0 || world.siro[c].aiValue > world.siro[best].aiValue)) best = c;
        if (best < 0) return;
        SiroRecord& s = world.siro[best];
        // Struck out once chosen, so each castle gets one visit a turn. A visit can take two
        // points, one for food and one for levels.
        s.aiValue = 0;
        if (s.food < 90) {
            // Level 10, terrain 3 and rank 2 cost 13 * 3 = 39 for up to 10 food.
            const int cost = (s.level + s.terrain) * (d.rank + 1);
            if (Affordable(d, cost)) {
                --d.aiCpBudget[0];
                d.money -= cost;
                s.food = static_cast<uint8_t>(std::min(s.food + 10, 100));
                if (d.aiCpBudget[0] == 0) return;
            }
        }
        // One level as a rule, one more once the age has left stage 0 and one more for a castle
        // below half its maximum.
        int levels = 1 + (world.game.eraPhase > 0 ? 1 : 0) + (s.level < s.levelMax / 2 ? 1 : 0);
        levels = std::min(levels, s.levelMax - s.level);
        // Rank limits building: at rank 2 a castle above level 18 is not raised.
        if (s.level > 6 * d.rank + 6) levels = 0;
        for (int n = levels; n >= 1; --n) {
            // Tries the largest step first and settles for fewer levels if the money is short.
            // Building several at once costs more per level: at level 10 and terrain 3, one costs
            // 23 and two cost 2 * 23 * 5 / 4 = 57. The point spent is one either way.
            const int cost = n * (s.level + s.terrain + 10) * (n + 3) / 4;
            if (!Affordable(d, cost)) continue;
            --d.aiCpBudget[0];
            d.money -= cost;
            s.level = static_cast<uint8_t>(s.level + n);
            break;
        }
    }
}

void ArmAiRaiseStipends(int house) {
    DaimyoRecord& d = world.daimyo[house];
    if (d.aiCpBudget[0] == 0) return;
    // Refreshes koku, which sets the ceiling on stipends that may still be raised.
    UpdateDaimyoKokudaka(house);
    struct Candidate {
        int general;
        int worth;
        int commanded;
    };
    std::vector<Candidate> candidates;
    const int cap = world.game.soldierCap;
    for (int16_t entry : d.gundan) {
        const int corps = CorpsAt(entry);
        if (corps < 0) continue;
        const MemberList members = Members(corps);
        for (size_t k = 0; k < members.size(); ++k) {
            const BusyoRecord& b = world.busyo[members[k]];
            // A leader is weighed with the soldiers of his whole corps, the others with their own.
            const int commanded = k == 0 ? GundanSoldiers(corps) : b.soldiers;
            if (b.status != 0 || b.loyalty >= 100 || b.lifespan < b.age) continue;
            // A general with fewer than three years of his lifespan left is worth a raise only
            // with an ability of 90 or more.
            if (b.lifespan < b.age + 3 && BestAbility(b) <= 89) continue;
            if (BestAbility(b) <= 50 && commanded < cap / 10) continue;
            if (b.stipend >= 250 || b.stipend > d.koku / 20) continue;
            // Politics counts half: 80, 60 and 50 give a worth of 165.
            candidates.push_back({members[k], b.military + b.intellect + b.politics / 2, commanded});
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.worth != b.worth ? a.worth > b.worth : a.commanded > b.commanded;
    });
    const int step = ByRank(StipendStepByRank, d.rank);
    for (const Candidate& c : candidates) {
        BusyoRecord& b = world.busyo[c.general];
        // One general is raised until he reaches loyalty 100 before the next is looked at, one
        // point a raise, so the first few may use up the budget.
        while (b.loyalty < 100) {
            if (d.aiCpBudget[0] == 0) return;
            b.stipend = static_cast<uint8_t>(std::min(b.stipend + step, 250));
            b.loyalty = static_cast<uint8_t>(std::min(b.loyalty + 10 + Random(20), 200));
            --d.aiCpBudget[0];
        }
    }
}

void ArmAiRetireOld(int house) {
    DaimyoRecord& d = world.daimyo[house];
    if (d.aiCpBudget[0] == 0) return;
    std::vector<int> candidates;
    for (int16_t entry : d.gundan) {
        const int corps = CorpsAt(entry);
        if (corps < 0 || (world.gundan[corps].flags & kVassalCorps)) continue;
        for (int g : Members(corps)) {
            const BusyoRecord& b = world.busyo[g];
            if (b.status != 0 || b.age < 45) continue;
            // Both tests must hold, and the tens are rounded down one by one: 75, 30 and 15 give 7
            // + 3 + 1 = 11 and pass, while 75, 29 and 19 give 10 and fail.
            const bool able = BestAbility(b) >= 70 && b.military / 10 + b.intellect / 10 + b.politics / 10 >= 11;
            if (!able) candidates.push_back(g);
        }
    }
    const auto sum = [](int g) { return world.busyo[g].military + world.busyo[g].intellect + world.busyo[g].politics; };
    // The highest total goes first, so when points run short it is the weaker candidates who stay.
    std::stable_sort(candidates.begin(), candidates.end(), [&sum](int a, int b) { return sum(a) > sum(b); });
    for (int g : candidates) {
        if (d.aiCpBudget[0] == 0) return;
        // The call gets the general's own number, and his place in the corps is not touched here.
        CreateRandomBusyo(g);
        --d.aiCpBudget[0];
    }
}
