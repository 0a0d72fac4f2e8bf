// The information commands on a small fixture: what a look at a house or a province costs and
// asks, the house figures line by line, the shares that colour the map views and the cells of
// the information grid.
#include "rules/InfoCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/World.h"
#include "platform/text/Cp932.h"
#include "tests/rules/RulesFixture.h"
#include "tests/support/FixtureWorld.h"

namespace {

using rules_test::CommandPort;

// Calls the info functions against a small global world and compares texts, figures and record
// changes with exact values. The world is rebuilt before each test, and the port member records
// the messages, questions and errors of a command and hands it scripted answers. A test writes the
// records it needs, calls the rule, then checks the result and often the world too, since some
// calls charge the player, recolour provinces or alter a stored relation. Expected Japanese texts
// pass through _sj, so they are compared as CP932 bytes, padding included.
constexpr int kPlayer = 1, kOther = 2;

// The player's house 1 (head 10, rank 2) holds castle 6 of province 1; house 2 (head 20) holds
// castles 12 and 13 of province 2 and the whole of province 3.
class InfoCommands : public ::testing::Test {
protected:
    // The world is global, so it is reset before the houses are built; otherwise values from one
    // test would reach the next. The last two MakeHouse arguments are the castle and the corps,
    // which puts corps 0 in castle 6 and corps 64 in castle 12.
    void SetUp() override {
        fixture::ResetAll();
        fixture::BuildEmptyMap();
        world.game.playerDaimyo = kPlayer;
        world.game.phase = 2;
        fixture::SetGeneral(10, "Takeda", "Shin  ");
        fixture::MakeHouse(kPlayer, 10, 6, 0);
        DaimyoRecord& p = world.daimyo[kPlayer];
        p.rank = 2;
        p.cp = 5;
        p.money = 500;
        fixture::SetGeneral(20, "Oda   ", "Nobu  ");
        fixture::MakeHouse(kOther, 20, 12, 64);
        for (int c : {13, 18, 19, 20, 21, 22, 23}) world.siro[c].owner = kOther;
    }

    CommandPort port;
};

// Both commands charge 1 CP and 20 money, and only after a yes: 5 and 500 become 4 and 480. The
// player's own house, or a province in map state 6, costs nothing and can be looked at with both
// balances at 0.
TEST_F(InfoCommands, ALookIsFreeAtHomeAndCostsACpAndTheSpyPriceElsewhere) {
    const std::string spyOther = u8"  Oda   家の情報を見るには、\nＣＰ(1)、費用( 20)\nが必要です。よろしいですか？"_sj;
    const std::string spyKuni = u8"K02国の情報を見るには、\nＣＰ(1)、費用( 20)\nが必要です"_sj;
    const std::string freeKuni = u8"K02国の情報を、見ますか？"_sj;
    struct Case {
        const char* name;
        int command, target;  // a house for 8, a province for 9
        int cp, money, mapState, answer;
        bool shown;
        int cpAfter, moneyAfter;
        std::vector<std::string> calls;
    };
    // Answer 0 accepts and 1 declines. Money 19 is one short of the price and pins the limit from
    // below. A refusal for want of CP or money comes instead of the question, and an extinct house
    // produces no call on the port at all.
    const Case cases[] = {
        {"own house, yes", 8, kPlayer, 5, 500, 4, 0, true, 5, 500, {std::string("confirm:") + u8"よろしいですか？"_sj}},
        {"own house, no", 8, kPlayer, 0, 0, 4, 1, false, 0, 0, {std::string("confirm:") + u8"よろしいですか？"_sj}},
        {"other house, yes", 8, kOther, 5, 500, 4, 0, true, 4, 480, {"confirm:" + spyOther, "daim"}},
        {"other house, no", 8, kOther, 5, 500, 4, 1, false, 5, 500, {"confirm:" + spyOther}},
        {"other house, no CP", 8, kOther, 0, 500, 4, 0, false, 0, 500,
         {std::string("error:") + u8"ＣＰが足りません（必要ＣＰ  1）"_sj}},
        {"other house, money short", 8, kOther, 5, 19, 4, 0, false, 5, 19,
         {std::string("error:") + u8"費用が足りません（必要費用  20）"_sj}},
        {"extinct house", 8, 30, 5, 500, 4, 0, false, 5, 500, {}},
        {"province with control", 9, 2, 0, 0, 6, 0, true, 0, 0, {"message:" + freeKuni, "confirm:" + freeKuni}},
        {"foreign province, yes", 9, 2, 5, 500, 4, 0, true, 4, 480, {"message:" + spyKuni, "confirm:" + spyKuni}},
        {"foreign province, no", 9, 2, 5, 500, 4, 1, false, 5, 500, {"message:" + spyKuni, "confirm:" + spyKuni}},
        {"foreign province, no CP", 9, 2, 0, 500, 4, 0, false, 0, 500,
         {std::string("error:") + u8"ＣＰが足りません（必要ＣＰ  1）"_sj}},
        {"foreign province, money short", 9, 2, 1, 19, 4, 0, false, 1, 19,
         {std::string("error:") + u8"費用が足りません（必要費用  20）"_sj}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DaimyoRecord& p = world.daimyo[kPlayer];
        p.cp = static_cast<uint8_t>(c.cp);
        p.money = c.money;
        world.kuni[2].mapState = static_cast<uint8_t>(c.mapState);
        port.calls.clear();
        // The answers are replaced for each case, because a refused command asks nothing and would
        // leave its answer to the next one.
        port.answers = {c.answer};
        const bool shown = c.command == 8 ? info::Com08Look(c.target) : info::Com09Look(c.target);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(int{p.cp}, c.cpAfter);
        EXPECT_EQ(int{p.money}, c.moneyAfter);
        EXPECT_EQ(port.calls, c.calls);
    }
}

// Koku is 33 + 1234 = 1267 but shown as 126, and the mines 9 + 7 = 16 as 1, so both lose their
// last digit. Soldiers and guns go the other way: 100 + 50 + 30 appears as 1800 and 10 guns as
// 100. The CP are (7 + 15) * 4 / 5 = 17, and the partners split by kind, 0 allied and 1
// subordinate.
TEST_F(InfoCommands, TheHouseInformationAddsUpItsProvincesCastlesCorpsAndPartners) {
    DaimyoRecord& d = world.daimyo[kOther];
    d.rank = 3;
    d.prestige = 12;
    d.cp = 7;
    const uint8_t budgets[] = {1, 2, 3, 4, 5};
    std::copy(std::begin(budgets), std::end(budgets), d.aiCpBudget);
    d.money = 4321;
    d.title = 30;  // 参議, of grade 17: above the house's prestige
    d.partner[0] = 5, d.partnerKind[0] = 0;
    d.partner[1] = 6, d.partnerKind[1] = 1;
    d.partner[2] = 7, d.partnerKind[2] = 0;
    world.kuni[2].mine = 30;    // a third held: 33 koku and 9 of the mines
    world.kuni[3].koku = 1234;  // all of it
    world.kuni[3].mine = 7;
    world.kuni[3].ruler = kOther;
    world.siro[12].town = 10;
    world.siro[18].town = 5;
    fixture::PlaceCorps(65, 18, {21, 22});
    fixture::ListCorps(kOther, 65);
    world.busyo[20].soldiers = 100;
    world.busyo[21].soldiers = 50;
    world.busyo[22].soldiers = 30;
    world.busyo[21].guns = 10;
    const std::array<std::string, 4> lines = info::DaimInfoLines(kOther);
    EXPECT_EQ(lines[0], u8"  Oda   家 当主:  Oda   Nobu   総石高 126 領国数   1 城塞数   8 動員率     20%"_sj);
    EXPECT_EQ(lines[1], u8"    戦国大名 官位:前参議       鉱山     1 同盟大名 2 軍団数   2 兵士数    1800"_sj);
    EXPECT_EQ(lines[2], u8"    威信12  ＣＰ17  残金  4321  町     15 従属大名 1 武将数   3 鉄炮数     100"_sj);
    EXPECT_EQ(lines[3], u8"  Oda   家の支配状況"_sj);
    EXPECT_FALSE(info::HasMaster(kOther));
    d.master = kPlayer;
    EXPECT_TRUE(info::HasMaster(kOther));
}

// The prefix 前 needs a grade above 15 that is also above the house's prestige, so grade 12 goes
// without it even at prestige 0. Title 255 means none and gives the bare word, without the padding
// of the other texts.
TEST_F(InfoCommands, ShownCpAndTitleText) {
    DaimyoRecord& p = world.daimyo[kPlayer];
    DaimyoRecord& d = world.daimyo[kOther];
    p.cp = d.cp = 9;
    const uint8_t budgets[] = {3, 0, 0, 0, 1};
    std::copy(std::begin(budgets), std::end(budgets), p.aiCpBudget);
    std::copy(std::begin(budgets), std::end(budgets), d.aiCpBudget);
    EXPECT_EQ(info::ShownCp(kPlayer), 9);  // the player's own, whatever the budgets hold
    EXPECT_EQ(info::ShownCp(kOther), 10);  // (9 + 4) * 4 / 5, rounded down
    struct Case {
        int title, prestige;
        std::string text;
    };
    const Case cases[] = {
        {255, 0, u8"なし"_sj},
        {30, 16, u8"前参議      "_sj},  // grade 17 above prestige 16
        {30, 17, u8"  参議      "_sj},  // not above
        {14, 0, u8"  九州探題  "_sj},  // grade 12: not above 15
        {38, 40, u8"  太政大臣  "_sj},
    };
    for (const Case& c : cases) {
        d.title = static_cast<uint8_t>(c.title);
        d.prestige = static_cast<uint8_t>(c.prestige);
        EXPECT_EQ(info::TitleText(kOther), c.text) << c.title << " " << c.prestige;
    }
}

// A castle weighs its level plus its terrain, 5 + 3 = 8 for castle 24. A share is the weight under
// one mark times 100 over the total, rounded down: 800 / 14 = 57, 200 / 14 = 14, 400 / 14 = 28.
// The shares therefore need not add up to 100.
TEST_F(InfoCommands, SharesWeighTerrainAndLevelWithoutTheControlsAddedTwo) {
    // Province 4: castle 24 (level 5, terrain 3) own, 25 (level 2) another house's, 26-29
    // (level 1) allied: 8 + 2 + 4 of 14.
    const struct {
        int level, terrain, mark;
    } castles[] = {{5, 3, 0}, {2, 0, 1}, {1, 0, 2}, {1, 0, 2}, {1, 0, 2}, {1, 0, 2}};
    for (int i = 0; i < 6; ++i) {
        SiroRecord& s = world.siro[24 + i];
        s.level = static_cast<uint8_t>(castles[i].level);
        s.terrain = static_cast<uint8_t>(castles[i].terrain);
        s.relMark = static_cast<uint8_t>(castles[i].mark);
    }
    EXPECT_EQ(info::KuniClassShare(4, 0), 57);
    EXPECT_EQ(info::KuniClassShare(4, 1), 14);
    EXPECT_EQ(info::KuniClassShare(4, 2), 28);
    EXPECT_EQ(info::KuniClassShare(4, 3), 0);
    // With a total weight of 0 there is nothing to divide by, and the share has to come out as 0.
    for (int c = 30; c <= 35; ++c) world.siro[c].level = 0;  // province 5 weighs nothing
    EXPECT_EQ(info::KuniClassShare(5, 0), 0);
    for (const auto& [share, state] : std::vector<std::pair<int, int>>{{0, 4}, {1, 3}, {79, 3}, {80, 2}, {100, 2}})
        EXPECT_EQ(info::ShareState(share), state) << share;

    // Only while the national map is open: then every mapState is written and drawn.
    world.kuni[4].mapState = 4;
    info::ColorKuniByShare(0);
    EXPECT_TRUE(port.calls.empty());
    EXPECT_EQ(world.kuni[4].mapState, 4);
    world.ui.mapOpen = 1;
    info::ColorKuniByShare(0);
    EXPECT_EQ(port.calls.size(), static_cast<size_t>(kKuniCount));
    EXPECT_EQ(world.kuni[4].mapState, 3);
    EXPECT_TRUE(port.Saw("kuni:4:3"));
    EXPECT_EQ(world.kuni[5].mapState, 4);  // the zero-sum province: no share
}

// A title joins the phase, 軍備 in phase 2 and 作戦 in phase 4, with the subject of the view. View 58
// names the subordinates until the player has a master, then the master's house.
TEST_F(InfoCommands, TheMapViewsNameThePhaseAndTheSubordinatesOrTheMaster) {
    EXPECT_EQ(info::MapViewOf(56).title, u8"［軍備： 自国領 ］"_sj);
    EXPECT_EQ(std::string(info::MapViewOf(56).prompt), u8"全国地図内で右ｸﾘｯｸ:ｷｬﾝｾﾙ"_sj);
    // The colon is full width here and half width in view 56; the comparison is by bytes, so the
    // two prompts must stay different.
    EXPECT_EQ(std::string(info::MapViewOf(57).prompt), u8"全国地図内で右ｸﾘｯｸ：ｷｬﾝｾﾙ"_sj);
    EXPECT_EQ(info::MapViewOf(58).title, u8"［軍備： 従属国 ］"_sj);
    world.daimyo[kPlayer].master = kOther;
    world.game.phase = 4;
    EXPECT_EQ(info::MapViewOf(58).title, u8"［作戦：  主家  ］"_sj);
    EXPECT_EQ(info::MapViewOf(59).title, u8"［作戦： 鉄炮国 ］"_sj);
    const int modes[] = {info::MapViewOf(56).rightMode, info::MapViewOf(57).rightMode, info::MapViewOf(58).rightMode,
                         info::MapViewOf(59).rightMode};
    EXPECT_EQ(std::vector<int>(std::begin(modes), std::end(modes)), (std::vector<int>{10, 20, 30, 40}));
    world.kuni[7].gunLevel = 1;
    world.kuni[8].gunLevel = 2;
    EXPECT_EQ(info::GunKuniState(7), 4);
    EXPECT_EQ(info::GunKuniState(8), 2);
}

// The rank argument is one above the stored rank: 4 matches a stored 3, and 3 matches the player's
// 2; 0 sets no filter. A match is coloured 2 in mode 1. Under rank 4 the player's cell is
// rewritten as well, though his rank differs, while house 4 is left alone.
TEST_F(InfoCommands, TheInformationGridColoursByRankAndStoresARelationOfNoneAsOneBothWays) {
    world.daimyo[kOther].rank = 3;
    fixture::SetGeneral(40, "Uesugi", "Ken   ");
    fixture::MakeHouse(4, 40, 30, 66);
    world.daimyo[4].rank = 1;
    world.daimyo[kPlayer].relation[kOther] = world.daimyo[kOther].relation[kPlayer] = 0;
    world.daimyo[kPlayer].relation[4] = world.daimyo[4].relation[kPlayer] = 100;
    struct Case {
        int house, mode, rank;
        bool touched;
        int colour;
    };
    const Case cases[] = {
        {kPlayer, 0, 0, true, 6}, {kOther, 0, 0, true, 7}, {4, 0, 0, true, 7},
        {kPlayer, 0, 4, true, 6}, {kOther, 0, 4, true, 7}, {4, 0, 4, false, 0},  // 戦国大名 lit, then plain
        {kPlayer, 1, 4, true, 7}, {kOther, 1, 4, true, 2}, {4, 1, 4, false, 0},
        {kPlayer, 1, 3, true, 2},  // the player's own rank: red too
        {30, 0, 0, false, 0},      // extinct: keeps the text it had
    };
    for (const Case& c : cases) {
        // An untouched cell keeps what the caller had in it, so the colour is compared only where
        // the function returns true.
        ListLine cell;
        EXPECT_EQ(info::InfoGridCell(c.house, c.mode, c.rank, cell), c.touched) << c.house << " " << c.mode << " " << c.rank;
        if (c.touched) EXPECT_EQ(cell.colour, c.colour) << c.house << " " << c.mode << " " << c.rank;
    }
    ListLine cell;
    // The loop above has already drawn this house, so the relation may be 1 before this call; the
    // test requires only that both directions hold 1 afterwards.
    ASSERT_TRUE(info::InfoGridCell(kOther, 0, 0, cell));
    EXPECT_EQ(cell.text, u8"  Oda   家 絶交 －"_sj);
    EXPECT_EQ(world.daimyo[kPlayer].relation[kOther], 1);
    EXPECT_EQ(world.daimyo[kOther].relation[kPlayer], 1);
    ASSERT_TRUE(info::InfoGridCell(4, 0, 0, cell));
    EXPECT_EQ(cell.text, u8"  Uesugi家 盟友 －"_sj);
    ASSERT_TRUE(info::InfoGridCell(kPlayer, 0, 0, cell));
    EXPECT_EQ(cell.text, u8"  Takeda家 ---- 主"_sj);
}

}  // namespace
