/*
 * Carries out the player's five diplomatic orders against one other house. The Start functions
 * open the corps list with the command's cost, and the Execute functions all go through Carry,
 * which finds the marked house, asks for confirmation and then runs the command's own steps with
 * the envoy and the house. Those steps write straight into the shared world tables of houses,
 * corps, castles and generals, and relations change through ChangeRelation. Execute needs the
 * cells of Game().listEntries to stand for houses, so it must run while the grid's marks are still
 * in place.
 */
#include "rules/DiplomacyCommands.h"

#include <algorithm>
#include <string>

#include "core/GamePort.h"
#include "core/NameFormat.h"
#include "core/Random.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "rules/CommandSteps.h"
#include "rules/CommandTables.h"
#include "rules/CorpsOperations.h"
#include "rules/HouseOperations.h"
#include "rules/TableIndex.h"
#include "season/SeasonHelpers.h"

namespace diplomacy {
namespace {

using namespace commands;

// The state given to ColourKuni when Carry puts the current province back on the map.
constexpr int kStateCurrent = 2;
// Ceiling of the stored politics value, which the organisation screen shows divided by ten, so 200
// reads as 20.
constexpr int kMaxPolitics = 200;

constexpr const auto& kTitle33 = u8"［政略：援軍要請］"_sj;
constexpr const auto& kTitle36 = u8"［政略：使者派遣］"_sj;
constexpr const auto& kTitle37 = u8"［政略：大名従属］"_sj;
constexpr const auto& kTitle38 = u8"［政略：大名臣従］"_sj;
constexpr const auto& kTitle39 = u8"［政略：同盟破棄］"_sj;
constexpr const auto& kPromptEnvoy = u8"どの軍団を使者にしますか"_sj;
constexpr const auto& kPromptHouse = u8"どの大名家に使者を送りますか"_sj;
constexpr const auto& kPromptBreak = u8"どの大名家との同盟を破棄しますか"_sj;
constexpr const auto& kAskEnvoy = u8"%8s家に使者を送ります"_sj;
constexpr const auto& kAskEnvoyPrice = u8"%8s家に使者を送ります(費用%4d)"_sj;
constexpr const auto& kAskBreak = u8"%8s家との同盟を破棄します(費用%4d)"_sj;
constexpr const auto& kNoHelp = u8"%8s家は、援軍要請を断わりました"_sj;
constexpr const auto& kHelpSent = u8"%8s家は、%14s軍団を援軍として送りました"_sj;
constexpr const auto& kBetter = u8"%8s家との関係が、改善されました"_sj;
constexpr const auto& kOffer = u8"%8s家が、不戦同盟を求めてきました\n不戦同盟を結びますか？"_sj;
constexpr const auto& kWorse = u8"%8s家との関係が、悪化しました"_sj;
constexpr const auto& kAllied = u8"当家は、%8s家と不戦同盟を結びました"_sj;
constexpr const auto& kFeeUnpaid = u8"同盟締結費用が払えませんでした"_sj;
constexpr const auto& kFeePaid = u8"同盟締結費用、%4dを払いました"_sj;
constexpr const auto& kSubordinated = u8"%8s家は、当家に従属しました"_sj;
constexpr const auto& kNotSubordinated = u8"%8s家は、従属しませんでした"_sj;
constexpr const auto& kVassalised = u8"%8s家は、臣従しました"_sj;
constexpr const auto& kNotVassalised = u8"%8s家は、臣従しませんでした"_sj;

int Me() { return Game().playerDaimyo; }
// Reads the player's own row. Alliance also reads the other direction, from the house's record
// towards the player.
int Relation(int house) { return Player().relation[house]; }
// The amount is given as a positive number and negated here; a positive amount worsens the
// relation.
void Drop(int house, int amount) { ChangeRelation(Me(), house, -amount); }

// The price of a demand on house i: the table's value for both ranks.
int PriceFor(const uint16_t (&table)[kRankCount], int i) {
    // Both the question and the payment call this, so the price shown is the price paid as long as
    // neither rank changes in between.
    return ByRank(table, Player().rank) + ByRank(table, world.daimyo[i].rank);
}

// The chosen cell of the grid of houses, -1 none.
int ChosenHouse() {
    // The cell index is the house number. If several cells were marked, the lowest house would
    // win.
    for (int h = 0; h < kDaimyoCount; ++h)
        if (Chosen(Game().listEntries[h])) return h;
    return -1;
}

void StartEnvoy(int command, const char* title, uint16_t cost) {
    // The cost must agree with what the command's steps spend later: 1 for 33 and 36 to 38, as in
    // SpendCp(1) and the last argument of Pay, and 2 for 39.
    StartCorpsList(command, title, {0, 0, cost, cost, 0}, false, kPromptEnvoy);
}

// The frame of every diplomatic command: the house shown on the national map while the
// question is open; on 決定 the house marked as dealt with, the command's steps, the envoy
// acts. 中止 leaves the grid open with the cell unmarked.
template <typename Question, typename Steps>
uint16_t Carry(int envoy, bool refreshFirst, Question question, Steps steps) {
    const int i = ChosenHouse();
    const int e = CorpsAt(envoy);
    // Refusing here, before the map is coloured or a record changed, means there is nothing to put
    // back.
    if (i < 0 || e < 0 || !Playable()) return kRefused;
    if (refreshFirst) RefreshPalettes();
    Port().ColourKuniMap(i, 1);
    uint16_t result = kRefused;
    if (Ask(question(i))) {
        // Set before the steps run, so the house counts as dealt with even when it turns the
        // demand down.
        world.daimyo[i].diplomacyDone = 1;
        steps(e, i);
        Acts(e);
        result = 0;
    } else {
        // Clears just the chosen bit and leaves the cell's other state bits; the result stays
        // kRefused.
        Game().listEntries[i].state &= ~kChosen;
    }
    // Both answers come through here, so the map returns to the player's house and the current
    // province whether or not the command was carried out.
    Port().ColourKuniMap(Me(), 0);
    if (KuniAt(Game().currentKuni) >= 0) Port().ColourKuni(Game().currentKuni, kStateCurrent);
    RefreshPalettes();
    return result;
}

// What every envoy of 36, 37 and 38 does after its talks.
void EnvoyReturns(int envoy) {
    TrainGundan(envoy, kTrainPolitics, 75);
    LowerGunLoyalty(envoy, 3);
    // A lucky roll raises the politics of the head of the house, not of the envoy, by one point,
    // and no further than kMaxPolitics.
    if (Random(99) < 25)
        if (const int head = BusyoAt(Player().head); head >= 0 && world.busyo[head].politics < kMaxPolitics)
            ++world.busyo[head].politics;
}

// Zero without a valid head, so the skill formulas still work and simply lose his share.
int HeadPolitics() {
    const int head = BusyoAt(Player().head);
    return head >= 0 ? world.busyo[head].politics : 0;
}

// A free slot is one holding kNone8, so looking up kNone8 as if it were a partner finds it;
// kNone16 means there is none.
bool HasFreePartnerSlot(int house) { return FindDaimyoPartner(house, kNone8) != kNone16; }

// Writes one side of the pact, so it must be called once for each house. A full list is skipped
// silently, which is why Alliance checks both houses for a slot before it makes the offer.
void TakePartner(int house, int other) {
    const int slot = FindDaimyoPartner(house, kNone8);
    if (slot == kNone16) return;
    world.daimyo[house].partner[slot] = static_cast<uint8_t>(other);
    world.daimyo[house].partnerKind[slot] = 0;
}

// --- 33 ---------------------------------------------------------------------------------------

// The subordinate's corps led by a retainer with the most soldiers, the first of equals.
int LoanedCorps(int house) {
    // Starting at -1 lets a corps without soldiers qualify when there is nothing better.
    int best = -1, most = -1;
    for (int16_t slot : world.daimyo[house].gundan) {
        const int c = CorpsAt(slot);
        const int leader = c >= 0 ? BusyoAt(world.gundan[c].busyo[0]) : -1;
        // Skips leaders of nonzero status, such as the head and the heir, who have status 1. Of
        // corps with 300, 500 and 500 soldiers, the strict comparison below keeps the second.
        if (leader < 0 || world.busyo[leader].status != 0) continue;
        if (GundanSoldiers(c) > most) {
            best = c;
            most = GundanSoldiers(c);
        }
    }
    return best;
}

// The castle of the head's corps, when it has room for one more corps; -1 otherwise.
int HeadCastleWithRoom() {
    const int head = BusyoAt(Player().head);
    const int corps = head >= 0 ? CorpsAt(world.busyo[head].gundan) : -1;
    const int castle = corps >= 0 ? SiroAt(world.gundan[corps].siro) : -1;
    // Garrisons are kept packed from slot 0, so an empty third slot means there is room.
    return castle >= 0 && CorpsAt(world.siro[castle].gundan[2]) < 0 ? castle : -1;
}

void Reinforce(int i) {
    // Spent before the outcome is known, so a request that is turned down costs the same.
    SpendCp(1);
    const std::string name = DaimyoName(i);
    const int s = HeadCastleWithRoom();
    const int g = FindFreeGundan(Me());
    const int slot = FindDaimyoCorps(Me(), kNone16);
    const int c = LoanedCorps(i);
    // A missing corps to lend, a full castle, no free corps record and no free entry in the
    // player's list all end in the same refusal, with no corps moved.
    if (c < 0 || s < 0 || CorpsAt(g) < 0 || slot < 0 || slot >= 64) {
        Port().ShowMessage(Text(kNoHelp, name.c_str()));
    } else {
        Port().ShowMessage(Text(kHelpSent, name.c_str(), LeaderName(c).c_str()));
        DaimyoRecord& lender = world.daimyo[i];
        if (const int k = FindDaimyoCorps(i, c); k >= 0 && k < 64) lender.gundan[k] = -1;
        // Must come before the swap, while record c still holds the lent corps and its castle.
        // Without this the old castle would go on listing a corps that has left.
        if (const int from = SiroAt(world.gundan[c].siro); from >= 0) {
            for (int16_t& garrison : world.siro[from].gundan)
                if (garrison == c) garrison = -1;
            CompactSiroGundan(from);
        }
        // The lent corps now lives in record g, and c holds the free record. References by index
        // do not follow the swap, so the player's list, the castle and the members are pointed at
        // g below.
        SwapBytes(&world.gundan[g], &world.gundan[c], sizeof(GundanRecord));
        Player().gundan[slot] = static_cast<int16_t>(g);
        world.siro[s].gundan[2] = static_cast<int16_t>(g);
        CompactSiroGundan(s);
        GundanRecord& r = world.gundan[g];
        r.siro = static_cast<int16_t>(s);
        // The borrowed corps arrives without the acted mark, whatever it did for its lender.
        r.flags &= ~kActed;
        r.lender = static_cast<uint8_t>(i);
        r.target = -1;
        for (int16_t member : r.busyo)
            if (const int b = BusyoAt(member); b >= 0) world.busyo[b].gundan = static_cast<int16_t>(g);
    }
    Port().HideDaimyoGrid();
    HideAndPause();
    // Asking strains the relation whether or not a corps was sent.
    Drop(i, Random(5) + 5);
}

// --- 36 ---------------------------------------------------------------------------------------

// The alliance house i may offer the player, and the player's answer.
void Alliance(int i, int price) {
    DaimyoRecord& p = Player();
    DaimyoRecord& d = world.daimyo[i];
    const std::string name = DaimyoName(i);
    const int master = HouseAt(d.master);
    // A house without a valid master, or named as its own master, decides for itself. Otherwise
    // its master's koku and standing are weighed.
    const bool independent = master < 0 || master == i;
    int v;
    int64_t w;
    if (independent) {
        UpdateDaimyoKokudaka(i);
        bool higher = false;
        for (int j = 0; j < kDaimyoCount; ++j) higher |= d.relation[j] > d.relation[Me()];
        // The threshold is higher when the house favours anyone above the player.
        v = higher ? 80 : 60;
        w = d.koku;
    } else {
        UpdateDaimyoKokudaka(master);
        // A subordinate is far harder to win over, and hardest when it holds its master at least
        // as high as the player; a tie counts as 200.
        v = d.relation[master] < d.relation[Me()] ? 100 : 200;
        w = world.daimyo[master].koku;
    }
    UpdateDaimyoKokudaka(Me());
    // From equal koku upwards the bonus grows from 10 to 20, reached at three times w: 150 against
    // 100 gives 500 / 200 + 10 = 12. A player below w gets 20, and testing w == 0 first avoids
    // dividing by zero.
    const int64_t a = w == 0 || p.koku < w ? 20 : std::min<int64_t>(20, (p.koku - w) * 10 / (2 * w) + 10);
    if (!HasFreePartnerSlot(Me()) || !HasFreePartnerSlot(i)) return;
    // The offer comes when the roll stays under 5 * (a + relation - v). With v 60, a 12 and
    // relation 60, that is a roll below 60; with relation 48 there is no offer.
    if (Random(100) + 5 * v >= 5 * (a + Relation(i))) return;
    // Declining is not free: the relation drops and no pact is written.
    if (!Ask(Text(kOffer, name.c_str()))) {
        Drop(i, Random(10) + 5);
        Port().ShowMessage(Text(kWorse, name.c_str()));
        Pause();
        return;
    }
    TakePartner(Me(), i);
    TakePartner(i, Me());
    // A subordinate that allies with the player leaves its master: the master's partner entry for
    // it goes, and it becomes its own master.
    if (!independent) {
        ClearPartnerEntry(master, i);
        d.master = static_cast<uint8_t>(i);
    }
    // Comes after the partner and master fields are final, since the castle marks depend on the
    // relations between houses.
    MarkSiroRelations(Me());
    Port().ShowMessage(Text(kAllied, name.c_str()));
    Pause();
    // The alliance already stands at this point. Without enough money it is kept and nothing is
    // deducted, but the relation suffers; price is the same amount Envoy has already paid once for
    // the mission.
    if (p.money < price) {
        // Shown as it stands: the line formatted last stays the alliance's.
        Port().ShowMessage(kFeeUnpaid);
        Pause();
        Drop(i, Random(15) + 15);
    } else {
        p.money -= price;
        Port().RefreshDaimPalette();
        Port().ShowMessage(Text(kFeePaid, price));
        Pause();
    }
    // Repeats the line formatted last: the alliance's when the fee went unpaid, the fee's when it
    // was paid.
    Port().ShowMessage(Game().message);
    Pause();
}

void Envoy(int e, int i) {
    DaimyoRecord& p = Player();
    const int price = PriceFor(EnvoyPriceByRank, i);
    Pay(price, 1);
    const int skill = GundanPolitics(e) + HeadPolitics() / 10 + p.prestige;
    // With skill 40 and a roll of 10 this is 400 / 40 = 10. The clamp gives even a poor envoy a
    // gain of 1 and holds the best to 20.
    const int gain = std::clamp(skill * 10 / (Random(30) + 30), 1, 20);
    ChangeRelation(Me(), i, gain);
    Port().ShowMessage(Text(kBetter, DaimyoName(i).c_str()));
    // A player who is subordinate to another house gets no offer of alliance.
    if (p.master == Me() && RelationToPlayer(i) == 0) Alliance(i, price);
    EnvoyReturns(e);
    Port().HideDaimyoGrid();
    Port().RunEnvoyResultGrid();
    Port().HideCommandList();
}

// --- 37 and 38 --------------------------------------------------------------------------------

// What a demand weighs against the player's koku: the product of i's koku, `factor` and the
// envoys' skill with a roll.
bool DemandHeld(int e, int i, int64_t factor) {
    const int p = GundanPolitics(e);
    const int q = HeadPolitics();
    // Both totals are refreshed first, as the comparison below would otherwise use outdated koku.
    UpdateDaimyoKokudaka(i);
    UpdateDaimyoKokudaka(Me());
    factor *= TopDaimyoClass();
    Port().HideCommandList();
    // Better envoys make the weight smaller. With factor 1, koku 1000, p 15, q 150 and a roll of
    // 39, it is 1000 * (250 - 90 + 40) / 100 = 2000, and the player needs more than that. The
    // int64_t factor keeps the whole product in 64 bits.
    const int64_t weight = factor * world.daimyo[i].koku * (250 - 3 * (p + q / 10) + Random(199) + 1) / 100;
    return weight < Player().koku;
}

void Subordinate(int e, int i) {
    Pay(PriceFor(SubordinatePriceByRank, i), 1);
    const std::string name = DaimyoName(i);
    const int ally = PlayerPartnerStatus(i);
    // Called before the relation is looked at, so the koku refresh, the roll and the hiding of the
    // list happen even when the relation is too low.
    const bool held = DemandHeld(e, i, 1);
    // Partner status 1 lowers the bar from 80 to 60. Both are strict, so a relation of exactly 80
    // without it fails.
    if (held && Relation(i) > (ally == 1 ? 60 : 80)) {
        Port().ShowMessage(Text(kSubordinated, name.c_str()));
        Pause();
        MakeSubordinate(Me(), i);
    } else {
        Port().ShowMessage(Text(kNotSubordinated, name.c_str()));
        Pause();
    }
    Drop(i, Random(10) + 10);
    // Prestige can rise after success and failure alike; the higher it stands the rarer the gain,
    // and from 15 upwards there is none.
    if (Random(9) + Player().prestige < 15) ++Player().prestige;
    EnvoyReturns(e);
}

void Vassalise(int e, int i) {
    Pay(PriceFor(VassalPriceByRank, i), 1);
    const std::string name = DaimyoName(i);
    // Factor 2 doubles the weight, so with equal rolls vassalage needs twice the koku that
    // subordination does.
    const bool held = DemandHeld(e, i, 2);
    if (held && Relation(i) > 60) {
        Port().ShowMessage(Text(kVassalised, name.c_str()));
        Pause();
        AbsorbDaimyo(Me(), i);
        // Absorbing a house costs a little standing with every other one, whereas a failed demand,
        // below, costs more but with the target alone.
        for (int j = 0; j < kDaimyoCount; ++j)
            if (j != Me()) Drop(j, Random(4) + 1);
        if (Random(14) + Player().prestige < 19) ++Player().prestige;
    } else {
        Port().ShowMessage(Text(kNotVassalised, name.c_str()));
        Pause();
        Drop(i, Random(15) + 15);
    }
    EnvoyReturns(e);
}

// --- 39 ---------------------------------------------------------------------------------------

void Break(int e, int i) {
    DaimyoRecord& p = Player();
    Pay(ByRank(BreakPriceByRank, p.rank), 2);
    // The pact is stored in both houses' records, so both entries must go.
    ClearPartnerEntry(Me(), i);
    ClearPartnerEntry(i, Me());
    // If either house was the other's master, the subordinate becomes its own master; otherwise
    // these two lines change nothing.
    if (p.master == i) p.master = static_cast<uint8_t>(Me());
    if (world.daimyo[i].master == Me()) world.daimyo[i].master = static_cast<uint8_t>(i);
    MarkSiroRelations(Me());
    // Kept before Drop lowers it, because the later losses are worked out from the relation as it
    // was.
    const int relation = Relation(i);
    // A pact with a relation of 30 or less is broken without loss of prestige or loyalty. From 90,
    // s is 60; with every roll at 10, prestige loses 60 / 30 = 2, the relation 900 / 25 = 36 and a
    // general's loyalty 60 / 20 = 3.
    const int s = std::max(0, relation - 30);
    p.prestige = static_cast<uint8_t>(std::max(0, p.prestige - s / (Random(20) + 20)));
    Drop(i, relation * 10 / (Random(15) + 15));
    for (int j = 0; j < kDaimyoCount; ++j) {
        if (j == Me() || j == i) continue;
        // Other houses react by how far their own relation lies above 30, not by s.
        Drop(j, std::max(0, Relation(j) - 30) / (Random(10) + 10));
    }
    LowerGunLoyalty(e, 3);
    for (int16_t slot : p.gundan) {
        const int c = CorpsAt(slot);
        if (c < 0) continue;
        for (int16_t member : world.gundan[c].busyo) {
            const int b = BusyoAt(member);
            // The loyalty loss is for generals of status 0; the head and the heir are passed over.
            if (b < 0 || world.busyo[b].status != 0) continue;
            BusyoRecord& r = world.busyo[b];
            r.loyalty = static_cast<uint8_t>(LoweredTo1(r.loyalty, s / (Random(10) + 10)));
        }
    }
    Port().HideCommandList();
}

// Names no price, because command 33 spends CP and no money.
const char* AskPlain(int i) { return Text(kAskEnvoy, DaimyoName(i).c_str()); }

}  // namespace

void Com33Start() { StartEnvoy(33, kTitle33, 1); }
void Com36Start() { StartEnvoy(36, kTitle36, 1); }
void Com37Start() { StartEnvoy(37, kTitle37, 1); }
void Com38Start() { StartEnvoy(38, kTitle38, 1); }
void Com39Start() { StartEnvoy(39, kTitle39, 2); }

const char* GridPrompt(int command) { return command == 39 ? kPromptBreak : kPromptHouse; }

uint16_t Com33Execute(int envoy) {
    // Reinforce has no use for the envoy's skill, but Carry still requires a valid envoy and marks
    // it as having acted.
    return Carry(envoy, false, &AskPlain, [](int, int i) { Reinforce(i); });
}

uint16_t Com36Execute(int envoy) {
    const auto ask = [](int i) {
        return Text(kAskEnvoyPrice, DaimyoName(i).c_str(), PriceFor(EnvoyPriceByRank, i));
    };
    return Carry(envoy, true, ask, &Envoy);
}

uint16_t Com37Execute(int envoy) {
    const auto ask = [](int i) {
        return Text(kAskEnvoyPrice, DaimyoName(i).c_str(), PriceFor(SubordinatePriceByRank, i));
    };
    return Carry(envoy, true, ask, &Subordinate);
}

uint16_t Com38Execute(int envoy) {
    const auto ask = [](int i) { return Text(kAskEnvoyPrice, DaimyoName(i).c_str(), PriceFor(VassalPriceByRank, i)); };
    return Carry(envoy, true, ask, &Vassalise);
}

uint16_t Com39Execute(int envoy) {
    const auto ask = [](int i) {
        // Priced by the player's rank alone, just as Break pays it.
        return Text(kAskBreak, DaimyoName(i).c_str(), static_cast<int>(ByRank(BreakPriceByRank, Player().rank)));
    };
    return Carry(envoy, false, ask, &Break);
}

}  // namespace diplomacy
