// The player's armaments commands on a small fixture, the list buffer filled as the list
// windows fill it.
#include "rules/ArmamentCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "tests/rules/RulesFixture.h"
#include "tests/support/FixtureWorld.h"

namespace {

using namespace armament;
using rules_test::CommandPort;
using rules_test::DrawLog;
using rules_test::FillList;
using rules_test::SeedGiving;

// Plays the armament commands of one house against a small world and checks the tables, the
// messages and the random draws. A command has a Start, which may ask and charge and then opens a
// list; most also have Select and Unselect for changing a row and an Execute that carries the
// chosen rows out. FillList stands in for the list window, and the shared list fields of
// world.game carry amounts and costs between the calls, so the order Start, fill, select, execute
// matters. CommandPort supplies the answers (0 is yes, 1 is no) and logs what the commands show.
// SeedGiving picks seeds that put draws in a wanted range, while DrawLog proves which draws were
// made.
constexpr int kPlayer = 1;
constexpr int kKuni = 1;  // castles 6..11
constexpr int kHead = 10;
constexpr int kRefuge = 8;
constexpr int kChosen = 0x80;

// The player's house holds castles 6, 7 and 8 of province 1 (half the province): the head's
// corps 0 in castle 6; corps 1 (generals 11, 12, 13) and corps 2 (general 14) in castle 7;
// castle 8 stands empty.
class ArmamentCommands : public ::testing::Test {
protected:
    // Builds the whole world anew. Tests with a table of cases call it again inside their loop, so
    // that one case does not inherit the costs and marks of the one before.
    void SetUp() override {
        fixture::ResetAll();
        fixture::BuildEmptyMap();
        GameBlock& g = world.game;
        g.playerDaimyo = kPlayer;
        g.currentKuni = kKuni;
        g.soldierCap = 200;
        fixture::MakeHouse(kPlayer, kHead, 6, 0);
        DaimyoRecord& d = world.daimyo[kPlayer];
        d.rank = 2;
        d.cp = 10;
        d.money = 1000;
        d.prestige = 5;
        d.mobilize = 20;
        d.mobilizeStep = 10;
        world.siro[7].owner = kPlayer;
        world.siro[kRefuge].owner = kPlayer;
        fixture::PlaceCorps(1, 7, {11, 12, 13});
        fixture::ListCorps(kPlayer, 1);
        fixture::PlaceCorps(2, 7, {14});
        fixture::ListCorps(kPlayer, 2);
        // The soldiers of generals 10 to 14 in order: corps 1 has 100 + 50 + 0 = 150, corps 2 has
        // 30 and the house 280.
        const int soldiers[] = {100, 100, 50, 0, 30};
        for (int b = 10; b <= 14; ++b) {
            world.busyo[b].soldiers = static_cast<uint16_t>(soldiers[b - 10]);
            world.busyo[b].loyalty = 80;
            world.busyo[b].stipend = 20;
        }
        // Old enough for the retirement command, which asks for an age of 45.
        world.busyo[14].age = 50;
        KuniRecord& k = world.kuni[kKuni];
        k.koku = 500;
        k.kokuMax = 1000;
        k.people = 60;
        k.troopQuality = 80;
        k.recruitable = 100;
        k.gunLevel = 7;
        k.gunsForSale = 10;
        // Runs last, because the house's income follows from the castles and the province values
        // set above.
        UpdateDaimyoKokudaka(kPlayer);
    }
    DaimyoRecord& Player() { return world.daimyo[kPlayer]; }
    KuniRecord& Kuni() { return world.kuni[kKuni]; }
    ListEntry& Entry(int i) { return world.game.listEntries[i]; }

    CommandPort port;
};

// --- 12 -------------------------------------------------------------------------------------

TEST_F(ArmamentCommands, RecruitingAsksThenDrawsAndPaysOncePerTurn) {
    // Each triple is a bound and the lowest and highest result allowed. Here the draw with bound
    // 20 must give exactly 7, which leads to the factor 27 below.
    world.random.Reseed(SeedGiving({{20, 7, 7}}));
    port.answers = {0};
    DrawLog log;
    Com12Start();
    // The draw comes after the answer: 27 x 100 / 10 = 270 raised, 270 x 60 / 5000 = 3 mood lost.
    ASSERT_EQ(log.draws, (std::vector<std::pair<int, int>>{{20, 7}}));
    EXPECT_EQ(port.calls.front(), "message:");
    EXPECT_TRUE(port.Saw(std::string("confirm:") + u8"   K01国で兵を集めますか(CP 1)"_sj));
    EXPECT_EQ(Kuni().recruited, 1);
    EXPECT_EQ(Kuni().people, 57);
    // Recruiting also costs the province 10 koku, which is why the ceilings in the pool test start
    // from 490.
    EXPECT_EQ(Kuni().koku, 490);
    EXPECT_EQ(Player().cp, 9);
    EXPECT_EQ(Kuni().recruitable, 100);
    EXPECT_STREQ(world.game.messagePrefix, u8"［軍備：兵の募集］"_sj);
    const GameBlock& g = world.game;
    // The list starts with a pool of 100 handed out one at a time, at a running cost of 17 that
    // grows by 3 for each.
    EXPECT_EQ(std::vector<int>({g.listAmount, g.listAmountStep, g.listCost, g.listCostStep, g.listPage, g.mapHold}),
              std::vector<int>({100, 1, 17, 3, 0, 2}));
    EXPECT_TRUE(port.Saw("list:open"));
    // The pool of 100 is shown as 1000 men, so one unit in the tables stands for ten men.
    EXPECT_EQ(port.Messages().back(), u8"募集兵は、1000人います。武将に兵を与えて下さい。"_sj);

    // A second call this turn goes straight to the list: no question, no draw, no cost.
    port.calls.clear();
    Com12Start();
    EXPECT_EQ(log.draws.size(), 1u);
    EXPECT_EQ(Player().cp, 9);
    EXPECT_TRUE(port.Saw("list:open"));
    // rfind with position 0 matches only at the beginning, so this is a test for the prefix.
    for (const std::string& c : port.calls) EXPECT_NE(c.rfind("confirm:", 0), 0u) << c;
}

TEST_F(ArmamentCommands, RecruitingDeclinedChangesNothing) {
    // A copy of all the tables catches a change in any field, not just in those the command is
    // known to write.
    const std::vector<uint8_t> before = TableBytes();
    DrawLog log;
    port.answers = {1};
    Com12Start();
    EXPECT_EQ(TableBytes(), before);
    EXPECT_TRUE(log.draws.empty());
    EXPECT_TRUE(port.Saw("end"));
    EXPECT_FALSE(port.Saw("list:open"));
}

TEST_F(ArmamentCommands, RecruitingPoolFollowsTheRoomUnderTheCeiling) {
    struct Case {
        const char* what;
        int koku;      // of the province, before the recruits' loss
        int mobilize;
        int rank;
        int soldiers;  // of the whole house
        int pool;
    };
    const Case cases[] = {
        // Half of 490 koku at rank 2, rate 20: a ceiling of 245 x 365 / 100 = 894.
        {"room below the pool", 500, 20, 2, 814, 80},
        {"at the ceiling", 500, 20, 2, 894, 1},
        {"above the ceiling", 500, 20, 2, 1000, 1},
        // Half of 26330 less 10 at rank 0, rate 0: 13160 x 498 / 100 = 65536 of room, which
        // 16 bits would read as none.
        {"room past 16 bits", 26330, 0, 0, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed in each round, since recruiting happens once a turn and a second Start would skip
        // the calculation of the pool.
        SetUp();
        Kuni().koku = static_cast<uint16_t>(c.koku);
        Player().mobilize = static_cast<uint8_t>(c.mobilize);
        Player().rank = static_cast<uint8_t>(c.rank);
        for (int b = 10; b <= 14; ++b) world.busyo[b].soldiers = 0;
        // The house total is split over two generals, the head taking at most 500: 814 becomes 500
        // + 314. The room is then 894 - 814 = 80. At or above the ceiling the pool is still 1, and
        // large room is cut to 100.
        world.busyo[kHead].soldiers = static_cast<uint16_t>(std::min(c.soldiers, 500));
        world.busyo[11].soldiers = static_cast<uint16_t>(c.soldiers - world.busyo[kHead].soldiers);
        port.calls.clear();
        port.answers = {0};
        Com12Start();
        EXPECT_EQ(Kuni().recruitable, c.pool);
        EXPECT_TRUE(port.Saw("list:open"));
    }
}

TEST_F(ArmamentCommands, RecruitingSelectRefusesInOrder) {
    struct Case {
        const char* what;
        int page, pool, cost, money, soldiers, value;
        const char* error;  // null: accepted; "": the error sound alone
    };
    // Cost 17 + 3 is one in money; general 12 leads 50 soldiers against a cap of 200.
    const Case cases[] = {
        {"wrong column", 1, 0, 17, 0, 500, 0, ""},
        {"pool empty", 0, 0, 17, 0, 500, 0, u8"募集兵が、いません"_sj},
        {"money short", 0, 5, 37, 1, 500, 0, u8"残金が、足りません"_sj},
        {"500 soldiers", 0, 5, 17, 1, 490, 10, u8"兵数が、最大です"_sj},
        {"the year's cap", 0, 5, 17, 1, 150, 50, u8"現在の年度では、これ以上配分することはできません"_sj},
        {"accepted", 0, 5, 37, 2, 150, 49, nullptr},
    };
    // The earlier rows also break later rules, so the error shows which check comes first: the
    // wrong column has an empty pool, no money and full troops as well. Money is the cost after
    // the step divided by 20, so 37 + 3 needs 2. Against the cap, 150 + 50 is already full while
    // 150 + 49 still takes one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port.calls.clear();
        FillList({11, 12});
        GameBlock& g = world.game;
        g.listPage = static_cast<uint8_t>(c.page);
        g.listAmount = static_cast<uint16_t>(c.pool);
        g.listAmountStep = 1;
        g.listCost = static_cast<uint16_t>(c.cost);
        g.listCostStep = 3;
        Player().money = c.money;
        world.busyo[12].soldiers = static_cast<uint16_t>(c.soldiers);
        Entry(1).value = static_cast<int16_t>(c.value);
        // A refused click must leave the row byte for byte as it was.
        const ListEntry row = Entry(1);
        const uint16_t result = Com12Select(1);
        if (c.error) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(std::memcmp(&row, &Entry(1), sizeof row), 0);
            EXPECT_EQ(g.listAmount, c.pool);
            EXPECT_EQ(g.listCost, c.cost);
            // The empty text marks a refusal that only plays the error sound and shows no message.
            if (*c.error) {
                EXPECT_EQ(port.Errors(), std::vector<std::string>{c.error});
            }
            else {
                EXPECT_EQ(port.calls, std::vector<std::string>{"wave:0"});
            }
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(+Entry(1).value, c.value + 1);
            EXPECT_EQ(Entry(1).state, kChosen);
            EXPECT_EQ(g.listAmount, c.pool - 1);
            EXPECT_EQ(g.listCost, c.cost + 3);
            // An accepted click redraws just its own row and the footer with the totals.
            EXPECT_EQ(port.calls, (std::vector<std::string>{"list:row:1", "list:footer"}));
        }
    }
}

TEST_F(ArmamentCommands, RecruitsHeldOnARowThenCarriedOut) {
    port.answers = {0};
    Com12Start();
    FillList({10, 11, 12, 13, 14});
    // General 12 may take 150 (cap 200); held, his row allots until the cap refuses.
    int accepted = 0;
    while (Com12Select(2) == 0) ++accepted;
    EXPECT_EQ(accepted, 100);  // the pool of 100 runs out first
    EXPECT_EQ(port.Errors().back(), u8"募集兵が、いません"_sj);
    // Take 70 back, then give 20 to general 13 of the same corps.
    for (int i = 0; i < 70; ++i) ASSERT_EQ(Com12Unselect(2), 0);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(Com12Select(3), 0);
    // The pool was empty; 70 came back and 20 went out again.
    EXPECT_EQ(world.game.listAmount, 50);
    Com12Execute();
    // 50 allotments at 3 each: (17 + 150) / 20 = 8.
    EXPECT_EQ(+Player().money, 1000 - 8);
    EXPECT_EQ(Kuni().recruitable, 50);
    // General 12 keeps 100 - 70 = 30 of the recruits on top of his 50.
    EXPECT_EQ(world.busyo[12].soldiers, 80);
    EXPECT_EQ(world.busyo[13].soldiers, 20);
    // Corps 1 (150 soldiers, morale 100) mixes in the province's quality 80 row by row:
    // (150 x 100 + 30 x 80) / 180 = 96, then (180 x 96 + 20 x 80) / 200 = 94.
    EXPECT_EQ(world.gundan[1].morale, 94);
    // The hold was 2 while the list was open and drops to 1 once the orders are carried out.
    EXPECT_EQ(world.game.mapHold, 1);
}

TEST_F(ArmamentCommands, ACancelledListLeavesTheTablesAsTheyWere) {
    struct Case {
        void (*start)();
        uint16_t (*select)(int);
        uint16_t (*unselect)(int);
        std::initializer_list<int> rows;
    };
    const Case cases[] = {
        {Com12Start, Com12Select, Com12Unselect, {11, 12}},
        {Com13Start, Com13Select, Com13Unselect, {11, 12}},
        {Com24Start, Com24Select, Com24Unselect, {6, 7}},
        {Com25Start, Com25Select, Com25Unselect, {6, 7}},
    };
    for (const Case& c : cases) {
        SetUp();
        port.answers = {0};
        c.start();
        SCOPED_TRACE(world.game.command);
        // Taken after Start because Start itself may charge points or money; only the clicks that
        // follow must leave no trace.
        const std::vector<uint8_t> afterStart = TableBytes();
        FillList(c.rows);
        // Each round adds to two rows and takes back from the first, so row 1 still holds an order
        // at the end.
        for (int i = 0; i < 3; ++i) {
            c.select(0);
            c.select(1);
            c.unselect(0);
        }
        // Shows that the clicks did change the running totals, without which the comparison of the
        // tables would prove nothing.
        EXPECT_NE(world.game.listAmount + world.game.listCost, 0);
        // 中止 calls nothing more.
        EXPECT_EQ(TableBytes(), afterStart);
    }
}

// --- 13 -------------------------------------------------------------------------------------

TEST_F(ArmamentCommands, GunsAreBoughtOnceAndHandedOutUpToTheSoldiers) {
    port.answers = {0};
    Com13Start();
    // Gun level 7: 10 for sale, 3 CP, 60 money.
    EXPECT_EQ(port.Messages().front(), u8"鉄炮は、100丁購入可能です"_sj);
    EXPECT_TRUE(port.Saw(std::string("confirm:") + u8"鉄炮を購入しますか(CP 3,費用 60)"_sj));
    EXPECT_EQ(Player().cp, 7);
    EXPECT_EQ(+Player().money, 940);
    EXPECT_EQ(Kuni().gunsBought, 1);
    EXPECT_EQ(world.game.listAmount, 10);

    port.calls.clear();
    // The guns count as bought for this turn, so the second call opens the list without charging
    // again.
    Com13Start();
    EXPECT_EQ(Player().cp, 7);
    EXPECT_TRUE(port.Saw("list:open"));

    struct Case {
        int soldiers, guns, value;
        bool accepted;
    };
    // The guns held, those already allotted and the new one may not exceed the soldiers, nor 250.
    // With 10 soldiers, 8 + 1 + 1 fits and 9 + 1 + 1 does not; with 300 soldiers, 249 + 0 + 1 fits
    // and 249 + 1 + 1 does not.
    const Case cases[] = {{10, 8, 1, true}, {10, 9, 1, false}, {10, 10, 0, false},
                          {300, 249, 0, true}, {300, 249, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.soldiers << " soldiers, " << c.guns << " guns, " << c.value);
        FillList({11});
        world.game.listAmount = 10;
        world.busyo[11].soldiers = static_cast<uint16_t>(c.soldiers);
        world.busyo[11].guns = static_cast<uint16_t>(c.guns);
        Entry(0).value = static_cast<int16_t>(c.value);
        port.calls.clear();
        EXPECT_EQ(Com13Select(0) == 0, c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(port.Errors(), std::vector<std::string>{u8"鉄炮が、多過ぎます"_sj});
        }
    }

    world.busyo[11].soldiers = 100;
    world.busyo[11].guns = 0;
    FillList({11, 12});
    world.game.listAmount = 10;
    for (int i = 0; i < 4; ++i) Com13Select(0);
    Com13Select(1);
    Com13Execute();
    EXPECT_EQ(world.busyo[11].guns, 4);
    EXPECT_EQ(world.busyo[12].guns, 1);
    // Four and one were handed out, so 10 - 5 remain for sale.
    EXPECT_EQ(Kuni().gunsForSale, 5);
}

// --- 16 -------------------------------------------------------------------------------------

TEST_F(ArmamentCommands, RegroupingNeedsTwoGeneralsAndOpensTheCastle) {
    Com16Start();
    EXPECT_EQ(world.game.listPage, 1);
    // Here the rows are castles: 6 holds one general, 7 holds four in two corps and the refuge
    // holds none.
    FillList({6, 7, kRefuge});
    EXPECT_EQ(Com16Select(2), 1);
    EXPECT_EQ(port.Errors().back(), u8"軍団が、いません"_sj);
    EXPECT_EQ(Com16Select(0), 1);
    EXPECT_EQ(port.Errors().back(), u8"武将が、足りません"_sj);
    // Castle 7 passes the checks for corps and generals, so the missing point is what refuses it.
    Player().cp = 0;
    EXPECT_EQ(Com16Select(1), 1);
    EXPECT_EQ(port.Errors().back(), u8"ＣＰが、足りません"_sj);
    Player().cp = 1;
    ASSERT_EQ(Com16Select(1), 0);
    EXPECT_EQ(world.game.listCost, 1);
    Com16Execute();
    EXPECT_TRUE(port.Saw("organise:7"));
    EXPECT_TRUE(port.Saw("list:rebuild:0"));
    // The row is released after the organising window, so nothing remains chosen and Unselect has
    // nothing to take back.
    EXPECT_EQ(Entry(1).state, 0);
    EXPECT_EQ(Com16Unselect(1), 1);
}

// --- 17 -------------------------------------------------------------------------------------

TEST_F(ArmamentCommands, StipendRaisesDrawAfterTheAnswerAndCap) {
    struct Case {
        int answer, stipend, loyalty;
        int stipendAfter, loyaltyAfter, cp;
    };
    // Rank 2 raises by 3; the draw is pinned at 15: loyalty + 25.
    const Case cases[] = {
        {0, 20, 80, 23, 105, 9},
        {0, 249, 190, 250, 200, 9},
        {1, 20, 80, 20, 80, 10},
    };
    // 20 + 3 = 23 and 80 + 25 = 105 stay free, while 249 + 3 stops at 250 and 190 + 25 at 200. A
    // declined raise changes nothing and costs no point.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stipend << "/" << c.loyalty << " answer " << c.answer);
        SetUp();
        Com17Start();
        FillList({10, 11});
        world.busyo[11].stipend = static_cast<uint8_t>(c.stipend);
        world.busyo[11].loyalty = static_cast<uint8_t>(c.loyalty);
        world.random.Reseed(SeedGiving({{20, 15, 15}}));
        DrawLog log;
        port.answers = {c.answer};
        // The list hook carries the row out whatever Select answers.
        EXPECT_EQ(Com17Select(1), 1);
        // Select returns 1 even for a row it accepts, so the running cost is what tells an
        // accepted row from a refused one.
        EXPECT_EQ(world.game.listCost, 1);
        Com17Execute();
        EXPECT_EQ(world.busyo[11].stipend, c.stipendAfter);
        EXPECT_EQ(world.busyo[11].loyalty, c.loyaltyAfter);
        EXPECT_EQ(Player().cp, c.cp);
        // The draw must come after a yes. A draw made before the question would shift every later
        // random result even when the player declines.
        EXPECT_EQ(log.draws.size(), c.answer == 0 ? 1u : 0u);
        EXPECT_EQ(world.game.listCost, 0);
        EXPECT_EQ(Entry(1).state, 0);
    }
}

TEST_F(ArmamentCommands, ARefusedStipendRowIsNotCarriedOut) {
    Com17Start();
    FillList({kHead, 11});
    // The command works on page 1; a click on page 0 gives only the error sound.
    world.game.listPage = 0;
    EXPECT_EQ(Com17Select(1), 1);
    EXPECT_EQ(port.calls.back(), "wave:0");
    world.game.listPage = 1;
    EXPECT_EQ(Com17Select(0), 1);
    EXPECT_EQ(port.Errors().back(), u8"当主・世継は、できません"_sj);
    const std::vector<uint8_t> before = TableBytes();
    port.calls.clear();
    // Execute is called even after a refusal, so it has to notice that no row was accepted and
    // neither ask nor change anything.
    Com17Execute();
    EXPECT_EQ(TableBytes(), before);
    for (const std::string& c : port.calls) EXPECT_NE(c.rfind("confirm:", 0), 0u);
}

// --- 18 -------------------------------------------------------------------------------------

struct BanishCase {
    const char* what;
    bool leader;    // banish general 11, who leads corps 1, else his member 12
    bool refuge;    // castle 8 stands empty
    bool freeRecord;
    // With a loyalty of 50 the limit is 150: the low range 0 to 50 stays under it, and the high
    // one from 1000 does not.
    bool lowRoll;   // Random(1999) + 1 below 200 - loyalty
    bool rebels;
};

// Lets GoogleTest print the case by its description when a check fails.
void PrintTo(const BanishCase& c, std::ostream* os) { *os << c.what; }

class Banishment : public ArmamentCommands, public ::testing::WithParamInterface<BanishCase> {};

TEST_P(Banishment, RebelsOrGoesMasterless) {
    const BanishCase& c = GetParam();
    // A corps in castle 8 takes away the only empty castle, so there is nowhere to rebel.
    if (!c.refuge) {
        fixture::PlaceCorps(3, kRefuge, {15});
        fixture::ListCorps(kPlayer, 3);
        world.busyo[15].loyalty = 80;
    }
    // A record is free while its first general is -1, so putting any other number there makes each
    // independent record look taken.
    if (!c.freeRecord)
        for (int f = kIndepGundanFirst; f <= kIndepGundanLast; ++f) world.gundan[f].busyo[0] = 1000;
    // A free record full of leftovers, that a lone rebel must not keep.
    GundanRecord& f = world.gundan[kIndepGundanFirst];
    // The first slot still says free, but the other fields hold old values that the rebellion must
    // overwrite.
    if (c.freeRecord) f = {{-1, 777, 778, 779}, 9, 9, 5, 5, 0x7F, 3};
    world.busyo[11].loyalty = 50;
    world.busyo[12].loyalty = 50;
    world.busyo[13].loyalty = 120;
    // Low enough that the shock below would pass zero, which tests the lower limit.
    world.busyo[kHead].loyalty = 5;
    Com18Start();
    FillList({kHead, 11, 12, 13, 14});
    const int entry = c.leader ? 1 : 2;
    ASSERT_EQ(Com18Select(entry), 0);
    // Choosing a leader also marks the rows of his corps, generals 12 and 13, but not general 14
    // of corps 2.
    if (c.leader) {
        EXPECT_EQ(Entry(2).state & kChosen, kChosen);
        EXPECT_EQ(Entry(3).state & kChosen, kChosen);
        EXPECT_EQ(Entry(4).state & kChosen, 0);
    }
    const int soldiersBefore = static_cast<int>(DaimyoSoldiers(kPlayer));
    // Without a castle to go to or a free record there can be no rebellion, so that roll is not
    // made at all. SeedGiving must expect just the draws that happen.
    const bool rolls = c.refuge && c.freeRecord;
    // The prestige draw of the masterless is pinned below 50: a point lost.
    world.random.Reseed(rolls ? SeedGiving({{1999, c.lowRoll ? 0 : 1000, c.lowRoll ? 50 : 1999}, {99, 0, 49}})
                              : SeedGiving({{99, 0, 49}}));
    DrawLog log;
    port.answers = {0};
    Com18Execute();

    std::vector<int> bounds = rolls ? std::vector<int>{1999} : std::vector<int>{};
    // Only those who leave as masterless cause the second draw, the one for prestige.
    if (!c.rebels) bounds.push_back(99);
    EXPECT_EQ(log.Bounds(), bounds);
    // Banishing a whole corps costs the same single point as banishing one member.
    EXPECT_EQ(Player().cp, 9);
    const int g = c.leader ? 11 : 12;
    const std::string name = FormatBusyoName(BusyoName(g));
    const char* outcome = c.rebels ? (c.leader ? u8"軍団は、叛乱を起こしました"_sj : u8"は、叛乱を起こしました"_sj)
                                   : (c.leader ? u8"軍団は、浪人になりました"_sj : u8"は、浪人になりました"_sj);
    const std::vector<std::string> messages = port.Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), name + outcome), messages.end());
    if (c.rebels) {
        const int fr = kIndepGundanFirst;
        EXPECT_EQ(world.siro[kRefuge].owner, kNone8);
        EXPECT_EQ(world.siro[kRefuge].indepTag, 0);  // (320 + 0xC0) mod 256
        EXPECT_EQ(world.siro[kRefuge].gundan[0], fr);
        EXPECT_EQ(world.gundan[fr].siro, kRefuge);
        EXPECT_EQ(world.gundan[fr].morale, 80);
        EXPECT_EQ(world.gundan[fr].flags, 0);
        EXPECT_EQ(world.busyo[g].gundan, fr);
        EXPECT_EQ(world.busyo[g].stipend, 0);
        EXPECT_EQ(Player().prestige, 4);
        if (c.leader) {
            EXPECT_EQ(std::vector<int>(world.gundan[fr].busyo, world.gundan[fr].busyo + 4),
                      (std::vector<int>{11, 12, 13, -1}));
            EXPECT_EQ(world.gundan[1].busyo[0], -1);  // the old record is free
            EXPECT_EQ(FindDaimyoCorps(kPlayer, 1), -1);
            // Corps 2 moves up into the place of the corps that left, so the castle's list has no
            // gap.
            EXPECT_EQ(world.siro[7].gundan[0], 2);
        } else {
            EXPECT_EQ(std::vector<int>(world.gundan[fr].busyo, world.gundan[fr].busyo + 4),
                      (std::vector<int>{12, -1, -1, -1}));
            EXPECT_EQ(world.gundan[fr].target, -1);
            EXPECT_EQ(world.gundan[fr].lender, kNone8);
            // General 13 moves up behind the leader after 12 has gone.
            EXPECT_EQ(std::vector<int>(world.gundan[1].busyo, world.gundan[1].busyo + 4),
                      (std::vector<int>{11, 13, -1, -1}));
        }
    } else {
        EXPECT_EQ(world.busyo[g].gundan, -1);
        EXPECT_EQ(world.busyo[g].soldiers, 1);
        EXPECT_EQ(world.busyo[g].joinDaimyo, kNone8);
        // (40 x 3 + 1) / 20
        EXPECT_EQ(world.busyo[g].stipend, 6);
        EXPECT_EQ(Player().prestige, 4);
        if (c.leader) {
            EXPECT_EQ(world.gundan[1].siro, -1);
            EXPECT_EQ(FindDaimyoCorps(kPlayer, 1), -1);
            EXPECT_EQ(world.siro[7].gundan[0], 2);
        }
        // Their troops stay with the house.
        EXPECT_EQ(static_cast<int>(DaimyoSoldiers(kPlayer)), soldiersBefore);
    }
    // The shock: a tenth of each banished general's loyalty from everyone left, down to 1.
    const int shock = c.leader ? 5 + 5 + 12 : 5;
    // Loyalties of 50, 50 and 120 give 5 + 5 + 12 = 22, so general 14 falls from 80 to 58; a
    // single member of 50 takes only 5.
    EXPECT_EQ(world.busyo[14].loyalty, 80 - shock);
    EXPECT_EQ(world.busyo[kHead].loyalty, 1);
    EXPECT_TRUE(port.Saw("list:rebuild:1"));
    EXPECT_TRUE(port.Saw("wait:10"));
    EXPECT_EQ(port.Messages().back(), u8"追放する武将を選択して下さい(CP 1)"_sj);
    EXPECT_EQ(world.game.listCost, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Banishment,
    ::testing::Values(BanishCase{"corps rebels", true, true, true, true, true},
                      BanishCase{"corps, high roll", true, true, true, false, false},
                      BanishCase{"corps, no refuge", true, false, true, true, false},
                      BanishCase{"corps, no free record", true, true, false, true, false},
                      BanishCase{"member rebels", false, true, true, true, true},
                      BanishCase{"member, high roll", false, true, true, false, false},
                      BanishCase{"member, no refuge", false, false, true, true, false}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters and digits in such names safely, so spaces and commas
        // become underscores and "corps, high roll" reads "corps__high_roll".
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(ArmamentCommands, BanishmentRefusesInOrderAndDeclinedClearsTheCorps) {
    Com18Start();
    FillList({kHead, 11, 12, 13, 14});
    world.gundan[1].flags = 0x80;
    // A running cost equal to the 10 points held leaves none for this row. The vassal mark is set
    // too, which shows that points are checked first.
    world.game.listCost = 10;
    EXPECT_EQ(Com18Select(1), 1);
    EXPECT_EQ(port.Errors().back(), u8"ＣＰが、足りません"_sj);
    world.game.listCost = 0;
    EXPECT_EQ(Com18Select(1), 1);
    EXPECT_EQ(port.Errors().back(), u8"臣従武将は、追放できません"_sj);
    EXPECT_EQ(Com18Select(0), 1);
    EXPECT_EQ(port.Errors().back(), u8"当主・世継武将は、追放できません"_sj);
    world.gundan[1].flags = 0;
    ASSERT_EQ(Com18Select(1), 0);
    const std::vector<uint8_t> before = TableBytes();
    DrawLog log;
    port.answers = {1};
    // Saying no must also release the members marked along with their leader, so every row is
    // checked, not only the one clicked.
    Com18Execute();
    EXPECT_EQ(TableBytes(), before);
    EXPECT_TRUE(log.draws.empty());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Entry(i).state & kChosen, 0) << i;
    EXPECT_EQ(world.game.listCost, 0);
}

// --- 19 -------------------------------------------------------------------------------------

TEST_F(ArmamentCommands, RetirementWithAnHeirRenewsTheGeneral) {
    Com19Start();
    FillList({kHead, 11, 12, 13, 14});
    ASSERT_EQ(Com19Select(4), 0);
    // RollNoHeir: Random(100) at most 79 leaves an heir.
    world.random.Reseed(SeedGiving({{100, 0, 79}}));
    DrawLog log;
    port.answers = {0};
    Com19Execute();
    ASSERT_GE(log.draws.size(), 2u);
    EXPECT_EQ(log.draws[0].first, 100);
    EXPECT_EQ(log.draws[1].first, 1023);  // CreateRandomBusyo's template
    // The heir takes over the same record, so the general number and the place in corps 2 stay
    // while name and age change.
    EXPECT_EQ(world.busyo[14].gundan, 2);
    EXPECT_LT(world.busyo[14].age, 45);
    EXPECT_EQ(world.busyo[14].templateUsed, 1);
    EXPECT_EQ(Entry(4).state, 0);
    EXPECT_EQ(Player().cp, 9);
    const std::vector<std::string> messages = port.Messages();
    ASSERT_GE(messages.size(), 2u);
    // The message needs the old general's name, which the record no longer holds once the heir has
    // been written into it.
    EXPECT_EQ(messages[messages.size() - 2], FormatBusyoName(std::string("Fam   Given ")) + u8"は、隠居しました"_sj);
    EXPECT_EQ(messages.back(), std::string(u8"代わりに"_sj) + FormatBusyoName(BusyoName(14)) + u8"が、あとを継ぎました"_sj);
}

TEST_F(ArmamentCommands, RetiringTheOnlyGeneralWithoutHeirDissolvesHisCorps) {
    Com19Start();
    FillList({kHead, 11, 12, 13, 14});
    ASSERT_EQ(Com19Select(4), 0);
    const int soldiersBefore = static_cast<int>(DaimyoSoldiers(kPlayer));
    // Five generals against rank 2: the line may end, and Random(100) above 79 ends it.
    world.random.Reseed(SeedGiving({{100, 80, 100}}));
    DrawLog log;
    port.answers = {0};
    Com19Execute();
    // A single draw shows that no new general was created.
    EXPECT_EQ(log.Bounds(), std::vector<int>{100});
    EXPECT_EQ(world.busyo[14].gundan, -1);
    EXPECT_EQ(world.busyo[14].soldiers, 0);
    EXPECT_EQ(world.busyo[14].debut, kNone8);
    EXPECT_EQ(world.gundan[2].siro, -1);
    EXPECT_EQ(FindDaimyoCorps(kPlayer, 2), -1);
    // Corps 2 is gone and corps 1 keeps the first place, with the next one empty.
    EXPECT_EQ(world.siro[7].gundan[0], 1);
    EXPECT_EQ(world.siro[7].gundan[1], -1);
    // His 30 soldiers went to the other corps.
    EXPECT_EQ(static_cast<int>(DaimyoSoldiers(kPlayer)), soldiersBefore);
    EXPECT_TRUE(port.Saw("list:rebuild:1"));
    EXPECT_TRUE(port.Saw("wait:10"));
    EXPECT_EQ(port.Messages().back(), u8"隠居させる武将を選択して下さい(CP 1)"_sj);
}

TEST_F(ArmamentCommands, RetirementRefusesInOrder) {
    Com19Start();
    FillList({kHead, 11, 12, 13, 14});
    world.gundan[2].flags = 0x80;
    // General 14 is now both a vassal and without a point to pay; the missing point is reported
    // first. Once points are back, the vassal rule answers.
    Player().cp = 0;
    EXPECT_EQ(Com19Select(4), 1);
    EXPECT_EQ(port.Errors().back(), u8"ＣＰが、足りません"_sj);
    Player().cp = 5;
    EXPECT_EQ(Com19Select(4), 1);
    EXPECT_EQ(port.Errors().back(), u8"臣従武将は、隠居できません"_sj);
    EXPECT_EQ(Com19Select(0), 1);
    EXPECT_EQ(port.Errors().back(), u8"当主・世継武将は、隠居できません"_sj);
    // General 11 passes the checks before this one and fails only on his age.
    EXPECT_EQ(Com19Select(1), 1);
    EXPECT_EQ(port.Errors().back(), u8"隠居可能な武将は、４５歳以上です"_sj);
}

TEST_F(ArmamentCommands, TwoRowsCarriedOutSpendTheLastPoints) {
    // Each row carried out pays its point at once; the list's running cost starts again, so the
    // last point is not counted twice.
    Player().cp = 2;
    world.busyo[13].age = 50;
    Com19Start();
    FillList({kHead, 11, 12, 13, 14});
    for (int entry : {4, 3}) {
        ASSERT_EQ(Com19Select(entry), 0) << entry;
        // Reseeded for each row, because the first retirement uses up an unknown number of draws
        // and the second must leave an heir too.
        world.random.Reseed(SeedGiving({{100, 0, 79}}));
        port.answers = {0};
        Com19Execute();
    }
    EXPECT_EQ(Player().cp, 0);
}

// --- 20, 21 ---------------------------------------------------------------------------------

TEST_F(ArmamentCommands, MobilisationRateUpAndDown) {
    struct Case {
        int command, answer, mobilize, step;
        int mobilizeAfter, cp;
        const char* message;
    };
    const Case cases[] = {
        {20, 0, 20, 10, 30, 5, u8"動員率が、 30％に上がりました"_sj},
        {20, 0, 95, 10, 100, 5, u8"動員率が、100％に上がりました"_sj},
        {20, 1, 20, 10, 20, 10, nullptr},
        {21, 0, 20, 10, 10, 8, u8"動員率が、 10％に下がりました"_sj},
        {21, 0, 5, 10, 0, 8, u8"動員率が、  0％に下がりました"_sj},
    };
    // Raising costs 5 points and lowering 2. The step of 10 is cut at both ends: 95 goes to 100
    // and 5 goes to 0. The message pads the number to three places.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " at " << c.mobilize);
        SetUp();
        port.calls.clear();
        Player().mobilize = static_cast<uint8_t>(c.mobilize);
        Player().mobilizeStep = static_cast<uint8_t>(c.step);
        port.answers = {c.answer};
        if (c.command == 20) Com20Start();
        else Com21Start();
        EXPECT_EQ(world.game.command, c.command);
        EXPECT_EQ(Player().mobilize, c.mobilizeAfter);
        EXPECT_EQ(Player().cp, c.cp);
        // The mark is set only when the change was made, so a declined question leaves the command
        // open.
        EXPECT_EQ(Player().mobilizeDone, c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(port.Messages().back(), c.message);
            EXPECT_TRUE(port.Saw("wait:10"));
        }
        // These commands open no list, so they must report their end themselves, whether accepted
        // or declined.
        EXPECT_EQ(port.calls.back(), "end");
    }
    EXPECT_STREQ(world.game.messagePrefix, "");  // command 21 sets no title
}

// --- 24 -------------------------------------------------------------------------------------

TEST_F(ArmamentCommands, CastleWorksPricePerLevelAndCpPerCastle) {
    Com24Start();
    FillList({6, 7});
    world.siro[6].terrain = 2;
    world.siro[6].levelMax = 10;
    // b = 1 + 2 + 10 = 13: the levels of one order cost 13, 19 and 26.
    const int prices[] = {13, 19, 26};
    int total = 0;
    for (int price : prices) {
        ASSERT_EQ(Com24Select(0), 0);
        total += price;
        EXPECT_EQ(world.game.listAmount, total);
        // Points are paid per castle, so further levels on the same castle raise the money but not
        // this cost.
        EXPECT_EQ(world.game.listCost, 1);
    }
    EXPECT_EQ(Com24Select(0), 1);
    EXPECT_EQ(port.Errors().back(), u8"一回の普請は、３レベルまでです"_sj);
    ASSERT_EQ(Com24Select(1), 0);  // b = 11 for castle 7
    EXPECT_EQ(world.game.listCost, 2);
    // Taking levels back refunds each its price; the castle's point goes with the last.
    ASSERT_EQ(Com24Unselect(0), 0);
    // The refund takes the dearest level first: 26 goes back, leaving 13 + 19 for castle 6 and 11
    // for castle 7.
    EXPECT_EQ(world.game.listAmount, 11 + 13 + 19);
    ASSERT_EQ(Com24Unselect(0), 0);
    ASSERT_EQ(Com24Unselect(0), 0);
    EXPECT_EQ(world.game.listAmount, 11);
    EXPECT_EQ(world.game.listCost, 1);
    EXPECT_EQ(Entry(0).state, 0);
    // With no level ordered there is nothing to take back, and the click is refused.
    EXPECT_EQ(Com24Unselect(0), 1);
    ASSERT_EQ(Com24Select(0), 0);
    ASSERT_EQ(Com24Select(0), 0);
    Com24Execute();
    // Both castles start at level 1: two levels make 3 here, and one makes 2 for castle 7.
    EXPECT_EQ(world.siro[6].level, 3);
    EXPECT_EQ(world.siro[7].level, 2);
    // The mark records that the castle has been worked on, which refuses another order for it; the
    // castle without an order stays unmarked.
    EXPECT_EQ(world.siro[6].phaseMarkA, 1);
    EXPECT_EQ(world.siro[8].phaseMarkA, 0);
    EXPECT_EQ(+Player().money, 1000 - 11 - 13 - 19);
    EXPECT_EQ(Player().cp, 8);
}

TEST_F(ArmamentCommands, CastleWorksRefuseInOrder) {
    Com24Start();
    FillList({6});
    struct Case {
        int mark, level, levelMax, ordered, money, cost, state;
        const char* error;
    };
    // b = 11 + level - 1.
    const Case cases[] = {
        {1, 5, 5, 3, 0, 20, 0, u8"この城は、普請済みです"_sj},
        {0, 5, 6, 3, 0, 20, 0, u8"これ以上の普請は、できません"_sj},
        {0, 1, 9, 3, 0, 20, 0, u8"一回の普請は、３レベルまでです"_sj},
        {0, 1, 9, 1, 15, 20, 0, u8"残金が、足りません"_sj},
        {0, 1, 9, 0, 11, 10, 0, u8"ＣＰが、足りません"_sj},
        {0, 1, 9, 1, 16, 10, kChosen, nullptr},  // a chosen row pays no further point
    };
    // The first row breaks every rule at once and each later one drops the rule just tested, which
    // fixes the order of the checks. With b at 11 the second level costs 16, so money of 15 is
    // short and 16 is enough.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error ? c.error : "accepted");
        world.siro[6].phaseMarkA = static_cast<uint8_t>(c.mark);
        world.siro[6].level = static_cast<uint8_t>(c.level);
        world.siro[6].levelMax = static_cast<uint8_t>(c.levelMax);
        Entry(0).aux = static_cast<uint8_t>(c.ordered);
        Entry(0).state = static_cast<uint8_t>(c.state);
        Player().money = c.money;
        world.game.listAmount = 0;
        // A cost of 10 uses up the player's 10 points. A castle not yet chosen is then refused,
        // while one already chosen may still add a level.
        world.game.listCost = static_cast<uint16_t>(c.cost);
        EXPECT_EQ(Com24Select(0), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_EQ(port.Errors().back(), c.error);
        }
    }
}

// --- 25 -------------------------------------------------------------------------------------

TEST_F(ArmamentCommands, ProvisionsFillToAHundred) {
    struct Case {
        int food;
        int added;  // 0: refused
    };
    // One order adds 10 but never goes past 100: 95 takes only 5, 90 just fits and 100 is refused.
    for (const Case& c : {Case{95, 5}, Case{89, 10}, Case{90, 10}, Case{100, 0}}) {
        SCOPED_TRACE(c.food);
        SetUp();
        Com25Start();
        FillList({6});
        world.siro[6].food = static_cast<uint8_t>(c.food);
        world.siro[6].terrain = 2;
        const uint16_t result = Com25Select(0);
        if (c.added == 0) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(port.Errors().back(), u8"これ以上の加増は、できません"_sj);
            continue;
        }
        ASSERT_EQ(result, 0);
        EXPECT_EQ(Entry(0).aux, c.added);
        // (level 1 + terrain 2) x (rank 2 + 1)
        EXPECT_EQ(world.game.listAmount, 9);
        // A second click on the same castle is refused, since one order is the most a castle may
        // get at a time.
        EXPECT_EQ(Com25Select(0), 1);
        EXPECT_EQ(port.Errors().back(), u8"一回の加増は、10％までです"_sj);
        Com25Execute();
        EXPECT_EQ(world.siro[6].food, std::min(c.food + 10, 100));
        EXPECT_EQ(world.siro[6].phaseMarkB, 1);
        // The price of 9 is the same whether 5 or 10 is added: 1000 - 9 = 991.
        EXPECT_EQ(+Player().money, 991);
        EXPECT_EQ(Player().cp, 9);
    }
}

// --- bad input --------------------------------------------------------------------------------

TEST_F(ArmamentCommands, ClicksOffTheListChangeNothing) {
    port.answers = {0};
    Com12Start();
    FillList({11});
    const GameBlock before = world.game;
    const std::vector<uint8_t> tables = TableBytes();
    // Only row 0 exists. The values cover a negative index, the first one past the end and numbers
    // too large for 8 or 16 bits; 256 cut to a byte would wrongly hit row 0.
    for (int entry : {-1, 1, 255, 256, 70000}) {
        EXPECT_EQ(Com12Select(entry), 1) << entry;
        EXPECT_EQ(Com12Unselect(entry), 1) << entry;
        EXPECT_EQ(Com13Select(entry), 1) << entry;
        EXPECT_EQ(Com16Select(entry), 1) << entry;
        EXPECT_EQ(Com17Select(entry), 1) << entry;
        EXPECT_EQ(Com18Select(entry), 1) << entry;
        EXPECT_EQ(Com19Select(entry), 1) << entry;
        EXPECT_EQ(Com24Select(entry), 1) << entry;
        EXPECT_EQ(Com24Unselect(entry), 1) << entry;
        EXPECT_EQ(Com25Select(entry), 1) << entry;
        EXPECT_EQ(Com25Unselect(entry), 1) << entry;
    }
    // The whole list buffer is compared, so a write beyond the one filled row is noticed as well.
    EXPECT_EQ(std::memcmp(world.game.listEntries, before.listEntries, sizeof before.listEntries), 0);
    EXPECT_EQ(world.game.listAmount, before.listAmount);
    EXPECT_EQ(world.game.listCost, before.listCost);
    EXPECT_EQ(TableBytes(), tables);
}

}  // namespace
