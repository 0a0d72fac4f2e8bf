// The armaments turn of a computer house: the stage of the age, the budgets, the posture, the
// houses it courts and the castles it may attack.
#include "rules/ComputerArmament.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/HouseHelpers.h"
#include "core/Random.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "rules/CommandTables.h"
#include "rules/TableIndex.h"

namespace {

// Plans and runs one computer house's season. ComputerArmament calls the steps in a fixed order:
// points and money are moved out of cp and money into the house's reserve fields, so a later step
// can spend just what the earlier ones left. The courting list and the attack marks pass on
// through aiDiploList and aiTarget, and scratch on the house records carries the ratings while
// houses are ranked. ArmAiSplitCp then empties cp into two budgets; the steps after it live on
// slot 0, and its remainder goes back to cp at the end.
constexpr uint8_t kUnrated = 255;

bool Alive(int house) { return BusyoAt(world.daimyo[house].head) >= 0; }

// Houses ordered by total rice yield, equal yields keeping their order.
void SortByKoku(std::vector<int>& houses, bool largestFirst) {
    std::stable_sort(houses.begin(), houses.end(), [largestFirst](int a, int b) {
        const int ka = world.daimyo[a].koku, kb = world.daimyo[b].koku;
        return largestFirst ? ka > kb : ka < kb;
    });
}

// The rating of `other` against `house`, which has `own` soldiers: 1 (much larger) .. 6,
// 255 not worth courting.
uint8_t RateHouse(int house, uint32_t own, int other) {
    const DaimyoRecord& d = world.daimyo[house];
    int rating = 1;  // a house without yield finds every other one larger
    if (d.koku != 0) {
        // The other house's yield as a percentage of this one's: 300 against 200 gives 150 and
        // rating 3, while 100 against 200 gives 50 and rating 6.
        const int q = world.daimyo[other].koku * 100 / d.koku;
        rating = q >= 300 ? 1 : q >= 200 ? 2 : q >= 150 ? 3 : q >= 100 ? 4 : q >= 67 ? 5 : q >= 34 ? 6 : 7;
    }
    const uint32_t theirs = DaimyoSoldiers(other);
    // Army strength moves the rating one place towards or across the middle. Ratings 1 to 4 slip
    // at most to 5 and ratings 5 to 7 climb at most to 4, so a 7 with the larger army becomes 6
    // and can still be courted.
    if (rating <= 4 && own > theirs) ++rating;
    else if (rating > 4 && own < theirs) --rating;
    return rating == 7 ? kUnrated : static_cast<uint8_t>(rating);
}

// While ArmAiRankHouses runs, 0 marks a candidate not yet rated and 255 one that is out, so both
// fail this test.
bool Rated(int house) { return world.daimyo[house].scratch >= 1 && world.daimyo[house].scratch <= 6; }

// Pass 3 of the diplomacy list by the smallest rating left (rows 1..7) and the house's caution.
enum class Courting { kNone, kLargest, kLargestButOne, kSmallest };
// The row is the smallest rating minus 1 and the column is aiLevel, held to 2. The last row is
// reached when no rated house is left.
constexpr Courting kCourting[7][3] = {
    {Courting::kLargest, Courting::kLargest, Courting::kLargest},
    {Courting::kLargestButOne, Courting::kLargest, Courting::kLargest},
    {Courting::kLargestButOne, Courting::kLargestButOne, Courting::kLargest},
    {Courting::kLargestButOne, Courting::kLargestButOne, Courting::kLargestButOne},
    {Courting::kNone, Courting::kSmallest, Courting::kLargest},
    {Courting::kNone, Courting::kNone, Courting::kLargest},
    {Courting::kNone, Courting::kNone, Courting::kNone},
};

// Uprising-risk provinces and their risk by five-year period from 1550.
constexpr int kRiskA[] = {15, 27, 28, 35, 39};
constexpr int kRiskB[] = {16, 18, 25, 26, 30, 31, 36, 37};
// Indexed by the period that UprisingRisk computes; the eight entries match its range of 0 to 7.
constexpr int kRiskByPeriodA[8] = {0, 1, 2, 3, 4, 3, 2, 1};
constexpr int kRiskByPeriodB[8] = {0, 0, 1, 2, 3, 2, 1, 0};

}  // namespace

// The year limits keep the table index in range: 1550 alone gives period 0, 1551 to 1555 give
// period 1, and 1585 gives 39 / 5 = 7.
int UprisingRisk(int province, int year) {
    if (year < 1550 || year > 1585) return 0;
    const int period = (year - 1546) / 5;
    if (std::find(std::begin(kRiskA), std::end(kRiskA), province) != std::end(kRiskA)) return kRiskByPeriodA[period];
    if (std::find(std::begin(kRiskB), std::end(kRiskB), province) != std::end(kRiskB)) return kRiskByPeriodB[period];
    return 0;
}

bool OnUprisingRiskList(int province) {
    return std::find(std::begin(kRiskA), std::end(kRiskA), province) != std::end(kRiskA) ||
           std::find(std::begin(kRiskB), std::end(kRiskB), province) != std::end(kRiskB);
}

// A house that owns no castle in the province also gets 1, which lets ArmAiFortify pass over such
// provinces with this one test.
int HasNoCorpsIn(int house, int province) {
    const SiroRange range = KuniSiro(province);
    for (int c = range.first; c <= range.last; ++c)
        if (world.siro[c].owner == house && CorpsAt(world.siro[c].gundan[0]) >= 0) return 0;
    return 1;
}

void UpdateEraPhase() {
    int largest = 0;
    for (int h = 0; h < kDaimyoCount; ++h) {
        if (!Alive(h)) continue;
        UpdateDaimyoKokudaka(h);
        largest = std::max<int>(largest, world.daimyo[h].koku);
    }
    uint8_t& era = world.game.eraPhase;
    const uint8_t old = era;
    // The two tests run one after the other, so a largest house of 5000 or more takes the age from
    // 0 to 2 in a single call.
    if (era == 0 && largest >= 1000) era = 1;
    if (era == 1 && largest >= 5000) era = 2;
    // Aims are dropped once, on the call that leaves stage 0, whether the age moved by one stage
    // or two.
    if (old != 0 || era == old) return;
    // The age has begun to move: far-off aims are given up.
    for (int h = 0; h < kDaimyoCount; ++h) {
        if (!Alive(h)) continue;
        // Slot 0 of the aims is kept; the others are cleared when the house's control of that
        // province is 20 or less.
        for (int i = 1; i < 4; ++i) {
            uint8_t& aim = world.daimyo[h].aiKuni[i];
            if (aim != kNone8 && KuniControl(aim, h) <= 20) aim = kNone8;
        }
    }
}

void ComputerArmament(int house) {
    if (HouseAt(house) < 0) return;
    DaimyoRecord& d = world.daimyo[house];
    const int head = BusyoAt(d.head);
    if (head < 0 || CorpsAt(world.busyo[head].gundan) < 0) return;
    UpdateDaimyoKokudaka(house);
    // The order matters. The reset comes first because it clears what the others fill; the amity
    // roll precedes ranking and marking, which compare relations with it; ranking needs the
    // diplomacy points already reserved; and marking needs the finished courting list. Recruiting
    // then reads the marks.
    ArmAiResetTurn(house);
    ArmAiRollAmity(house);
    ArmAiChoosePosture(house);
    ArmAiReserveMobilisation(house);
    ArmAiReserveDiplomacy(house);
    ArmAiRankHouses(house);
    ArmAiMarkTargets(house);
    ArmAiReserveMoves(house);
    ArmAiRecruit(house);
    ArmAiReserveWarChest(house);
    ArmAiBuyGuns(house);
    ArmAiBuyGunsAgain(house);
    ArmAiSplitCp(house);
    ArmAiBuyGunsFromBudget(house);
    ArmAiOrganiseCorps(house);
    ArmAiFortify(house);
    ArmAiRaiseMobilisation(house);
    ArmAiRaiseStipends(house);
    ArmAiRetireOld(house);
    ArmAiClearActed(house);
    // ArmAiSplitCp left cp at 0, so what returns here is the unspent part of slot 0. Slot 1 and
    // the reserves for diplomacy, moves and mobilisation stay set aside.
    d.cp = static_cast<uint8_t>(d.cp + d.aiCpBudget[0]);
    d.aiCpBudget[0] = 0;
}

// The lists are filled with the empty marker, so a step that returns early leaves a valid empty
// list behind. The house also gains a quarter more points for the turn, rounded down: 18 becomes
// 22.
void ArmAiResetTurn(int house) {
    DaimyoRecord& d = world.daimyo[house];
    d.aiAmity = 0;
    d.aiDiploMoney = 0;
    d.aiPolicyMoney = 0;
    d.aiWarChest = 0;
    std::memset(d.aiCpBudget, 0, sizeof d.aiCpBudget);
    std::memset(d.aiDiploList, kNone8, sizeof d.aiDiploList);
    std::memset(d.aiTargets, kNone8, sizeof d.aiTargets);
    d.aiPosture = 0;
    d.cp = static_cast<uint8_t>(d.cp * 5 / 4);
}

// This is the relation below which an ally counts as cooled in ArmAiRankHouses and another house
// as a target in MarkAttackTargets.
void ArmAiRollAmity(int house) { world.daimyo[house].aiAmity = static_cast<uint8_t>(61 + Random(19)); }

// Posture 2 makes ArmAiReserveMoves and ArmAiReserveWarChest do nothing, and posture 0 is the one
// that lets ArmAiReserveMobilisation set points aside.
void ArmAiChoosePosture(int house) {
    DaimyoRecord& d = world.daimyo[house];
    const int64_t soldiers = DaimyoSoldiers(house);
    const int64_t ceiling = DaimyoMaxSoldiers(house);
    const int64_t capacity = static_cast<int64_t>(CountDaimyoBusyo(house)) * world.game.soldierCap;
    const bool late = world.game.season >= 2;
    const bool highRate = d.mobilize >= 80;
    // Passing either limit is enough: the house's soldier ceiling, or the soldier cap times its
    // number of generals.
    const auto above = [&](int tenths) {
        return soldiers > ceiling * tenths / 10 || soldiers > capacity * tenths / 10;
    };
    int posture;
    if (above(9)) {
        posture = late || highRate ? 1 : 0;
    } else if (late) {
        posture = 1;
    } else {
        // The bar rises with aiLevel: at level 1 the house leaves posture 2 once it has more than
        // four tenths of either limit, at level 2 more than five tenths. In stage 0 of the age the
        // next line overrides the result with 0.
        posture = above(d.aiLevel + 3) ? (highRate ? 1 : 0) : 2;
        if (world.game.eraPhase == 0) posture = 0;
    }
    d.aiPosture = static_cast<uint8_t>(posture);
}

void ArmAiReserveMobilisation(int house) {
    DaimyoRecord& d = world.daimyo[house];
    if (world.game.difficulty == 0 || d.aiPosture != 0 || world.game.season > 1 || d.mobilize >= 80) return;
    // The lower the rate, the dearer: a rate of 45 costs 72 / 18 = 4 points and a rate of 79 costs
    // 38 / 18 = 2. The test that follows leaves at least one point in cp.
    const int cost = (117 - d.mobilize) / 18;
    if (d.cp <= cost) return;
    bool lowHarvest = false;
    for (int p = 0; p < kKuniCount && !lowHarvest; ++p) {
        const int control = KuniControl(p, house);
        const int harvest = world.kuni[p].harvest;
        // A province held at 80 or more counts as poor below a harvest of 70, a weakly held one
        // below 50. The first poor province ends the search.
        lowHarvest = (control >= 80 && harvest < 70) || (control >= 1 && control < 80 && harvest < 50);
    }
    // After a poor harvest the points are still reserved if the house is rich: with koku 500 and
    // rank 2 it needs 2 * 500 * 3 = 3000 money.
    if (lowHarvest && d.money < 2 * d.koku * (d.rank + 1)) return;
    d.aiCpBudget[4] = static_cast<uint8_t>(cost);
    d.cp = static_cast<uint8_t>(d.cp - cost);
}

void ArmAiReserveDiplomacy(int house) {
    DaimyoRecord& d = world.daimyo[house];
    const int era = world.game.eraPhase;
    int n = era + d.aiLevel;
    const int price = era == 0 ? 50 : 100 * era;
    if (n == 0) return;
    // The scarcest of the three decides. In stage 2 with aiLevel 1, 20 points and 500 money,
    // min(3, 20, 500 / 200) is 2, so 2 points and 400 money are set aside.
    n = std::min({n, static_cast<int>(d.cp), d.money / price});
    if (n <= 0) return;
    d.aiCpBudget[2] = static_cast<uint8_t>(std::min(n, 10));
    d.aiDiploMoney = n * price;
    d.cp = static_cast<uint8_t>(d.cp - d.aiCpBudget[2]);
    d.money -= n * price;
}

void ArmAiRankHouses(int house) {
    DaimyoRecord& d = world.daimyo[house];
    // The reserved points set the length of the list; without any, it stays empty as the reset
    // left it.
    const int limit = std::min<int>(d.aiCpBudget[2], 10);
    if (limit == 0) return;

    // Candidates: living houses that the house does not lead and likes well enough.
    const auto judge = [&](int other) {
        DaimyoRecord& o = world.daimyo[other];
        o.scratch = kUnrated;
        if (other != house && Alive(other) && o.master != house && d.relation[other] > 40) o.scratch = 0;
    };
    if (d.rank >= 4) {
        for (int h = 0; h < kDaimyoCount; ++h) judge(h);
    } else {
        // A lesser house looks only at the owners around its own provinces.
        for (KuniRecord& k : world.kuni) k.aiMark = 0;
        for (int p = 0; p < kKuniCount; ++p) {
            if (KuniControl(p, house) == 0) continue;
            world.kuni[p].aiMark = 1;
            for (uint8_t n : world.kuni[p].neighbour)
                if (KuniAt(n) >= 0) world.kuni[n].aiMark = 1;
        }
        // Houses away from the marked provinces must be out before their owners are let in with 0,
        // or an old rating would survive into the passes below.
        for (DaimyoRecord& o : world.daimyo) o.scratch = kUnrated;
        for (int p = 0; p < kKuniCount; ++p) {
            if (!world.kuni[p].aiMark) continue;
            const SiroRange range = KuniSiro(p);
            for (int c = range.first; c <= range.last; ++c)
                if (HouseAt(world.siro[c].owner) >= 0) world.daimyo[world.siro[c].owner].scratch = 0;
        }
        for (int h = 0; h < kDaimyoCount; ++h)
            if (Alive(h) && world.daimyo[h].scratch == 0) judge(h);
    }
    const uint32_t soldiers = DaimyoSoldiers(house);
    // RateHouse returns at least 1, so a house that has been rated no longer reads as a candidate.
    for (int h = 0; h < kDaimyoCount; ++h)
        if (world.daimyo[h].scratch == 0) world.daimyo[h].scratch = RateHouse(house, soldiers, h);

    int count = 0;
    // Returns true once the list has reached the limit; the passes then stop at once, which keeps
    // count from going past it.
    const auto enter = [&](int other) {
        d.aiDiploList[count++] = static_cast<uint8_t>(other);
        return count >= limit;
    };
    std::vector<int> houses;
    // Pass 1: its subordinates.
    for (int i = 0; i < 8; ++i)
        if (HouseAt(d.partner[i]) >= 0 && d.partnerKind[i] == 1) houses.push_back(d.partner[i]);
    SortByKoku(houses, true);
    for (int h : houses)
        if (enter(h)) return;
    // Pass 2: allies grown cool, unless they are well allied elsewhere and large.
    houses.clear();
    for (int i = 0; i < 8; ++i) {
        const int ally = HouseAt(d.partner[i]);
        if (ally < 0 || d.partnerKind[i] != 0 || !Rated(ally) || d.relation[ally] >= d.aiAmity) continue;
        const DaimyoRecord& a = world.daimyo[ally];
        bool alliedElsewhere = false;
        // The pact with this house itself is left out, or a mutual ally would count as allied
        // elsewhere through it.
        for (int j = 0; j < 8; ++j)
            alliedElsewhere |= HouseAt(a.partner[j]) >= 0 && a.partnerKind[j] == 0 && a.partner[j] != house;
        // An ally with another ally of its own is dropped only at rating 6, the lowest rating
        // still courted.
        if (!alliedElsewhere || a.scratch <= 5) houses.push_back(ally);
    }
    SortByKoku(houses, true);
    for (int h : houses) {
        // Taking the rating away keeps pass 3 from entering the same house a second time.
        world.daimyo[h].scratch = kUnrated;
        if (enter(h)) return;
    }
    // Pass 3: the rated houses, by the smallest rating left and the house's caution.
    int smallest = 7;
    houses.clear();
    for (int h = 0; h < kDaimyoCount; ++h)
        if (Rated(h)) {
            smallest = std::min<int>(smallest, world.daimyo[h].scratch);
            houses.push_back(h);
        }
    const Courting mode = kCourting[smallest - 1][std::min<int>(d.aiLevel, 2)];
    if (mode == Courting::kNone) return;
    SortByKoku(houses, mode != Courting::kSmallest);
    // The list is sorted largest first here, so the first entry is the one to leave out.
    if (mode == Courting::kLargestButOne && !houses.empty()) houses.erase(houses.begin());
    for (int h : houses)
        if (enter(h)) return;
}

// Works from the castles that MarkSiroRelations leaves with relMark 1; the rest get aiTarget 0.
// The house's aiAmity and aiDiploList must already be set for the turn.
void MarkAttackTargets(int house, bool relationAlways) {
    MarkSiroRelations(house);
    const DaimyoRecord& d = world.daimyo[house];
    const bool anyRelation = !relationAlways && world.game.eraPhase == 2;
    // One entry for each byte value, so the empty marker in unused list slots still indexes inside
    // the array.
    bool courted[256] = {};
    for (uint8_t h : d.aiDiploList) courted[h] = true;
    courted[kNone8] = false;
    for (SiroRecord& s : world.siro) {
        s.aiTarget = 0;
        if (s.relMark != 1) continue;
        if (s.owner == kNone8) {
            // Independents, unless dormant sect followers hold the castle.
            const int corps = CorpsAt(s.gundan[0]);
            const int leader = corps < 0 ? -1 : BusyoAt(world.gundan[corps].busyo[0]);
            // A castle without a corps or without a leader counts as open to attack.
            s.aiTarget = leader < 0 || world.busyo[leader].status != 9;
        } else if (HouseAt(s.owner) >= 0) {
            const bool unfriendly = anyRelation || d.relation[s.owner] < d.aiAmity;
            // Courted houses are spared even when the last stage of the age sets the relation test
            // aside.
            s.aiTarget = unfriendly && !courted[s.owner];
        }
    }
}

void ArmAiMarkTargets(int house) { MarkAttackTargets(house, false); }

void ArmAiReserveMoves(int house) {
    DaimyoRecord& d = world.daimyo[house];
    if (d.aiPosture == 2) return;
    const int price = ByRank(MovePriceByRank, d.rank);
    int n = d.koku / (d.aiLevel * 200 + 800) + 4;
    // The last bound counts the diplomacy points already taken out of cp: with 6 left and 2
    // reserved, at most (6 + 2) / 2 = 4 moves are paid for.
    n = std::min({n, DaimyoCorpsCount(house), static_cast<int>(d.cp), d.money / price, (d.cp + d.aiCpBudget[2]) / 2});
    n = std::max(n, 0);
    d.aiCpBudget[3] = static_cast<uint8_t>(n);
    d.cp = static_cast<uint8_t>(d.cp - n);
    d.aiPolicyMoney = n * price;
    d.money -= n * price;
}

void ArmAiReserveWarChest(int house) {
    DaimyoRecord& d = world.daimyo[house];
    if (d.aiPosture == 2) return;
    int n = std::min(d.koku / (d.aiLevel * 200 + 800) + 2, DaimyoCorpsCount(house));
    // Corps near their capacity: over 80 % with one general down to over 50 % with four.
    const int cap = world.game.soldierCap;
    std::vector<int> full;
    for (int16_t entry : d.gundan) {
        const int corps = CorpsAt(entry);
        const int m = GundanMemberCount(corps);
        if (m > 0 && GundanSoldiers(corps) * 10 > m * cap * (9 - m)) full.push_back(corps);
    }
    n = std::min<int>(n, static_cast<int>(full.size()));
    if (n <= 0) return;
    std::stable_sort(full.begin(), full.end(), [](int a, int b) { return GundanSoldiers(a) > GundanSoldiers(b); });
    for (int corps : full) {
        if (n == 0) break;
        const int amount = GundanSoldiers(corps) * d.rank / 50;
        // A corps too dear is passed over without using up a place, so a smaller one further down
        // may still be funded.
        if (d.money < 2 * amount) continue;
        d.aiWarChest += amount;
        d.money -= amount;
        --n;
    }
}

void ArmAiSplitCp(int house) {
    DaimyoRecord& d = world.daimyo[house];
    // An odd point goes to slot 0: 7 points split into 3 for slot 1 and 4 for slot 0.
    d.aiCpBudget[1] = static_cast<uint8_t>(d.cp / 2);
    d.aiCpBudget[0] = static_cast<uint8_t>(d.cp - d.aiCpBudget[1]);
    d.cp = 0;
}

void ArmAiRaiseMobilisation(int house) {
    DaimyoRecord& d = world.daimyo[house];
    if (d.mobilize == 100 || d.mobilizeStep == 0 || d.aiCpBudget[0] < 5) return;
    int largest = 0;
    for (const DaimyoRecord& o : world.daimyo) largest = std::max<int>(largest, o.koku);
    // A house without yield is as far behind the largest as the rule reckons at all.
    const int e = d.koku == 0 ? 1500 : std::min(largest * 300 / d.koku, 1500);
    // The rate the year allows falls as the house lags behind. In 1560 at aiLevel 1 the largest
    // house gets 60 * 500 / (300 + 400) = 42, a house at a third of its yield 30000 / 1300 = 23;
    // above that figure the rate is not raised.
    if ((world.game.year - 1500) * 500 / (e + 100 * (d.aiLevel + 3)) < d.mobilize) return;
    d.aiCpBudget[0] = static_cast<uint8_t>(d.aiCpBudget[0] - 5);
    d.mobilize = static_cast<uint8_t>(std::min(d.mobilize + d.mobilizeStep, 100));
}

// Clears the bit that DealRecruits sets while handing out recruits.
void ArmAiClearActed(int house) {
    for (int16_t entry : world.daimyo[house].gundan)
        if (const int corps = CorpsAt(entry); corps >= 0) world.gundan[corps].flags &= ~1;
}
