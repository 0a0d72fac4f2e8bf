/*
 * Carries out the player's policy commands, which fall into three groups. 28, 29 and 30 develop
 * the land through a shared loop that asks about each chosen row and then applies the command's
 * own effect. 32 moves a corps with the help of the map and keeps its choice in `move` from Start
 * to Close. 40, 41 and 42 send a corps as agent: Execute asks the question, and an Attempt method
 * charges the house, rolls and applies the result. Rows, totals and the current province are
 * shared through world.game, so the steps of a command must run in order.
 */
#include "rules/PolicyCommands.h"

#include <algorithm>
#include <string>

#include "core/GamePort.h"
#include "core/NameFormat.h"
#include "core/Random.h"
#include "core/RuleHelpers.h"
#include "core/Texts.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "rules/CommandSteps.h"
#include "rules/CommandTables.h"
#include "rules/CorpsOperations.h"
#include "rules/HouseOperations.h"
#include "rules/TableIndex.h"
#include "season/SeasonHelpers.h"

namespace policy {
namespace {

using namespace commands;

constexpr int kCapital = 33;  // the province whose ruler may hold the highest titles
// Prestige stops rising here, and CourtTitleFor caps its input at the same value.
constexpr int kMaxPrestige = 25;
// Serves as the limit for choosing a province in 41 and as the floor to which a scheme can lower
// the mood.
constexpr int kLowMood = 30;
constexpr int kMaxPeople = 100;
// A moveCost of this value marks a castle cut off by the typhoon. It would fail the fatigue test
// anyway, so Com32Execute looks for it first to give the proper reason.
constexpr int kTyphoonCut = 101;
// Indexes into kReasonTexts, so they depend on the order of that table.
constexpr int kReasonActed = 7, kReasonHeadLeads = 41;
// Colour states of a province on the national map.
constexpr int kStateCurrent = 2, kStatePlain = 4, kStateMarked = 6;

constexpr const auto& kTitle28 = u8"［政略：治水開墾］"_sj;
constexpr const auto& kTitle29 = u8"［政略：楽市楽座］"_sj;
constexpr const auto& kTitle30 = u8"［政略：鉱山開発］"_sj;
constexpr const auto& kTitle32 = u8"［政略：領内移動］"_sj;
constexpr const auto& kTitle40 = u8"［政略：武将引抜］"_sj;
constexpr const auto& kTitle41 = u8"［政略：隣国工作］"_sj;
constexpr const auto& kTitle42 = u8"［政略：朝廷使者］"_sj;
constexpr const auto& kPromptCorps = u8"どの軍団に実行させますか"_sj;
constexpr const auto& kPromptMove = u8"どの軍団を移動させますか"_sj;
constexpr const auto& kAskCorps = u8"%12s軍団に、実行させます"_sj;
constexpr const auto& kKokuNow = u8"%6s国の石高は、%2d万%1d千石になりました"_sj;
constexpr const auto& kAsk29 = u8"%12s軍団に%6s城で、\n実行させます"_sj;
constexpr const auto& kTownNow = u8"%6s城の町規模は、%3dになりました"_sj;
constexpr const auto& kMarketDone = u8"%s城の楽市楽座は、実行済みです"_sj;
// This text and the next share row state 2; Com29Select tells them apart by a townMax of 0.
constexpr const auto& kNoTown = u8"%s城には、城下町がありません"_sj;
constexpr const auto& kTownAtMost = u8"%s城の町規模は、すでに最大です"_sj;
constexpr const auto& kMineNow = u8"%6s国の鉱山は、%2d万%1d千になりました"_sj;
constexpr const auto& kWhereTo = u8"%12s軍団を、どこに移動させますか"_sj;
constexpr const auto& kNotOurs = u8"%s城は、我家の城ではありません"_sj;
constexpr const auto& kStartCastle = u8"%s城は、移動元です"_sj;
constexpr const auto& kSeaCut = u8"台風のため海路が不通です"_sj;
constexpr const auto& kOutOfReach = u8"%s城までの移動はできません"_sj;
constexpr const auto& kThreeThere = u8"%s城には、すでに３軍団います"_sj;
constexpr const auto& kAskMove = u8"%s城に移動します(疲労%3d)"_sj;
constexpr const auto& kThreeHere = u8"城に３軍団います"_sj;
constexpr const auto& kPromptPoach = u8"どの武将を引抜きますか"_sj;
constexpr const auto& kFamilyPoach = u8"当主・世継は引抜けません"_sj;
constexpr const auto& kSpecialPoach = u8"特殊な独立勢力は引抜けません"_sj;
constexpr const auto& kLentPoach = u8"援軍は引抜けません"_sj;
constexpr const auto& kAskPoach = u8"%12sを引抜きます"_sj;
constexpr const auto& kPoached = u8"%12sの引き抜きに %4s しました"_sj;
constexpr const auto& kPromptScheme = u8"どの国に工作しますか"_sj;
constexpr const auto& kOwnProvince = u8"この国には工作できません"_sj;
constexpr const auto& kLowMoodRefused = u8"住民感情３０以下の国には工作できません"_sj;
constexpr const auto& kAskScheme = u8"%6s国に工作します"_sj;
constexpr const auto& kSchemed = u8"%6s国への工作は%4sしました"_sj;
constexpr const auto& kMoodNow = u8"%6s国の住民感情は、%3dになりました"_sj;
constexpr const auto& kCourted = u8"朝廷への工作は%4sしました"_sj;
constexpr const auto& kPrestigeNow = u8"%8s家の威信は、%2dになりました"_sj;
constexpr const auto& kTitleGiven = u8"%8s家は朝廷から %s の官位を与えられました"_sj;

// Needs a valid currentKuni, because the index is not checked here.
KuniRecord& Current() { return world.kuni[Game().currentKuni]; }

// --- development ----------------------------------------------------------------------------

// The growth factor of a yield below its maximum: the gap in percent once above half, else 50.
int GapFactor(int value, int maximum) {
    // With a maximum of 100, a value of 50 gives 50, 80 gives 20 and 100 gives 0. A maximum of 0
    // cannot reach the division, since no unsigned value is below it.
    if (value <= maximum / 2) return 50;
    return value < maximum ? (maximum - value) * 100 / maximum : 0;
}

// The price is a fixed step per row, taken from the list's start values: the first row of 28
// brings the totals to 50 money and 2 CP. Nothing is deducted until the effect runs.
uint16_t SelectDevelopment(int entry) {
    const int c = RowCorps(Row(entry));
    if (c < 0) return kRefused;
    if (Acted(c)) return Refuse(kReasonTexts[kReasonActed]);
    Game().listAmount += Game().listAmountStep;
    Game().listCost += Game().listCostStep;
    return Choose(entry, true);
}

// Asks for every chosen row in turn and carries out `effect` where the player agrees; a row
// declined clears the totals and its mark. Answers 0 once a row was carried out.
template <typename Effect>
uint16_t ExecuteDevelopment(const char* (*question)(int corps), Effect effect) {
    uint16_t result = kRefused;
    for (int i = 0; i < kListEntryCount; ++i) {
        ListEntry& e = Game().listEntries[i];
        const int c = CorpsAt(e.id);
        // Unmarked rows and rows without a valid corps are passed over without a question.
        if (!Chosen(e) || c < 0) continue;
        if (!Ask(question(c))) {
            Game().listAmount = 0;
            Game().listCost = 0;
            // The mark is cleared before the redraw so that the list shows the row as free again.
            e.state &= ~kChosen;
            Port().DrawList();
            continue;
        }
        // The row's extra2 goes along as the figure `p`, which scales the gain in the three
        // effects.
        effect(c, e.extra2);
        result = 0;
    }
    // Runs after the last row whether or not something was carried out.
    ClosingSteps();
    return result;
}

const char* AskCorps(int corps) { return Text(kAskCorps, LeaderName(corps).c_str()); }

// Names the castle as well, because a market changes the town where the corps stands and not the
// province's yield.
const char* AskMarket(int corps) {
    return Text(kAsk29, LeaderName(corps).c_str(), SiroName(world.gundan[corps].siro).c_str());
}

// --- moving a corps ---------------------------------------------------------------------------

// What 32 keeps between its steps: the province it started in, the castle and corps of a move.
struct Move {
    int start = -1;
    int from = -1;
    int corps = -1;
};
// Survives between the window's calls. Com32Start and Com32Close reset it, while Com32Reset leaves
// it, since the starting province is still needed.
Move move;

// The view goes over to `province`: made current on the national map, its castle icons read,
// its palette and province map shown.
void ShowProvince(int province) {
    GameBlock& g = Game();
    // The province being left has to be recoloured before currentKuni changes, because Current()
    // follows that number.
    if (KuniAt(g.currentKuni) >= 0) Port().ColourKuni(g.currentKuni, Current().mapState);
    g.currentKuni = static_cast<uint8_t>(province);
    Port().ColourKuni(province, kStateCurrent);
    Port().LoadKuniRecord(province);
    Port().RefreshKuniPalette();
    Port().RedrawProvinceMap();
}

// 0 is also the mark of a castle that can be reached, so clearing removes the distinction made by
// MarkUnreachableSiro.
void ClearReach() {
    for (SiroRecord& s : world.siro) s.reach = 0;
    Port().RedrawProvinceIcons();
}

// A refused or declined pick: the marks go, the pick ends.
uint16_t EndPick() {
    // The answer is kRefused in both cases, so a caller cannot tell a refusal from a no.
    ClearReach();
    return kRefused;
}

uint16_t RefusePick(const char* text) {
    Port().ShowError(text);
    return EndPick();
}

}  // namespace

// --- 28: flood control and land clearing ------------------------------------------------------

void Com28Start() { StartCorpsList(28, kTitle28, {0, 50, 0, 2, 0}, true, kPromptCorps); }

uint16_t Com28Select(int entry) { return SelectDevelopment(entry); }

uint16_t Com28Unselect(int) { return kRefused; }

uint16_t Com28Execute() {
    // `c` is the corps and `p` the figure from its row. The work falls on the current province,
    // not on one looked up from the corps.
    return ExecuteDevelopment(&AskCorps, [](int c, int p) {
        KuniRecord& k = Current();
        Acts(c);
        Pay(Game().listAmount, Game().listCost);
        k.floodWorkDone = 1;
        const int g = GapFactor(k.koku, k.kokuMax);
        // With p = 50, a draw of 10 and a gap factor of 50 the gain is 20 * 50 * 50 * 2 / 1000 =
        // 100. The nearer the yield is to its maximum, the smaller the factor.
        const int f = (Random(20) + 10) * p * g * 2 / 1000;
        k.koku = static_cast<uint16_t>(RaisedTo(k.koku, f, k.kokuMax));
        // The yield is stored in tenths of the larger unit shown: 123 appears as 12 and 3.
        Port().ShowMessage(Text(kKokuNow, KuniName(Game().currentKuni).c_str(), k.koku / 10, k.koku % 10));
        HideAndPause();
        // The + 1 gives the people a rise even when f is 0. With f = 100 and a draw of 10 the rise
        // is 100 * 20 / 100 + 1 = 21.
        k.people = static_cast<uint8_t>(RaisedTo(k.people, f * (Random(20) + 10) / 100 + 1, kMaxPeople));
        TrainGundan(c, kTrainPolitics, 50);
        LowerGunLoyalty(c, 3);
    });
}

// --- 29: free markets -------------------------------------------------------------------------

void Com29Start() { StartCorpsList(29, kTitle29, {0, 0, 0, 1, 0}, true, kPromptCorps); }

// Unlike 28 and 30, the price depends on the castle and on the corps' figure, so it is worked out
// on the click and the fixed money step stays 0.
uint16_t Com29Select(int entry) {
    ListEntry* row = Row(entry);
    const int c = RowCorps(row);
    const int s = c >= 0 ? SiroAt(world.gundan[c].siro) : -1;
    if (s < 0) return kRefused;
    const SiroRecord& castle = world.siro[s];
    const int p = row->extra2;
    // A larger town costs more and a better figure less: town 100 with p = 10 costs (100 - 50) / 3
    // = 16, while p = 20 or more costs the minimum of 1.
    const int e = 5 * p < castle.town ? std::max((castle.town - 5 * p) / 3, 1) : 1;
    if (Acted(c)) return Refuse(kReasonTexts[kReasonActed]);
    // Compares the total already chosen plus this row, so rows that are affordable one by one
    // cannot exceed the money together.
    if (Player().money < Game().listAmount + e) return Refuse(kReasonTexts[kReasonNoMoney]);
    const std::string name = SiroName(s);
    switch (row->state & ~kChosen) {
        case 1: return Refuse(Text(kMarketDone, name.c_str()));
        case 2: return Refuse(Text(castle.townMax == 0 ? kNoTown : kTownAtMost, name.c_str()));
        default: break;
    }
    // Added only after the last refusal, so that a refused row leaves the totals alone.
    Game().listAmount = static_cast<uint16_t>(Game().listAmount + e);
    Game().listCost += Game().listCostStep;
    return Choose(entry, true);
}

uint16_t Com29Unselect(int) { return kRefused; }

uint16_t Com29Execute() {
    return ExecuteDevelopment(&AskMarket, [](int c, int p) {
        const int s = SiroAt(world.gundan[c].siro);
        if (s < 0) return;
        SiroRecord& castle = world.siro[s];
        Acts(c);
        // Marks this castle's market as held for the turn; ResetPolicyTurn clears it.
        castle.phaseMarkA = 1;
        Pay(Game().listAmount, Game().listCost);
        // With p = 40 and a draw of 5 the town grows by 15 * 40 / 50 = 12; a weak corps still
        // brings 1.
        const int t = std::max((Random(10) + 10) * p / 50, 1);
        castle.town = static_cast<uint8_t>(RaisedTo(castle.town, t, castle.townMax));
        Port().ShowMessage(Text(kTownNow, SiroName(s).c_str(), castle.town));
        HideAndPause();
        KuniRecord& k = Current();
        k.people = static_cast<uint8_t>(RaisedTo(k.people, Random(2) + 1, kMaxPeople));
        TrainGundan(c, kTrainPolitics, 50);
        LowerGunLoyalty(c, 3);
    });
}

// --- 30: mines --------------------------------------------------------------------------------

void Com30Start() { StartCorpsList(30, kTitle30, {0, 20, 0, 1, 0}, false, kPromptCorps); }

uint16_t Com30Select(int entry) { return SelectDevelopment(entry); }

uint16_t Com30Unselect(int) { return kRefused; }

uint16_t Com30Execute() {
    return ExecuteDevelopment(&AskCorps, [](int c, int p) {
        KuniRecord& k = Current();
        Acts(c);
        Pay(Game().listAmount, Game().listCost);
        k.mineWorkDone = 1;
        const int g = GapFactor(k.mine, k.mineMax);
        // Half the rate of 28, as the factor 2 is missing: p = 50, a draw of 10 and g = 50 give
        // 50. The lower bound of 1 applies even when the gap factor is 0; mineMax is passed along
        // as the limit.
        const int m = std::max((Random(20) + 10) * p * g / 1000, 1);
        k.mine = static_cast<uint8_t>(RaisedTo(k.mine, m, k.mineMax));
        Port().ShowMessage(Text(kMineNow, KuniName(Game().currentKuni).c_str(), k.mine / 10, k.mine % 10));
        HideAndPause();
        // Mining trains politics with 100, twice the figure used in 28 and 29.
        TrainGundan(c, kTrainPolitics, 100);
        LowerGunLoyalty(c, 3);
    });
}

// --- 32: moving a corps -----------------------------------------------------------------------

void Com32Start() {
    move = {};
    // The view may wander to other provinces during the command, so the starting one is kept for
    // the way back.
    move.start = Game().currentKuni;
    // Clicks on the national map stay off until a corps has been chosen.
    Port().SetKuniClickMode(-1);
    // Both totals are filled from the start, as one corps moves at a time. That is why Com32Select
    // tests them without adding a step.
    const uint16_t price = ByRank(MovePriceByRank, Playable() ? Player().rank : 0);
    StartCorpsList(32, kTitle32, {price, price, 1, 1, 0}, false, kPromptMove);
}

uint16_t Com32Select(int entry) {
    const int c = RowCorps(Row(entry));
    const int from = c >= 0 ? SiroAt(world.gundan[c].siro) : -1;
    if (from < 0) return kRefused;
    if (Acted(c)) return Refuse(kReasonTexts[kReasonActed]);
    if (Player().cp < Game().listCost) return Refuse(kReasonTexts[kReasonNoCp]);
    if (Player().money < Game().listAmount) return Refuse(kReasonTexts[kReasonNoMoney]);
    Choose(entry, true);
    RefreshPalettes();
    // The order matters: Com32ColorReach reads the reach marks, so it has to follow
    // MarkUnreachableSiro, and the icons are redrawn once the marks are final.
    ComputeMoveCost(from, Game().playerDaimyo);
    MarkUnreachableSiro(from);
    Com32ColorReach();
    Port().RedrawProvinceIcons();
    Port().ShowMessage(Text(kWhereTo, LeaderName(c).c_str()));
    // Remembered here because Com32Execute is given only the castle.
    move.from = from;
    move.corps = c;
    Port().SetKuniClickMode(32);
    return 0;
}

uint16_t Com32Unselect(int) { return kRefused; }

// A province counts as marked as soon as one of its castles can be reached. The current province
// is coloured last, over its stored state, so that it still stands out.
void Com32ColorReach() {
    for (KuniRecord& k : world.kuni) k.mapState = kStatePlain;
    for (int c = 0; c < kSiroCount; ++c)
        if (world.siro[c].reach == 0)
            if (const int k = KuniAt(SiroKuni(c)); k >= 0) world.kuni[k].mapState = kStateMarked;
    for (int k = 0; k < kKuniCount; ++k) Port().ColourKuni(k, world.kuni[k].mapState);
    if (KuniAt(Game().currentKuni) >= 0) Port().ColourKuni(Game().currentKuni, kStateCurrent);
}

void Com32PickKuni(int province) {
    GameBlock& g = Game();
    // Recorded even when the click has no further effect; kNone8 stands for a point outside the
    // provinces.
    g.pickedKuni = static_cast<uint8_t>(KuniAt(province) >= 0 ? province : kNone8);
    const int q = KuniAt(province);
    // A plain province holds no castle within reach, so there is no reason to open it.
    if (q < 0 || q == g.currentKuni || world.kuni[q].mapState == kStatePlain) return;
    Port().SetListMapHighlight(q == move.start);
    ShowProvince(q);
}

uint16_t Com32Execute(int castle) {
    const int d = SiroAt(castle);
    const int c = CorpsAt(move.corps);
    // The refusals from here on go through EndPick, which also clears the reach marks.
    if (d < 0 || c < 0 || !Playable()) return EndPick();
    const SiroRecord& to = world.siro[d];
    // A reachable castle in another province first brings that province into view. Nothing has
    // moved yet, and kOtherProvince lets the caller tell this from a refusal.
    if (const int k = KuniAt(SiroKuni(d)); to.reach == 0 && k >= 0 && k != Game().currentKuni) {
        Game().pickedKuni = static_cast<uint8_t>(k);
        ShowProvince(k);
        return kOtherProvince;
    }
    const std::string name = SiroName(d);
    if (to.owner != Game().playerDaimyo) return RefusePick(Text(kNotOurs, name.c_str()));
    if (d == move.from) return RefusePick(Text(kStartCastle, name.c_str()));
    if (to.moveCost == kTyphoonCut) return RefusePick(kSeaCut);
    // The corps must stay below 100 after the move: with a fatigue of 30 a cost of 69 passes and
    // 70 is refused.
    if (to.moveCost >= 100 - world.gundan[c].fatigue) return RefusePick(Text(kOutOfReach, name.c_str()));
    // Testing the last of the three slots is enough as long as a castle's slots are filled from
    // the front.
    if (CorpsAt(to.gundan[2]) >= 0) return RefusePick(Text(kThreeThere, name.c_str()));
    if (!Ask(Text(kAskMove, name.c_str(), to.moveCost))) return EndPick();
    MoveGundan(c, move.from, d);
    // Cannot overflow the byte, since the test above keeps the sum at 99 or less.
    world.gundan[c].fatigue = static_cast<uint8_t>(world.gundan[c].fatigue + to.moveCost);
    Acts(c);
    Pay(Game().listAmount, Game().listCost);
    return 0;
}

void Com32BackToStartKuni() {
    if (KuniAt(move.start) >= 0 && move.start != Game().currentKuni) {
        const int start = move.start;
        // Recolours the province being left while currentKuni still points to it. The map and
        // palette below are refreshed even if the view never left the start.
        Port().ColourKuni(Game().currentKuni, Current().mapState);
        Game().currentKuni = static_cast<uint8_t>(start);
        Port().LoadKuniRecord(start);
        Port().ColourKuni(start, kStateCurrent);
    }
    Port().RedrawProvinceMap();
    Port().RefreshKuniPalette();
}

// Reopens the list for another choice. Map clicks are switched off again until Com32Select accepts
// a corps.
void Com32Reset() {
    ClearReach();
    Port().OpenCommandList();
    Port().ShowMessage(kPromptMove);
    Port().SetKuniClickMode(-1);
}

void Com32Close() {
    if (KuniAt(move.start) >= 0) {
        Game().currentKuni = static_cast<uint8_t>(move.start);
        Port().LoadKuniRecord(move.start);
    }
    // The whole map is repainted first; the current province would lose its highlight if the two
    // lines changed places.
    if (PlayerHouse() >= 0) Port().ColourKuniMap(Game().playerDaimyo, 0);
    if (KuniAt(Game().currentKuni) >= 0) Port().ColourKuni(Game().currentKuni, kStateCurrent);
    RefreshPalettes();
    Port().RedrawProvinceMap();
    // Cleared last, because the starting province is read above.
    move = {};
}

// --- 40: poaching a general -------------------------------------------------------------------

void Com40Start() { StartOwnList(40, kTitle40, 0, 3, kPromptCorps); }

uint16_t Com40Select(int entry) {
    const int c = RowCorps(Row(entry));
    const int castle = c >= 0 ? SiroAt(world.gundan[c].siro) : -1;
    if (castle < 0) return kRefused;
    if (Acted(c)) return Refuse(kReasonTexts[kReasonActed]);
    // The general won is placed in a corps at this same castle, so its third slot must be free.
    if (CorpsAt(world.siro[castle].gundan[2]) >= 0) return Refuse(kThreeHere);
    if (LedByHead(c)) return Refuse(kReasonTexts[kReasonHeadLeads]);
    return Choose(entry, false);
}

uint16_t Com40Unselect(int) { return kRefused; }

// Sets no money price and 3 CP, the amount Com40Attempt takes from the house. This is done before
// the rebuild, so the list appears with the new totals.
uint16_t Com40Targets(int corps) {
    SetTotals({0, Game().listAmountStep, 3, Game().listCostStep, 0});
    Port().RebuildList(false);
    Port().ShowMessage(kPromptPoach);
    return CorpsAt(corps) >= 0 ? 0 : kRefused;
}

// Status and lender rule out whole groups of generals before a row can be marked; the corps must
// exist because the lender is read from it.
uint16_t Com40TargetSelect(int entry) {
    const ListEntry* row = Row(entry);
    const int g = row ? BusyoAt(row->id) : -1;
    const int corps = g >= 0 ? CorpsAt(world.busyo[g].gundan) : -1;
    if (corps < 0) return kRefused;
    const uint8_t status = world.busyo[g].status;
    if (status == 1) return Refuse(kFamilyPoach);
    if (status == 2 || status == 9) return Refuse(kSpecialPoach);
    if (world.gundan[corps].lender != kNone8) return Refuse(kLentPoach);
    return Choose(entry, false);
}

uint16_t Com40TargetUnselect(int) { return kRefused; }

uint16_t Com40Execute(int corps) {
    const int entry = FirstChosen(false);
    const int g = entry >= 0 ? BusyoAt(Game().listEntries[entry].id) : -1;
    const int c = CorpsAt(corps);
    if (g < 0 || c < 0) return kRefused;
    // A no costs nothing, as the CP are taken inside the attempt.
    if (!Ask(Text(kAskPoach, ShownName(g).c_str()))) return Declined(entry);
    Com40Attempt(c, g);
    // Trained once for each member of the corps the general serves in now.
    AgentReturns(c, GundanMemberCount(CorpsAt(world.busyo[g].gundan)));
    return 0;
}

// The paying house is the owner of the castle where the corps stands, not the player as such. A
// missing link ends the attempt before anything is paid.
void Com40Attempt(int corps, int general) {
    const int from = SiroAt(world.gundan[corps].siro);
    const int a = from >= 0 ? HouseAt(world.siro[from].owner) : -1;
    const int t = CorpsAt(world.busyo[general].gundan);
    const int there = t >= 0 ? SiroAt(world.gundan[t].siro) : -1;
    if (a < 0 || there < 0) return;
    // May be -1 for a castle that belongs to no house; the roll below has a branch for that.
    const int e = HouseAt(world.siro[there].owner);
    DaimyoRecord& house = world.daimyo[a];
    BusyoRecord& b = world.busyo[general];
    // Clamped before the cast, or a house with fewer than 3 CP would wrap round to a large number.
    house.cp = static_cast<uint8_t>(std::max(house.cp - 3, 0));

    const int intellect = GundanIntellect(corps);
    // Loyalty drops before the roll and stays lowered after a failure, which makes a later attempt
    // easier.
    b.loyalty = static_cast<uint8_t>(LoweredTo1(b.loyalty, intellect + Random(intellect)));
    const bool leads = world.gundan[t].busyo[0] == general;
    // A corps leader is harder to win the larger the corps: with 4 members the weight is 160, so a
    // loyalty of 50 counts as 80.
    const int64_t weight = leads ? 100 + 15 * GundanMemberCount(t) : 100;
    int64_t bonus = 0, roll;
    if (e >= 0) {
        const DaimyoRecord& other = world.daimyo[e];
        // Prestige 12 against 8 gives 14, and three times the rival's koku adds 30, so the bonus
        // is 44. A prestige more than 10 below the rival's gives 0, not a penalty.
        bonus = std::max(house.prestige + 10 - other.prestige, 0);
        // A house whose share of its castles rounds away to no koku gives no such term.
        if (other.koku != 0) bonus += static_cast<int64_t>(house.koku) * 10 / other.koku;
        roll = Random(80);
    } else {
        roll = Random(50);
    }
    // With the 80 and 44 above, a roll of 40 wins, since 84 is more than 80. An equal sum fails.
    const bool success = b.loyalty * weight / 100 < roll + bonus;
    ShowRoll(Text(kPoached, ShownName(general).c_str(), Outcome(success)), success);
    if (!success) return;

    TakeGeneral(a, general, FindFreeGundan(a), from);
}

// --- 41: scheming against a province ----------------------------------------------------------

namespace {
// Grows with the square of the rank: 10 at rank 0, 90 at rank 2. Com41Attempt works out the same
// sum for the house it charges, so the two have to agree.
uint16_t SchemePrice() {
    const int rank = Player().rank;
    return static_cast<uint16_t>(10 * (rank + 1) * (rank + 1));
}
}  // namespace

void Com41Start() { StartOwnList(41, kTitle41, SchemePrice(), 2, kPromptCorps); }

uint16_t Com41Select(int entry) { return SelectEnvoy(entry); }

uint16_t Com41Unselect(int) { return kRefused; }

// The 2 has to match the CP that Com41Attempt takes.
uint16_t Com41Targets(int corps) {
    SetTotals({SchemePrice(), Game().listAmountStep, 2, Game().listCostStep, 0});
    Port().RebuildList(false);
    Port().ShowMessage(kPromptScheme);
    return CorpsAt(corps) >= 0 ? 0 : kRefused;
}

uint16_t Com41TargetSelect(int entry) {
    const ListEntry* row = Row(entry);
    const int q = row ? KuniAt(row->id) : -1;
    if (q < 0) return kRefused;
    if (q == Game().currentKuni) return Refuse(kOwnProvince);
    // At or below this mood a scheme would have nothing left to lower.
    if (world.kuni[q].people <= kLowMood) return Refuse(kLowMoodRefused);
    return Choose(entry, false);
}

uint16_t Com41TargetUnselect(int) { return kRefused; }

uint16_t Com41Execute(int corps) {
    const int entry = FirstChosen(false);
    const int q = entry >= 0 ? KuniAt(Game().listEntries[entry].id) : -1;
    const int c = CorpsAt(corps);
    if (q < 0 || c < 0) return kRefused;
    if (!Ask(Text(kAskScheme, KuniName(q).c_str()))) return Declined(entry);
    // Does its own paying, so no deduction follows here. AgentReturns comes after it, whatever the
    // outcome.
    Com41Attempt(c, q);
    AgentReturns(c);
    return 0;
}

// Charges the owner of the castle where the corps stands. The price is lost on a failure too,
// since it is taken before the roll.
void Com41Attempt(int corps, int province) {
    const int castle = SiroAt(world.gundan[corps].siro);
    const int a = castle >= 0 ? HouseAt(world.siro[castle].owner) : -1;
    if (a < 0 || KuniAt(province) < 0) return;
    DaimyoRecord& house = world.daimyo[a];
    const int r = GundanIntellect(corps);
    house.cp = static_cast<uint8_t>(std::max(house.cp - 2, 0));
    house.money -= 10 * (house.rank + 1) * (house.rank + 1);
    const bool success = Random(30) < r;
    const std::string name = KuniName(province);
    ShowRoll(Text(kSchemed, name.c_str(), Outcome(success)), success);
    if (!success) return;
    // Relations suffer only when the scheme succeeds.
    LowerRelationByScheme(corps, province);
    KuniRecord& q = world.kuni[province];
    const int fall = Random(20) + r;
    // A mood of 60 with a fall of 45 stops at 30 instead of 15. The test is needed because
    // std::max alone would lift a mood of 20 up to 30.
    if (q.people > kLowMood) q.people = static_cast<uint8_t>(std::max(q.people - fall, kLowMood));
    Port().ShowMessage(Text(kMoodNow, name.c_str(), q.people));
    Pause();
}

// --- 42: the envoy to the court ---------------------------------------------------------------

void Com42Start() {
    // The price follows the square of the prestige, so 5 costs 250. At the maximum of 25 it is
    // 6250, which fits the 16-bit total.
    const int prestige = Playable() ? Player().prestige : 0;
    StartOwnList(42, kTitle42, static_cast<uint16_t>(10 * prestige * prestige), 1, kPromptCorps);
}

uint16_t Com42Select(int entry) { return SelectEnvoy(entry); }

uint16_t Com42Unselect(int) { return kRefused; }

uint16_t Com42Execute() {
    const int entry = FirstChosen(false);
    const int c = entry >= 0 ? CorpsAt(Game().listEntries[entry].id) : -1;
    if (c < 0) return kRefused;
    if (!Ask(AskCorps(c))) return Declined(entry);
    Com42Attempt(c);
    AgentReturns(c);
    return 0;
}

int CourtTitleFor(int prestige, int old, bool holdsCapital) {
    // Up to 8 the answer is title 0. From 9 to 15 each prestige has a base number plus a draw, so
    // 12 gives 13 + Random(3). From 16 on the number is fixed: 16 gives 29 and 25 gives 38.
    int n;
    if (prestige <= 8) n = 0;
    else if (prestige <= 15) n = 4 * (prestige - 9) + 1 + Random(3);
    else n = std::min(prestige, kMaxPrestige) + 13;  // a prestige past 25 from a file names no title
    // Titles from 36 up, reached at prestige 23, need the capital; without it the house keeps the
    // title it had.
    if (prestige >= 9 && n >= 36 && !holdsCapital) n = old;
    // Stands last so that it overrides the rules above: a house with title 39 or 40 keeps it
    // whatever its prestige.
    if (old == 39 || old == 40) n = old;
    return n;
}

void Com42Attempt(int corps) {
    const int castle = SiroAt(world.gundan[corps].siro);
    const int h = castle >= 0 ? HouseAt(world.siro[castle].owner) : -1;
    if (h < 0) return;
    DaimyoRecord& house = world.daimyo[h];
    house.cp = static_cast<uint8_t>(std::max(house.cp - 1, 0));
    // Uses the prestige from before a possible rise, the same value from which Com42Start worked
    // out the price shown.
    house.money -= 10 * house.prestige * house.prestige;
    const bool success = Random(50) < GundanIntellect(corps) + GundanPolitics(corps);
    ShowRoll(Text(kCourted, Outcome(success)), success);
    if (!success) return;
    // Raised before the title is chosen, so the title follows the new prestige.
    if (house.prestige < kMaxPrestige) ++house.prestige;
    const int old = house.title;
    // Not a pure lookup: in the middle range a draw decides, so a house may receive a different
    // title at each success.
    const int n = CourtTitleFor(house.prestige, old, world.kuni[kCapital].ruler == h);
    house.title = static_cast<uint8_t>(n);
    const std::string name = DaimyoName(h);
    Port().ShowMessage(Text(kPrestigeNow, name.c_str(), house.prestige));
    Pause();
    if (n != old) {
        // The number may be the old title carried over from the house's record, so the table is
        // read only within its 41 names.
        const char* title = n >= 0 && n < 41 ? kCourtTitleNames[n] : "";
        Port().ShowMessage(Text(kTitleGiven, name.c_str(), title));
        Pause();
    }
}

}  // namespace policy
