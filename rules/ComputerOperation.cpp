/*
 * Turns the corps staged by the policy turn into paid attack orders and spends command points left
 * over on plots. Castles are first marked in `aiTarget` for the planning step, and a general
 * mobilisation comes before planning because it raises the share of soldiers that march. Planning
 * replaces a staged corps' `target` by a real objective or -1. The plots read those orders both to
 * find castles worth weakening and to find corps free to act as agents. Corps flags, `aiMark` and
 * `aiValue` are scratch space that a step resets before use.
 */
#include "rules/ComputerOperation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/DisplaySteps.h"
#include "core/GamePort.h"
#include "core/NameFormat.h"
#include "core/Random.h"
#include "rules/ComputerArmament.h"
#include "rules/ComputerCommon.h"
#include "rules/ComputerTexts.h"
#include "rules/CorpsOperations.h"
#include "season/SeasonHelpers.h"

namespace {

constexpr int kPlotCp = 3;
// Scratch mark inside OpsAiPlanAttacks, sharing its bit with `kPickedFlag`. It is left set on the
// house's corps when planning ends, so code that uses the bit must clear it first.
constexpr uint8_t kHandledFlag = kPickedFlag;

// The house's mobilisation as the percentage of soldiers that march: all of them while a
// general mobilisation holds and in autumn and winter.
int MarchingShare(int house) {
    const DaimyoRecord& d = world.daimyo[house];
    return d.totalMobilize || world.game.season >= 2 ? 100 : d.mobilize;
}

int AttackCost(int house) { return ByRank(AttackPriceByRank, world.daimyo[house].rank); }

// The garrison's generals valued one by one, the six best whole and the others at two thirds.
GarrisonStrength Garrison(int castle, int pct, int extra) {
    int64_t values[12];
    int count = 0;
    for (int16_t slot : world.siro[castle].gundan) {
        const int corps = CorpsAt(slot);
        if (corps < 0) continue;
        for (int16_t member : world.gundan[corps].busyo)
            if (const int b = BusyoAt(member); b >= 0 && count < 12) values[count++] = OpsAiBusyoStrength(b, pct, extra);
    }
    std::stable_sort(values, values + count, [](int64_t a, int64_t b) { return a > b; });
    int64_t strength = 0;
    // Seven generals worth 300 each give 6 * 300 + 200 = 2000. The descending sort is what makes
    // the first six indices the best six.
    for (int i = 0; i < count; ++i) strength += i < 6 ? values[i] : values[i] * 2 / 3;
    return {strength, SiroGuns(castle)};
}

bool TargetKuni(int house, int province) {
    bool found = false;
    ForEachTarget(house, [&](int p) { found |= p == province; });
    return found;
}

// A plot on a castle of the player's house: the province lit, the text, a pause, then the
// house's own line again.
void ShowPlot(int house, int castle, const std::string& text) {
    MarkKuni(SiroKuni(castle), 6);
    QueueLine(text);
    QueuePause();
    MarkHouse(house);
    QueueLine(Say(kMsgOperationThinking, DaimyoName(house)));
}

// value - loss, but at least 1 (a value below 1 is left as it is).
uint8_t FallenTo1(int value, int loss) { return static_cast<uint8_t>(std::min(value, LoweredTo1(value, loss))); }

}  // namespace

void ComputerOperation(int house) {
    if (!HeadServes(house)) return;
    DaimyoRecord& d = world.daimyo[house];
    UpdateDaimyoKokudaka(house);
    OpsAiMarkTargets(house);
    OpsAiMobilise(house);
    // The chest has to be in the treasury before planning, because an attack is ordered only if
    // `money` exceeds its cost.
    AddMoney(d, d.aiWarChest);
    OpsAiPlanAttacks(house);
    OpsAiPlots(house);
    OpsAiClearActed(house);
}

void OpsAiMarkTargets(int house) { MarkAttackTargets(house, true); }

void OpsAiMobilise(int house) {
    DaimyoRecord& d = world.daimyo[house];
    if (d.aiPosture != 0 || d.aiCpBudget[4] == 0) return;
    AddCp(d.cp, d.aiCpBudget[4]);
    // The reserve moves into `cp` once and stays there even if no mobilisation follows, so the
    // plots can spend it.
    d.aiCpBudget[4] = 0;
    bool ordered = false;
    ForEachCorps(house, [&ordered](int c) { ordered |= HasTarget(c); });
    if (!ordered) return;
    // One point for each started 18 percent missing from full mobilisation: at 100 the cost is 0,
    // at 99 it is 1, at 63 it is 3.
    const int cost = (117 - d.mobilize) / 18;
    if (d.cp < cost) return;
    d.cp = static_cast<uint8_t>(d.cp - cost);
    d.totalMobilize = 1;
    // Mobilise 50 and rank 1 give 50 * 6 * 40 / 1000 = 12 off the harvest, or 6 where the house
    // controls less than 80 percent of the province.
    const int loss = (100 - d.mobilize) * (d.rank + 5) * 40 / 1000;
    for (int p = 0; p < kKuniCount; ++p) {
        const int control = KuniControl(p, house);
        if (control == 0) continue;
        KuniRecord& k = world.kuni[p];
        const bool firm = control >= 80;
        k.harvest = FallenTo1(k.harvest, firm ? loss : loss / 2);
        k.people = FallenTo1(k.people, firm ? 2 : 1);
    }
}

void OpsAiPlanAttacks(int house) {
    DaimyoRecord& d = world.daimyo[house];
    ForEachCorps(house, [](int c) { world.gundan[c].flags &= ~kHandledFlag; });
    const bool typhoon = world.game.disasterFlags & kTyphoonFlag;
    const int costPerHundred = AttackCost(house);

    for (int16_t entry : d.gundan) {
        const int corps = CorpsAt(entry);
        // A castle is planned once, for all its corps together: the first staged corps reached
        // decides, and the others are then marked as handled, which also keeps the treasury from
        // paying twice.
        if (corps < 0 || (world.gundan[corps].flags & kHandledFlag) || !HasTarget(corps)) continue;
        const int base = CorpsCastle(corps);
        if (base < 0) continue;
        // The objective: the best-defended attackable castle on its roads in a target province.
        int objective = -1;
        // Starting at -1 lets a castle with no garrison strength at all still become the
        // objective.
        GarrisonStrength defence{-1, 0};
        for (uint16_t link : world.siro[base].link) {
            const int x = SiroAt(SiroLinkTarget(link));
            if (x < 0 || world.siro[x].aiTarget != 1 || !TargetKuni(house, SiroKuni(x))) continue;
            if ((link & 0x8000) && typhoon && world.siro[base].hardGoing == 1) continue;
            const GarrisonStrength s = OpsAiDefence(x);
            if (s.strength > defence.strength) {
                objective = x;
                defence = s;
            }
        }
        bool ordered = false;
        if (objective >= 0) {
            GarrisonStrength attack = OpsAiAttack(house, base, SiroTravelTime(base, objective, house));
            ApplyGunAdvantage(attack.strength, attack.guns, defence.strength, defence.guns, 5);
            // The whole garrison is paid for, whatever share marches: 250 soldiers at a price of
            // 40 give 100. The attack needs more money than that, so a paid order leaves the
            // treasury above zero.
            const int64_t cost = static_cast<int64_t>(costPerHundred) * SiroSoldiers(base) / 100;
            if (StrongEnough(attack.strength, defence.strength, d.aiLevel) && d.money > cost) {
                d.money -= static_cast<int32_t>(cost);
                ordered = true;
            }
        }
        for (int16_t slot : world.siro[base].gundan) {
            const int c = CorpsAt(slot);
            if (c < 0) continue;
            // Corps that were not staged get the order too, and without an objective or the means
            // for it -1 wipes the staging.
            world.gundan[c].target = static_cast<int16_t>(ordered ? objective : -1);
            world.gundan[c].flags |= kHandledFlag;
        }
    }

    // At most three corps keep an order on the same castle: the strongest.
    ForEachCorps(house, [](int c) {
        // From here on the mark means done with: corps without an order start marked, those with
        // one are marked when their group is collected, so each objective is weighed once.
        if (HasTarget(c)) world.gundan[c].flags &= ~kHandledFlag;
        else world.gundan[c].flags |= kHandledFlag;
    });
    const int rate = MarchingShare(house);
    for (int16_t entry : d.gundan) {
        const int corps = CorpsAt(entry);
        if (corps < 0 || (world.gundan[corps].flags & kHandledFlag)) continue;
        const int target = world.gundan[corps].target;
        struct Ordered {
            int corps;
            int64_t strength;
        };
        std::vector<Ordered> same;
        ForEachCorps(house, [&](int c) {
            if ((world.gundan[c].flags & kHandledFlag) || world.gundan[c].target != target) return;
            world.gundan[c].flags |= kHandledFlag;
            same.push_back({c, OpsAiGunStrength(c, rate)});
        });
        if (same.size() <= 3) continue;
        std::stable_sort(same.begin(), same.end(), [](const Ordered& a, const Ordered& b) { return a.strength > b.strength; });
        for (size_t i = 3; i < same.size(); ++i) {
            GundanRecord& g = world.gundan[same[i].corps];
            g.target = -1;
            // Without a target and this flag, the corps can again be chosen as an agent by
            // OpsAiPlots.
            g.flags &= ~kActedFlag;
            AddMoney(d, static_cast<int64_t>(GundanSoldiers(same[i].corps)) * costPerHundred / 100);
        }
    }
}

void OpsAiPlots(int house) {
    DaimyoRecord& d = world.daimyo[house];
    if (world.game.difficulty != 2) return;
    const int price = 20 * d.rank + 20;
    if (d.cp < kPlotCp || d.money < price) return;
    for (KuniRecord& k : world.kuni) k.aiMark = 0;
    for (int i = 0; i < 5; ++i)
        if (const int p = KuniAt(d.aiTargets[i]); p >= 0) world.kuni[p].aiMark = static_cast<uint8_t>(5 - i);
    for (SiroRecord& s : world.siro) s.aiValue = 0;
    ForEachCorps(house, [](int c) {
        if (!HasTarget(c)) return;
        const int t = world.gundan[c].target;
        SiroRecord& s = world.siro[t];
        const int p = KuniAt(SiroKuni(t));
        // The province's mark weighs by the thousand: mark 5, level and terrain together 12 and
        // 800 soldiers give 5000 + 120 + 800 = 5920. The cap below keeps the sum within the 16-bit
        // field.
        const int value = (p < 0 ? 0 : world.kuni[p].aiMark) * 1000 + (s.level + s.terrain) * 10 + SiroSoldiers(t);
        s.aiValue = static_cast<uint16_t>(std::min(value, 0xFFFF));
    });

    const int player = HouseAt(world.game.playerDaimyo);
    while (d.cp >= kPlotCp && d.money >= price) {
        const int castle = SiroWithLargestValue();
        if (castle < 0) return;
        SiroRecord& s = world.siro[castle];
        // Cleared before the search for an agent, so that the `continue` below goes on to another
        // castle instead of picking this one again.
        s.aiValue = 0;
        // The agent: the cleverest idle corps in the house's castles on its roads.
        int agent = -1, best = -1;
        for (uint16_t link : s.link) {
            const int x = SiroAt(SiroLinkTarget(link));
            if (x < 0 || world.siro[x].owner != house) continue;
            for (int16_t slot : world.siro[x].gundan) {
                const int c = CorpsAt(slot);
                if (c < 0 || (world.gundan[c].flags & kActedFlag) || HasTarget(c)) continue;
                if (GundanIntellect(c) > best) {
                    agent = c;
                    best = GundanIntellect(c);
                }
            }
        }
        if (agent < 0) continue;

        enum { kConfusion, kFire, kDestruction } kind = kConfusion;
        // Confusion only tires the corps in the castle, so an empty first slot turns the plot
        // against the castle's food or level instead.
        if (CorpsAt(s.gundan[0]) < 0) kind = Random(100) > 49 ? kFire : kDestruction;
        const int intellect = GundanIntellect(agent);
        const bool success = Random(50) < intellect + 20;
        const std::string houseName = DaimyoName(house);
        const std::string siroName = SiroName(castle);
        std::string text = Say(kMsgPlotFoiled, siroName, houseName);
        if (success) {
            // Intellect 60 and a roll of 12 make 72: that much fatigue with 99 as the ceiling, or
            // 12 levels, or 36 food. Level and food stop at 1.
            const int harm = intellect + Random(20);
            switch (kind) {
                case kConfusion:
                    for (int16_t slot : s.gundan)
                        if (const int c = CorpsAt(slot); c >= 0) {
                            uint8_t& f = world.gundan[c].fatigue;
                            f = static_cast<uint8_t>(RaisedTo(f, harm, 99));
                        }
                    text = Say(kMsgPlotConfusion, houseName, siroName);
                    break;
                case kDestruction:
                    s.level = FallenTo1(s.level, harm / 6);
                    text = Say(kMsgPlotDestruction, houseName, siroName);
                    break;
                case kFire:
                    s.food = FallenTo1(s.food, harm / 2);
                    text = Say(kMsgPlotFire, houseName, siroName);
                    break;
            }
        }
        if (player >= 0 && s.owner == player) ShowPlot(house, castle, text);
        d.cp = static_cast<uint8_t>(d.cp - kPlotCp);
        d.money -= price;
        // One plot a turn for each agent, foiled or not: the search above skips corps with this
        // flag until OpsAiClearActed removes it.
        world.gundan[agent].flags |= kActedFlag;
        TrainGundan(agent, kTrainIntellect, 50);
    }
}

void OpsAiClearActed(int house) {
    ForEachCorps(house, [](int c) { world.gundan[c].flags &= ~kActedFlag; });
}

int OpsAiNotTargetKuni(int house, int province) {
    if (HouseAt(house) < 0) return 1;
    for (uint8_t p : world.daimyo[house].aiTargets)
        if (p == province) return 0;
    return 1;
}

int64_t OpsAiBusyoStrength(int general, int pct, int extra) {
    if (BusyoAt(general) < 0) return 0;
    const BusyoRecord& b = world.busyo[general];
    const int corps = CorpsAt(b.gundan);
    if (corps < 0) return 0;
    const GundanRecord& g = world.gundan[corps];
    const int64_t rest = 100 - g.fatigue - extra;
    if (rest <= 0) return 0;
    const int64_t skill = 2 * GundanIntellect(corps) + 2 * GundanMilitary(corps) + g.morale;
    const int64_t force = static_cast<int64_t>(pct) * b.soldiers / 100 + static_cast<int64_t>(pct) * b.guns / 100;
    // Fatigue 20 with 10 extra leaves 70; intellect 50, military 60 and morale 80 make 300; 400
    // soldiers and 100 guns at 100 percent make 500: 70 * 300 * 500 / 10000 = 1050.
    return rest * skill * force / 10000;
}

int64_t OpsAiGunStrength(int corps, int pct) {
    if (CorpsAt(corps) < 0) return 0;
    const GundanRecord& g = world.gundan[corps];
    const int64_t force =
        static_cast<int64_t>(pct) * GundanSoldiers(corps) / 100 + static_cast<int64_t>(pct) * GundanGuns(corps) / 100;
    // Fatigue plays no part, and the divisor gives a tenth of what a rested general of the same
    // force gets from OpsAiBusyoStrength, so compare these values only with each other.
    return force * (2 * GundanIntellect(corps) + 2 * GundanMilitary(corps) + g.morale) / 1000;
}

GarrisonStrength OpsAiDefence(int castle) {
    if (SiroAt(castle) < 0) return {0, 0};
    return Garrison(castle, 100, 0);
}

GarrisonStrength OpsAiAttack(int house, int castle, int march) {
    if (SiroAt(castle) < 0) return {0, 0};
    return Garrison(castle, MarchingShare(house), march);
}
