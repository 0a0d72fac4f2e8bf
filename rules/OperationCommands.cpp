/*
 * Lets the player send a corps to attack or scheme against a castle, and mobilise the whole house
 * with one question. An attack order runs through Com44Start, Com44Select, Com44Targets and
 * Com44Execute, with the choice kept in `order` between the calls. The three schemes share one set
 * of helpers and differ in title, in attempt method and in whether the target must hold a corps.
 * Prices wait in the list totals of world.game and are deducted once the player has agreed. The
 * castle marks `reach`, `relMark`, `phaseMarkA` and `phaseMarkB` steer what can be picked.
 */
#include "rules/OperationCommands.h"

#include <algorithm>
#include <string>

#include "core/GamePort.h"
#include "core/Random.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "rules/CommandSteps.h"
#include "rules/CommandTables.h"
#include "rules/CorpsOperations.h"
#include "rules/TableIndex.h"
#include "season/SeasonHelpers.h"

namespace {

// The road from castle a to castle b, or 0xFFFF.
uint16_t LinkTo(int a, int b) {
    if (SiroAt(a) < 0 || SiroAt(b) < 0) return kNone16;
    // An empty slot holds kNone16 and is skipped before its target is looked up. The first road
    // that fits is returned whole, so that SiroLinkNotSea still finds the sea bit in it.
    for (uint16_t link : world.siro[a].link)
        if (link != kNone16 && SiroLinkTarget(link) == b) return link;
    return kNone16;
}

// kNone16 has this bit set too, so a link must be compared with kNone16 before the bit is tested;
// otherwise a missing road would pass for a sea road.
constexpr uint16_t kSeaRoad = 0x8000;

}  // namespace

int SiroNotLinked(int a, int b) { return LinkTo(a, b) == kNone16 ? 1 : 0; }

// Answers 1 for a missing road as well as for a land road, so a 1 alone does not prove that a road
// exists; GiveOrder asks SiroNotLinked first.
int SiroLinkNotSea(int a, int b) {
    const uint16_t link = LinkTo(a, b);
    return link != kNone16 && (link & kSeaRoad) ? 0 : 1;
}

// An invalid castle leaves the whole map at 1, so nothing is offered. Allied and subordinate
// castles on the roads get 0 like enemies; GiveOrder turns them down later with messages of their
// own.
void Com44MarkTargets(int castle) {
    for (SiroRecord& s : world.siro) s.reach = 1;
    const int b = SiroAt(castle);
    if (b < 0) return;
    for (uint16_t link : world.siro[b].link) {
        if (link == kNone16) continue;
        const int d = SiroAt(SiroLinkTarget(link));
        // The 3 must stay equal to kMaxOrders, or the castles marked here and those GiveOrder
        // accepts would differ.
        if (d >= 0 && world.siro[d].owner != world.game.playerDaimyo && world.siro[d].phaseMarkA < 3)
            world.siro[d].reach = 0;
    }
    world.siro[b].reach = 0;
}

namespace operations {
namespace {

using namespace commands;

constexpr int kMaxOrders = 3;
// The limit itself is still allowed: a fatigue of 80 plus a march of 20 passes, 81 plus 20 is
// refused.
constexpr int kMaxFatigue = 100;

// Texts with placeholders are filled through Text, whose arguments must follow the order in the
// string: kAskAttack takes the leader's name first, then the castle's.
constexpr const auto& kTitle44 = u8"［作戦：作戦行動］"_sj;
constexpr const auto& kTitle48 = u8"［作戦： 総動員 ］"_sj;
constexpr const auto& kTitle52 = u8"［作戦：城の破壊］"_sj;
constexpr const auto& kTitle53 = u8"［作戦：兵糧減少］"_sj;
constexpr const auto& kTitle54 = u8"［作戦：敵の混乱］"_sj;
constexpr const auto& kPromptOrder = u8"どの軍団に命令しますか"_sj;
constexpr const auto& kPromptCorps = u8"どの軍団に実行させますか"_sj;
constexpr const auto& kNoTarget = u8"攻撃可能な城に隣接していません"_sj;
constexpr const auto& kWhichCastle = u8"%12s軍団に、どの城を攻めさせますか"_sj;
constexpr const auto& kOwnCastle = u8"%6s城は、我家の城です"_sj;
constexpr const auto& kNotLinked = u8"%6s城は、隣接している城ではありません"_sj;
constexpr const auto& kAllyCastle = u8"%6s城は、同盟大名の城です"_sj;
constexpr const auto& kVassalCastle = u8"%6s城は、臣従大名の城です"_sj;
constexpr const auto& kSeaClosed = u8"台風の為、海上を通る事ができません"_sj;
constexpr const auto& kThreeOrders = u8"%6s城は、すでに３軍団の目標です"_sj;
constexpr const auto& kTooTired = u8"疲労が多すぎます（行軍疲労%3d）"_sj;
constexpr const auto& kMarchFatigue = u8"作戦行動時に、%3d疲労します"_sj;
constexpr const auto& kAskAttack = u8"%12s軍団に、\n%6s城を攻めさせます"_sj;
constexpr const auto& kAskMobilise = u8"全兵力を動員しますか(CP%2d)"_sj;
constexpr const auto& kWhichScheme = u8"%12s軍団に、どの城を工作させますか"_sj;
constexpr const auto& kNoEnemyCorps = u8"敵軍団がいません"_sj;
constexpr const auto& kAllyTarget = u8"この城は同盟大名の城です"_sj;
constexpr const auto& kSubordinateTarget = u8"この城は従属大名の城です"_sj;
constexpr const auto& kAskScheme = u8"%6s城に工作します"_sj;
constexpr const auto& kSabotaged = u8"%6s城の破壊に %4s しました"_sj;
constexpr const auto& kLevelNow = u8"%6s城のレベルは、%2d になりました"_sj;
constexpr const auto& kBurnt = u8"%6s城の兵糧減少に %4s しました"_sj;
constexpr const auto& kFoodNow = u8"%6s城の兵糧は、%3d になりました"_sj;
constexpr const auto& kConfused = u8"%6s城の兵の混乱に %4s しました"_sj;
constexpr const auto& kFatigueNow = u8"%12s軍団の疲労度が、%3d になりました"_sj;

// Indexes into kReasonTexts, so they depend on the order of that table.
constexpr int kReasonActed = 7, kReasonSchemed = 42, kReasonNoEnemyNear = 43;

// What 44 keeps between the corps chosen and the castle picked.
struct Order {
    int from = -1;
    int corps = -1;
};
// Com44Start clears it, Com44Targets fills it and GiveOrder reads it. While it holds -1, a castle
// click is refused.
Order order;

const char* AskWhichCastle(int corps) { return Text(kWhichCastle, LeaderName(corps).c_str()); }

// --- schemes ----------------------------------------------------------------------------------

uint16_t SchemePrice() { return static_cast<uint16_t>(20 * (Player().rank + 1)); }

// The price is 20 at rank 0 and 80 at rank 3, and 0 when there is no playable house to read a rank
// from. The 3 is the CP cost that PayScheme spends.
void StartScheme(int command, const char* title) {
    StartOwnList(command, title, Playable() ? SchemePrice() : 0, 3, kPromptCorps);
}

uint16_t SelectSchemer(int entry) {
    const ListEntry* row = Row(entry);
    const int c = RowCorps(row);
    if (c < 0) return kRefused;
    if (Acted(c)) return Refuse(kReasonTexts[kReasonActed]);
    // The chosen flag is masked out first, so that a row already marked compares like a fresh one.
    if ((row->state & ~kChosen) == 2) return Refuse(kReasonTexts[kReasonNoEnemyNear]);
    return Choose(entry, false);
}

// The totals are set afresh to the price and 3 CP before the list is rebuilt with castles, because
// PayScheme later deducts whatever listAmount holds. The steps keep their values.
uint16_t SchemeTargets(int corps) {
    SetTotals({SchemePrice(), Game().listAmountStep, 3, Game().listCostStep, 0});
    Port().RebuildList(false);
    Port().ShowMessage(AskWhichCastle(corps));
    return CorpsAt(corps) >= 0 ? 0 : kRefused;
}

// One scheme per castle and turn: ExecuteScheme sets phaseMarkB and ResetOperationTurn clears it.
// A relMark of 1 lets the castle through, 2 is an ally, and the rest count as subordinate. With
// needsCorps, a row state of 1 means that no enemy corps is there to be confused.
uint16_t SelectTargetCastle(int entry, bool needsCorps) {
    const ListEntry* row = Row(entry);
    const int t = row ? SiroAt(row->id) : -1;
    if (t < 0) return kRefused;
    const SiroRecord& s = world.siro[t];
    if (s.phaseMarkB != 0) return Refuse(kReasonTexts[kReasonSchemed]);
    switch (s.relMark) {
        case 1:
            if (needsCorps && (row->state & ~kChosen) == 1) return Refuse(kNoEnemyCorps);
            return Choose(entry, false);
        case 2: return Refuse(kAllyTarget);
        default: return Refuse(kSubordinateTarget);
    }
}

// The scheme's price, paid whatever the roll.
int PayScheme(int corps) {
    // The intellect returned sets both the chance and the size of the effect in the attempts.
    SpendCp(3);
    Player().money -= Game().listAmount;
    return GundanIntellect(corps);
}

template <typename Roll>
uint16_t ExecuteScheme(int corps, Roll roll) {
    // The castle comes from the chosen row, the corps from the parameter. Payment sits inside
    // `roll`, so a declined question costs nothing.
    const int entry = FirstChosen(false);
    const int t = entry >= 0 ? SiroAt(Game().listEntries[entry].id) : -1;
    const int c = CorpsAt(corps);
    if (t < 0 || c < 0) return kRefused;
    if (!Ask(Text(kAskScheme, SiroName(t).c_str()))) return Declined(entry);
    roll(c, t);
    // Set after a failure too, so the castle cannot be tried again in the same turn.
    world.siro[t].phaseMarkB = 1;
    AgentReturns(c);
    return 0;
}

}  // namespace

// --- 44: attack orders ------------------------------------------------------------------------

void Com44Start() {
    // The totals start at 0 because the price depends on the corps; Com44Select works it out on
    // the click.
    order = {};
    StartCorpsList(44, kTitle44, {0, 0, 0, 0, 0}, true, kPromptOrder);
}

uint16_t Com44Select(int entry) {
    const ListEntry* row = Row(entry);
    const int c = RowCorps(row);
    if (c < 0 || !Playable()) return kRefused;
    // A rate per hundred soldiers, set by rank: 1000 soldiers at a rate of 5 cost 50. Dividing
    // last keeps the remainder from being lost before the multiplication.
    Game().listAmountStep =
        static_cast<uint16_t>(GundanSoldiers(c) * ByRank(AttackPriceByRank, Player().rank) / 100);
    if (Acted(c)) return Refuse(kReasonTexts[kReasonActed]);
    // Only the price of this corps counts: an earlier order was paid or dropped already.
    if (Game().listAmountStep > Player().money) return Refuse(kReasonTexts[kReasonNoMoney]);
    if ((row->state & ~kChosen) == 1) return Refuse(kNoTarget);
    Game().listAmount = Game().listAmountStep;
    return Choose(entry, true);
}

uint16_t Com44Unselect(int) { return kRefused; }

uint16_t Com44Targets() {
    const int entry = FirstChosen(true);
    const int c = entry >= 0 ? CorpsAt(Game().listEntries[entry].id) : -1;
    if (c < 0) return kRefused;
    // Kept as indexes because the later click brings just the castle. The icons are redrawn after
    // the marking, since they depend on the new reach marks.
    order = {SiroAt(world.gundan[c].siro), c};
    Com44MarkTargets(order.from);
    Port().RedrawProvinceIcons();
    Port().ShowMessage(AskWhichCastle(c));
    return 0;
}

namespace {

// The checks of an attack order on castle d, then the question; 0 once the order was given.
uint16_t GiveOrder(int d) {
    const int b = order.from, c = CorpsAt(order.corps);
    if (d < 0 || c < 0 || SiroAt(b) < 0 || !Playable()) return kRefused;
    const SiroRecord& target = world.siro[d];
    const std::string name = SiroName(d);
    if (target.owner == Game().playerDaimyo) return Refuse(Text(kOwnCastle, name.c_str()));
    // Must come before the sea test, which cannot tell a missing road from one over land.
    if (SiroNotLinked(b, d)) return Refuse(Text(kNotLinked, name.c_str()));
    if (target.relMark == 2) return Refuse(Text(kAllyCastle, name.c_str()));
    if (target.relMark == 3) return Refuse(Text(kVassalCastle, name.c_str()));
    const bool sea = SiroLinkNotSea(b, d) == 0;
    // A typhoon bars the sea road only from a castle whose hardGoing is 1.
    if (sea && (Game().disasterFlags & kTyphoonFlag) && world.siro[b].hardGoing == 1) return Refuse(kSeaClosed);
    // A march by sea counts double: a travel time of 12 becomes 24.
    const int march = SiroTravelTime(b, d, Game().playerDaimyo) * (sea ? 2 : 1);
    if (target.phaseMarkA >= kMaxOrders) return Refuse(Text(kThreeOrders, name.c_str()));
    if (world.gundan[c].fatigue + march > kMaxFatigue) return Refuse(Text(kTooTired, march));
    Port().ShowMessage(Text(kMarchFatigue, march));
    Port().ShowMessage("");
    // A no leaves corps, castle and money as they were, and the question returns so that another
    // castle can be picked.
    if (!Ask(Text(kAskAttack, LeaderName(c).c_str(), name.c_str()))) {
        Port().ShowMessage(AskWhichCastle(c));
        return kRefused;
    }
    Acts(c);
    // Target and count have to change together, because phaseMarkA is what limits a castle to
    // kMaxOrders attackers. The march was tested above but is not added to the fatigue here.
    world.gundan[c].target = static_cast<int16_t>(d);
    ++world.siro[d].phaseMarkA;
    Player().money -= Game().listAmount;
    return 0;
}

}  // namespace

uint16_t Com44Execute(int castle) {
    const uint16_t result = GiveOrder(SiroAt(castle));
    RefreshPalettes();
    return result;
}

// --- 48: the general mobilisation ---------------------------------------------------------------

void Com48Start() {
    Begin(48, kTitle48);
    if (!Playable()) return Port().EndCommand();
    DaimyoRecord& p = Player();
    Port().ShowMessage("");
    // Rounds the missing mobilisation up to steps of 18: a value of 50 costs 67 / 18 = 3 CP, 99
    // costs 1 and 100 costs nothing.
    const int price = (117 - p.mobilize) / 18;
    if (Ask(Text(kAskMobilise, price))) {
        p.totalMobilize = 1;
        SpendCp(price);
        // The harvest loss grows with rank and with the part not yet mobilised: rank 0 at 50 gives
        // 5 * 50 * 40 / 1000 = 10. A province with a share of 80 or more is lowered by 10, one
        // with a smaller share by 5.
        const int d = (p.rank + 5) * (100 - p.mobilize) * 40 / 1000;
        for (int i = 0; i < kKuniCount; ++i) {
            const int share = KuniControl(i, Game().playerDaimyo);
            if (share <= 0) continue;
            KuniRecord& k = world.kuni[i];
            if (share >= 80) {
                k.people = static_cast<uint8_t>(LoweredTo1(k.people, 2));
                k.harvest = static_cast<uint8_t>(LoweredTo1(k.harvest, d));
            } else {
                // The test keeps an unsigned 0 from wrapping round and leaves the last point in
                // place.
                if (k.people > 1) --k.people;
                k.harvest = static_cast<uint8_t>(LoweredTo1(k.harvest, d / 2));
            }
        }
    }
    RefreshPalettes();
    Port().EndCommand();
}

// --- 52, 53, 54: schemes against a castle --------------------------------------------------------

void Com52Start() { StartScheme(52, kTitle52); }
void Com53Start() { StartScheme(53, kTitle53); }
void Com54Start() { StartScheme(54, kTitle54); }

uint16_t Com52Select(int entry) { return SelectSchemer(entry); }
uint16_t Com53Select(int entry) { return SelectSchemer(entry); }
uint16_t Com54Select(int entry) { return SelectSchemer(entry); }

uint16_t Com52Unselect(int) { return kRefused; }
uint16_t Com53Unselect(int) { return kRefused; }
uint16_t Com54Unselect(int) { return kRefused; }

uint16_t Com52Targets(int corps) { return SchemeTargets(corps); }
uint16_t Com53Targets(int corps) { return SchemeTargets(corps); }
uint16_t Com54Targets(int corps) { return SchemeTargets(corps); }

uint16_t Com52TargetSelect(int entry) { return SelectTargetCastle(entry, false); }
uint16_t Com53TargetSelect(int entry) { return SelectTargetCastle(entry, false); }
// Confusion tires the corps inside the castle, so an empty one is refused; the other two schemes
// act on the castle itself.
uint16_t Com54TargetSelect(int entry) { return SelectTargetCastle(entry, true); }

uint16_t Com52TargetUnselect(int) { return kRefused; }
uint16_t Com53TargetUnselect(int) { return kRefused; }
uint16_t Com54TargetUnselect(int) { return kRefused; }

uint16_t Com52Execute(int corps) { return ExecuteScheme(corps, &Com52Attempt); }
uint16_t Com53Execute(int corps) { return ExecuteScheme(corps, &Com53Attempt); }
uint16_t Com54Execute(int corps) { return ExecuteScheme(corps, &Com54Attempt); }

void Com52Attempt(int corps, int castle) {
    SiroRecord& t = world.siro[castle];
    const int r = PayScheme(corps);
    // With r = 20 and a draw of 10 the loss is 30 / 6 = 5, but a castle of level 4 loses 3 and
    // keeps 1.
    const int amount = std::min((r + Random(20)) / 6, t.level - 1);
    // A draw of 35 wins against r = 20, since 35 < 40. At level 1 the amount is 0, so the attempt
    // fails whatever the draw, although it has been paid for.
    const bool success = Random(50) < r + 20 && amount > 0 && t.level > 0;
    const std::string name = SiroName(castle);
    ShowRoll(Text(kSabotaged, name.c_str(), Outcome(success)), success);
    if (!success) return;
    t.level = static_cast<uint8_t>(t.level - amount);
    Port().ShowMessage(Text(kLevelNow, name.c_str(), t.level));
    Pause();
}

void Com53Attempt(int corps, int castle) {
    SiroRecord& t = world.siro[castle];
    const int r = PayScheme(corps);
    // The chance is drawn before the amount, the other way round from Com52Attempt; swapping the
    // lines would change what a given random sequence brings.
    const bool rolled = Random(50) < r + 20;
    // With r = 20 and a draw of 10 the loss is 15; a stock of 12 loses 11, so that 1 is left.
    const int amount = std::min((r + Random(20)) / 2, t.food - 1);
    const bool success = rolled && amount > 0 && t.food > 0;
    const std::string name = SiroName(castle);
    ShowRoll(Text(kBurnt, name.c_str(), Outcome(success)), success);
    if (!success) return;
    t.food = static_cast<uint8_t>(t.food - amount);
    Port().ShowMessage(Text(kFoodNow, name.c_str(), t.food));
    Pause();
}

void Com54Attempt(int corps, int castle) {
    const int r = PayScheme(corps);
    const bool success = Random(50) < r + 20;
    ShowRoll(Text(kConfused, SiroName(castle).c_str(), Outcome(success)), success);
    if (!success) return;
    for (int16_t slot : world.siro[castle].gundan) {
        const int x = CorpsAt(slot);
        if (x < 0) continue;
        uint8_t& fatigue = world.gundan[x].fatigue;
        // Drawn anew for each corps and capped at 99: 60 + 30 + 15 gives 99, not 105.
        fatigue = static_cast<uint8_t>(std::min(99, fatigue + r + Random(20)));
        Port().ShowMessage(Text(kFatigueNow, LeaderName(x).c_str(), fatigue));
        Pause();
    }
}

}  // namespace operations
