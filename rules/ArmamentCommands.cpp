/*
 * Carries out the player's armament commands, from recruiting and guns through the handling of
 * generals to castle works and provisions. A Start checks that the command can be played and opens
 * a list with running totals in the game block. Select and Unselect change a row's amount, its
 * chosen mark and those totals, while the world records stay as they are. Execute then applies the
 * chosen rows to the records and settles the cost, so it depends on the totals Select left behind.
 * Commands 20 and 21 skip the list and act at once on a yes.
 */
#include "rules/ArmamentCommands.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/GundanOps.h"
#include "core/GamePort.h"
#include "core/NameFormat.h"
#include "core/Random.h"
#include "core/RuleHelpers.h"
#include "core/Texts.h"
#include "core/World.h"
#include "rules/CommandSteps.h"
#include "rules/CommandTables.h"
#include "rules/TableIndex.h"

namespace armament {
namespace {

using namespace commands;

// The bit in a corps record's flags that bars its generals from banishment and retirement.
constexpr uint8_t kVassalCorps = 0x80;
// Select tests these limits before it adds a unit, so the limit itself can be reached but not
// passed.
constexpr int kMaxSoldiers = 500;
constexpr int kMaxGuns = 250;
constexpr int kMaxStipend = 250;

// Titles and prompts.
constexpr const auto& kTitle12 = u8"［軍備：兵の募集］"_sj;
constexpr const auto& kTitle13 = u8"［軍備：鉄炮購入］"_sj;
constexpr const auto& kTitle16 = u8"［軍備：軍団編成］"_sj;
constexpr const auto& kTitle17 = u8"［軍備：俸禄加増］"_sj;
constexpr const auto& kTitle18 = u8"［軍備：武将追放］"_sj;
constexpr const auto& kTitle19 = u8"［軍備：武将隠居］"_sj;
constexpr const auto& kTitle20 = u8"［軍備：兵農分離］"_sj;
constexpr const auto& kTitle24 = u8"［軍備：城の普請］"_sj;
constexpr const auto& kTitle25 = u8"［軍備：兵糧加増］"_sj;
constexpr const auto& kAsk12 = u8"%6s国で兵を集めますか(CP 1)"_sj;
// The 0 after %d is literal: counts are kept in tens, and a pool of 35 reads as 350 men. The gun
// offer below does the same.
constexpr const auto& kPrompt12 = u8"募集兵は、%d0人います。武将に兵を与えて下さい。"_sj;
constexpr const auto& kForSale13 = u8"鉄炮は、%d0丁購入可能です"_sj;
constexpr const auto& kAsk13 = u8"鉄炮を購入しますか(CP %d,費用 %2d)"_sj;
constexpr const auto& kPrompt13 = u8"武将に鉄炮を与えて下さい"_sj;
constexpr const auto& kPrompt16 = u8"編成を行なう城を選んで下さい(CP 1)"_sj;
constexpr const auto& kPrompt17 = u8"加増する武将を選択して下さい(CP 1)"_sj;
constexpr const auto& kAsk17 = u8"%12sの俸禄を加増しますか"_sj;
constexpr const auto& kPrompt18 = u8"追放する武将を選択して下さい(CP 1)"_sj;
constexpr const auto& kAsk18Corps = u8"%12s軍団を追放しますか"_sj;
constexpr const auto& kAsk18 = u8"%12sを追放しますか"_sj;
constexpr const auto& kRebelCorps = u8"%12s軍団は、叛乱を起こしました"_sj;
constexpr const auto& kRoninCorps = u8"%12s軍団は、浪人になりました"_sj;
constexpr const auto& kRebel = u8"%12sは、叛乱を起こしました"_sj;
constexpr const auto& kRonin = u8"%12sは、浪人になりました"_sj;
constexpr const auto& kPrompt19 = u8"隠居させる武将を選択して下さい(CP 1)"_sj;
constexpr const auto& kAsk19 = u8"%sに、隠居を命じますか"_sj;
constexpr const auto& kRetired19 = u8"%sは、隠居しました"_sj;
constexpr const auto& kHeir19 = u8"代わりに%sが、あとを継ぎました"_sj;
constexpr const auto& kNoHeir19 = u8"%12sの跡継ぎは、いませんでした"_sj;
constexpr const auto& kAsk20 = u8"兵農分離を行ないますか(CP 5)"_sj;
constexpr const auto& kDone20 = u8"動員率が、%3d％に上がりました"_sj;
constexpr const auto& kAsk21 = u8"郷士制度を行ないますか(CP 2)"_sj;
constexpr const auto& kDone21 = u8"動員率が、%3d％に下がりました"_sj;
constexpr const auto& kPrompt24 = u8"普請する城を選択して下さい"_sj;
constexpr const auto& kPrompt25 = u8"兵糧を増やす城を選択して下さい"_sj;

// Refusals.
constexpr const auto& kNoRecruits = u8"募集兵が、いません"_sj;
constexpr const auto& kSoldiersAtMost = u8"兵数が、最大です"_sj;
constexpr const auto& kSoldiersThisYear = u8"現在の年度では、これ以上配分することはできません"_sj;
constexpr const auto& kNoGunsLeft = u8"残鉄炮が、ありません"_sj;
constexpr const auto& kTooManyGuns = u8"鉄炮が、多過ぎます"_sj;
constexpr const auto& kNoCorps = u8"軍団が、いません"_sj;
constexpr const auto& kTooFewGenerals = u8"武将が、足りません"_sj;
constexpr const auto& kFamily17 = u8"当主・世継は、できません"_sj;
constexpr const auto& kStipendAtMost = u8"これ以上、俸禄を上げることはできません"_sj;
constexpr const auto& kVassal18 = u8"臣従武将は、追放できません"_sj;
constexpr const auto& kFamily18 = u8"当主・世継武将は、追放できません"_sj;
constexpr const auto& kVassal19 = u8"臣従武将は、隠居できません"_sj;
constexpr const auto& kFamily19 = u8"当主・世継武将は、隠居できません"_sj;
constexpr const auto& kTooYoung19 = u8"隠居可能な武将は、４５歳以上です"_sj;
constexpr const auto& kWorksDone = u8"この城は、普請済みです"_sj;
constexpr const auto& kLevelAtMost = u8"これ以上の普請は、できません"_sj;
constexpr const auto& kThreeLevels = u8"一回の普請は、３レベルまでです"_sj;
constexpr const auto& kFoodDone = u8"この城は、加増済みです"_sj;
constexpr const auto& kTenPercent = u8"一回の加増は、10％までです"_sj;
constexpr const auto& kFoodAtMost = u8"これ以上の加増は、できません"_sj;

// The last step of each Start that shows a list. 12 and 13 call it directly, since their totals
// are known only after the question has been answered.
void OpenList(const Totals& totals, const char* prompt) {
    SetTotals(totals);
    Game().mapHold = 2;
    RefreshPalettes();
    Port().OpenCommandList();
    Port().ShowMessage(prompt);
}

// The start of a command that works through its list.
void StartList(int command, const char* title, const Totals& totals, const char* prompt) {
    Begin(command, title);
    // A command that cannot be played is ended here, so no list stays open for it.
    if (!Playable()) return Port().EndCommand();
    OpenList(totals, prompt);
}

// The money and points that the list's totals add up to.
void PayTotals() {
    Player().money -= Game().listAmount;
    Player().cp = static_cast<uint8_t>(Player().cp - Game().listCost);
}

// The general of a row and his corps, both valid, or -1.
int RowGeneral(const ListEntry* row) {
    // A null row also gives -1, so a caller may use its row once this result is not negative.
    if (!row) return -1;
    const int g = BusyoAt(row->id);
    return g >= 0 && CorpsAt(world.busyo[g].gundan) >= 0 ? g : -1;
}
// The general must be a valid index; the result is still -1 if his corps is not.
int CorpsOf(int general) { return CorpsAt(world.busyo[general].gundan); }

int RowCastle(const ListEntry* row) { return row ? SiroAt(row->id) : -1; }

// Takes one allotment back from a row of a list that allots amounts (12, 13).
uint16_t TakeBackAllotment(int entry) {
    ListEntry* row = Row(entry);
    if (!row) return kRefused;
    // Amounts can be changed on page 0 only, and a row with nothing allotted has nothing to give
    // back.
    if (Game().listPage != 0 || row->value == 0) return RefuseSilently();
    // The mark goes with the last unit, because Execute takes chosen rows only.
    if (--row->value == 0) row->state &= ~kChosen;
    // The unit returns to the pool. For guns the cost step is 0, so the next line changes nothing
    // there.
    Game().listAmount += Game().listAmountStep;
    Game().listCost -= Game().listCostStep;
    Redraw(entry);
    return 0;
}

// --- banishment ----------------------------------------------------------------------------

// The first castle of the current province that the player holds with an empty first slot.
int FindRefuge() {
    const SiroRange range = KuniSiro(Game().currentKuni);
    for (int c = range.first; c <= range.last; ++c)
        if (world.siro[c].owner == Game().playerDaimyo && CorpsAt(world.siro[c].gundan[0]) < 0) return c;
    return -1;
}

// Removes the corps from the house's list and from its castle's slots. The record's own siro is
// left alone, so the caller must set it: HoldRefuge gives a rebel corps its new castle, and the
// ronin branch stores -1.
void LeaveHouseAndCastle(int corps) {
    const int house = Game().playerDaimyo;
    const int slot = FindDaimyoCorps(house, corps);
    if (slot >= 0 && slot < 64) Player().gundan[slot] = -1;
    const int castle = SiroAt(world.gundan[corps].siro);
    if (castle < 0) return;
    for (int16_t& s : world.siro[castle].gundan)
        if (s == corps) s = -1;
    CompactSiroGundan(castle);
}

// The refuge goes over to the rebels of record `corps`.
void HoldRefuge(int refuge, int corps) {
    SiroRecord& s = world.siro[refuge];
    // Only the first empty slot is taken; FindRefuge has made sure that there is one.
    for (int16_t& slot : s.gundan)
        if (CorpsAt(slot) < 0) {
            slot = static_cast<int16_t>(corps);
            break;
        }
    CompactSiroGundan(refuge);
    s.owner = kNone8;
    // With no owner, the castle names its rebels by this tag, the corps number plus 192 kept to a
    // byte: corps 5 gives 197.
    s.indepTag = static_cast<uint8_t>((corps + 0xC0) & 0xFF);
    GundanRecord& g = world.gundan[corps];
    g.siro = static_cast<int16_t>(refuge);
    g.fatigue = 0;
    // The old morale is dropped for the troop quality of the current province, where the refuge
    // lies.
    g.morale = world.kuni[Game().currentKuni].troopQuality;
    // Clears the whole byte, the vassal bit included.
    g.flags = 0;
}

void LosePrestige() {
    // Prestige does not fall below 1 here.
    if (Player().prestige > 1) --Player().prestige;
}

// A banished general who leaves service: his troops stay with the house.
void SendAway(int general) {
    BusyoRecord& b = world.busyo[general];
    // Must come before b.gundan is cleared, because CorpsOf finds the corps through that field.
    if (const int slot = GetBusyoSlot(general); slot < 4) world.gundan[CorpsOf(general)].busyo[slot] = -1;
    b.gundan = -1;
    // The house gets his troops while the record still holds the counts; the reset below would
    // lose them.
    DistributeTroops(Game().playerDaimyo, b.soldiers, b.guns);
    b.soldiers = 1;
    b.guns = 0;
    b.joinDaimyo = kNone8;
    // Worked out after the reset, so troops add just 1: abilities of 70, 60 and 50 give 181 / 20 =
    // 9.
    b.stipend = static_cast<uint8_t>(std::min((b.military + b.intellect + b.politics + b.soldiers + b.guns) / 20,
                                              kMaxStipend));
    // He is out of his corps by now, so the shock reaches those who stay and not himself.
    Com18LoyaltyShock(b.loyalty);
}

// After a row was carried out: the list afresh, a pause and the prompt again.
void NextRow(const char* prompt) {
    // The points were already spent when the row was carried out, so the next pick starts from
    // zero.
    Game().listCost = 0;
    Port().RebuildList(true);
    Port().ShowWaitWindow(kPauseTicks);
    Port().ShowMessage(prompt);
}

// --- castle works --------------------------------------------------------------------------

int WorksBase(const SiroRecord& s) { return s.level + s.terrain + 10; }
// Level 3 on terrain 2 costs 5 x 2 = 10 at rank 1, whatever amount of food is still lacking.
int FoodPrice(const SiroRecord& s) { return (s.level + s.terrain) * (Player().rank + 1); }

}  // namespace

// --- 12: recruiting ---------------------------------------------------------------------------

void Com12Start() {
    Begin(12, kTitle12);
    if (!Playable()) return Port().EndCommand();
    const int house = Game().playerDaimyo;
    DaimyoRecord& d = Player();
    KuniRecord& k = world.kuni[Game().currentKuni];
    // The levy is asked for and paid once while this mark stands; opening the command again goes
    // on with what is left in the pool.
    if (k.recruited == 0) {
        Port().ShowMessage("");
        if (!Ask(Text(kAsk12, k.name))) return Port().EndCommand();
        k.recruited = 1;
        const uint32_t roll = static_cast<uint32_t>(Random(20) + 20);
        // This figure only sets the loss of people. With a roll of 30, a pool of 50, 60 people and
        // koku 200, raised is 150 and the fall is 150 * 60 / 2000 = 4.
        const uint32_t raised = roll * k.recruitable / 10;
        // Uses the koku from before the cut below; a koku of 0 would divide by zero.
        const uint32_t fall = k.koku == 0 ? 0 : raised * k.people / (k.koku * 10u);
        // The people stop at 1, so the unsigned subtraction cannot wrap.
        k.people = fall < k.people ? static_cast<uint8_t>(k.people - fall) : 1;
        k.koku = static_cast<uint16_t>(std::max(k.koku - k.recruitable / 10, 0));
        // The house's total is brought up to date after the province's koku has changed and before
        // the ceiling is asked for.
        UpdateDaimyoKokudaka(house);
        const int64_t ceiling = DaimyoMaxSoldiers(house), soldiers = DaimyoSoldiers(house);
        // The room left under the ceiling; a room too large for the pool's 16 bits fills it.
        if (ceiling > soldiers)
            k.recruitable = static_cast<uint16_t>(std::min<int64_t>({k.recruitable, ceiling - soldiers, 0xFFFF}));
        else
            k.recruitable = 1;
        SpendCp(1);
    }
    if (k.recruitable == 0) return Port().EndCommand();
    // A recruit costs rank + 1 twentieths of one money. The cost starts one step short of 20, so
    // the first recruit is already charged 1: at rank 2 it goes from 17 to 20, and reaches 2 money
    // with the eighth at 41.
    const uint16_t step = static_cast<uint16_t>(d.rank + 1);
    OpenList({k.recruitable, 1, static_cast<uint16_t>(20 - step), step, 0}, Text(kPrompt12, k.recruitable));
}

uint16_t Com12Select(int entry) {
    ListEntry* row = Row(entry);
    const int g = RowGeneral(row);
    if (g < 0) return kRefused;
    const GameBlock& gb = Game();
    if (gb.listPage != 0) return RefuseSilently();
    if (gb.listAmount == 0) return Refuse(kNoRecruits);
    // The cost is in twentieths, so it is divided before it is compared with the money.
    if ((gb.listCost + gb.listCostStep) / 20 > Player().money) return Refuse(kReasonTexts[kReasonNoMoney]);
    // Units allotted in this list count as well, though the general's record does not have them
    // yet.
    const int soldiers = world.busyo[g].soldiers + row->value;
    if (soldiers >= kMaxSoldiers) return Refuse(kSoldiersAtMost);
    if (soldiers >= gb.soldierCap) return Refuse(kSoldiersThisYear);
    ++row->value;
    row->state |= kChosen;
    Game().listAmount -= gb.listAmountStep;
    Game().listCost += gb.listCostStep;
    Redraw(entry);
    return 0;
}

uint16_t Com12Unselect(int entry) { return TakeBackAllotment(entry); }

void Com12Execute() {
    if (!Playable()) return;
    KuniRecord& k = world.kuni[Game().currentKuni];
    // What was not allotted stays in the province for the next opening.
    k.recruitable = Game().listAmount;
    Player().money -= Game().listCost / 20;
    ForEachRow([&k](int, ListEntry& e) {
        const int g = RowGeneral(&e);
        if (!Chosen(e) || g < 0) return;
        const int corps = CorpsOf(g);
        GundanRecord& c = world.gundan[corps];
        // Counted afresh for each row and before the new men join, so several generals of one
        // corps blend their recruits in one after another.
        const int before = GundanSoldiers(corps), added = e.value;
        // Morale becomes the average weighted by men: 100 at 80 joined by 50 of quality 50 gives
        // 10500 / 150 = 70. The test above avoids dividing by zero for an empty corps.
        if (before + added > 0)
            c.morale = static_cast<uint8_t>((before * c.morale + added * k.troopQuality) / (before + added));
        world.busyo[g].soldiers = static_cast<uint16_t>(world.busyo[g].soldiers + added);
    });
    ClosingSteps();
}

// --- 13: guns ---------------------------------------------------------------------------------

void Com13Start() {
    Begin(13, kTitle13);
    if (!Playable()) return Port().EndCommand();
    DaimyoRecord& d = Player();
    KuniRecord& k = world.kuni[Game().currentKuni];
    const GunTableRow& row = GunRow(k.gunLevel);
    // The lot is bought once while this mark stands; later openings only hand out the guns still
    // left.
    if (k.gunsBought == 0) {
        if (row.cp == kGunNone) return Port().EndCommand();
        Port().ShowMessage(Text(kForSale13, row.guns));
        if (!Ask(Text(kAsk13, row.cp, row.price))) return Port().EndCommand();
        k.gunsBought = 1;
        SpendCp(row.cp);
        // The whole lot is paid for here, so the list below has no cost and Execute takes no
        // money.
        d.money -= row.price;
    }
    if (k.gunsForSale == 0) return Port().EndCommand();
    OpenList({k.gunsForSale, 1, 0, 0, 0}, kPrompt13);
}

uint16_t Com13Select(int entry) {
    ListEntry* row = Row(entry);
    const int g = RowGeneral(row);
    if (g < 0) return kRefused;
    if (Game().listPage != 0) return RefuseSilently();
    if (Game().listAmount == 0) return Refuse(kNoGunsLeft);
    const BusyoRecord& b = world.busyo[g];
    const int guns = b.guns + row->value;
    // A general may have as many guns as soldiers but no more: with 30 soldiers, 28 guns and 2
    // allotted, the next is refused.
    if (guns >= b.soldiers || guns >= kMaxGuns) return Refuse(kTooManyGuns);
    ++row->value;
    row->state |= kChosen;
    --Game().listAmount;
    Redraw(entry);
    return 0;
}

uint16_t Com13Unselect(int entry) { return TakeBackAllotment(entry); }

void Com13Execute() {
    if (!Playable()) return;
    KuniRecord& k = world.kuni[Game().currentKuni];
    ForEachRow([&k](int, ListEntry& e) {
        const int g = RowGeneral(&e);
        if (!Chosen(e) || g < 0) return;
        world.busyo[g].guns = static_cast<uint16_t>(world.busyo[g].guns + e.value);
        // Each row takes its share from the stock, which stops at 0 instead of wrapping.
        k.gunsForSale = static_cast<uint16_t>(std::max(k.gunsForSale - e.value, 0));
    });
    ClosingSteps();
}

// --- 16: regrouping ---------------------------------------------------------------------------

void Com16Start() { StartList(16, kTitle16, {0, 1, 0, 1, 1}, kPrompt16); }

uint16_t Com16Select(int entry) {
    ListEntry* row = Row(entry);
    const int castle = RowCastle(row);
    if (castle < 0) return kRefused;
    int corps = 0, generals = 0;
    // Generals are counted over all corps in the castle, since regrouping may move them between
    // corps; a single general leaves nothing to arrange.
    for (int16_t slot : world.siro[castle].gundan)
        if (CorpsAt(slot) >= 0) {
            ++corps;
            generals += GundanMemberCount(slot);
        }
    if (corps == 0) return Refuse(kNoCorps);
    if (generals <= 1) return Refuse(kTooFewGenerals);
    if (Player().cp < 1) return Refuse(kReasonTexts[kReasonNoCp]);
    Game().listCost += Game().listCostStep;
    row->state |= kChosen;
    Redraw(entry);
    return 0;
}

uint16_t Com16Unselect(int) { return kRefused; }

void Com16Execute() {
    const int entry = FirstChosen(true);
    if (entry >= 0) {
        ListEntry& row = Game().listEntries[entry];
        // The mark is cleared before the organiser runs, so this pick is not found again as the
        // first chosen row.
        row.state = 0;
        if (const int castle = RowCastle(&row); castle >= 0) Port().RunGundanOrganisation(castle);
        // The generals may have changed corps, so the list is built anew and not just redrawn.
        Port().RebuildList(false);
    }
    ClosingSteps();
}

// --- 17: stipends -----------------------------------------------------------------------------

void Com17Start() { StartList(17, kTitle17, {0, 0, 0, 1, 1}, kPrompt17); }

uint16_t Com17Select(int entry) {
    ListEntry* row = Row(entry);
    const int g = RowGeneral(row);
    if (g < 0) return kRefused;
    // Stipends are raised from page 1, unlike the allotments of 12 and 13, which need page 0.
    if (Game().listPage != 1) return RefuseSilently();
    if (world.busyo[g].status != 0) return Refuse(kFamily17);
    if (CpShort(Game().listCostStep)) return Refuse(kReasonTexts[kReasonNoCp]);
    if (world.busyo[g].stipend >= kMaxStipend) return Refuse(kStipendAtMost);
    row->state |= kChosen;
    Game().listCost += Game().listCostStep;
    Redraw(entry);
    return kRefused;  // the list hook carries the row out whatever Select answers
}

uint16_t Com17Unselect(int) { return kRefused; }

void Com17Execute() {
    const int entry = FirstChosen(true);
    if (entry >= 0 && Playable()) {
        const int g = RowGeneral(&Game().listEntries[entry]);
        if (g >= 0 && Ask(Text(kAsk17, ShownName(g).c_str()))) {
            BusyoRecord& b = world.busyo[g];
            // The sum is taken as int and capped at 250 before the cast, so it cannot wrap the
            // byte.
            b.stipend = static_cast<uint8_t>(std::min(b.stipend + ByRank(StipendStepByRank, Player().rank), kMaxStipend));
            // Loyalty rises by at least 10 and stops at 200: 195 becomes 200 whatever the roll.
            b.loyalty = static_cast<uint8_t>(std::min(b.loyalty + 10 + Random(20), 200));
            SpendCp(1);
        }
        // Cleared after a no as well as after a yes; on a yes SpendCp has already taken the point.
        Game().listCost = 0;
        Port().DrawList();
    }
    ClosingSteps();
}

// --- 18: banishment ---------------------------------------------------------------------------

void Com18Start() { StartList(18, kTitle18, {0, 0, 0, 1, 0}, kPrompt18); }

uint16_t Com18Select(int entry) {
    ListEntry* row = Row(entry);
    const int g = RowGeneral(row);
    if (g < 0) return kRefused;
    const int corps = CorpsOf(g);
    if (CpShort(Game().listCostStep)) return Refuse(kReasonTexts[kReasonNoCp]);
    if (world.gundan[corps].flags & kVassalCorps) return Refuse(kVassal18);
    if (world.busyo[g].status != 0) return Refuse(kFamily18);
    // One step is charged whether one general or a whole corps goes.
    Game().listCost += Game().listCostStep;
    row->state |= kChosen;
    // Slot 0 holds the leader. A corps has four slots, so no more than the three rows after him
    // can be his.
    if (world.gundan[corps].busyo[0] == g) {
        // A leader goes with his corps, whose generals follow him in the list.
        for (int i = entry + 1; i <= entry + 3; ++i)
            if (const ListEntry* next = Row(i); next && BusyoAt(next->id) >= 0 && CorpsOf(next->id) == corps)
                Game().listEntries[i].state |= kChosen;
        // Several rows may have changed, so the whole list is redrawn.
        Port().DrawList();
    } else {
        Port().DrawListRow(entry);
    }
    Port().DrawListFooter();
    return 0;
}

uint16_t Com18Unselect(int) { return kRefused; }

// Takes a tenth of the departing general's loyalty from each general in the player's corps: a
// leaver at 150 costs 15, so 90 becomes 75, and one at 15 or less drops to 1. A leaver below 10
// costs nothing. Take him out of his corps first, or he is hit too.
void Com18LoyaltyShock(int loyalty) {
    const int loss = loyalty / 10;
    if (loss == 0 || PlayerHouse() < 0) return;
    for (int16_t entry : Player().gundan) {
        const int corps = CorpsAt(entry);
        if (corps < 0) continue;
        for (int16_t m : world.gundan[corps].busyo)
            if (const int b = BusyoAt(m); b >= 0) {
                uint8_t& l = world.busyo[b].loyalty;
                l = static_cast<uint8_t>(loss >= l ? 1 : l - loss);
            }
    }
}

void Com18Execute() {
    const int entry = FirstChosen(true);
    const int g = entry >= 0 ? RowGeneral(&Game().listEntries[entry]) : -1;
    if (g < 0 || !Playable()) return ClosingSteps();
    const int corps = CorpsOf(g);
    const bool wholeCorps = world.gundan[corps].busyo[0] == g;
    // Copied before the records change, as the messages below still need it.
    const std::string name = ShownName(g);
    if (!Ask(Text(wholeCorps ? kAsk18Corps : kAsk18, name.c_str()))) {
        Game().listCost = 0;
        // Select marked the followers too, so a refusal must clear all the marks.
        if (wholeCorps) ForEachRow([](int, ListEntry& e) { e.state &= ~kChosen; });
        Port().DrawList();
        return ClosingSteps();
    }
    SpendCp(1);
    Port().RefreshDaimPalette();

    const int refuge = FindRefuge();
    const int free = FindFreeGundan(kNone8);
    // A revolt needs a refuge, a spare corps record and a low roll. At loyalty 50 the roll must be
    // under 150; from 199 up no roll is low enough, as it starts at 1.
    const bool rebels = refuge >= 0 && free < kGundanCount && Random(1999) + 1 < 200 - world.busyo[g].loyalty;
    ErrorSound();
    if (wholeCorps) {
        // Must precede the swap, while the house and the castle still know the corps by its old
        // number.
        LeaveHouseAndCastle(corps);
        if (rebels) {
            Port().ShowMessage(Text(kRebelCorps, name.c_str()));
            // The rebels move to the spare record, and the unused one takes their old number.
            // Their generals still point to that number until the loop below corrects them.
            SwapBytes(&world.gundan[corps], &world.gundan[free], sizeof(GundanRecord));
            HoldRefuge(refuge, free);
            for (int16_t m : world.gundan[free].busyo)
                if (const int b = BusyoAt(m); b >= 0) {
                    world.busyo[b].gundan = static_cast<int16_t>(free);
                    world.busyo[b].stipend = 0;
                    // Each member brings his own shock, so one corps in revolt can hit the
                    // remaining generals up to four times.
                    Com18LoyaltyShock(world.busyo[b].loyalty);
                }
            LosePrestige();
        } else {
            Port().ShowMessage(Text(kRoninCorps, name.c_str()));
            world.gundan[corps].siro = -1;
            // SendAway empties the slot of the general at hand; m is a copy, so the loop is not
            // disturbed.
            for (int16_t m : world.gundan[corps].busyo)
                if (const int b = BusyoAt(m); b >= 0) SendAway(b);
            // Leaving peacefully costs prestige only on a roll under 50, while a revolt costs it
            // every time.
            if (Random(99) < 50) LosePrestige();
        }
    } else if (rebels) {
        Port().ShowMessage(Text(kRebel, name.c_str()));
        // His old slot is emptied before his gundan changes, so the shock below does not find him
        // in the house.
        world.gundan[corps].busyo[GetBusyoSlot(g)] = -1;
        SortGundanMembers(corps);
        // A new houseless corps of one general, written whole.
        GundanRecord& f = world.gundan[free];
        f.busyo[0] = static_cast<int16_t>(g);
        f.busyo[1] = f.busyo[2] = f.busyo[3] = -1;
        f.target = -1;
        f.lender = kNone8;
        // Fills in the castle, fatigue, morale and flags; the lines above set the other fields of
        // the new corps.
        HoldRefuge(refuge, free);
        world.busyo[g].gundan = static_cast<int16_t>(free);
        world.busyo[g].stipend = 0;
        Com18LoyaltyShock(world.busyo[g].loyalty);
        LosePrestige();
    } else {
        Port().ShowMessage(Text(kRonin, name.c_str()));
        SendAway(g);
        SortGundanMembers(corps);
        if (Random(99) < 50) LosePrestige();
    }
    // A refuge may have changed hands, so the castle relations are marked again before the list is
    // rebuilt.
    MarkSiroRelations(Game().playerDaimyo);
    NextRow(kPrompt18);
    ClosingSteps();
}

// --- 19: retirement ---------------------------------------------------------------------------

void Com19Start() { StartList(19, kTitle19, {0, 0, 0, 1, 0}, kPrompt19); }

uint16_t Com19Select(int entry) {
    ListEntry* row = Row(entry);
    const int g = RowGeneral(row);
    if (g < 0) return kRefused;
    const BusyoRecord& b = world.busyo[g];
    if (CpShort(Game().listCostStep)) return Refuse(kReasonTexts[kReasonNoCp]);
    if (world.gundan[CorpsOf(g)].flags & kVassalCorps) return Refuse(kVassal19);
    if (b.status != 0) return Refuse(kFamily19);
    // 45 itself is old enough.
    if (b.age < 45) return Refuse(kTooYoung19);
    Game().listCost += Game().listCostStep;
    row->state |= kChosen;
    Redraw(entry);
    return 0;
}

uint16_t Com19Unselect(int) { return kRefused; }

void Com19Execute() {
    const int entry = FirstChosen(true);
    const int g = entry >= 0 ? RowGeneral(&Game().listEntries[entry]) : -1;
    if (g < 0 || !Playable()) return ClosingSteps();
    // Kept from before the change: with an heir, the same record soon gives another name.
    const std::string name = ShownName(g);
    if (!Ask(Text(kAsk19, name.c_str()))) {
        Game().listCost = 0;
        Port().DrawList();
        return ClosingSteps();
    }
    const int house = Game().playerDaimyo;
    SpendCp(1);
    Port().RefreshDaimPalette();
    Port().ShowMessage(Text(kRetired19, name.c_str()));
    ErrorSound();
    if (!RollNoHeir(house, g)) {
        // The heir is written over the same record, so he keeps the old general's index and the
        // corps needs no change.
        CreateRandomBusyo(g);
        Port().ShowMessage(Text(kHeir19, ShownName(g).c_str()));
        Game().listEntries[entry].state = 0;
        Game().listCost = 0;
        Port().DrawList();
        ErrorSound();
    } else {
        // Corps and troops are read before the removal, since the corps cannot be looked up
        // through him afterwards.
        const int corps = CorpsOf(g);
        const int soldiers = world.busyo[g].soldiers, guns = world.busyo[g].guns;
        RemoveBusyoFromGundan(g);
        SortGundanMembers(corps);
        GundanRecord& c = world.gundan[corps];
        // An empty first slot after sorting means that he was the last general, so the corps is
        // dissolved and its castle's slots are closed up.
        if (BusyoAt(c.busyo[0]) < 0) {
            const int castle = SiroAt(c.siro);
            DissolveGundan(house, corps, castle);
            CompactSiroGundan(castle);
        }
        // His troops are handed out after the corps is settled, so none go to one about to be
        // dissolved.
        DistributeTroops(house, soldiers, guns);
        Port().ShowMessage(Text(kNoHeir19, name.c_str()));
        ErrorSound();
        MarkSiroRelations(house);
        NextRow(kPrompt19);
    }
    ClosingSteps();
}

// --- 20 and 21: the mobilisation rate -----------------------------------------------------------

void Com20Start() {
    Begin(20, kTitle20);
    if (Playable() && Ask(kAsk20)) {
        DaimyoRecord& d = Player();
        SpendCp(5);
        d.mobilizeDone = 1;
        // Added as int and capped: 95 with a step of 10 gives 100.
        d.mobilize = static_cast<uint8_t>(std::min(d.mobilize + d.mobilizeStep, 100));
        Port().ShowMessage(Text(kDone20, d.mobilize));
        Port().RefreshDaimPalette();
        Port().ShowWaitWindow(kPauseTicks);
    }
    Port().EndCommand();
}

void Com21Start() {
    Game().command = 21;
    if (Playable() && Ask(kAsk21)) {
        DaimyoRecord& d = Player();
        SpendCp(2);
        // The same mark as in 20, so the two commands share it.
        d.mobilizeDone = 1;
        // The subtraction is done as int, so a rate of 8 ends at 0 and does not wrap.
        d.mobilize = static_cast<uint8_t>(std::max(d.mobilize - 10, 0));
        Port().ShowMessage(Text(kDone21, d.mobilize));
        Port().RefreshDaimPalette();
        Port().ShowWaitWindow(kPauseTicks);
    }
    Port().EndCommand();
}

// --- 24: castle works -------------------------------------------------------------------------

void Com24Start() { StartList(24, kTitle24, {0, 1, 0, 1, 0}, kPrompt24); }

uint16_t Com24Select(int entry) {
    ListEntry* row = Row(entry);
    const int castle = RowCastle(row);
    if (castle < 0) return kRefused;
    const SiroRecord& s = world.siro[castle];
    // aux counts the levels ordered on this row. From a base of 15 the first costs 15, the second
    // 15 * 3 / 2 = 22 and the third 30.
    const int ordered = row->aux;
    // Each further level of one order costs half the first level's price more.
    const int price = WorksBase(s) * (ordered + 2) / 2;
    if (s.phaseMarkA != 0) return Refuse(kWorksDone);
    // Levels on order count towards the castle's maximum, though its record is still unchanged.
    if (s.level + ordered >= s.levelMax) return Refuse(kLevelAtMost);
    if (ordered >= 3) return Refuse(kThreeLevels);
    if (Game().listAmount + price > Player().money) return Refuse(kReasonTexts[kReasonNoMoney]);
    // The point covers the castle's whole order, so it is tested and charged with the first level
    // only.
    if (row->state == 0 && CpShort(Game().listCostStep)) return Refuse(kReasonTexts[kReasonNoCp]);
    if (ordered == 0) {
        Game().listCost += Game().listCostStep;
        row->state |= kChosen;
    }
    ++row->aux;
    Game().listAmount = static_cast<uint16_t>(Game().listAmount + price);
    Redraw(entry);
    return 0;
}

uint16_t Com24Unselect(int entry) {
    ListEntry* row = Row(entry);
    const int castle = RowCastle(row);
    if (castle < 0) return kRefused;
    if (row->aux == 0) return RefuseSilently();
    // The count before the decrement gives the price of the latest level: Select used ordered + 2,
    // which is taken + 1 here. A third level from a base of 15 returns 30.
    const int taken = row->aux--;
    if (row->aux == 0) {
        Game().listCost -= Game().listCostStep;
        row->state &= ~kChosen;
    }
    Game().listAmount = static_cast<uint16_t>(Game().listAmount - WorksBase(world.siro[castle]) * (taken + 1) / 2);
    Redraw(entry);
    return 0;
}

void Com24Execute() {
    if (!Playable()) return;
    ForEachRow([](int, ListEntry& e) {
        const int castle = RowCastle(&e);
        if (!Chosen(e) || castle < 0) return;
        world.siro[castle].level = static_cast<uint8_t>(world.siro[castle].level + e.aux);
        // Select refuses the castle from now on, for as long as this mark stands.
        world.siro[castle].phaseMarkA = 1;
    });
    PayTotals();
    ClosingSteps();
}

// --- 25: provisions ---------------------------------------------------------------------------

void Com25Start() { StartList(25, kTitle25, {0, 1, 0, 1, 0}, kPrompt25); }

uint16_t Com25Select(int entry) {
    ListEntry* row = Row(entry);
    const int castle = RowCastle(row);
    if (castle < 0) return kRefused;
    const SiroRecord& s = world.siro[castle];
    const int price = FoodPrice(s);
    if (s.phaseMarkB != 0) return Refuse(kFoodDone);
    // A row with an increase on order takes no second one.
    if (row->aux != 0) return Refuse(kTenPercent);
    if (s.food >= 100) return Refuse(kFoodAtMost);
    if (Game().listAmount + price > Player().money) return Refuse(kReasonTexts[kReasonNoMoney]);
    if (CpShort(Game().listCostStep)) return Refuse(kReasonTexts[kReasonNoCp]);
    Game().listAmount = static_cast<uint16_t>(Game().listAmount + price);
    Game().listCost += Game().listCostStep;
    // Food is a percentage: 85 gains 10, while 95 gains only 5 for the same price.
    row->aux = static_cast<uint8_t>(s.food < 90 ? 10 : 100 - s.food);
    row->state |= kChosen;
    Redraw(entry);
    return 0;
}

uint16_t Com25Unselect(int entry) {
    ListEntry* row = Row(entry);
    const int castle = RowCastle(row);
    if (castle < 0) return kRefused;
    if (row->aux == 0) return RefuseSilently();
    row->state &= ~kChosen;
    row->aux = 0;
    // FoodPrice gives the sum Select added as long as level, terrain and rank are unchanged, which
    // holds until Execute.
    Game().listAmount = static_cast<uint16_t>(Game().listAmount - FoodPrice(world.siro[castle]));
    Game().listCost -= Game().listCostStep;
    Redraw(entry);
    return 0;
}

void Com25Execute() {
    if (!Playable()) return;
    ForEachRow([](int, ListEntry& e) {
        const int castle = RowCastle(&e);
        if (!Chosen(e) || castle < 0) return;
        SiroRecord& s = world.siro[castle];
        s.food = static_cast<uint8_t>(std::min(s.food + e.aux, 100));
        // Separate from the mark of the castle works, so one castle can have both.
        s.phaseMarkB = 1;
    });
    // Paid once for the whole list after the rows, with the sums Select gathered.
    PayTotals();
    ClosingSteps();
}

}  // namespace armament
