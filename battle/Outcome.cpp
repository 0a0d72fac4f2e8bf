// What a battle leaves behind: the split half merged back, the field battle's casualties,
// deserters and experience, the fallen taken out, every unit written back into its general,
// the settlement of the castle and the corps by the result, and the battle's history record.
#include <algorithm>
#include <cstring>

#include "battle/BattleChoices.h"
#include "battle/BattleEngine.h"
#include "battle/BattleRules.h"
#include "battle/BattleTexts.h"
#include "battle/BattleView.h"
#include "battle/GundanOps.h"
#include "core/DataFile.h"
#include "core/GameFiles.h"
#include "core/HistoryRecord.h"
#include "core/HouseHelpers.h"
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/Sprintf.h"
#include "core/World.h"

namespace {

bool IsHouse(int h) { return h >= 0 && h < kDaimyoCount; }
bool IsCorps(int c) { return c >= 0 && c < kGundanCount; }

KassenUnit EmptyUnit() {
    KassenUnit u{};
    // Zeroing alone would not do, because 0 is a valid general number.
    u.general = -1;
    u.position = kEmpty;
    return u;
}

// A corps that cannot go back where it should: into the first castle of the same owner with
// room, else it breaks up (its generals leave service) rather than vanish from every list.
void ReturnCorps(int corps, int castle) {
    if (EnterGarrison(castle, corps)) {
        world.gundan[corps].siro = static_cast<int16_t>(castle);
        return;
    }
    const bool known = castle >= 0 && castle < kSiroCount;
    const int owner = known ? world.siro[castle].owner : kNone8;
    // Without a known castle there is no owner to match, so the search is skipped and the corps
    // breaks up.
    for (int s = 0; s < kSiroCount && known; ++s) {
        if (world.siro[s].owner != owner || !EnterGarrison(s, corps)) continue;
        world.gundan[corps].siro = static_cast<int16_t>(s);
        return;
    }
    for (int16_t member : world.gundan[corps].busyo) RemoveBusyoFromGundan(member);
    DissolveGundan(owner, corps, castle);
}

}  // namespace

void BattleEngine::MergeSplitUnits() {
    for (const int s : {static_cast<int>(k_.attacker), static_cast<int>(k_.defender)}) {
        KassenUnit* u = k_.units[s];
        // Just unit 1 can be a second half, because a side is split when it has a single unit.
        // Halves of 30 and 20 soldiers become 50 in unit 0, and the emptied place no longer takes
        // part in the later rolls.
        if (u[1].split != 1) continue;
        u[0].soldiers = static_cast<uint16_t>(u[0].soldiers + u[1].soldiers);
        u[0].guns = static_cast<uint16_t>(u[0].guns + u[1].guns);
        k_.sides[s].unitCount--;
        u[1] = EmptyUnit();
    }
}

// Works on the losing side alone, in passes whose order matters: after a defeat sound generals may
// be wounded, then the wounded, including those hurt during the battle, may die or flee, and those
// left lose deserters and guns.
void BattleEngine::FieldCasualties() {
    int result = k_.result;
    if (result == kResultWithdrawn) {
        uint32_t attackers = 0, defenders = 0;
        for (int g = 0; g < kGroupsPerSide; ++g) {
            attackers += GroupSoldiers(k_.attacker, g);
            defenders += GroupSoldiers(k_.defender, g);
        }
        // A withdrawing attacker with no more than a fifth of the defenders' soldiers counts as
        // beaten: 1000 defenders against 200 attackers qualifies. This changes the local result
        // alone, which opens the wounding pass below.
        if (defenders / 5 >= attackers) result = kResultAttackerBeaten;
    }
    const int loser = result == kResultWithdrawn || result == kResultAttackerBeaten ? k_.attacker : k_.defender;
    KassenUnit* units = k_.units[loser];
    if (result == kResultAttackerBeaten || result == kResultDefenderBeaten) {
        for (int i = 0; i < kUnitsPerSide; ++i) {
            KassenUnit& u = units[i];
            if (!HasGeneral(u) || u.state != 0) continue;
            const BusyoRecord& b = world.busyo[u.general];
            // Ability is added to the roll: military 100 and intellect 80 add 18, so a general of
            // status 0 is wounded on a roll below 22, the others below 12.
            if (Random(199) + b.military / 10 + b.intellect / 10 < (b.status != 0 ? 30 : 40)) u.state = 1;
        }
    }
    for (int i = 0; i < kUnitsPerSide; ++i) {
        KassenUnit& u = units[i];
        if (!HasGeneral(u) || u.state != 1) continue;
        const BusyoRecord& b = world.busyo[u.general];
        // With military 100 and intellect 80 the threshold is 214 for status 1 and 114 for the
        // rest.
        const int t = (b.status == 1 ? 250 : 150) - 2 * (b.military / 10) - 2 * (b.intellect / 10);
        const std::string name = BusyoName(u.general);
        if (Random(999) < t) {
            u.state = 2;
            Popup(Sprintf(b.status == 2 || b.status == 9 ? kMsgFledComma : kMsgDied, name.c_str()), loser);
        } else if (b.status <= 1) {
            Popup(Sprintf(kMsgWounded, name.c_str()), loser);
        }
    }
    for (int i = 0; i < kUnitsPerSide; ++i) {
        KassenUnit& u = units[i];
        if (!HasGeneral(u) || u.state == 2) continue;
        const BusyoRecord& b = world.busyo[u.general];
        const int r = Random(99) + 1;
        const int c = 2 * (b.intellect / 10) + b.military / 10;
        // Percentage of deserters, at least 1. With military 100 and intellect 80, c is 26; r = 71
        // gives 22 percent, so 200 soldiers lose 44 and 156 remain.
        const int x = std::max(r > c ? (r - c) / 2 : 0, 1);
        const uint32_t loss = std::max<uint32_t>(u.soldiers * static_cast<uint32_t>(x) / 100, 1);
        // Deserters leave at most one behind, never more than there were.
        u.soldiers = static_cast<uint16_t>(loss < u.soldiers ? u.soldiers - loss : std::min<uint16_t>(u.soldiers, 1));
        // For 100 guns, military 100 and a last factor of 100, this is 100 * 15 * 100 / 10000 = 15
        // guns lost.
        const uint32_t gunLoss = u.guns * static_cast<uint32_t>(25 - b.military / 10) * static_cast<uint32_t>(Random(99) + 51) / 10000;
        u.guns = static_cast<uint16_t>(u.guns > gunLoss ? u.guns - gunLoss : 0);
        // Desertion may have left fewer soldiers than guns, which CheckKassenState would report.
        u.guns = std::min(u.guns, u.soldiers);
    }
    // SettleKassen has no case for a beaten attacker; as a withdrawal the result sends the
    // attacking corps home.
    if (k_.result == kResultAttackerBeaten) k_.result = kResultWithdrawn;
}

void BattleEngine::FieldExperience() { GainExperience(75); }

// Every general who has not fallen may gain military (at `militaryChance` in 100) and
// intellect, and a retainer may lose loyalty; each group's corps gains morale.
void BattleEngine::GainExperience(int militaryChance) {
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < kUnitsPerSide; ++i) {
            const KassenUnit& u = k_.units[s][i];
            if (!HasGeneral(u) || u.state == 2) continue;
            BusyoRecord& b = world.busyo[u.general];
            if (Random(100) < militaryChance && b.military < 200) ++b.military;
            if (Random(100) < 50 && b.intellect < 200) ++b.intellect;
            if (Random(100) < 50 && b.loyalty > 0 && b.status == 0) --b.loyalty;
            // One unit per group (0, 4 and 8) stands for its corps, so the corps gains morale once
            // and not for each of its generals.
            if (i % 4 == 0 && IsCorps(b.gundan)) {
                uint8_t& morale = world.gundan[b.gundan].morale;
                // Morale of 149 rises to 150; a value already above 150 is left alone, not pulled
                // down.
                if (morale < 150) morale = static_cast<uint8_t>(std::min(morale + 2, 150));
            }
        }
    }
}

// Empties the units of the fallen, so anything that looks for state 2, such as RecordFallenBusyo,
// has to run before it.
void BattleEngine::RemoveFallenBusyo() {
    RemoveSideFallen(k_.attacker);
    RemoveSideFallen(k_.defender);
    CompactSiroGundan(k_.castle);
}

void BattleEngine::RemoveSideFallen(int s) {
    const int house = k_.sides[s].house;
    for (int g = 0; g < kGroupsPerSide; ++g) {
        const int c = Corps(s, g);
        if (c < 0) continue;
        for (int m = 0; m < 4; ++m) {
            KassenUnit& u = k_.units[s][g * 4 + m];
            if (!HasGeneral(u) || u.state != 2) continue;
            RemoveBusyoFromGundan(u.general);
            u = EmptyUnit();
        }
        // The test below reads just the first member, so the remaining generals must have been
        // sorted to the front before an empty corps can be recognised.
        SortGundanMembers(c);
        if (world.gundan[c].busyo[0] == -1) DissolveGundan(house, c, k_.castle);
    }
    // Waits until all groups are done, because it moves whole groups and would change what index g
    // means inside the loop.
    CompactUnits(s);
}

// Closes gaps on two levels, keeping the order: generals move to the front of their group, then
// occupied groups to the front of the side. The first step has to come first, since HasGroup looks
// at nothing but a group's first unit. With group 0 empty, the new order is 1, 2, 0.
void BattleEngine::CompactUnits(int s) {
    KassenUnit* units = k_.units[s];
    for (int g = 0; g < kGroupsPerSide; ++g) {
        KassenUnit* group = units + g * 4;
        std::stable_partition(group, group + 4, [](const KassenUnit& u) { return HasGeneral(u); });
    }
    // A separate buffer is needed because groups copied in place would overwrite each other. The
    // two loops together fill all three entries, empty groups last.
    KassenUnit groups[kGroupsPerSide][4];
    int n = 0;
    for (int g = 0; g < kGroupsPerSide; ++g)
        if (k_.HasGroup(s, g)) std::memcpy(groups[n++], units + g * 4, sizeof groups[0]);
    for (int g = 0; g < kGroupsPerSide; ++g)
        if (!k_.HasGroup(s, g)) std::memcpy(groups[n++], units + g * 4, sizeof groups[0]);
    std::memcpy(units, groups, sizeof groups);
}

// Adds the units' troops to what the generals already hold, so a second run would count them
// twice. Afterwards it unlinks each corps that has no general left.
void BattleEngine::WriteBackKassen() {
    for (int s = 0; s < 2; ++s) {
        const int house = k_.sides[s].house;
        for (int g = 0; g < kGroupsPerSide; ++g) {
            if (!k_.HasGroup(s, g)) continue;
            // Looked up before the loop below can take members out of the corps.
            const int c = Corps(s, g);
            for (int m = 0; m < 4; ++m) {
                const KassenUnit& u = k_.units[s][g * 4 + m];
                if (!HasGeneral(u)) continue;
                BusyoRecord& b = world.busyo[u.general];
                b.soldiers = static_cast<uint16_t>(std::min<uint32_t>(b.soldiers + u.soldiers, 0xFFFF));
                // Limited by the soldiers just updated above, so the two lines must keep this
                // order: with 150 soldiers, a sum of 200 guns is cut to 150.
                b.guns = static_cast<uint16_t>(std::min<uint32_t>(b.guns + u.guns, b.soldiers));
                if (u.state == 1) {
                    const int r = Random(4) + 1;
                    // A wound shortens the lifespan but leaves at least 1: 3 less 4 gives 1.
                    b.lifespan = static_cast<uint8_t>(b.lifespan > r ? b.lifespan - r : 1);
                } else if (u.state == 2) {
                    RemoveBusyoFromGundan(u.general);
                }
            }
            if (c < 0) continue;
            SortGundanMembers(c);
            GundanRecord& corps = world.gundan[c];
            // An empty corps is still named by its house's list and by the castle, under the
            // garrison for a defender or the attackers otherwise. Each entry is cleared before the
            // corps loses its castle.
            if (corps.busyo[0] != -1) continue;
            if (IsHouse(house)) {
                const int slot = FindDaimyoCorps(house, c);
                if (slot >= 0 && slot < 64) world.daimyo[house].gundan[slot] = -1;
            }
            SiroRecord& castle = world.siro[k_.castle];
            if (s == k_.defender) {
                const int slot = FindGarrisonSlot(k_.castle, c);
                if (slot != kNone16) castle.gundan[slot] = -1;
            } else {
                const int slot = FindSiroAttackerSlot(k_.castle, c);
                if (slot != kNone16) castle.attackers[slot] = -1;
            }
            corps.siro = -1;
        }
    }
    CompactSiroGundan(k_.castle);
}

// Applies the result to the castle. A withdrawal sends the attackers back and leaves the owner as
// it was; the other two cases end in HandOver, and the remaining results change neither castle nor
// corps here.
void BattleEngine::SettleKassen() {
    SiroRecord& castle = world.siro[k_.castle];
    switch (k_.result) {
        case kResultWithdrawn:
            Popup(Sprintf(kMsgSideWithdrew, SideName(k_.attacker)), k_.attacker);
            ReturnAttackers();
            break;
        case kResultGiveWay:
            Popup(Sprintf(kMsgSideWithdrew, SideName(k_.defender)), k_.defender);
            for (const int16_t c : castle.gundan)
                if (IsCorps(c)) WithdrawCorps(k_.castle, c);
            // Corps that found no way out are still in the garrison and are disbanded by HandOver.
            HandOver();
            break;
        case kResultDefenderBeaten: FallOfCastle(); break;
        default: break;
    }
    View().ShrinkFrame();
}

void BattleEngine::ReturnAttackers() {
    SiroRecord& castle = world.siro[k_.castle];
    for (int i = 0; i < 3; ++i) {
        const int c = castle.attackers[i];
        if (!IsCorps(c)) continue;
        // Cleared before the corps is placed again, so it is not listed as attacker and garrison
        // at once. Its siro field still names the castle it came from, which serves as the
        // destination.
        castle.attackers[i] = -1;
        ReturnCorps(c, world.gundan[c].siro);
    }
}

// Moves the attackers into the garrison slots and changes the owner. The old garrison has to be
// gone first, because its slots are overwritten without a look at what they hold.
void BattleEngine::HandOver() {
    SiroRecord& castle = world.siro[k_.castle];
    // Whoever is still inside cannot stay when the attackers move in.
    for (int i = 0; i < 3; ++i) DisbandGarrisonCorps(i);
    for (int i = 0; i < 3; ++i) {
        castle.gundan[i] = castle.attackers[i];
        castle.attackers[i] = -1;
        if (IsCorps(castle.gundan[i])) world.gundan[castle.gundan[i]].siro = static_cast<int16_t>(k_.castle);
    }
    CompactSiroGundan(k_.castle);
    const int a = k_.sides[k_.attacker].house, d = k_.sides[k_.defender].house;
    castle.owner = static_cast<uint8_t>(a);
    // Read after compaction, so slot 0 is the first corps. An independent winner is tagged by that
    // corps' number: corps 5 gives 0xC5, while a house gets kNone8.
    castle.indepTag = IsHouse(a) ? kNone8 : static_cast<uint8_t>(0xC0 + static_cast<uint16_t>(castle.gundan[0]));
    if (castle.food == 0) castle.food = 10;
    if (castle.level == 0) castle.level = 1;
    LowerRelation(a, d, 10);
}

// Gives the garrison its ways out in turn: the head's corps withdraws first, then those led by a
// general of status 1, then others by chance. Who remains may surrender, and the rest is disbanded
// before the castle changes hands.
void BattleEngine::FallOfCastle() {
    SiroRecord& castle = world.siro[k_.castle];
    const int a = k_.sides[k_.attacker].house, d = k_.sides[k_.defender].house;
    auto withdraw = [&](int i) {
        const int c = castle.gundan[i];
        // Noted before the withdrawal, because the message needs the name afterwards, when the
        // corps may have changed.
        const int leader = world.gundan[c].busyo[0];
        if (WithdrawCorps(k_.castle, c)) Popup(Sprintf(kMsgCorpsWithdrew, BusyoName(leader).c_str()), k_.defender);
    };
    // Reads the castle afresh on each call, so a corps that withdrew in one pass is not tried
    // again in the next.
    auto leader = [&](int i) { return IsCorps(castle.gundan[i]) ? static_cast<int>(world.gundan[castle.gundan[i]].busyo[0]) : -1; };
    if (IsHouse(d)) {
        for (int i = 0; i < 3; ++i)
            if (leader(i) >= 0 && leader(i) == world.daimyo[d].head) withdraw(i);
        for (int i = 0; i < 3; ++i)
            if (leader(i) >= 0 && world.busyo[leader(i)].status == 1) withdraw(i);
    }
    for (int i = 0; i < 3; ++i)
        if (leader(i) >= 0 && world.busyo[leader(i)].status != 9 && Random(100) <= 50) withdraw(i);
    // Surrender sets bit 2 on an attacking corps whose home castle it has used as a destination;
    // clearing it lets each one be used in this battle.
    for (const int16_t c : castle.attackers)
        if (IsCorps(c)) world.gundan[c].flags &= static_cast<uint8_t>(~2u);
    if (IsHouse(a) || (k_.province < kKuniCount && world.kuni[k_.province].indepQuiet != 0)) {
        // False means there is no free corps record or house entry, so trying the next corps would
        // be pointless. A refusal returns true and the loop goes on.
        for (int i = 0; i < 3; ++i)
            if (!Surrender(i)) break;
    }
    for (int i = 0; i < 3; ++i) DisbandGarrisonCorps(i);
    HandOver();
}

// Tries to bring garrison corps i over to the attacker. All conditions, the roll and the player's
// answer come before the first change to the corps, so a refusal leaves it in the garrison for
// DisbandGarrisonCorps.
bool BattleEngine::Surrender(int i) {
    SiroRecord& castle = world.siro[k_.castle];
    const int a = k_.sides[k_.attacker].house, d = k_.sides[k_.defender].house;
    const int freeEntry = IsHouse(a) ? FindDaimyoCorps(a, kNone16) : 0;
    const int w = FindFreeGundan(a);
    if ((IsHouse(a) && freeEntry < 0) || w == kNone16) return false;
    const int c = castle.gundan[i];
    if (!IsCorps(c) || world.gundan[c].busyo[0] < 0) return true;
    const BusyoRecord& leader = world.busyo[world.gundan[c].busyo[0]];
    if (IsHouse(a) && (leader.status == 2 || leader.status == 9)) return true;
    int chance = 0;
    if (leader.status != 1) {
        // Loyalty 120 gives (20 - 12) * 5 = 40 percent.
        chance = (20 - leader.loyalty / 10) * 5;
    } else if (IsHouse(a)) {
        const uint8_t p = static_cast<uint8_t>(world.daimyo[a].rank * 4 + world.daimyo[a].prestige + 20);
        const uint8_t q = IsHouse(d) ? static_cast<uint8_t>(world.daimyo[d].rank * 4 + world.daimyo[d].prestige) : 0;
        // Compares the houses' standing, with 20 added for the attacker: rank 3 and prestige 50
        // make 82, against rank 2 and prestige 40 making 48, so the chance is 68. A defending
        // house with more than one garrisoned castle sets it back to 0.
        chance = p > q ? (p - q) * 2 : 0;
        if (CountGarrisonedSiro(d) > 1) chance = 0;
    }
    // The roll is at least 1, so a chance of 0 is refused every time.
    if (Random(99) + 1 > chance) return true;
    int destination = kNone16;
    // The corps joins the attackers here if they have a free slot. Otherwise it goes to the home
    // castle of an attacking corps not yet used for this.
    if (FindSiroAttackerSlot(k_.castle, kNone16) != kNone16) {
        destination = k_.castle;
    } else {
        for (const int16_t ac : castle.attackers) {
            if (!IsCorps(ac) || (world.gundan[ac].flags & 2)) continue;
            destination = world.gundan[ac].siro;
            world.gundan[ac].flags |= 2;
            break;
        }
    }
    if (destination == kNone16) return true;
    const std::string text = Sprintf(kMsgSurrendered, BusyoName(world.gundan[c].busyo[0]).c_str());
    std::optional<int> answer;
    if (Shown() && IsPlayerHouse(a)) {
        SuspendGuard guard(&command_);
        answer = choices_.SettleSurrender(text.c_str());
    }
    // An empty answer means nobody was asked, as when the attacker is no player's house; the
    // surrender then goes through with a plain message.
    if (answer && *answer != 1) return true;
    if (!answer) Popup(text, k_.defender);

    // After the swap the surrendered corps lives in record w and the free record in c. The old
    // lists still name c, so the entries of the house and the castle are cleared below, and the
    // members are pointed at w.
    SwapBytes(&world.gundan[c], &world.gundan[w], sizeof(GundanRecord));
    GundanRecord& corps = world.gundan[w];
    if (IsHouse(a)) world.daimyo[a].gundan[freeEntry] = static_cast<int16_t>(w);
    if (IsHouse(d)) {
        const int slot = FindDaimyoCorps(d, c);
        if (slot >= 0 && slot < 64) world.daimyo[d].gundan[slot] = -1;
        if (corps.busyo[0] == world.daimyo[d].head) corps.flags |= 0x80;
    }
    castle.gundan[i] = -1;
    // Keeps the mark set above for a corps led by the defending house's head, and sets bit 2 so
    // that a later surrender does not choose this corps as its guide.
    corps.flags = static_cast<uint8_t>((corps.flags & 0x80) | 2);
    corps.lender = kNone8;
    if (destination == k_.castle) castle.attackers[FindSiroAttackerSlot(k_.castle, kNone16)] = static_cast<int16_t>(w);
    else ReturnCorps(w, destination);
    const int rank = IsHouse(a) ? world.daimyo[a].rank : 0;
    for (const int16_t g : corps.busyo) {
        if (g < 0 || g >= kBusyoCount) continue;
        BusyoRecord& b = world.busyo[g];
        b.gundan = static_cast<int16_t>(w);
        // Worked out before the troops are halved. Values adding up to 400 at rank 1 give 400 * 2
        // / 40 = 20; the cap of 250 makes the result fit a byte.
        b.stipend = IsHouse(a) ? static_cast<uint8_t>(std::min((b.military + b.intellect + b.politics + b.soldiers + b.guns) * (rank + 1) / 40, 250)) : 0;
        b.loyalty = static_cast<uint8_t>(50 + Random(50));
        // Half the soldiers stay, rounded up: 5 become 3. The guns are then held to the new number
        // of soldiers.
        b.soldiers = static_cast<uint16_t>((b.soldiers + 1) / 2);
        b.guns = static_cast<uint16_t>(std::min((b.guns + 1) / 2, static_cast<int>(b.soldiers)));
        if (b.status == 1) b.status = 0;
    }
    return true;
}

// Breaks up garrison corps i and decides for each member whether he is lost or escapes into no
// corps. An empty slot returns at once, so HandOver may repeat the call after FallOfCastle has
// made it.
void BattleEngine::DisbandGarrisonCorps(int i) {
    SiroRecord& castle = world.siro[k_.castle];
    const int c = castle.gundan[i];
    if (!IsCorps(c)) return;
    const int d = k_.sides[k_.defender].house;
    castle.gundan[i] = -1;
    if (IsHouse(d)) {
        const int slot = FindDaimyoCorps(d, c);
        if (slot >= 0 && slot < 64) world.daimyo[d].gundan[slot] = -1;
    }
    GundanRecord& corps = world.gundan[c];
    for (int m = 0; m < 4; ++m) {
        const int g = corps.busyo[m];
        if (g < 0 || g >= kBusyoCount) continue;
        BusyoRecord& b = world.busyo[g];
        const std::string name = BusyoName(g);
        // Generals of status 2 or 9 leave without a roll. For the others loyalty raises the risk:
        // 120 means a roll below 36.
        if (b.status == 2 || b.status == 9 || Random(99) < 3 * (b.loyalty / 10)) {
            Popup(Sprintf(b.status <= 1 ? kMsgSeppuku : kMsgFled, name.c_str()), k_.defender);
            RemoveBusyoFromGundan(g);
            continue;
        }
        corps.busyo[m] = -1;
        b.gundan = -1;
        // Has to precede the stipend, which is paid for status 0 alone, so a general who drops to
        // 0 here receives one. The stipend in turn uses the troops before they are reset.
        if (IsHouse(d) && b.status == 1 && FindHeirSlot(d, g) == kNone16) b.status = 0;
        b.stipend = b.status == 0 ? static_cast<uint8_t>(std::min((b.military + b.intellect + b.politics + b.soldiers + b.guns) / 20, 250)) : 0;
        b.soldiers = 1;
        b.guns = 0;
        Popup(Sprintf(kMsgEscaped, name.c_str()), k_.defender);
    }
    corps.siro = -1;
    corps.flags = 0;
}

// Fills the record's opening part while the castle and sides are as before the settlement. A
// battle that is not shown gets just its tag and length.
void BattleEngine::StartHistoryRecord() {
    HistoryRecord& r = historyRecord;
    if (!Shown()) {
        SetHistoryTag(r, false);
        r.length = kHistoryRecordSize;
        return;
    }
    r = HistoryRecord{};
    r.length = kHistoryRecordSize;
    const KassenSide& a = k_.sides[k_.attacker];
    const KassenSide& d = k_.sides[k_.defender];
    const GameBlock& g = world.game;
    // Three things make a battle worth keeping: both sides with at least six times the soldier
    // cap, side 0 fielding 80 percent of its house's soldiers (400 of 500), or a general of status
    // 1 on either side.
    bool kept = a.soldiers >= 6u * g.soldierCap && d.soldiers >= 6u * g.soldierCap;
    const int house = k_.sides[0].house;
    // The zero test guards the division, and the 64-bit product cannot overflow.
    if (IsHouse(house) && world.daimyo[house].soldiers != 0 &&
        static_cast<uint64_t>(k_.sides[0].soldiers) * 100 / world.daimyo[house].soldiers >= 80)
        kept = true;
    for (const auto& side : k_.units)
        for (const KassenUnit& u : side)
            if (HasGeneral(u) && world.busyo[u.general].status == 1) kept = true;
    SetHistoryTag(r, kept);
    r.year = g.year;
    r.era = g.era;
    r.eraYear = g.eraYear;
    r.season = g.season;
    std::memcpy(r.attacker.name, a.name, sizeof r.attacker.name);
    r.attacker.name[sizeof r.attacker.name - 1] = '\0';
    r.attacker.soldiers = a.soldiers;
    std::memcpy(r.defender.name, d.name, sizeof r.defender.name);
    r.defender.name[sizeof r.defender.name - 1] = '\0';
    r.defender.soldiers = d.soldiers;
    r.castle = k_.castle;
    CopyField(r.castleName, FieldText(world.siro[k_.castle].name));
    r.level = world.siro[k_.castle].level;
}

// Has to run while the fallen still stand in their units with state 2. It appends from the present
// count, so names entered earlier stay, and stops at kHistoryFallenMax.
void BattleEngine::RecordFallenBusyo() {
    auto list = [&](int s, HistorySide& side) {
        int n = side.fallenCount;
        for (const KassenUnit& u : k_.units[s]) {
            if (!HasGeneral(u) || u.state != 2) continue;
            if (n == kHistoryFallenMax) break;
            // Copies the first 12 bytes of the general's record as text, so it depends on how
            // BusyoRecord begins.
            std::memcpy(side.fallen[n], reinterpret_cast<const char*>(&world.busyo[u.general]), 12);
            side.fallen[n][12] = '\0';
            ++n;
        }
        side.fallenCount = static_cast<uint8_t>(n);
    };
    list(k_.attacker, historyRecord.attacker);
    list(k_.defender, historyRecord.defender);
}

void BattleEngine::AppendHistoryRecord() {
    if (!Shown()) return;
    // Reset before the kept test, so it happens for a shown battle whose record is dropped too.
    world.game.command = 0;
    if (!historyRecord.IsKept()) return;
    const HistoryBytes bytes = EncodeHistoryRecord(historyRecord);
    AppendDataFile(&command_, kKanimeFile, bytes.data(), bytes.size());
}
