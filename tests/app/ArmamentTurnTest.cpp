// The armaments commands as the player gives them at his first armaments turn of the
// generated 1560 scenario: the panel's tab and button, clicks on the list's rows (a held row
// repeating on the game's timer), 決定, 中止 and 終了, every question answered in the
// confirmation dialog. Each command's costs, draws and effects are checked against figures
// worked out from the tables before it; every 中止 leaves the tables as they were. Under an X
// server, the season's messages and the recruit list with soldiers allotted, through the SDL
// backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/RuleHelpers.h"
#include "core/World.h"
#include "core/WorldSnapshot.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "rules/CommandTables.h"
#include "season/SeasonHelpers.h"
#include "res/DialogIds.h"
#include "tests/support/DrawScript.h"
#include "tests/support/ScreenTour.h"
#include "tests/support/TurnShell.h"
#include "ui/CmdPalette.h"
#include "ui/ListClient.h"
#include "ui/ListPalette.h"
#include "ui/UsrCmd.h"

namespace {

class ArmamentTurnTest : public TurnShellTest {
protected:
    void SetUp() override {
        TurnShellTest::SetUp();
        BeginGame();
        PlayToTurn(2);
    }
    DaimyoRecord& House() const { return world.daimyo[player]; }
    KuniRecord& Kuni() const { return world.kuni[world.game.currentKuni]; }
    // The player's castles of the current province, in index order.
    std::vector<int> Castles() const {
        std::vector<int> castles;
        for (int c = Kuni().firstSiro; c <= Kuni().lastSiro; ++c)
            if (world.siro[c].owner == player) castles.push_back(c);
        return castles;
    }
    // The command finished: its list closed, the panel free again.
    static void ExpectEnded() {
        EXPECT_EQ(world.ui.listOpen, 0);
        EXPECT_EQ(world.ui.busy, 0);
    }
    std::string Titled(const char* title, const std::string& text) const { return std::string(title) + text; }
};

// The province of the player's with the most corps.
int BusiestProvince(int player) {
    int best = -1, most = 0;
    for (int p = 0; p < kKuniCount; ++p) {
        int corps = 0;
        for (int c = world.kuni[p].firstSiro; c <= world.kuni[p].lastSiro; ++c)
            if (world.siro[c].owner == player)
                for (int16_t g : world.siro[c].gundan) corps += g != -1;
        if (corps > most) best = p, most = corps;
    }
    return best;
}

TEST_F(ArmamentTurnTest, RecruitsGunsMobilisationCastleWorksAndProvisions) {
    const int rank = House().rank;
    const int c = rank + 1;

    // --- 12: the question, then Random(20) and the province's losses --------------------------
    const int32_t money0 = House().money;
    const int cp0 = House().cp;
    const int people = Kuni().people, koku = Kuni().koku, pool0 = Kuni().recruitable;
    const uint64_t pressed = world.random.draws;
    DrawRecorder dice;
    AnswerNext(1, Say(u8"%6s国で兵を集めますか(CP 1)"_sj, Kuni().name));
    PressCommand(12);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(drawsBefore[0], pressed);  // nothing drawn before the answer
    ASSERT_EQ(DrawSizes(dice.seen), std::vector<int>{20});
    const int r = dice.seen[0].result + 20;
    const int raised = r * pool0 / 10;
    const int fall = raised * people / (koku * 10);
    EXPECT_EQ(Kuni().people, fall < people ? people - fall : 1);
    EXPECT_EQ(+Kuni().koku, koku - pool0 / 10);
    EXPECT_EQ(House().cp, cp0 - 1);
    const int64_t room = int64_t{DaimyoMaxSoldiers(player)} - DaimyoSoldiers(player);
    const int pool = room > 0 ? static_cast<int>(std::min<int64_t>(pool0, room)) : 1;
    EXPECT_EQ(+Kuni().recruitable, pool);
    ASSERT_EQ(world.ui.listOpen, 1);
    EXPECT_EQ(MessageLine(), Titled(u8"［軍備：兵の募集］"_sj, Say(u8"募集兵は、%d0人います。武将に兵を与えて下さい。"_sj, pool)));
    const GameBlock& g = world.game;
    EXPECT_EQ(std::vector<int>({g.listAmount, g.listAmountStep, g.listCost, g.listCostStep, g.listPage}),
              std::vector<int>({pool, 1, 20 - c, c, 0}));

    // A held row allots ten soldiers at the press, then, on the game's timer, again at the
    // fifth tick and at every tick after, until the button comes up.
    ASSERT_GE(pool, 6);
    int held = -1, other = -1;
    for (int e = 0; e < kListEntryCount && g.listEntries[e].id != -1; ++e) {
        const BusyoRecord& b = world.busyo[g.listEntries[e].id];
        if (b.soldiers + 6 >= std::min<int>(g.soldierCap, 500)) continue;
        (held < 0 ? held : other) = e;
        if (other >= 0) break;
    }
    ASSERT_GE(other, 0);
    const int heldGeneral = g.listEntries[held].id, otherGeneral = g.listEntries[other].id;
    const ListClient& list = List();
    const TPoint row = headless::ScreenPoint(list, {60, 22 + 20 * (held - g.listTop) + 10});
    headless::MouseDown(row);
    EXPECT_EQ(+g.listEntries[held].value, 1);
    headless::RunTicks(4);
    EXPECT_EQ(+g.listEntries[held].value, 1);
    headless::RunTicks(1);
    EXPECT_EQ(+g.listEntries[held].value, 2);
    headless::RunTicks(3);
    headless::MouseUp(row);
    headless::RunTicks(3);
    EXPECT_EQ(+g.listEntries[held].value, 5);
    // One more on another row; a right click takes one back from the held one.
    ClickEntry(other);
    ClickEntry(held, 1);
    EXPECT_EQ(+g.listEntries[held].value, 4);
    EXPECT_EQ(+g.listEntries[other].value, 1);
    EXPECT_EQ(+g.listAmount, pool - 5);
    EXPECT_EQ(+g.listCost, 20 - c + 5 * c);

    // 決定: (20 - c + 5c) / 20 money; the morale of each corps mixes in the new soldiers.
    const auto corpsOf = [](int general) { return static_cast<int>(world.busyo[general].gundan); };
    struct Allotment {
        int general, tens;
    };
    std::vector<Allotment> order = {{heldGeneral, 4}, {otherGeneral, 1}};
    if (other < held) std::swap(order[0], order[1]);  // carried out in list order
    std::vector<int> morale(kGundanCount);
    std::vector<int> soldiers(kGundanCount);
    for (int corps = 0; corps < kGundanCount; ++corps) {
        morale[corps] = world.gundan[corps].morale;
        soldiers[corps] = GundanSoldiers(corps);
    }
    const int quality = Kuni().troopQuality;
    const int before[2] = {world.busyo[order[0].general].soldiers, world.busyo[order[1].general].soldiers};
    PressListButton(ListClient::kDecideId);
    for (const Allotment& a : order) {
        const int corps = corpsOf(a.general);
        morale[corps] = (soldiers[corps] * morale[corps] + a.tens * quality) / (soldiers[corps] + a.tens);
        soldiers[corps] += a.tens;
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(+world.busyo[order[i].general].soldiers, before[i] + order[i].tens);
        EXPECT_EQ(world.gundan[corpsOf(order[i].general)].morale, morale[corpsOf(order[i].general)]);
    }
    EXPECT_EQ(+House().money, money0 - (20 - c + 5 * c) / 20);
    EXPECT_EQ(+Kuni().recruitable, pool - 5);
    EXPECT_EQ(world.game.mapHold, 1);
    ExpectEnded();

    // --- 13: the guns of a province whose gun level has risen ------------------------------------
    Kuni().gunLevel = 4;
    Kuni().gunsForSale = GunRow(4).guns;
    const GunTableRow& guns = GunRow(4);
    int cp = House().cp;
    int32_t money = House().money;
    AnswerNext(1, Say(u8"鉄炮を購入しますか(CP %d,費用 %2d)"_sj, guns.cp, guns.price));
    dice.seen.clear();
    PressCommand(13);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(House().cp, cp - guns.cp);
    EXPECT_EQ(+House().money, money - guns.price);
    EXPECT_EQ(Kuni().gunsBought, 1);
    ASSERT_EQ(world.ui.listOpen, 1);
    EXPECT_EQ(+g.listAmount, guns.guns);
    int gunner = -1;
    for (int e = 0; e < kListEntryCount && g.listEntries[e].id != -1; ++e) {
        const BusyoRecord& b = world.busyo[g.listEntries[e].id];
        if (b.guns + guns.guns < b.soldiers) gunner = e;
    }
    ASSERT_GE(gunner, 0);
    const int gunnerGeneral = g.listEntries[gunner].id, gunsBefore = world.busyo[gunnerGeneral].guns;
    for (int i = 0; i <= guns.guns; ++i) ClickEntry(gunner);
    EXPECT_EQ(+g.listEntries[gunner].value, guns.guns);
    EXPECT_EQ(MessageLine(), Titled(u8"［軍備：鉄炮購入］"_sj, u8"残鉄炮が、ありません"_sj));
    PressListButton(ListClient::kDecideId);
    EXPECT_EQ(+world.busyo[gunnerGeneral].guns, gunsBefore + guns.guns);
    EXPECT_EQ(+Kuni().gunsForSale, 0);
    EXPECT_TRUE(dice.seen.empty());
    ExpectEnded();

    // --- 20: the mobilisation rate rises by the house's step --------------------------------------
    House().mobilizeStep = 10;
    const int mobilize = House().mobilize;
    cp = House().cp;
    AnswerNext(1, u8"兵農分離を行ないますか(CP 5)"_sj);
    PressCommand(20);
    EXPECT_EQ(House().mobilize, std::min(mobilize + 10, 100));
    EXPECT_EQ(House().mobilizeDone, 1);
    EXPECT_EQ(House().cp, cp - 5);
    ASSERT_FALSE(pausedOn.empty());
    EXPECT_EQ(pausedOn.back(), Titled(u8"［軍備：兵農分離］"_sj, Say(u8"動員率が、%3d％に上がりました"_sj, House().mobilize)));
    EXPECT_TRUE(dice.seen.empty());
    ExpectEnded();

    // --- 24: three levels ordered on one castle, the third taken back ----------------------------
    int works = -1;
    for (int castle : Castles())
        if (world.siro[castle].level + 3 <= world.siro[castle].levelMax) {
            works = castle;
            break;
        }
    ASSERT_GE(works, 0);
    const SiroRecord& s = world.siro[works];
    const int level = s.level, b = s.level + s.terrain + 10;
    cp = House().cp;
    money = House().money;
    PressCommand(24);
    ASSERT_EQ(world.ui.listOpen, 1);
    const int entry = EntryOf(works);
    const int prices[] = {b, b * 3 / 2, 2 * b};
    int ordered = 0;
    for (int n = 0; n < 3; ++n) {
        ClickEntry(entry);
        ordered += prices[n];
        EXPECT_EQ(+g.listAmount, ordered);
        EXPECT_EQ(g.listEntries[entry].aux, n + 1);
    }
    ClickEntry(entry);  // a fourth is refused
    EXPECT_EQ(MessageLine(), Titled(u8"［軍備：城の普請］"_sj, u8"一回の普請は、３レベルまでです"_sj));
    EXPECT_EQ(g.listEntries[entry].aux, 3);
    ClickEntry(entry, 1);
    EXPECT_EQ(+g.listAmount, b + b * 3 / 2);
    EXPECT_EQ(+g.listCost, 1);
    PressListButton(ListClient::kDecideId);
    EXPECT_EQ(s.level, level + 2);
    EXPECT_EQ(s.phaseMarkA, 1);
    EXPECT_EQ(+House().money, money - (b + b * 3 / 2));
    EXPECT_EQ(House().cp, cp - 1);
    ExpectEnded();

    // --- 25: a castle at 95 % takes 5, another 10 ---------------------------------------------------
    std::vector<int> hungry;
    for (int castle : Castles())
        if (world.siro[castle].food < 90) hungry.push_back(castle);
    for (int castle : Castles())
        if (std::find(hungry.begin(), hungry.end(), castle) == hungry.end()) {
            world.siro[castle].food = 95;
            hungry.insert(hungry.begin(), castle);
            break;
        }
    ASSERT_GE(hungry.size(), 2u);
    const int full = hungry[0], low = hungry[1];
    const int lowFood = world.siro[low].food;
    const auto price = [rank](int castle) { return (world.siro[castle].level + world.siro[castle].terrain) * (rank + 1); };
    cp = House().cp;
    money = House().money;
    PressCommand(25);
    ClickEntry(EntryOf(full));
    ClickEntry(EntryOf(full));  // once per order
    EXPECT_EQ(MessageLine(), Titled(u8"［軍備：兵糧加増］"_sj, u8"一回の加増は、10％までです"_sj));
    ClickEntry(EntryOf(low));
    EXPECT_EQ(g.listEntries[EntryOf(full)].aux, 5);
    EXPECT_EQ(g.listEntries[EntryOf(low)].aux, 10);
    PressListButton(ListClient::kDecideId);
    EXPECT_EQ(world.siro[full].food, 100);
    EXPECT_EQ(world.siro[low].food, lowFood + 10);
    EXPECT_EQ(world.siro[full].phaseMarkB, 1);
    EXPECT_EQ(+House().money, money - price(full) - price(low));
    EXPECT_EQ(House().cp, cp - 2);
    EXPECT_TRUE(dice.seen.empty());
    ExpectEnded();
    EXPECT_EQ(asked.size(), 3u);
}

// The generals of the player's corps, by general, and their loyalties.
std::vector<int> Loyalties(int player) {
    std::vector<int> loyalty(kBusyoCount, -1);
    for (int16_t entry : world.daimyo[player].gundan)
        if (entry >= 0 && entry < kGundanCount)
            for (int16_t b : world.gundan[entry].busyo)
                if (b >= 0 && b < kBusyoCount) loyalty[b] = world.busyo[b].loyalty;
    return loyalty;
}

// A province where a retainer of the player's of 45 or more serves under another, or -1.
int OldRetainerProvince(int player) {
    for (int16_t entry : world.daimyo[player].gundan) {
        if (entry < 0 || entry >= kGundanCount) continue;
        const GundanRecord& corps = world.gundan[entry];
        for (int i = 1; i < 4; ++i)
            if (const int b = corps.busyo[i]; b >= 0 && world.busyo[b].status == 0 && world.busyo[b].age >= 45 && !(corps.flags & 0x80))
                return SiroKuni(corps.siro);
    }
    return -1;
}

bool InHouseList(int player, int corps) {
    const auto& list = world.daimyo[player].gundan;
    return std::find(std::begin(list), std::end(list), corps) != std::end(list);
}

TEST_F(ArmamentTurnTest, StipendsBanishmentsRetirementsAndTheCountrySamurai) {
    const GameBlock& g = world.game;
    const auto retainer = [this](bool leader, int minAge) {
        for (int e = 0; e < kListEntryCount && world.game.listEntries[e].id != -1; ++e) {
            const int b = world.game.listEntries[e].id;
            const BusyoRecord& r = world.busyo[b];
            const GundanRecord& corps = world.gundan[r.gundan];
            const bool leads = corps.busyo[0] == b;
            if (r.status != 0 || (corps.flags & 0x80) || r.age < minAge || leads != leader) continue;
            if (leader && GundanMemberCount(r.gundan) < 2) continue;
            return b;
        }
        return -1;
    };

    // --- 17: a stipend raised by the step of the house's rank, loyalty by 10 + Random(20) --------
    PressCommand(17);
    ASSERT_EQ(world.ui.listOpen, 1);
    EXPECT_EQ(g.listPage, 1);
    const int raised = retainer(false, 0);
    ASSERT_GE(raised, 0);
    const int stipend = world.busyo[raised].stipend, loyalty = world.busyo[raised].loyalty;
    int cp = House().cp;
    AnswerNext(1, Say(u8"%12sの俸禄を加増しますか"_sj, GeneralName(raised)));
    {
        DrawRecorder dice;
        ClickEntry(EntryOf(raised));
        ASSERT_EQ(DrawSizes(dice.seen), std::vector<int>{20});
        EXPECT_EQ(world.busyo[raised].loyalty, std::min(loyalty + 10 + dice.seen[0].result, 200));
    }
    EXPECT_EQ(world.busyo[raised].stipend, std::min(stipend + ByRank(StipendStepByRank, House().rank), 250));
    EXPECT_EQ(House().cp, cp - 1);
    EXPECT_EQ(+g.listCost, 0);
    EXPECT_EQ(world.ui.listOpen, 1);  // open for more until 終了
    PressListButton(ListClient::kFinishId);
    ExpectEnded();

    // --- 18, in the province with the most corps: both outcomes, for a member and a leader -------
    ClickProvince(BusiestProvince(player));
    struct Banishment {
        const char* what;
        bool leader;
        bool rebels;
    };
    for (const Banishment& c : {Banishment{"a member rebels", false, true}, Banishment{"a member goes", false, false},
                                Banishment{"a corps rebels", true, true}, Banishment{"a corps goes", true, false}}) {
        SCOPED_TRACE(c.what);
        PressCommand(18);
        ASSERT_EQ(world.ui.listOpen, 1);
        const int banished = retainer(c.leader, 0);
        ASSERT_GE(banished, 0);
        const int corps = world.busyo[banished].gundan;
        const int castle = world.gundan[corps].siro;
        std::vector<int> gone = {banished};
        if (c.leader) {
            gone.clear();
            for (int16_t m : world.gundan[corps].busyo)
                if (m != -1) gone.push_back(m);
        }
        int refuge = -1;
        for (int s : Castles())
            if (refuge < 0 && world.siro[s].gundan[0] == -1) refuge = s;
        ASSERT_GE(refuge, 0);
        const int free = FindFreeGundan(kNone8);
        std::vector<int> loyalties = Loyalties(player);
        const uint32_t soldiers = DaimyoSoldiers(player);
        uint32_t carried = 0;
        for (int m : gone) carried += world.busyo[m].soldiers;
        const int prestige = House().prestige;
        const GundanRecord record = world.gundan[corps];
        cp = House().cp;

        AnswerNext(1, Say(c.leader ? u8"%12s軍団を追放しますか"_sj : u8"%12sを追放しますか"_sj, GeneralName(banished)));
        DrawScript dice({{1999, c.rebels ? 0 : 1999}}, DrawScript::Tail::Free);
        pausedOn.clear();
        ClickEntry(EntryOf(banished), 0, 15);
        ASSERT_EQ(DrawSizes(dice.Seen()), (c.rebels ? std::vector<int>{1999} : std::vector<int>{1999, 99}));
        EXPECT_EQ(House().cp, cp - 1);
        // The shock: a tenth of each one's loyalty off every general who stays, not below 1.
        // The banished leave first, so each shock goes by his own loyalty.
        std::vector<int> shocks;
        for (int m : gone) shocks.push_back(std::exchange(loyalties[m], -1) / 10);
        for (const int d : shocks)
            for (int& l : loyalties)
                if (l >= 0) l = d >= l ? 1 : l - d;
        const std::vector<int> now = Loyalties(player);
        for (int b = 0; b < kBusyoCount; ++b)
            if (loyalties[b] >= 0) {
                EXPECT_EQ(now[b], loyalties[b]) << "general " << b;
            }
        EXPECT_FALSE(InHouseList(player, corps) && c.leader);
        const char* formats[2][2] = {{u8"%12sは、浪人になりました"_sj, u8"%12sは、叛乱を起こしました"_sj},
                                     {u8"%12s軍団は、浪人になりました"_sj, u8"%12s軍団は、叛乱を起こしました"_sj}};
        ASSERT_EQ(pausedOn.size(), 1u);
        EXPECT_EQ(pausedOn[0], Titled(u8"［軍備：武将追放］"_sj, Say(formats[c.leader][c.rebels], GeneralName(banished))));
        EXPECT_EQ(MessageLine(), Titled(u8"［軍備：武将追放］"_sj, u8"追放する武将を選択して下さい(CP 1)"_sj));
        if (c.rebels) {
            // The rebels hold the refuge in the houseless record `free`.
            const GundanRecord& f = world.gundan[free];
            EXPECT_EQ(+f.siro, refuge);
            EXPECT_EQ(world.siro[refuge].owner, kNone8);
            EXPECT_EQ(+world.siro[refuge].gundan[0], free);
            EXPECT_EQ(world.siro[refuge].indepTag, (free + 0xC0) & 0xFF);
            EXPECT_EQ(f.morale, Kuni().troopQuality);
            EXPECT_EQ(f.fatigue, 0);
            EXPECT_EQ(f.flags, 0);
            EXPECT_EQ(+f.target, -1);
            EXPECT_EQ(f.lender, kNone8);
            for (size_t i = 0; i < 4; ++i) EXPECT_EQ(+f.busyo[i], i < gone.size() ? gone[i] : -1);
            for (int m : gone) {
                EXPECT_EQ(+world.busyo[m].gundan, free);
                EXPECT_EQ(world.busyo[m].stipend, 0);
            }
            EXPECT_EQ(DaimyoSoldiers(player), soldiers - carried);
            EXPECT_EQ(House().prestige, prestige > 1 ? prestige - 1 : prestige);
        } else {
            for (int m : gone) {
                const BusyoRecord& r = world.busyo[m];
                EXPECT_EQ(+r.gundan, -1);
                EXPECT_EQ(+r.soldiers, 1);
                EXPECT_EQ(+r.guns, 0);
                EXPECT_EQ(r.joinDaimyo, kNone8);
                EXPECT_EQ(r.stipend, std::min((r.military + r.intellect + r.politics + 1) / 20, 250));
            }
            EXPECT_EQ(DaimyoSoldiers(player), soldiers);  // their troops stay with the house
            const bool loses = dice.Seen()[1].result < 50;
            EXPECT_EQ(House().prestige, loses && prestige > 1 ? prestige - 1 : prestige);
            if (c.leader) {
                EXPECT_EQ(+world.gundan[corps].siro, -1);
            }
        }
        if (!c.leader) {
            const auto& members = world.gundan[corps].busyo;
            EXPECT_EQ(std::count(std::begin(members), std::end(members), banished), 0);
            EXPECT_EQ(+members[0], record.busyo[0]);
        } else {
            const auto& garrison = world.siro[castle].gundan;
            EXPECT_EQ(std::count(std::begin(garrison), std::end(garrison), corps), 0);
        }
        PressListButton(ListClient::kFinishId);
        ExpectEnded();
    }

    // --- 19: a retirement with an heir, then one without ----------------------------------------
    for (const bool heir : {true, false}) {
        SCOPED_TRACE(heir ? "an heir" : "no heir");
        if (const int p = OldRetainerProvince(player); p != world.game.currentKuni) ClickProvince(p);
        PressCommand(19);
        ASSERT_EQ(world.ui.listOpen, 1);
        const int old = retainer(false, 45);
        ASSERT_GE(old, 0);
        const int corps = world.busyo[old].gundan;
        const std::string name = GeneralName(old);
        const uint32_t soldiers = DaimyoSoldiers(player);
        cp = House().cp;
        AnswerNext(1, Say(u8"%sに、隠居を命じますか"_sj, name));
        DrawScript dice({{100, heir ? 0 : 100}}, DrawScript::Tail::Free);
        pausedOn.clear();
        ClickEntry(EntryOf(old), 0, 15);
        ASSERT_FALSE(dice.Seen().empty());
        EXPECT_EQ(dice.Seen()[0], (::Draw{100, heir ? 0 : 100}));
        EXPECT_EQ(House().cp, cp - 1);
        if (heir) {
            // A new general in the same record and the same corps, drawn by CreateRandomBusyo.
            EXPECT_GT(dice.Seen().size(), 1u);
            EXPECT_EQ(+world.busyo[old].gundan, corps);
            EXPECT_LT(world.busyo[old].age, 45);
            EXPECT_EQ(MessageLine(), Titled(u8"［軍備：武将隠居］"_sj, Say(u8"代わりに%sが、あとを継ぎました"_sj, GeneralName(old))));
            EXPECT_TRUE(pausedOn.empty());
        } else {
            EXPECT_EQ(dice.Seen().size(), 1u);
            const BusyoRecord& r = world.busyo[old];
            EXPECT_EQ(+r.gundan, -1);
            EXPECT_EQ(+r.soldiers, 0);
            EXPECT_EQ(+r.guns, 0);
            EXPECT_EQ(std::vector<int>({r.debut, r.homeKuni, r.joinDaimyo}), std::vector<int>(3, kNone8));
            const auto& members = world.gundan[corps].busyo;
            EXPECT_EQ(std::count(std::begin(members), std::end(members), old), 0);
            EXPECT_EQ(DaimyoSoldiers(player), soldiers);
            ASSERT_EQ(pausedOn.size(), 1u);
            EXPECT_EQ(pausedOn[0], Titled(u8"［軍備：武将隠居］"_sj, Say(u8"%12sの跡継ぎは、いませんでした"_sj, name)));
        }
        PressListButton(ListClient::kFinishId);
        ExpectEnded();
    }

    // --- 21: the mobilisation rate falls by 10 ------------------------------------------------------
    const int mobilize = House().mobilize;
    cp = House().cp;
    AnswerNext(1, u8"郷士制度を行ないますか(CP 2)"_sj);
    pausedOn.clear();
    PressCommand(21);
    EXPECT_EQ(House().mobilize, std::max(mobilize - 10, 0));
    EXPECT_EQ(House().mobilizeDone, 1);
    EXPECT_EQ(House().cp, cp - 2);
    ASSERT_EQ(pausedOn.size(), 1u);
    EXPECT_EQ(pausedOn[0], Say(u8"動員率が、%3d％に下がりました"_sj, House().mobilize));
    ExpectEnded();
    EXPECT_EQ(asked.size(), 8u);

    // The tables pass the check between the phases.
    PlayToTurn(3);
}

// 中止, at a question or at a list with rows allotted, leaves the seven tables byte for byte as
// they were; a recruiting or gun purchase paid for earlier in the turn opens its list again
// without a question or a cost.
TEST_F(ArmamentTurnTest, EveryCancelLeavesTheTablesAsTheyWere) {
    Kuni().gunLevel = 4;
    Kuni().gunsForSale = GunRow(4).guns;
    House().mobilizeStep = 10;
    const auto firstRetainer = [](int minAge) {
        for (int e = 0; e < kListEntryCount && world.game.listEntries[e].id != -1; ++e) {
            const BusyoRecord& r = world.busyo[world.game.listEntries[e].id];
            if (r.status == 0 && r.age >= minAge && !(world.gundan[r.gundan].flags & 0x80)) return e;
        }
        return -1;
    };
    const auto firstLeader = [] {
        for (int e = 0; e < kListEntryCount && world.game.listEntries[e].id != -1; ++e) {
            const int b = world.game.listEntries[e].id;
            if (world.busyo[b].status == 0 && world.gundan[world.busyo[b].gundan].busyo[0] == b) return e;
        }
        return -1;
    };
    // The tables are compared from the moment the command's list is filled (its fill writes
    // the castles' working marks), or from before the panel's button for a question.
    std::vector<uint8_t> before;
    // Cancels the question of a command that asks before its list (12, 13, 20, 21).
    const auto cancelQuestion = [&](int command) {
        before = TableBytes();
        AnswerNext(2);
        PressCommand(command);
    };
    // Cancels a list's own question (17, 18, 19), then closes the list.
    const auto cancelRow = [&](int command, const std::function<int()>& entry) {
        PressCommand(command);
        ASSERT_EQ(world.ui.listOpen, 1);
        before = TableBytes();
        const int e = entry();
        EXPECT_GE(e, 0);
        AnswerNext(2);
        ClickEntry(e, 0, 15);
        PressListButton(ListClient::kFinishId);
    };
    // Allots on the list's first rows, then 中止.
    const auto cancelList = [&](int command, int clicks) {
        PressCommand(command);
        ASSERT_EQ(world.ui.listOpen, 1);
        before = TableBytes();
        for (int i = 0; i < clicks; ++i) ClickEntry(i % 2);
        PressListButton(ListClient::kCancelId);
    };
    struct Case {
        const char* what;
        std::function<void()> cancel;
        size_t questions;
    };
    const Case cases[] = {
        {"recruiting asked", [&] { cancelQuestion(12); }, 1},
        {"guns asked", [&] { cancelQuestion(13); }, 1},
        {"separation asked", [&] { cancelQuestion(20); }, 1},
        {"country samurai asked", [&] { cancelQuestion(21); }, 1},
        {"a stipend asked", [&] { cancelRow(17, [&] { return firstRetainer(0); }); }, 1},
        {"a banishment asked", [&] { cancelRow(18, [&] { return firstRetainer(0); }); }, 1},
        {"a retirement asked", [&] { cancelRow(19, [&] { return firstRetainer(45); }); }, 1},
        {"castle works allotted", [&] { cancelList(24, 3); }, 0},
        {"provisions allotted", [&] { cancelList(25, 2); }, 0},
        {"a corps' banishment asked",
         [&] {
             ClickProvince(BusiestProvince(player));
             cancelRow(18, firstLeader);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t questions = asked.size();
        c.cancel();
        EXPECT_EQ(asked.size(), questions + c.questions);
        EXPECT_TRUE(TableBytes() == before);
        ExpectEnded();
    }

    // Recruiting and guns paid for: their lists open again without a question; rows allotted
    // and cancelled change nothing.
    Kuni().gunLevel = 4;
    Kuni().gunsForSale = GunRow(4).guns;
    for (const int command : {12, 13}) {
        SCOPED_TRACE(command);
        AnswerNext(1);
        PressCommand(command);
        ASSERT_EQ(world.ui.listOpen, 1);
        PressListButton(ListClient::kCancelId);
        const size_t questions = asked.size();
        PressCommand(command);
        ASSERT_EQ(world.ui.listOpen, 1);
        before = TableBytes();
        HoldEntry(0, 6);
        ClickEntry(1);
        EXPECT_GT(+world.game.listEntries[0].value, 1);
        PressListButton(ListClient::kCancelId);
        EXPECT_EQ(asked.size(), questions);
        EXPECT_TRUE(TableBytes() == before);
        ExpectEnded();
    }
}

using ArmamentScreensTest = ScreenTourTestBase;

// Counts the distinct lines the message line shows during the season update.
struct UpdateLines {
    std::string last;
    int count = 0;
    int Seen() {
        const std::string now = MessageLine();
        if (world.game.phase == 1 && !now.empty() && now != last) ++count;
        last = now;
        return count;
    }
};

TEST_F(ArmamentScreensTest, TheSeasonsMessagesAndTheRecruitListMidAllotment) {
    ArrangePalettes();
    StartShell();
    int house = -1;
    std::vector<Scene> scenes = NewGameScenes(house);
    auto lines = std::make_shared<UpdateLines>();
    const auto nth = [lines](int n) { return [lines, n] { return lines->Seen() >= n && world.game.phase == 1 && lines->count == n; }; };
    scenes.push_back({"10-season-first-message", nth(1), [] {}});
    scenes.push_back({"11-season-third-message", nth(3), [] {}});
    scenes.push_back({"12-season-eighth-message", nth(8), [] {}});
    // The first tab of the armaments panel is 軍備: its first button recruits.
    scenes.push_back(PanelScene("", 2, [] {
        UsrCmd& panel = dynamic_cast<CmdPalette&>(*MainClient()->cmdPalette).Panel();
        ClickAt(headless::ScreenPoint(*panel.ChildWithId(kCommandButton1), {20, 8}));
    }));
    scenes.push_back({"13-recruit-question", [] { return ModalDialog(kConfirmDialogId) != nullptr; },
                      [] { Press(kConfirmDialogId, 1); }});
    scenes.push_back({"", [] { return world.ui.listOpen == 1; },
                      [] {
                          const ListClient& list = *CurrentListClient();
                          for (int row : {0, 0, 0, 1, 2, 2}) ClickAt(headless::ScreenPoint(list, {60, 32 + 20 * row}));
                      }});
    scenes.push_back({"14-recruit-list-mid-allotment", [] { return world.ui.listOpen && world.game.listEntries[2].value == 2; }, [] {}});
    Tour(scenes, 300, [](const std::string& q) {
        return q.find(u8"家で始めます"_sj) != std::string::npos || q.find(u8"で兵を集めますか"_sj) != std::string::npos;
    });
}

}  // namespace
