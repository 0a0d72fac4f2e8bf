// The siege: the corps that stay or withdraw, the rounds of siege orders (assault,
// encirclement, betrayal, withdrawal), the fall of the castle, the surrender talks and the
// last sortie, and the experience of the siege.
#include <algorithm>

#include "battle/BattleChoices.h"
#include "battle/BattleEngine.h"
#include "battle/BattleRules.h"
#include "battle/BattleTexts.h"
#include "battle/BattleView.h"
#include "battle/GundanOps.h"
#include "core/HistoryRecord.h"
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/Sprintf.h"
#include "core/World.h"

namespace {

// Turns the corps and units of both sides into a siege and settles it round by round. A group's
// four units share one spirit, kept in its first unit, while intellect, morale and fatigue are
// read from the corps records. ChooseKojoOrder picks an order, DoKojoOrder carries it out on the
// castle's level and food, and CheckCastleFall must follow because it turns a level or food of
// zero into a result. RunKojoRounds does this in one loop and StepKojoRound does it in command
// steps; both work on the shared k_.rounds and k_.result. The surrender talks look at what the
// rounds left behind.
uint64_t AtLeastOne(uint64_t v) { return v == 0 ? 1 : v; }

}  // namespace

// Beaten members (state 2) leave the corps first, so the corps figures are read after they are
// gone. RestoreFallenGundan looks for these same units when it refills the corps slots.
void BattleEngine::ComputeKojoStrength() {
    for (int s = 0; s < 2; ++s) {
        for (int g = 0; g < kGroupsPerSide; ++g) {
            if (!k_.HasGroup(s, g)) continue;
            const int c = Corps(s, g);
            bool standing = false;
            for (int m = 0; m < 4; ++m) {
                const KassenUnit& u = k_.units[s][g * 4 + m];
                if (!HasGeneral(u)) continue;
                if (u.state == 2) TakeOutOfCorps(u.general);
                else standing = true;
            }
            // The first unit carries the spirit of the whole group; LoseSiegeSpirit and
            // KojoAssault read it from there. A group with nobody standing, or without a corps,
            // gets 0.
            KassenUnit& first = k_.units[s][g * 4];
            uint32_t spirit = 0;
            if (standing && c >= 0) {
                const GundanRecord& corps = world.gundan[c];
                // Military 15, intellect 12 and morale 60 with fatigue 20 give 87 * 80 / 100 = 69.
                // Fatigue is capped at 100 because the product is unsigned and a negative factor
                // would wrap.
                spirit = static_cast<uint32_t>(GundanMilitary(c) + GundanIntellect(c) + corps.morale) *
                         (100 - std::min<int>(corps.fatigue, 100)) / 100;
            }
            first.spirit = first.maxSpirit = static_cast<uint16_t>(spirit);
        }
    }
}

// Fills k_.retreat for the defender: 2 for a group that does not fight, 0 for one that stays, 1
// for one that withdraws. Groups that withdraw hand their men back to the officers' records and
// their units are emptied, so the siege goes on without them.
void BattleEngine::ChooseStayOrRetreat() {
    const int d = k_.defender;
    int staying = 0, special = 0;
    for (int g = 0; g < kGroupsPerSide; ++g) {
        k_.retreat[g] = 2;
        if (!GroupFights(d, g)) continue;
        k_.retreat[g] = 0;
        ++staying;
        if (world.busyo[k_.units[d][g * 4].general].status == 9) ++special;
    }
    // Also covers a defender with no fighting group, where both counts are 0. Past this line at
    // least one group is not led by a status 9 officer, which keeps the limits below from going
    // negative.
    if (special == staying) return;
    // With three groups, one of them led by status 9, and five free places, min(5, 2) lets two
    // groups go.
    const int allowed = std::min(FreeRetreatPlaces(k_.castle), staying - special);
    bool chosen = false;
    if (IsPlayerSide(d)) {
        int16_t choices[3] = {k_.retreat[0], k_.retreat[1], k_.retreat[2]};
        {
            SuspendGuard guard(&command_);
            chosen = choices_.ChooseRetreats(choices, allowed);
        }
        if (chosen) {
            int withdrawing = 0;
            for (int g = 0; g < kGroupsPerSide; ++g) {
                if (k_.retreat[g] == 2) continue;
                // Choices beyond the limit are turned into staying, in group order: with one place
                // and groups 0 and 2 chosen, group 0 goes and group 2 stays.
                const bool go = choices[g] == 1 && withdrawing < allowed;
                withdrawing += go;
                k_.retreat[g] = go ? 1 : 0;
            }
        }
    }
    // Reached for a computer defender, and also for a player whose choice was not made.
    if (!chosen) ComputerRetreats(allowed, staying, special);

    for (int g = 0; g < kGroupsPerSide; ++g) {
        if (k_.retreat[g] == 2) continue;
        KassenUnit* units = &k_.units[d][g * 4];
        if (k_.retreat[g] == 1) {
            const int c = Corps(d, g);
            // A withdrawal that fails turns back into staying here, before the message is built,
            // so the text and the emptying below follow what really happened.
            if (c < 0 || !WithdrawCorps(k_.castle, c)) k_.retreat[g] = 0;
        }
        // The leader's name has to be read before the loop below sets the general to -1.
        Popup(Sprintf(kMsgStayOrRetreat, BusyoName(units[0].general).c_str(), k_.retreat[g] == 1 ? kWordRetreat : kWordStay), d);
        if (k_.retreat[g] != 1) continue;
        for (int m = 0; m < 4; ++m) {
            KassenUnit& u = units[m];
            if (!HasGeneral(u)) continue;
            BusyoRecord& b = world.busyo[u.general];
            if (u.state == 2) {
                RemoveBusyoFromGundan(u.general);
            } else {
                // The unit's men and guns are added to what the officer's record already holds;
                // guns are then capped so that they do not exceed the men.
                b.soldiers = static_cast<uint16_t>(b.soldiers + u.soldiers);
                b.guns = static_cast<uint16_t>(std::min<int>(b.guns + u.guns, b.soldiers));
            }
            // With no general and no men the slot drops out of the HasGeneral tests and soldier
            // counts of the later rounds.
            u.general = -1;
            u.soldiers = u.guns = u.spirit = u.maxSpirit = 0;
        }
        View().DrawKojoGundanBox(d, g);
    }
    CompactSiroGundan(k_.castle);
}

// Weighs the attackers against the castle to decide how many groups may go, then picks them in
// three passes: the group led by the head of the house, groups with a living status 1 member, and
// last the groups with the highest military plus intellect.
void BattleEngine::ComputerRetreats(int allowed, int staying, int special) {
    const int d = k_.defender, a = k_.attacker;
    if (allowed == 0) return;
    uint64_t t = 0;
    for (int g = 0; g < kGroupsPerSide; ++g) {
        const int c = Corps(a, g);
        if (c < 0) continue;
        t += GroupSoldiers(a, g) * static_cast<uint64_t>(world.gundan[c].morale) * (GundanMilitary(c) + GundanIntellect(c));
    }
    const SiroRecord& castle = world.siro[k_.castle];
    const uint64_t quality = k_.province < kKuniCount ? world.kuni[k_.province].troopQuality : 0;
    // Level 5, terrain 3 and quality 50 give a divisor of 8 * 50 * 600 = 240000, so an attacking
    // total of 600000 gives q = 2. A province outside the table has quality 0, and AtLeastOne then
    // prevents a division by zero.
    const uint64_t q = t / AtLeastOne((castle.level + castle.terrain) * quality * 600);
    // m = 1 uses the full limit, m = 2 keeps at least one group not led by status 9 in the castle,
    // and m = 3 lets nobody go. Food below 50 moves the choice one step towards leaving, so q = 2
    // with food 40 ends at m = 1.
    int m = q >= 4 ? 1 : q >= 2 ? 2 : 3;
    if (castle.food < 50) m = std::max(m - 1, 1);
    if (m == 2) allowed = std::min(allowed, staying - special - 1);
    if (m == 3) allowed = 0;
    // Lowers the shared limit as it marks the group, so the three passes together cannot exceed
    // it.
    auto withdraw = [&](int g) {
        k_.retreat[g] = 1;
        --allowed;
    };
    auto alive = [&](const KassenUnit& u) { return HasGeneral(u) && u.state != 2; };
    const int house = k_.sides[d].house;
    if (allowed > 0 && house < kDaimyoCount) {
        for (int g = 0; g < kGroupsPerSide; ++g) {
            const KassenUnit& first = k_.units[d][g * 4];
            if (k_.retreat[g] == 0 && alive(first) && first.general == world.daimyo[house].head) {
                withdraw(g);
                break;
            }
        }
    }
    for (int g = 0; g < kGroupsPerSide && allowed > 0; ++g) {
        if (k_.retreat[g] != 0) continue;
        for (int m2 = 0; m2 < 4; ++m2) {
            const KassenUnit& u = k_.units[d][g * 4 + m2];
            if (alive(u) && world.busyo[u.general].status == 1) {
                withdraw(g);
                break;
            }
        }
    }
    while (allowed > 0) {
        // The start value of -1 lets a group without a corps, valued 0, still be picked;
        // ChooseStayOrRetreat puts such a group back to staying. On equal values the lower group
        // wins. Each pick marks a group, so the loop ends when the limit or the candidates run
        // out.
        int best = -1, value = -1;
        for (int g = 0; g < kGroupsPerSide; ++g) {
            if (k_.retreat[g] != 0 || world.busyo[k_.units[d][g * 4].general].status == 9) continue;
            const int c = Corps(d, g);
            const int v = c < 0 ? 0 : static_cast<uint8_t>(GundanMilitary(c) + GundanIntellect(c));
            if (v > value) best = g, value = v;
        }
        if (best < 0) break;
        withdraw(best);
    }
}

// Returns the best corps intellect of a side, not a sum, and 0 when no group qualifies. With
// fightingOnly set, groups that no longer fight are left out.
int BattleEngine::SiegeIntellect(int side, bool fightingOnly) const {
    int best = 0;
    for (int g = 0; g < kGroupsPerSide; ++g) {
        if (!(fightingOnly ? GroupFights(side, g) : k_.HasGroup(side, g))) continue;
        const int c = Corps(side, g);
        if (c >= 0) best = std::max(best, GundanIntellect(c));
    }
    return best;
}

// Also lowers the relations between the houses, so a second call would not be a plain recount.
// Mobilize 60, intellect 10 and a draw of 50 give 2 + 1 + (50 + 200) / 40 = 9 rounds. A house
// outside the table counts as mobilize 0.
int BattleEngine::CountSiegeRounds() {
    LowerKassenRelations();
    const int house = k_.sides[k_.attacker].house;
    const int mobilize = house < kDaimyoCount ? world.daimyo[house].mobilize : 0;
    const int b = SiegeIntellect(k_.attacker, false);
    return mobilize / 25 + 1 + (Random(100) + 20 * b) / 40;
}

// Plays the whole siege in one call. A result set by an order or by CheckCastleFall ends the loop
// at once, and running out of rounds with no result counts as a withdrawal.
void BattleEngine::RunKojoRounds() {
    k_.rounds = static_cast<uint16_t>(CountSiegeRounds());
    while (k_.rounds > 0) {
        if (k_.rounds == 1) {
            TextLines(kMsgLastRound);
            WaitPopup();
        }
        const int order = ChooseKojoOrder();
        DoKojoOrder(order);
        CheckCastleFall(order);
        Observe();
        if (k_.result != kResultSiege) break;
        --k_.rounds;
    }
    if (k_.result == kResultSiege) k_.result = kResultWithdrawn;
    TextLines(k_.result == kResultWithdrawn ? kMsgNotFallen : kMsgFallen);
    WaitPopup();
}

// Does the work of RunKojoRounds in separate command steps: count the rounds, choose an order,
// carry it out, close the siege. What must outlive a step is kept in k_ and pairingDone_, because
// locals are lost between calls.
void BattleEngine::StepKojoRound() {
    switch (command_.TestCode(-1)) {
        case StepCode(0x08, 0x01): k_.rounds = static_cast<uint16_t>(CountSiegeRounds()); break;
        case StepCode(0x08, 0x01, 1): {
            if (k_.rounds == 1) {
                TextLines(kMsgLastRound);
                WaitPopup();
            }
            const int order = ChooseKojoOrder();
            // An order of -1 is stored as 255 in the byte; the int8_t cast in the next step brings
            // back -1, which DoKojoOrder ignores.
            k_.siegeOrder = static_cast<uint8_t>(order);
            // Cleared for each new choice, since KojoAssault would otherwise follow the pairing of
            // an earlier round.
            pairingDone_ = false;
            // Detours to PickAssaultOrder, which seeks back to the step that carries the order
            // out.
            if (order == kAssault && IsPlayerSide(k_.attacker) && choices_.PairsAssault()) command_.Seek(StepCode(0x80));
            break;
        }
        case StepCode(0x08, 0x01, 2): {
            const int order = static_cast<int8_t>(k_.siegeOrder);
            DoKojoOrder(order);
            CheckCastleFall(order);
            if (k_.result != kResultSiege) break;
            --k_.rounds;
            // While rounds remain the command goes back to choosing an order. The rounds are not
            // counted again.
            if (k_.rounds > 0) command_.Seek(StepCode(0x08, 0x01, 1));
            break;
        }
        case StepCode(0x08, 0x01, 3):
            if (k_.result == kResultSiege) k_.result = kResultWithdrawn;
            TextLines(k_.result == kResultWithdrawn ? kMsgNotFallen : kMsgFallen);
            WaitPopup();
            if (k_.result != kResultWithdrawn) {
                Record().fell = 1;
                // levelMax is read after CheckCastleFall may have lowered it: a castle at 26
                // stormed with a drop of 2 stands at 24 and gets no tag.
                if (world.siro[k_.castle].levelMax > 24) SetHistoryTag(Record(), true);
            }
            RecordFallenBusyo();
            break;
        default: break;
    }
}

// Lets the player say which group attacks at which place. The first call, at step 0x80, resets the
// state; later calls take one pick each until all fighting groups are placed, then the command
// moves on to the assault.
void BattleEngine::PickAssaultOrder() {
    const int a = k_.attacker;
    if (command_.TestCode(-1) == StepCode(0x80)) {
        k_.assaultCount = 0;
        k_.assaultPick = 0;
        for (int g = 0; g < kGroupsPerSide; ++g) {
            k_.assaultOrder[g] = kEmpty;
            const bool choosable = GroupFights(a, g);
            // During the picking, acted = 0 marks a group that can still be chosen and 255 one
            // that is unable to fight or already placed.
            k_.units[a][g * 4].acted = choosable ? 0 : 255;
            k_.assaultCount += choosable;
        }
        // Without a group to choose there is nothing to pair.
        if (k_.assaultCount == 0) {
            command_.Seek(StepCode(0x08, 0x01, 2));
            return;
        }
        TextLines(kMsgPickAssault, Sprintf(kMsgPickPlace, kPlaceLabels[0]));
        View().SetPickMode(true);
        return;
    }
    // The picking spans several calls, so the command is held here and released after the last
    // pick.
    if (!command_.IsState(R5Command::kHeld)) command_.Hold();
    const int g = choices_.PickAssaultGroup(k_.assaultPick);
    // No pick, an index out of range, a group already placed or one that cannot fight changes
    // nothing, and a later call asks for the same place again.
    if (g < 0 || g >= kGroupsPerSide || k_.units[a][g * 4].acted != 0 || !GroupFights(a, g)) return;
    k_.units[a][g * 4].acted = 255;
    // The index is the place and the value is the group: picks of 2, 0, 1 give {2, 0, 1}, so group
    // 2 meets the defenders' group 0.
    k_.assaultOrder[k_.assaultPick++] = static_cast<uint8_t>(g);
    if (k_.assaultPick < k_.assaultCount) {
        TextLines(kMsgPickAssault, Sprintf(kMsgPickPlace, kPlaceLabels[k_.assaultPick]));
        return;
    }
    View().SetPickMode(false);
    // Tells KojoAssault to use assaultOrder instead of the plain group order.
    pairingDone_ = true;
    command_.Seek(StepCode(0x08, 0x01, 2));
    command_.Release();
}

// The halving comes before the multiplication, so an odd unit is free: 7 units at rank 3 cost 3 *
// 3 = 9. A house outside the table pays nothing.
int BattleEngine::EncircleCost() const {
    const int house = k_.sides[k_.attacker].house;
    if (house >= kDaimyoCount) return 0;
    int units = 0;
    for (const KassenUnit& u : k_.units[k_.attacker])
        if (HasGeneral(u)) ++units;
    return units / 2 * world.daimyo[house].rank;
}

// Withdrawal stays open in every case, so the player has a valid answer even with no money or no
// group able to fight.
SiegeOrderQuestion BattleEngine::SiegeOrderInfo() const {
    SiegeOrderQuestion q;
    const int house = k_.sides[k_.attacker].house;
    q.encircleCost = EncircleCost();
    q.betrayalCost = BetrayalCost(house, k_.sides[k_.defender].house);
    q.money = house < kDaimyoCount ? world.daimyo[house].money : 0;
    bool any = false;
    for (int g = 0; g < kGroupsPerSide; ++g) any = any || GroupFights(k_.attacker, g);
    q.enabled[kAssault] = any;
    q.enabled[kEncircle] = any && q.money >= q.encircleCost;
    q.enabled[kBetrayal] = any && q.money >= q.betrayalCost;
    q.enabled[kWithdraw] = true;
    return q;
}

// Returns the player's order, or the computer's when the side is not the player's or the question
// got no answer. The computer's tests run from best to last resort, so their order matters.
int BattleEngine::ChooseKojoOrder() {
    const int a = k_.attacker;
    const int house = k_.sides[a].house;
    if (IsPlayerSide(a)) {
        const SiegeOrderQuestion q = SiegeOrderInfo();
        std::optional<int> answer;
        {
            SuspendGuard guard(&command_);
            answer = choices_.ChooseSiegeOrder(q);
        }
        // An answer that is out of range or not enabled becomes -1; the round then passes without
        // any action.
        if (answer) return *answer >= 0 && *answer <= kWithdraw && q.enabled[*answer] ? *answer : -1;
    }
    uint64_t s = 0;
    for (int g = 0; g < kGroupsPerSide; ++g) {
        const int c = Corps(a, g);
        if (!GroupFights(a, g) || c < 0) continue;
        s += static_cast<uint64_t>(GundanMilitary(c) + GundanIntellect(c)) * world.gundan[c].morale * GroupSoldiers(a, g);
    }
    const SiroRecord& castle = world.siro[k_.castle];
    const uint64_t quality = k_.province < kKuniCount ? world.kuni[k_.province].troopQuality : 0;
    // Level 5 and quality 50 give x = 375000. A house with aiLevel 1 has k = 3 and storms above
    // 1125000; the last test below, with k - 1, accepts anything above 750000 once the other
    // orders are ruled out.
    const uint64_t x = static_cast<uint64_t>(castle.level) * quality * 1500;
    const bool independent = house >= kDaimyoCount;
    const uint64_t k = independent ? 3 : world.daimyo[house].aiLevel + 2u;
    const int32_t money = independent ? 0 : world.daimyo[house].money;
    const bool canEncircle = independent || EncircleCost() <= money;
    if (s == 0) return kWithdraw;
    // Encirclement comes first when the food will not last the remaining rounds, even if the
    // castle is weak enough to storm.
    if (!FoodOutlastsSiege() && canEncircle) return kEncircle;
    if (castle.level < 10 && k * x < s) return kAssault;
    if (!independent && money >= BetrayalCost(house, k_.sides[k_.defender].house)) return kBetrayal;
    if (canEncircle) return kEncircle;
    if (castle.level < 10 && (k - 1) * x < s) return kAssault;
    return kWithdraw;
}

// Sums men times condition over the corps of a side. 400 men with intellect 12, morale 60 and
// fatigue 25 count 400 * (72 * 75 / 100) = 21600.
uint64_t BattleEngine::SiegeStrength(int side, bool fightingOnly) const {
    uint64_t a = 0;
    for (int g = 0; g < kGroupsPerSide; ++g) {
        const int c = Corps(side, g);
        if (c < 0 || (fightingOnly && !GroupFights(side, g))) continue;
        const GundanRecord& corps = world.gundan[c];
        a += GroupSoldiers(side, g) * (static_cast<uint64_t>(GundanIntellect(c) + corps.morale) *
                                       (100 - std::min<int>(corps.fatigue, 100)) / 100);
    }
    return a;
}

uint32_t BattleEngine::DefenderSoldiers() const {
    uint32_t n = 0;
    for (const KassenUnit& u : k_.units[k_.defender])
        if (HasGeneral(u)) n += u.soldiers;
    return n;
}

// The food an encirclement takes (with the draw), or what one round of a siege eats at
// most (without): A / (2 W) + d, the terms of FoodOutlastsSiege.
uint32_t BattleEngine::SiegeFoodLoss(bool draw) {
    const SiroRecord& castle = world.siro[k_.castle];
    const uint64_t a = SiegeStrength(k_.attacker, false);
    // What the garrison eats, at least 1: 300 soldiers at level 5 give 300 / 150 = 2.
    const uint64_t d = std::max<uint64_t>(DefenderSoldiers() / AtLeastOne(castle.level * 30u), 1);
    const uint64_t quality = k_.province < kKuniCount ? world.kuni[k_.province].troopQuality : 0;
    const uint64_t w = AtLeastOne(static_cast<uint64_t>(castle.level + castle.terrain) * castle.level *
                                  (quality + SiegeIntellect(k_.defender, false)));
    if (!draw) return static_cast<uint32_t>(a / (2 * w) + d);
    // The fixed figure above equals a draw of 50, since 100 / 200 is one half. The draw moves the
    // factor around that half.
    return static_cast<uint32_t>(a * static_cast<uint64_t>(Random(100) + 50) / (w * 200) + d);
}

// Compares the food with the loss over all remaining rounds: 6 a round for 5 rounds is 30, so food
// 40 lasts and food 30 does not. The const_cast changes nothing here, because without the draw
// SiegeFoodLoss takes no random number.
bool BattleEngine::FoodOutlastsSiege() const {
    const uint64_t perRound = const_cast<BattleEngine*>(this)->SiegeFoodLoss(false);
    return perRound * k_.rounds < world.siro[k_.castle].food;
}

void BattleEngine::DoKojoOrder(int order) {
    switch (order) {
        case kWithdraw: k_.result = kResultWithdrawn; break;
        case kAssault: KojoAssault(); break;
        case kEncircle: KojoEncircle(); break;
        case kBetrayal: KojoBetrayal(); break;
        default: break;
    }
}

// Lowers the spirit of an attacking group and stops at 0. A group already at 0 returns early, so
// the message about lost spirit appears once, when the value reaches 0.
void BattleEngine::LoseSiegeSpirit(int group, int loss) {
    const int a = k_.attacker;
    KassenUnit& first = k_.units[a][group * 4];
    if (first.spirit == 0) return;
    first.spirit = static_cast<uint16_t>(first.spirit > loss ? first.spirit - loss : 0);
    View().DrawKojoGundanBox(a, group);
    if (first.spirit == 0 && Shown()) {
        TextLines(Sprintf(kMsgLostSpirit, BusyoName(first.general).c_str()), kMsgLostSpirit2);
        WaitPopup();
    }
}

// Sends the attacking groups against the castle one after another. Each exchange computes the
// losses from the state before it, lowers the castle level, spreads the hits over the members and
// takes the spirit loss last.
void BattleEngine::KojoAssault() {
    const int a = k_.attacker, d = k_.defender;
    SiroRecord& castle = world.siro[k_.castle];
    const bool player = pairingDone_ && IsPlayerSide(a);
    const uint64_t quality = k_.province < kKuniCount ? world.kuni[k_.province].troopQuality : 0;
    for (int i = 0; i < kGroupsPerSide; ++i) {
        const int ga = player ? k_.assaultOrder[i] : i;
        if (ga >= kGroupsPerSide || !GroupFights(a, ga)) break;
        // The defending group is the one with the same place number. Without one, the walls and
        // the troop quality of the province still strike back.
        const int gh = k_.HasGroup(d, i) ? i : -1;
        const int ca = Corps(a, ga), ch = gh < 0 ? -1 : Corps(d, gh);
        KassenUnit* members = &k_.units[a][ga * 4];
        if (Shown()) {
            TextLines(Sprintf(kMsgAssaulted, BusyoName(members[0].general).c_str()));
            Sound(8);
            WaitPopup();
        }
        const uint64_t hGuns = gh < 0 ? 0 : GroupGuns(d, gh), hSoldiers = gh < 0 ? 0 : GroupSoldiers(d, gh);
        // 50 guns and 300 men at level 5, terrain 3 give (200 + 300) / 10 + 8 * 30 = 290.
        const uint64_t dv = (hGuns * 4 + hSoldiers) / 10 + (castle.level + castle.terrain) * 30u;
        const uint64_t defence = static_cast<uint64_t>(ch < 0 ? 0 : GundanIntellect(ch)) + quality;
        const uint64_t soldiers = GroupSoldiers(a, ga), guns = GroupGuns(a, ga);
        int living = 0;
        for (int m = 0; m < 4; ++m) living += HasGeneral(members[m]) && members[m].state != 2;
        // With defence 62, dv 290 and a draw of 50, this is 62 * 290 * 100 / 50000 = 35 hits.
        uint64_t hits = defence * dv * static_cast<uint64_t>(Random(100) + 50) / 50000;
        // The cap leaves at least one man per living member in the group's total; a single member
        // can still run out of men.
        hits = std::min<uint64_t>(hits, soldiers > static_cast<uint64_t>(living) ? soldiers - living : 0);
        // The loss is divided by the attackers' number, so a small group loses heart faster: the
        // same figures cost 400 men 8 points and 200 men 17.
        const uint64_t spiritLoss = std::min<uint64_t>(
            defence * dv * static_cast<uint64_t>(Random(100) + 50) / (AtLeastOne(soldiers) * 500), members[0].spirit);
        const uint64_t attack = static_cast<uint64_t>(ca < 0 ? 0 : GundanMilitary(ca) + GundanIntellect(ca));
        // Attack 25, 50 guns, 200 men, spirit 70 and a draw of 50 against level 8, terrain 4 give
        // 525000000 / 120000000 = 4 levels. The cap at the current level keeps the byte from
        // wrapping below zero.
        const uint64_t damage = std::min<uint64_t>(attack * (guns * 2 + soldiers) * members[0].spirit *
                                                       static_cast<uint64_t>(Random(100) + 50) * 10 /
                                                       (AtLeastOne(castle.level + castle.terrain) * 10000000ull),
                                                   castle.level);
        // Written back at once, so the next group meets weaker walls in both its own losses and
        // its damage.
        castle.level = static_cast<uint8_t>(castle.level - damage);
        View().DrawKojoCastle();
        // Each hit falls on the next member who still has men; every hit counts.
        int next = 0;
        for (uint64_t h = 0; h < hits; ++h) {
            int m = -1;
            for (int step = 0; step < 4 && m < 0; ++step) {
                const int x = (next + step) % 4;
                if (HasGeneral(members[x]) && members[x].state != 2 && members[x].soldiers > 0) m = x;
            }
            if (m < 0) break;
            next = (m + 1) % 4;
            KassenUnit& u = members[m];
            const int status = world.busyo[u.general].status;
            // A unit's last man is spared unless a draw of 20 or less falls on an officer whose
            // status is not 1. A status 1 officer therefore cannot fall in this loop.
            if (u.soldiers > 1) --u.soldiers;
            else if (status != 1 && Random(99) <= 20) u.soldiers = 0;
            u.guns = std::min(u.guns, u.soldiers);
            if (u.soldiers > 0) continue;
            if (Shown()) {
                TextLines(Sprintf(status == 2 || status == 9 ? kMsgFledComma : kMsgDied, BusyoName(u.general).c_str()));
                WaitPopup();
            }
            Fall(a, ga * 4 + m);
        }
        LoseSiegeSpirit(ga, static_cast<int>(spiritLoss));
    }
}

// Pays for the encirclement, eats into the castle's food and tires the attackers. KojoBetrayal
// also ends here, so the money is checked again, after the betrayal has been paid for.
void BattleEngine::KojoEncircle() {
    const int a = k_.attacker;
    const int house = k_.sides[a].house;
    const bool independent = house >= kDaimyoCount;
    const bool player = IsPlayerSide(a);
    const int cost = EncircleCost();
    SiroRecord& castle = world.siro[k_.castle];
    if (!independent && world.daimyo[house].money < cost) {
        if (player) {
            TextLines(kMsgNoSiegeMoney);
            WaitPopup();
        }
        return;
    }
    if (Shown()) {
        TextLines(player ? Sprintf(kMsgWeEncircle, CastleName().c_str()) : Sprintf(kMsgEncircles, SideName(a)));
        Sound(9);
        WaitPopup();
    }
    if (!independent) {
        const int32_t money = world.daimyo[house].money;
        const int32_t paid = std::min<int32_t>(cost, std::max<int32_t>(money, 0));
        world.daimyo[house].money = money - paid;
        if (player) {
            TextLines(kMsgEncircleResult, Sprintf(kMsgEncircleCost, paid));
            WaitPopup();
        }
    }
    // Capped at the food left, so the byte stops at 0, the value CheckCastleFall looks for.
    const uint32_t loss = std::min<uint32_t>(SiegeFoodLoss(true), castle.food);
    castle.food = static_cast<uint8_t>(castle.food - loss);
    if (Shown()) {
        TextLines(kMsgEncircleResult, player ? Sprintf(kMsgEnemyFood, loss) : Sprintf(kMsgCastleFood, CastleName().c_str(), loss));
        View().DrawKojoCastle();
        WaitPopup();
    }
    for (int g = 0; g < kGroupsPerSide; ++g) {
        const int c = Corps(a, g);
        if (!GroupFights(a, g) || c < 0) continue;
        // Intellect 12 with a draw of 50 costs 100 * 8 / 200 = 4 spirit. From intellect 20 upwards
        // the group loses nothing.
        LoseSiegeSpirit(g, (Random(100) + 50) * (20 - std::min(GundanIntellect(c), 20)) / 200);
    }
}

// The price is paid before the draw and is gone whether or not the plot succeeds.
void BattleEngine::KojoBetrayal() {
    const int a = k_.attacker;
    const int house = k_.sides[a].house;
    const bool player = IsPlayerSide(a);
    SiroRecord& castle = world.siro[k_.castle];
    if (house < kDaimyoCount) {
        const int32_t money = world.daimyo[house].money;
        world.daimyo[house].money = std::max<int32_t>(money - BetrayalCost(house, k_.sides[k_.defender].house), 0);
    }
    const int ai = SiegeIntellect(a, true), di = SiegeIntellect(k_.defender, false);
    // Intellect 15 against 12 gives (30 - 12) * 2 = 36; a weaker attacker still gets 20. The
    // attacker counts his fighting groups, the defender all his groups.
    const int chance = std::max(2 * ai > di ? (2 * ai - di) * 2 : 0, 20);
    if (Random(99) <= chance) {
        Sound(10);
        const int f = Random(99);
        std::string line;
        // One draw selects the damage: below 40 food, below 80 level, otherwise both. The losses
        // are capped at what the castle has, so neither byte wraps.
        if (f < 40) {
            const int loss = std::min(Random(10) + 10, static_cast<int>(castle.food));
            castle.food = static_cast<uint8_t>(castle.food - loss);
            line = player ? Sprintf(kMsgEnemyFood, loss) : Sprintf(kMsgStoresBurnt, loss);
        } else if (f < 80) {
            const int loss = std::min(Random(3) + 1, static_cast<int>(castle.level));
            castle.level = static_cast<uint8_t>(castle.level - loss);
            line = player ? Sprintf(kMsgEnemyLevel, loss) : Sprintf(kMsgOutpostFell, loss);
        } else {
            castle.food = static_cast<uint8_t>(castle.food - std::min(Random(10) + 10, static_cast<int>(castle.food)));
            castle.level = static_cast<uint8_t>(castle.level - std::min(Random(3) + 1, static_cast<int>(castle.level)));
            line = player ? kMsgEnemyBoth : kMsgBoth;
        }
        if (Shown()) {
            TextLines(kMsgBetrayalResult, line);
            View().DrawKojoCastle();
            WaitPopup();
        }
    } else if (Shown()) {
        TextLines(player ? kMsgBetrayalFailed : kMsgEnemyBetrayalFailed);
        Sound(11);
        WaitPopup();
    }
    // An encirclement follows a failed plot as well as a successful one, with its own cost. It is
    // skipped when the castle has already fallen to zero in level or food.
    if (castle.level > 0 && castle.food > 0) KojoEncircle();
}

// Turns the castle's state into a result after an order. Level and food are tested separately, so
// both messages can appear in one round.
void BattleEngine::CheckCastleFall(int order) {
    SiroRecord& castle = world.siro[k_.castle];
    if (castle.level == 0) {
        k_.result = kResultDefenderBeaten;
        TextLines(kMsgLevelZero);
        WaitPopup();
    }
    if (castle.food == 0) {
        k_.result = kResultDefenderBeaten;
        TextLines(kMsgFoodGone);
        WaitPopup();
    }
    for (int g = 0; g < kGroupsPerSide; ++g) {
        if (!GroupFights(k_.attacker, g) || GroupSoldiers(k_.attacker, g) > 0) continue;
        // A group still counted as fighting but without soldiers loses its spirit here.
        k_.units[k_.attacker][g * 4].spirit = 0;
        View().DrawKojoGundanBox(k_.attacker, g);
    }
    if (k_.result == kResultDefenderBeaten && order == kAssault) {
        for (KassenUnit& u : k_.units[k_.defender]) {
            if (!HasGeneral(u)) continue;
            // After a storming the defenders keep at most one man per unit; a unit already at 0
            // stays at 0.
            u.soldiers = std::min<uint16_t>(u.soldiers, 1);
            u.guns = std::min(u.guns, u.soldiers);
        }
        const int drop = Random(3) + 1;
        // The damage to the walls is lasting but leaves a maximum of at least 1: a castle at 3
        // with a drop of 3 ends at 1.
        castle.levelMax = static_cast<uint8_t>(castle.levelMax > drop ? castle.levelMax - drop : 1);
    }
}

// Talks take place when hunger, not broken walls, ended the siege. The outcome replaces the result
// set by CheckCastleFall: agreement gives kResultGiveWay, anything else leaves the defender
// beaten, after a last sortie if the talks were refused.
void BattleEngine::NegotiateSurrender() {
    SiroRecord& castle = world.siro[k_.castle];
    if (castle.level == 0 || castle.food != 0) return;
    const int d = k_.defender;
    int groups = 0;
    for (int g = 0; g < kGroupsPerSide; ++g) {
        for (int m = 0; m < 4; ++m) {
            const KassenUnit& u = k_.units[d][g * 4 + m];
            if (!HasGeneral(u) || u.state == 2) continue;
            // No talks if the first living member of a group has status 9.
            if (world.busyo[u.general].status == 9) return;
            ++groups;
            break;
        }
    }
    // All groups with a living member need a free place to go to, otherwise there is nothing to
    // offer.
    if (groups == 0 || FreeRetreatPlaces(k_.castle) < groups) return;
    // 0 means terms agreed, 1 refused and 2 no talks held, which skips the sortie.
    int c = 2;
    if (!Shown()) {
        c = AiSurrenderTalk();
    } else if (k_.mode == kModePlayerAttacks) {
        std::optional<int> answer;
        {
            SuspendGuard guard(&command_);
            answer = choices_.AnswerTalks();
        }
        c = answer ? (*answer == 0 ? 0 : 1) : AiSurrenderTalk();
    } else {
        std::optional<bool> talk;
        {
            SuspendGuard guard(&command_);
            talk = choices_.OfferTalks();
        }
        // A missing answer counts as an offer to talk; an explicit no leaves c at 2.
        if (!talk || *talk) {
            c = AiSurrenderTalk();
            TextLines(c == 1 ? kMsgTalksRefused : kMsgTalksAccepted);
            WaitPopup();
        }
    }
    if (c == 0) {
        k_.result = kResultGiveWay;
        return;
    }
    if (c == 1) LastSortie();
    k_.result = kResultDefenderBeaten;
}

// Each living defender charges one random living attacker. The castle level is set to half of what
// was left, rounded up, and held under the lowered maximum.
void BattleEngine::LastSortie() {
    SiroRecord& castle = world.siro[k_.castle];
    const int a = k_.attacker, d = k_.defender;
    const bool player = k_.mode == kModePlayerAttacks;
    castle.level = static_cast<uint8_t>((castle.level + 1) / 2);
    const int drop = Random(2) + 1;
    castle.levelMax = static_cast<uint8_t>(castle.levelMax > drop ? castle.levelMax - drop : 1);
    castle.level = std::min(castle.level, castle.levelMax);
    TextLines(player ? std::string(kMsgEnemySorties) : Sprintf(kMsgSorties, SideName(d)));
    WaitPopup();
    auto living = [&](const KassenUnit& u) { return HasGeneral(u) && u.state != 2; };
    int targets = 0;
    for (const KassenUnit& u : k_.units[a]) targets += living(u);
    for (KassenUnit& u : k_.units[d]) {
        if (!living(u) || targets == 0) continue;
        // pick counts down over living units alone: with slot 1 dead, a pick of 2 passes slots 0
        // and 2 and stops at slot 3. The test for targets == 0 above makes sure the search finds
        // one.
        int pick = Random(targets - 1), t = 0;
        for (; t < kUnitsPerSide; ++t)
            if (living(k_.units[a][t]) && pick-- == 0) break;
        KassenUnit& target = k_.units[a][t];
        // The charge costs the target a third of the charging men, one of whom is held back: 31
        // men take 10, limited to the men the target has.
        const uint32_t loss = std::min<uint32_t>(u.soldiers > 1 ? (u.soldiers - 1u) / 3u : 0, target.soldiers);
        u.soldiers = std::min<uint16_t>(u.soldiers, 1);
        u.guns = std::min(u.guns, u.soldiers);
        target.soldiers = static_cast<uint16_t>(target.soldiers - loss);
        target.guns = std::min(target.guns, target.soldiers);
        if (Shown()) {
            TextLines(Sprintf(player ? kMsgChargesAtUs : kMsgCharged, BusyoName(u.general).c_str()),
                      Sprintf(kMsgLostMen, BusyoName(target.general).c_str(), static_cast<int>(loss * 10)));
            WaitPopup();
        }
        if (target.soldiers > 0) continue;
        Fall(a, t);
        // Keeps the range of the next draw equal to the number of living attackers.
        --targets;
        if (Shown()) {
            const int status = world.busyo[target.general].status;
            TextLines(Sprintf(status == 2 || status == 9 ? kMsgFled : kMsgDied, BusyoName(target.general).c_str()));
            WaitPopup();
        }
    }
}

// Answers for the attacking side: 0 accepts the terms, 1 refuses and brings on the sortie. It
// accepts when the house holds more soldiers than its maximum or the castle is still strong, and
// otherwise weighs what a sortie could cost.
int BattleEngine::AiSurrenderTalk() const {
    const int house = k_.sides[k_.attacker].house;
    const SiroRecord& castle = world.siro[k_.castle];
    if (house < kDaimyoCount && DaimyoSoldiers(house) > static_cast<uint32_t>(std::max(DaimyoMaxSoldiers(house), 0))) return 0;
    if (castle.levelMax >= 20 || castle.level > 9) return 0;
    uint16_t v[kUnitsPerSide] = {};
    for (int u = 0; u < kUnitsPerSide; ++u)
        if (HasGeneral(k_.units[k_.defender][u])) v[u] = k_.units[k_.defender][u].soldiers;
    std::sort(std::begin(v), std::end(v), [](uint16_t x, uint16_t y) { return x > y; });
    const int counted = (v[0] != 0) + (v[1] != 0) + (v[2] != 0);
    // The average covers the three largest defending units and skips empty ones: 90, 60 and 0 give
    // 150 / 2 = 75.
    const uint32_t average = (v[0] + v[1] + v[2]) / static_cast<uint32_t>(std::max(counted, 1));
    uint32_t least = 500;
    bool found = false;
    for (const KassenUnit& u : k_.units[k_.attacker]) {
        if (!HasGeneral(u)) continue;
        const BusyoRecord& b = world.busyo[u.general];
        // The units that matter are those of status 1 officers and of officers whose abilities
        // reach 130, with politics counted half.
        if (b.status != 1 && b.military + b.intellect + b.politics / 2 < 130) continue;
        least = found ? std::min<uint32_t>(least, u.soldiers) : u.soldiers;
        found = true;
    }
    // A charge kills about a third of its men, so this asks whether the smallest unit that matters
    // would survive one: 75 / 3 = 25 against 30 men refuses, against 25 accepts. With no such unit
    // the limit is 500.
    return average / 3 < least ? 1 : 0;
}

// Puts beaten officers back into the corps their record still names. The old slot, i % 4, is
// preferred, then the first free one; when the corps is full the officer is left out.
void BattleEngine::RestoreFallenGundan() {
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < kUnitsPerSide; ++i) {
            const KassenUnit& u = k_.units[s][i];
            if (!HasGeneral(u) || u.state != 2 || GetBusyoSlot(u.general) < 4) continue;
            const int c = world.busyo[u.general].gundan;
            if (c < 0 || c >= kGundanCount) continue;
            int16_t* members = world.gundan[c].busyo;
            int slot = members[i % 4] == -1 ? i % 4 : -1;
            for (int m = 0; m < 4 && slot < 0; ++m)
                if (members[m] == -1) slot = m;
            if (slot >= 0) members[slot] = u.general;
        }
    }
}

// Halves the castle's town along with giving the experience, so a second call would halve it
// again.
void BattleEngine::KojoExperience() {
    GainExperience(25);
    world.siro[k_.castle].town /= 2;
}
