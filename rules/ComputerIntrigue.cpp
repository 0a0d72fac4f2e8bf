// The intrigue of a computer house's policy turn: poaching generals from the castles around
// its corps and scheming against a neighbouring province.
#include <algorithm>
#include <string>
#include <vector>

#include "core/DisplaySteps.h"
#include "core/GamePort.h"
#include "core/NameFormat.h"
#include "core/Random.h"
#include "rules/ComputerCommon.h"
#include "rules/ComputerPolicy.h"
#include "rules/ComputerTexts.h"
#include "rules/CorpsOperations.h"
#include "rules/HouseOperations.h"
#include "season/SeasonHelpers.h"

namespace {

// An intrigue that touches the player: the map plain, the province lit, the text and a pause.
void ShowIntrigue(int house, int province, const std::string& text) {
    Port().AddEvent(new KuniColorEvent(house, 3));
    MarkKuni(province, 2);
    QueueLine(text);
    QueuePause();
    QueueLine(Say(kMsgPolicyThinking, DaimyoName(house)));
    MarkHouse(house);
}

// Any share of control counts, however small; without a valid player house the answer is no.
bool PlayerHolds(int province) {
    const int player = HouseAt(world.game.playerDaimyo);
    return player >= 0 && KuniControl(province, player) > 0;
}

}  // namespace

// Lets the unacted corps with a free third slot in their castle try in order of intellect.
// PolAiPickHeadhuntTarget chooses the general and PolAiHeadhuntAttempt resolves the try.
void PolAiHeadhunt(int house) {
    DaimyoRecord& d = world.daimyo[house];
    if (world.game.difficulty == 0 || d.rank < 2) return;
    std::vector<int> hunters;
    ForEachCorps(house, [&hunters](int c) {
        if (!(world.gundan[c].flags & kActedFlag) && ThirdSlotFree(CorpsCastle(c))) hunters.push_back(c);
    });
    std::stable_sort(hunters.begin(), hunters.end(),
                     [](int a, int b) { return GundanIntellect(a) > GundanIntellect(b); });
    for (int hunter : hunters) {
        if (d.aiCpBudget[1] < 3 || DaimyoCorpsCount(house) >= 64) return;
        const int leader = BusyoAt(world.gundan[hunter].busyo[0]);
        // The slot is tested again because an earlier hunter from the same castle may have filled
        // it with a poached general.
        if (leader < 0 || world.busyo[leader].status != 0 || !ThirdSlotFree(CorpsCastle(hunter))) continue;
        const int target = PolAiPickHeadhuntTarget(house, hunter);
        if (BusyoAt(target) >= 0) PolAiHeadhuntAttempt(house, hunter, target);
    }
}

// Gathers the generals within reach into a pool and picks one by four searches in turn; `kNone16`
// when none of them finds anybody. Uses `aiMark` of the castles as scratch space.
int PolAiPickHeadhuntTarget(int house, int hunter) {
    for (SiroRecord& s : world.siro) s.aiMark = 0;
    const SiroRange range = KuniSiro(KuniAt(SiroKuni(CorpsCastle(hunter))));
    for (int c = range.first; c <= range.last; ++c) {
        // In reach are all castles of the hunter's province and those linked to them, even across
        // the province's border.
        world.siro[c].aiMark = 1;
        for (uint16_t link : world.siro[c].link)
            if (const int x = SiroAt(SiroLinkTarget(link)); x >= 0) world.siro[x].aiMark = 1;
    }
    struct Pooled {
        int general;
        bool player;
    };
    std::vector<Pooled> pool;
    const int player = HouseAt(world.game.playerDaimyo);
    for (int c = 0; c < kSiroCount; ++c) {
        const SiroRecord& s = world.siro[c];
        // The house's own castles drop out, but castles without an owner stay in.
        if (!s.aiMark || s.owner == house) continue;
        for (int16_t slot : s.gundan) {
            const int corps = CorpsAt(slot);
            // Generals in a corps on loan cannot be poached.
            if (corps < 0 || world.gundan[corps].lender != kNone8) continue;
            for (int16_t member : world.gundan[corps].busyo)
                if (const int b = BusyoAt(member); b >= 0 && world.busyo[b].status == 0)
                    pool.push_back({b, player >= 0 && s.owner == player});
        }
    }
    const int koku = world.daimyo[house].koku;
    const auto ablest = [&](bool playerOnly) {
        // The start at 249 makes 250 the lowest score that counts; the first general wins a tie.
        int best = kNone16, score = 249;
        for (const Pooled& p : pool)
            if ((!playerOnly || p.player) && PolAiBusyoScore(p.general) > score) {
                best = p.general;
                score = PolAiBusyoScore(p.general);
            }
        return best;
    };
    const auto leastLoyal = [&](bool playerOnly) {
        int best = kNone16, loyalty = 256;
        for (const Pooled& p : pool) {
            const BusyoRecord& b = world.busyo[p.general];
            // Takes only generals whose stipend the house can bear: with 1000 koku, a stipend of
            // at most 20.
            if ((!playerOnly || p.player) && b.stipend * 50 <= koku && b.loyalty < loyalty) {
                best = p.general;
                loyalty = b.loyalty;
            }
        }
        return best;
    };
    // The player's generals come first, the ablest and then the least loyal, before the same two
    // searches run over the whole pool.
    for (int target : {ablest(true), leastLoyal(true), ablest(false), leastLoyal(false)})
        if (target != kNone16) return target;
    return kNone16;
}

// A try lowers the target's loyalty and trains the hunter even when it fails, so repeated tries
// wear a general down.
void PolAiHeadhuntAttempt(int house, int hunter, int target) {
    DaimyoRecord& d = world.daimyo[house];
    const int record = FindFreeGundan(house);
    const int listSlot = FindDaimyoCorps(house, kNone16);
    // A free corps record and a free list place are secured before anything changes, so a full
    // house leaves the target untouched.
    if (record == kNone16 || listSlot < 0) return;
    BusyoRecord& t = world.busyo[target];
    const int corps = CorpsAt(t.gundan);
    const int from = CorpsCastle(corps);
    if (from < 0) return;
    const int victim = HouseAt(world.siro[from].owner);
    const int province = SiroKuni(from);

    const int intellect = GundanIntellect(hunter);
    // Intellect 40 with roll 15 takes 55 from the loyalty, and the test below uses what remains.
    const int loss = intellect + Random(intellect);
    t.loyalty = static_cast<uint8_t>(LoweredTo1(t.loyalty, loss));
    TrainGundan(hunter, kTrainIntellect, 50);
    const bool leads = world.gundan[corps].busyo[0] == target;
    // A leader is harder to win, more so with a larger corps: with three members the weight is
    // 145, so loyalty 30 counts as 43.
    const int64_t weight = leads ? 100 + 15 * GundanMemberCount(corps) : 100;
    int64_t roll, bonus = 0;
    if (victim < 0) {
        roll = Random(50);
    } else {
        roll = Random(80);
        // Larger houses attract: 2000 koku against 500 gives 20. The `max` keeps a victim with 0
        // koku from causing a division by zero.
        bonus = static_cast<int64_t>(d.koku) * 5 / std::max<int>(world.daimyo[victim].koku, 1);
    }
    const bool toPlayer = victim >= 0 && victim == world.game.playerDaimyo;
    // The general stays on a tie. Loyalty counted as 43 loses to roll 30 plus bonus 20.
    if (t.loyalty * weight / 100 >= roll + bonus) {
        if (toPlayer) ShowIntrigue(house, province, Say(kMsgPoachShaken, DaimyoName(house), GeneralName(target)));
        return;
    }
    if (toPlayer)
        ShowIntrigue(house, province, Say(kMsgPoached, GeneralName(target), leads ? kWordCorps : "", DaimyoName(house)));

    TakeGeneral(house, target, record, CorpsCastle(hunter));
}

// Runs in stages that reuse the provinces' `aiMark` with a new meaning each time: first the reach,
// then the possible targets, then the places an agent can start from.
void PolAiScheme(int house) {
    DaimyoRecord& d = world.daimyo[house];
    if (world.game.difficulty != 2 || d.rank < 2) return;
    const int gate = Random(99);
    // Rank 2 pays 90, rank 3 pays 160.
    const int cost = (d.rank + 1) * (d.rank + 1) * 10;
    if (gate > 20 * d.aiLevel + 30 || d.aiCpBudget[1] < 2 || d.money < cost) return;

    // The provinces next to its firm ones where it holds nothing and an unfriendly house does.
    for (KuniRecord& k : world.kuni) k.aiMark = 0;
    for (int p = 0; p < kKuniCount; ++p) {
        if (KuniControl(p, house) < 80 || !HasUnactedCorpsIn(house, p)) continue;
        world.kuni[p].aiMark = 2;
        // Only unmarked neighbours get 1, so a firm province keeps its 2 whatever the order of the
        // walk.
        for (uint8_t n : world.kuni[p].neighbour)
            if (KuniAt(n) >= 0 && world.kuni[n].aiMark == 0) world.kuni[n].aiMark = 1;
    }
    for (int p = 0; p < kKuniCount; ++p) {
        KuniRecord& k = world.kuni[p];
        // From here 1 means in reach with no share held by this house, which also drops its own
        // firm provinces.
        if (k.aiMark != 0) k.aiMark = KuniControl(p, house) == 0 ? 1 : 0;
        // Raised to 2 when a house with a relation of 40 or less holds a share there.
        if (k.aiMark == 1)
            for (int h = 0; h < kDaimyoCount; ++h)
                if (d.relation[h] <= 40 && KuniControl(p, h) > 0) k.aiMark = 2;
        // A scheme cannot push `people` below 30, so such a province offers nothing to gain.
        if (k.aiMark == 2 && k.people <= 30) k.aiMark = 0;
    }
    int target = -1;
    for (int p = 0; p < kKuniCount; ++p) {
        const KuniRecord& k = world.kuni[p];
        if (k.aiMark != 2) continue;
        // The highest `people` wins, then the higher koku, then the first province.
        if (target < 0 || k.people > world.kuni[target].people ||
            (k.people == world.kuni[target].people && k.koku > world.kuni[target].koku))
            target = p;
    }
    if (target < 0) return;
    // The marks now show the target's neighbours, and the agent must stand in one of them.
    for (KuniRecord& k : world.kuni) k.aiMark = 0;
    for (uint8_t n : world.kuni[target].neighbour)
        if (KuniAt(n) >= 0) world.kuni[n].aiMark = 1;
    int agent = -1, best = -1;
    ForEachCorps(house, [&](int c) {
        const int p = KuniAt(SiroKuni(world.gundan[c].siro));
        if ((world.gundan[c].flags & kActedFlag) || p < 0 || world.kuni[p].aiMark == 0) return;
        if (GundanIntellect(c) > best) {
            agent = c;
            best = GundanIntellect(c);
        }
    });
    if (agent < 0) return;

    // Price, points and the acted mark are spent before the outcome is rolled, so a foiled scheme
    // costs as much as a successful one.
    d.money -= cost;
    d.aiCpBudget[1] = static_cast<uint8_t>(d.aiCpBudget[1] - 2);
    world.gundan[agent].flags |= kActedFlag;
    TrainGundan(agent, kTrainIntellect, 50);
    const int intellect = GundanIntellect(agent);
    KuniRecord& k = world.kuni[target];
    const std::string houseName = DaimyoName(house);
    const std::string kuniName = KuniName(target);
    // With intellect 20, a roll of 19 succeeds and 20 fails.
    if (Random(30) >= intellect) {
        if (PlayerHolds(target)) ShowIntrigue(house, target, Say(kMsgSchemeFoiled, kuniName, houseName));
        return;
    }
    LowerRelationByScheme(agent, target);
    const int fall = intellect + Random(20);
    // Intellect 20 and roll 5 take 25: 70 falls to 45, while 45 stops at 30. The test keeps the
    // `max` from raising a value already below 30.
    if (k.people > 30) k.people = static_cast<uint8_t>(std::max(k.people - fall, 30));
    if (PlayerHolds(target)) ShowIntrigue(house, target, Say(kMsgSchemed, houseName, kuniName));
}
