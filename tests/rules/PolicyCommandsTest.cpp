// The player's policy commands on a small fixture, the list buffer filled as the list windows
// fill it and the dice scripted: development, free markets, mines, moves, poaching, schemes
// and the court.
#include "rules/PolicyCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RuleHelpers.h"
#include "core/World.h"
#include "core/WorldSnapshot.h"
#include "platform/text/Cp932.h"
#include "rules/CommandSteps.h"
#include "rules/CorpsOperations.h"
#include "rules/DiplomacyCommands.h"
#include "rules/OperationCommands.h"
#include "tests/rules/PolicyFixture.h"
#include "tests/support/DrawScript.h"
#include "tests/support/FixtureWorld.h"

namespace {

using namespace policy;
using namespace policy_test;

// Bit of a list entry's state byte that marks the row as chosen: an accepted select sets it, and a
// declined command takes it off again.
constexpr int kChosen = 0x80;

// Base of the policy tests. Tests that walk a table of cases call SetUp again inside the loop, so
// each case starts from the same money, points, flags and loyalties and its expected values can be
// read on their own.
class PolicyCommands : public PolicyWorld {
protected:
    void SetUp() override {
        // The base fixture comes first, since the generals raised below are its records.
        PolicyWorld::SetUp();
        // Corps 1 rates 10 in politics and intellect: its leader holds 100 of each.
        General(11).politics = 100;
        General(11).intellect = 100;
    }
};

// --- 28 and 30 --------------------------------------------------------------------------------

TEST_F(PolicyCommands, LandAndMinesGrowByTheGapAndTheDice) {
    // One table serves both commands because they share the gap factor and the training and
    // loyalty throws. They differ in the price, in the second Random(20), and in the people, which
    // only 28 raises.
    struct Case {
        const char* what;
        int command;
        int value, maximum;  // koku (28) or mine (30) and its maximum
        int roll;            // the first Random(20)
        int grown;           // the value after
        int people;          // from 60
    };
    // First row: 400 of 1000 gives g = 50, so f = 15 x 10 x 50 x 2 / 1000 = 15 and koku 415; the
    // people get 15 x 20 / 100 + 1 = 4. Second row: a gap of 100 in 1000 gives g = 10 and f = 3,
    // and 3 x 20 / 100 drops to 0, leaving the one extra person. For the mine at 95 of 100, 10 x
    // 10 x 5 / 1000 drops to 0 and is lifted to 1.
    const Case cases[] = {
        // 28: f = (roll + 10) x 10 x g x 2 / 1000, people + f x (10 + 10) / 100 + 1.
        {"28 at half its maximum or less: factor 50", 28, 400, 1000, 5, 415, 64},
        {"28 above half: the gap in percent", 28, 900, 1000, 5, 903, 61},
        {"28 one below a maximum past 100: factor 0, yet one more person", 28, 199, 200, 20, 199, 61},
        {"28 never past its maximum", 28, 40, 50, 20, 50, 63},
        // 30: m = (roll + 10) x 10 x g / 1000, at least 1; the people stay.
        {"30 at half or less", 30, 40, 100, 5, 47, 60},
        {"30 grows by 1 at least", 30, 95, 100, 0, 96, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // A reference into the world, so the checks after the command read the values it wrote.
        KuniRecord& k = Kuni();
        k.people = 60;
        if (c.command == 28) k.koku = static_cast<uint16_t>(c.value), k.kokuMax = static_cast<uint16_t>(c.maximum);
        else k.mine = static_cast<uint8_t>(c.value), k.mineMax = static_cast<uint8_t>(c.maximum);
        // The order a player's command runs in: the start, the list filled, a row selected, then
        // the execute step. Execute answers 1 when nothing was selected before it.
        c.command == 28 ? Com28Start() : Com30Start();
        FillCorps(c.command);
        const int row = EntryOf(1);
        ASSERT_EQ(c.command == 28 ? Com28Select(row) : Com30Select(row), 0);
        // Answer 0 accepts the confirmation and 1 declines it.
        port.answers = {0};
        // Then one Random(99) per member to train, one Random(100) per slot for loyalty.
        std::vector<Draw> draws = {{20, c.roll}};
        // Only 28 throws a second Random(20). It feeds the growth of the people, so leaving it out
        // would shift every later throw by one.
        if (c.command == 28) draws.push_back({20, 10});
        // Training throws, in member order. A member gains a point when his throw is below the
        // command's percentage: 60 trains general 12 under command 30 but not under 28.
        for (int r : {10, 60, 10}) draws.push_back({99, r});
        // Loyalty throws, in slot order: one below 50 costs a point. So 10 and 49 bring 80 down to
        // 79, and 60 leaves it at 80.
        for (int r : {10, 60, 49}) draws.push_back({100, r});
        // Created after the selection, so the script is matched against the throws of Execute
        // alone.
        DrawScript script(draws);
        ASSERT_EQ(c.command == 28 ? Com28Execute() : Com30Execute(), 0);
        EXPECT_TRUE(script.Kept()) << script.Report();
        // Comparing the counts also catches a command that throws more often, or stops earlier,
        // than the script lists.
        EXPECT_EQ(script.Seen().size(), draws.size());
        EXPECT_EQ(c.command == 28 ? +k.koku : +k.mine, c.grown);
        EXPECT_EQ(k.people, c.people);
        EXPECT_EQ(c.command == 28 ? k.floodWorkDone : k.mineWorkDone, 1);
        EXPECT_EQ(Player().cp, c.command == 28 ? 18 : 19);
        // 28 costs 50 money and 2 points, 30 costs 20 and 1, from a start of 1000 and 20. The
        // unary plus hands the macro a promoted copy of the field instead of a reference into the
        // record.
        EXPECT_EQ(+Player().money, c.command == 28 ? 950 : 980);
        // Bit 0 of the flags marks a corps that has acted; the selects refuse such a corps before
        // they look at anything else.
        EXPECT_EQ(Corps(1).flags & 1, 1);
        EXPECT_EQ(General(11).politics, 101);  // trained: 10 is below either pct
        EXPECT_EQ(General(12).politics, c.command == 28 ? 40 : 41);  // 60 passes only 30's 100
        EXPECT_EQ(General(13).politics, 41);
        EXPECT_EQ(std::vector<int>({General(11).loyalty, General(12).loyalty, General(13).loyalty}),
                  std::vector<int>({79, 80, 79}));
        EXPECT_EQ(world.game.mapHold, 1);
        EXPECT_TRUE(port.Saw("hide"));
        EXPECT_TRUE(port.Saw("wait:10"));
    }
}

TEST_F(PolicyCommands, TheLandMessageNamesTheNewYield) {
    Kuni().koku = 400;
    Kuni().kokuMax = 1000;
    Com28Start();
    EXPECT_STREQ(world.game.messagePrefix, u8"［政略：治水開墾］"_sj);
    // After the start the totals are 0 and the steps already hold the price of one corps, 50 money
    // and 2 points. The map hold is 2 while the command is open and 1 once it has been carried
    // out.
    EXPECT_EQ(std::vector<int>({world.game.listAmount, world.game.listAmountStep, world.game.listCost,
                                world.game.listCostStep, world.game.mapHold}),
              std::vector<int>({0, 50, 0, 2, 2}));
    FillCorps(28);
    ASSERT_EQ(Com28Select(EntryOf(1)), 0);
    port.answers = {0};
    // Throw 5 grows the koku from 400 to 415, shown as 41万5千石 because one unit of koku stands for
    // a thousand 石. The training and loyalty throws come after these two and are not checked here.
    DrawScript script({{20, 5}, {20, 10}});
    Com28Execute();
    EXPECT_TRUE(port.Saw(std::string("confirm:") + u8"  Fam   Given 軍団に、実行させます"_sj));
    EXPECT_TRUE(port.Saw(std::string("message:") + u8"   K01国の石高は、41万5千石になりました"_sj));
}

TEST_F(PolicyCommands, DevelopmentDeclinedOrRefusedChangesNoTableAndThrowsNoDice) {
    // Bytes of the tables before any command. What the test itself changes on the way has to be
    // put back before the comparison at the end.
    const std::vector<uint8_t> before = TableBytes();
    // Lives through the whole test, so a throw made by any of the three commands or by the refused
    // selection would show at the end.
    DrawScript script;
    for (int command : {28, 29, 30}) {
        SCOPED_TRACE(command);
        command == 28 ? Com28Start() : command == 29 ? Com29Start() : Com30Start();
        // Command 29 needs a town below its maximum, otherwise its select would refuse the castle
        // and there would be nothing to decline.
        Siro(7).town = 10;
        Siro(7).townMax = 50;
        FillCorps(command);
        const int row = EntryOf(1);
        const auto select = [command](int e) {
            return command == 28 ? Com28Select(e) : command == 29 ? Com29Select(e) : Com30Select(e);
        };
        ASSERT_EQ(select(row), 0);
        // The selection must have added something to the totals, or finding them at zero after the
        // refusal would prove nothing.
        EXPECT_NE(+world.game.listAmount + world.game.listCost, 0);
        port.answers = {1};
        port.calls.clear();
        EXPECT_EQ(command == 28 ? Com28Execute() : command == 29 ? Com29Execute() : Com30Execute(), 1);
        // The totals zeroed, the mark gone, the list redrawn; it stays open.
        EXPECT_EQ(+world.game.listAmount, 0);
        EXPECT_EQ(+world.game.listCost, 0);
        EXPECT_EQ(Entry(row).state & kChosen, 0);
        EXPECT_TRUE(port.Saw("list:all"));
        // The town goes back to zero, as it was when the table bytes were taken.
        Siro(7).town = 0;
        Siro(7).townMax = 0;
    }
    // An acted corps is refused with its reason.
    Corps(2).flags = 1;
    FillCorps(28);
    port.calls.clear();
    EXPECT_EQ(Com28Select(EntryOf(2)), 1);
    EXPECT_EQ(port.Errors(), std::vector<std::string>{u8"行動済みです"_sj});
    Corps(2).flags = 0;
    EXPECT_EQ(TableBytes(), before);
    EXPECT_TRUE(script.Seen().empty());
}

// --- 29 ----------------------------------------------------------------------------------------

TEST_F(PolicyCommands, FreeMarketsCostByTheTownAndGrowItWithinItsMaximum) {
    // With the rating at 10, five times the rating is 50. A town of 40 is covered and costs 1; a
    // town of 80 costs (80 - 50) / 3 = 10; a town of 52 gives 2 / 3 = 0, which is lifted to 1.
    struct Case {
        const char* what;
        int politics;  // the leader's: the corps rates (politics x 2) / 20
        int town, townMax;
        int roll;  // Random(10)
        int cost;
        int grown;
    };
    const Case cases[] = {
        {"five times the rating covers the town: 1", 100, 40, 100, 0, 1, 42},
        {"otherwise a third of what it does not cover", 100, 80, 100, 0, 10, 82},
        {"but at least 1", 100, 52, 100, 0, 1, 54},
        {"never past the maximum", 100, 80, 81, 9, 10, 81},
        {"a low rating still grows by 1", 10, 20, 100, 0, 3, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        General(11).politics = static_cast<uint8_t>(c.politics);
        Siro(7).town = static_cast<uint8_t>(c.town);
        Siro(7).townMax = static_cast<uint8_t>(c.townMax);
        Kuni().people = 99;
        Com29Start();
        FillCorps(29);
        ASSERT_EQ(Com29Select(EntryOf(1)), 0);
        // The price is already settled at the selection, before the player is asked; Execute then
        // takes exactly this amount.
        EXPECT_EQ(+world.game.listAmount, c.cost);
        port.answers = {0};
        // The first throw goes into the town's growth, the second into the people's. The number of
        // throws is not compared here, only these two.
        DrawScript script({{10, c.roll}, {2, 1}});
        ASSERT_EQ(Com29Execute(), 0);
        EXPECT_TRUE(script.Kept()) << script.Report();
        EXPECT_EQ(Siro(7).town, c.grown);
        // The castle's mark that free markets were held this turn; the next test shows the select
        // refusing a castle that carries it.
        EXPECT_EQ(Siro(7).phaseMarkA, 1);
        EXPECT_EQ(Kuni().people, 100);  // 99 + 2, at most 100
        EXPECT_EQ(+Player().money, 1000 - c.cost);
        EXPECT_EQ(Player().cp, 19);
    }
}

TEST_F(PolicyCommands, FreeMarketsRefuseInTheirOrder) {
    struct Case {
        const char* what;
        bool acted;
        int money;
        int phaseMark;
        int town, townMax;
        std::string error;
    };
    // Each row keeps the later obstacles in place and removes the one just reported, so the
    // expected error proves which check comes first. The fourth row has town and maximum both 0:
    // it would also count as a town at its maximum, so the check for no town has to run before
    // that one.
    const Case cases[] = {
        {"acted first", true, 0, 1, 50, 50, u8"行動済みです"_sj},
        {"then the money", false, 0, 1, 50, 50, u8"残金が、足りません"_sj},
        {"then done this turn", false, 1000, 1, 50, 50, u8"S007城の楽市楽座は、実行済みです"_sj},
        {"then no town", false, 1000, 0, 0, 0, u8"S007城には、城下町がありません"_sj},
        {"then a town at its maximum", false, 1000, 0, 50, 50, u8"S007城の町規模は、すでに最大です"_sj},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Corps(1).flags = c.acted ? 1 : 0;
        Player().money = c.money;
        Siro(7).phaseMarkA = static_cast<uint8_t>(c.phaseMark);
        Siro(7).town = static_cast<uint8_t>(c.town);
        Siro(7).townMax = static_cast<uint8_t>(c.townMax);
        Com29Start();
        FillCorps(29);
        // Drops the calls of the start and the list, leaving only what the select reports.
        port.calls.clear();
        EXPECT_EQ(Com29Select(EntryOf(1)), 1);
        EXPECT_EQ(port.Errors(), std::vector<std::string>{c.error});
        EXPECT_EQ(+world.game.listAmount, 0);
    }
}

// --- 32 ----------------------------------------------------------------------------------------

class CorpsMove : public PolicyCommands {
protected:
    // Roads from castle 7: to 8 (the player's, distance 40), to 12 (house 2's) and to 13 (the
    // player's, in province 2, distance 10). Moves cost their distance: mobilisation 1.
    void SetUp() override {
        PolicyCommands::SetUp();
        // Since a move then costs its distance, the road lengths below can be read directly as the
        // fatigue added.
        Player().mobilize = 1;
        Siro(8).owner = Siro(13).owner = kPlayer;
        fixture::Link(7, 8, 40);
        fixture::Link(7, 12, 5);
        fixture::Link(7, 13, 10);
        // The relation marks depend on who owns a castle, so they are drawn after 8 and 13 have
        // changed hands.
        MarkSiroRelations(kPlayer);
        Com32Start();
        FillCorps(32);
    }
    // Selects corps 2 and picks a castle for it, handing back the answer of the pick: 0 for a move
    // made, 1 for a refusal, kOtherProvince when only the view changed.
    uint16_t Pick(int castle) {
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_EQ(Com32Select(EntryOf(2)), 0);
        return Com32Execute(castle);
    }
    // True when no castle carries a mark of the reach search. A refused pick and Com32Reset must
    // both leave the castles like this.
    static bool NoReach() {
        for (const SiroRecord& s : world.siro)
            if (s.reach != 0) return false;
        return true;
    }
};

TEST_F(CorpsMove, TheChecksOfAPickInTheirOrderEachEndingIt) {
    struct Case {
        const char* what;
        int castle;
        int fatigue;
        bool typhoon;
        bool full;
        std::string error;
    };
    // A refused pick costs nothing: the corps stays in castle 7, has not acted, and the points
    // stay at 20. In the fourth row fatigue 60 plus a distance of 40 makes 100, which is already
    // too much.
    const Case cases[] = {
        {"not the player's", 12, 0, false, false, u8"S012城は、我家の城ではありません"_sj},
        {"the start castle", 7, 0, false, false, u8"S007城は、移動元です"_sj},
        {"a sea road closed", 8, 0, true, false, u8"台風のため海路が不通です"_sj},
        {"fatigue 60 cannot bear a move of 40", 8, 60, false, false, u8"S008城までの移動はできません"_sj},
        {"three corps there", 8, 0, false, true, u8"S008城には、すでに３軍団います"_sj},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // The state is changed before Pick, so that the selection and its reach search already
        // work with it.
        Corps(2).fatigue = static_cast<uint8_t>(c.fatigue);
        if (c.typhoon) {
            // The road to castle 8 was linked first, so it is entry 0. Its top bit makes it a sea
            // road, which the typhoon flag closes.
            world.siro[7].link[0] |= 0x8000;
            world.siro[7].hardGoing = 1;
            world.game.disasterFlags = kTyphoonFlag;
        }
        // Three corps fill a castle's slots.
        if (c.full)
            for (int i = 0; i < 3; ++i) fixture::PlaceCorps(3 + i, 8, {15 + i});
        port.calls.clear();
        EXPECT_EQ(Pick(c.castle), 1);
        EXPECT_EQ(port.Errors(), std::vector<std::string>{c.error});
        EXPECT_TRUE(NoReach());
        EXPECT_TRUE(port.Saw("icons"));
        EXPECT_EQ(+Corps(2).siro, 7);
        EXPECT_EQ(Corps(2).flags, 0);
        EXPECT_EQ(Player().cp, 20);
    }
}

TEST_F(CorpsMove, AReachableCastleElsewhereShowsItsProvinceAndTheMoveGoesOn) {
    port.calls.clear();
    // Castle 13 lies in province 2 while the view is on province 1. The first pick only turns the
    // view there and moves nobody; the same castle has to be picked again to go on.
    EXPECT_EQ(Pick(13), kOtherProvince);
    EXPECT_EQ(world.game.currentKuni, 2);
    EXPECT_EQ(world.game.pickedKuni, 2);
    EXPECT_TRUE(port.Saw("record:2"));
    EXPECT_TRUE(port.Saw("kuni:2:2"));
    // A castle in reach holds 0, while house 2's castle 12 holds 1. Zero alone therefore does not
    // tell a castle in reach from marks that were cleared.
    EXPECT_EQ(Siro(13).reach, 0);
    EXPECT_EQ(Siro(12).reach, 1);  // the marks stay for the pick
    // Then the move to it, asked with its fatigue.
    port.answers = {0};
    EXPECT_EQ(Com32Execute(13), 0);
    EXPECT_TRUE(port.Saw(std::string("confirm:") + u8"S013城に移動します(疲労 10)"_sj));
    EXPECT_EQ(+Corps(2).siro, 13);
    // The corps leaves its slot in castle 7, which becomes -1, and takes the first slot of castle
    // 13. Castle, slot and corps record have to agree after the move.
    EXPECT_EQ(+Siro(13).gundan[0], 2);
    EXPECT_EQ(+Siro(7).gundan[1], -1);
    // The fatigue grows by the distance of 10, the same figure the confirmation showed.
    EXPECT_EQ(Corps(2).fatigue, 10);
    EXPECT_EQ(Corps(2).flags & 1, 1);
    EXPECT_EQ(Player().cp, 19);
    // Moving this corps costs 3 money, which is why 2 is refused as short in the test of the
    // select.
    EXPECT_EQ(+Player().money, 1000 - 3);
    // The corps list again, the view back home, the map's clicks to the province choice.
    Com32BackToStartKuni();
    EXPECT_EQ(world.game.currentKuni, kKuni);
    // Wipes the reach marks that the finished move left behind and releases the map's clicks.
    Com32Reset();
    EXPECT_TRUE(NoReach());
    EXPECT_EQ(port.calls.back(), "click:-1");
}

TEST_F(CorpsMove, ASelectedCorpsColoursTheProvincesItCanReach) {
    port.calls.clear();
    ASSERT_EQ(Com32Select(EntryOf(2)), 0);
    // State 6 marks a province with a castle the corps can go to and 4 one without. Province 2
    // qualifies through castle 13 alone.
    EXPECT_EQ(Kuni(1).mapState, 6);
    EXPECT_EQ(Kuni(2).mapState, 6);  // castle 13
    EXPECT_EQ(Kuni(3).mapState, 4);
    EXPECT_TRUE(port.Saw("kuni:1:2"));
    EXPECT_EQ(port.Messages().back(), u8"  Fam   Given 軍団を、どこに移動させますか"_sj);
    // The map's clicks are handed to command 32 as the last step, after the marks and colours are
    // in place.
    EXPECT_EQ(port.calls.back(), "click:32");
    // The national map's click: a plain province or the current one does nothing.
    port.calls.clear();
    // Province 3 is out of reach, kKuni is already shown, and kNone8 is no province at all: none
    // of the three may change the view.
    Com32PickKuni(3);
    Com32PickKuni(kKuni);
    Com32PickKuni(kNone8);
    EXPECT_EQ(world.game.currentKuni, kKuni);
    EXPECT_FALSE(port.Saw("record:3"));
    Com32PickKuni(2);
    EXPECT_EQ(world.game.currentKuni, 2);
    // The highlight goes off when the view leaves the start province and comes on again when it
    // returns.
    EXPECT_TRUE(port.Saw("highlight:0"));
    Com32PickKuni(kKuni);
    EXPECT_TRUE(port.Saw("highlight:1"));
    // Closing puts the start province back.
    Com32PickKuni(2);
    Com32Close();
    EXPECT_EQ(world.game.currentKuni, kKuni);
    EXPECT_TRUE(port.Saw("map:1:0"));
}

TEST_F(CorpsMove, SelectRefusesAnActedCorpsThenShortPointsThenShortMoney) {
    struct Case {
        bool acted;
        int cp, money;
        std::string error;
    };
    // The first two cases lack everything that comes later too, so their error shows the order.
    // The last has the one point a move needs but 2 money against a price of 3.
    for (const Case& c : {Case{true, 0, 0, u8"行動済みです"_sj}, Case{false, 0, 0, u8"ＣＰが、足りません"_sj},
                          Case{false, 1, 2, u8"残金が、足りません"_sj}}) {
        SetUp();
        Corps(2).flags = c.acted;
        Player().cp = static_cast<uint8_t>(c.cp);
        Player().money = c.money;
        port.calls.clear();
        EXPECT_EQ(Com32Select(EntryOf(2)), 1);
        EXPECT_EQ(port.Errors(), std::vector<std::string>{c.error});
    }
}

// --- 40 ----------------------------------------------------------------------------------------

class Poaching : public PolicyCommands {
protected:
    // Castle 7 reaches castle 12 of house 2, where corps 65 stands (leader 32, members 33, 34),
    // and castle 13 of the independents, with corps 320 (general 40). Loyalty 80 all round.
    void SetUp() override {
        PolicyCommands::SetUp();
        fixture::Link(7, 12, 5);
        fixture::Link(7, 13, 5);
        fixture::PlaceCorps(65, 12, {32, 33, 34});
        fixture::ListCorps(kOther, 65);
        fixture::PlaceCorps(320, 13, {40});
        // Everyone who can be poached starts equal, so the expected results differ only by rank,
        // house and throws.
        for (int b : {32, 33, 34, 40}) {
            General(b).loyalty = 80;
            General(b).stipend = 20;
            General(b).soldiers = 100;
        }
        // Values of their own for the corps, to show later that its morale and fatigue go over
        // with the men.
        Corps(65).morale = 70;
        Corps(65).fatigue = 12;
        Player().koku = 100;
        House(kOther).koku = 100;
        House(kOther).prestige = 5;
        SetRelation(kPlayer, kOther, 50);
        MarkSiroRelations(kPlayer);
    }
};

TEST_F(Poaching, TheRollWeighsLoyaltyAgainstPrestigeAndKoku) {
    // The first throw adds to a loss of 10: with 5, loyalty 80 falls to 65. The poaching succeeds
    // when the loyalty is below the second throw plus m plus t, here 10 + 10, so 46 wins and 45
    // ends in a tie and fails. A leader's loyalty counts for more, and an independent faces
    // Random(50) without the two terms.
    struct Case {
        const char* what;
        int general;
        int houseKoku;     // of house 2
        int intellect;     // of corps 1's leader (rating intellect x 2 / 20)
        std::vector<Draw> draws;
        bool success;
    };
    // Loyalty 80 - (10 + 5) = 65; against a house m = 5 + 10 - 5 = 10 and t = 100 x 10 / 100.
    const Case cases[] = {
        {"a member: 65 < 46 + 20", 33, 100, 100, {{10, 5}, {80, 46}}, true},
        {"a member: 65 < 45 + 20 fails", 33, 100, 100, {{10, 5}, {80, 45}}, false},
        {"the leader of three: 65 x 145 / 100 = 94 < 75 + 20", 32, 100, 100, {{10, 5}, {80, 75}}, true},
        {"the leader of three: 94 < 74 + 20 fails", 32, 100, 100, {{10, 5}, {80, 74}}, false},
        {"a house of no koku gives no koku term: 65 < 56 + 10", 33, 0, 100, {{10, 5}, {80, 56}}, true},
        {"a house of no koku: 65 < 55 + 10 fails", 33, 0, 100, {{10, 5}, {80, 55}}, false},
        // Intellect 9 rates 0: Random(0) throws nothing, the loyalty stays 80.
        {"no intellect, no loss", 33, 100, 9, {{80, 61}}, true},
        {"an independent: Random(50) alone, 65 < 50 fails", 40, 100, 100, {{10, 5}, {50, 50}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        House(kOther).koku = static_cast<uint16_t>(c.houseKoku);
        // All three members of the envoy's corps get the value, not only the leader.
        for (int b : {11, 12, 13}) General(b).intellect = static_cast<uint8_t>(c.intellect);
        // A success goes on to throw for the new loyalties, which the cases do not list; the tail
        // setting supplies those.
        DrawScript script(c.draws, DrawScript::Tail::Low);
        Com40Attempt(1, c.general);
        // Keeps the range copied in the next check inside the recorded throws.
        ASSERT_GE(script.Seen().size(), c.draws.size());
        EXPECT_EQ(std::vector<Draw>(script.Seen().begin(), script.Seen().begin() + c.draws.size()), c.draws);
        // Corps 3 is the player's first free record, so a general who ends up in it has come over.
        EXPECT_EQ(+General(c.general).gundan == 3, c.success);
        // The three points are spent whether the attempt succeeds or fails.
        EXPECT_EQ(Player().cp, 17);
        EXPECT_EQ(port.calls.back(), "wait:10");
        EXPECT_TRUE(port.Saw(c.success ? "wave:1" : "wave:2"));
    }
}

TEST_F(Poaching, ALeaderBringsHisWholeCorpsOverAndTheHouseTakesItBadly) {
    // After the two throws of the attempt comes one per general for his new loyalty, bounded by
    // half of what his present loyalty leaves to 200. The leader is down to 65, giving 67; the
    // members still have 80, giving 60. The new loyalty is 30 plus the throw: 40, 50 and 60.
    DrawScript script({{10, 5}, {80, 80}, {(200 - 65) / 2, 10}, {(200 - 80) / 2, 20}, {(200 - 80) / 2, 30}});
    Com40Attempt(1, 32);
    ASSERT_TRUE(script.Kept()) << script.Report();
    // The corps lives on as the player's first free record, 3, in castle 7's third slot.
    const GundanRecord& f = Corps(3);
    EXPECT_EQ(std::vector<int>(f.busyo, f.busyo + 4), std::vector<int>({32, 33, 34, -1}));
    EXPECT_EQ(+f.siro, 7);
    EXPECT_EQ(+f.target, -1);
    // The corps arrives as having acted, so it cannot be used again in the same turn.
    EXPECT_EQ(+f.flags, 1);
    EXPECT_EQ(+f.morale, 70);
    EXPECT_EQ(+Siro(7).gundan[2], 3);
    // The old house loses every trace of the corps: the castle slot, the first member of record
    // 65, and the entry in its list of corps.
    EXPECT_EQ(+Siro(12).gundan[1], -1);
    EXPECT_EQ(+Corps(65).busyo[0], -1);
    EXPECT_EQ(DaimyoCorpsCount(kOther), 1);
    EXPECT_EQ(+Player().gundan[3], 3);
    EXPECT_EQ(std::vector<int>({General(32).gundan, General(33).gundan, General(34).gundan}),
              std::vector<int>({3, 3, 3}));
    EXPECT_EQ(std::vector<int>({General(32).loyalty, General(33).loyalty, General(34).loyalty}),
              std::vector<int>({40, 50, 60}));
    // Worth (40 x 3 + 100) / 50 = 4 each: stipend 20 + 4 x 3, and 3 x 4 / 2 off the relation.
    EXPECT_EQ(General(33).stipend, 32);
    EXPECT_EQ(+House(kPlayer).relation[kOther], 44);
    EXPECT_EQ(+House(kOther).relation[kPlayer], 44);
}

TEST_F(Poaching, AMemberLeadsANewCorpsWrittenWhole) {
    // The free record holds stale members and a lender from an earlier use.
    Corps(3).busyo[1] = 77;
    Corps(3).busyo[2] = 78;
    Corps(3).lender = 5;
    Corps(3).target = 9;
    DrawScript script({{10, 5}, {80, 80}, {(200 - 65) / 2, 0}});
    Com40Attempt(1, 33);
    ASSERT_TRUE(script.Kept()) << script.Report();
    const GundanRecord& f = Corps(3);
    EXPECT_EQ(std::vector<int>(f.busyo, f.busyo + 4), std::vector<int>({33, -1, -1, -1}));
    EXPECT_EQ(+f.lender, kNone8);
    EXPECT_EQ(+f.target, -1);
    EXPECT_EQ(+f.flags, 1);
    EXPECT_EQ(+f.morale, 70);
    // The new corps takes morale 70 and fatigue 12 from the corps its leader left.
    EXPECT_EQ(+f.fatigue, 12);
    EXPECT_EQ(+f.siro, 7);
    // General 34 moves up into the gap, as the members of a corps stand without holes before the
    // first -1.
    EXPECT_EQ(std::vector<int>(Corps(65).busyo, Corps(65).busyo + 4), std::vector<int>({32, 34, -1, -1}));
    EXPECT_EQ(+General(33).gundan, 3);
    EXPECT_EQ(General(33).loyalty, 30);
    // One general worth 4 lowers the relation by 4 / 2 = 2, against 6 for the three who came with
    // their leader.
    EXPECT_EQ(+House(kPlayer).relation[kOther], 48);
}

TEST_F(Poaching, TheEnvoyTrainsOncePerMemberOfTheCorpsHisTargetEndsIn) {
    Com40Start();
    FillCorps(40);
    ASSERT_EQ(Com40Select(EntryOf(1)), 0);
    // The generals list as the second list shows it.
    rules_test::FillList({32, 33, 34, 40});
    ASSERT_EQ(Com40TargetSelect(0), 0);
    port.answers = {0};
    // Success: three members come over, so corps 1 trains three times (3 x 3 Random(99)),
    // then one Random(100) per slot of corps 1.
    std::vector<Draw> draws = {{10, 5}, {80, 80}, {67, 0}, {60, 0}, {60, 0}};
    // Three rounds of training for the three members of corps 1 make nine throws.
    for (int i = 0; i < 9; ++i) draws.push_back({99, 90});
    for (int i = 0; i < 3; ++i) draws.push_back({100, 90});
    DrawScript script(draws);
    EXPECT_EQ(Com40Execute(1), 0);
    EXPECT_TRUE(script.Kept()) << script.Report();
    EXPECT_EQ(script.Seen().size(), draws.size());
    EXPECT_EQ(Corps(1).flags & 1, 1);
}

TEST_F(Poaching, TargetsRefusedByStatusAndLoan) {
    General(32).status = 1;
    General(33).status = 2;
    General(34).status = 9;
    fixture::PlaceCorps(66, 12, {35});
    // A lender set on the corps makes it a loaned one, whose men are refused as reinforcements.
    Corps(66).lender = 4;
    rules_test::FillList({32, 33, 34, 35});
    const std::vector<std::string> errors = {u8"当主・世継は引抜けません"_sj, u8"特殊な独立勢力は引抜けません"_sj,
                                             u8"特殊な独立勢力は引抜けません"_sj, u8"援軍は引抜けません"_sj};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Com40TargetSelect(i), 1);
    EXPECT_EQ(port.Errors(), errors);
    // A corps already in its castle's third slot, or led by the head, poaches nobody.
    fixture::PlaceCorps(3, 7, {15});
    FillCorps(40);
    port.calls.clear();
    EXPECT_EQ(Com40Select(EntryOf(1)), 1);
    // The slot is emptied by hand, so the full castle no longer hides the check for the head's
    // corps.
    Siro(7).gundan[2] = -1;
    EXPECT_EQ(Com40Select(EntryOf(0)), 1);
    EXPECT_EQ(port.Errors(), (std::vector<std::string>{u8"城に３軍団います"_sj, u8"当主のいる軍団です"_sj}));
}

// --- 41 ----------------------------------------------------------------------------------------

TEST_F(PolicyCommands, SchemesLowerTheMoodNotBelow30AndSourTheRuler) {
    struct Case {
        const char* what;
        int people;
        int ruler;
        int roll;  // Random(20); R = 10
        int mood;
        int relation;  // from 50, less people x shown control (1) / 10
    };
    // First row: the mood falls by 5 + 10 to 75, and the relation by 90 x 1 / 10 = 9 to 41. The
    // relation goes by the mood before the fall, since 75 would take off only 7. Second row: 40 -
    // 30 would be 10 and stops at 30, while the relation loses 40 / 10 = 4.
    const Case cases[] = {
        {"a fall of 5 + 10", 90, kOther, 5, 75, 41},
        {"never below 30", 40, kOther, 20, 30, 46},
        {"a province without a ruler sours nobody", 90, kNone8, 5, 75, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Kuni(2).people = static_cast<uint8_t>(c.people);
        Kuni(2).ruler = static_cast<uint8_t>(c.ruler);
        Kuni(2).shownControl = 1;
        SetRelation(kPlayer, kOther, 50);
        // The first throw decides the attempt: 9 succeeds here and 10 fails in the last part of
        // the test.
        DrawScript script({{30, 9}, {20, c.roll}});
        Com41Attempt(1, 2);
        EXPECT_TRUE(script.Kept()) << script.Report();
        EXPECT_EQ(Kuni(2).people, c.mood);
        EXPECT_EQ(Player().cp, 18);
        // The price is 90 in all the cases and also after a failure, whatever the mood of the
        // province.
        EXPECT_EQ(+Player().money, 1000 - 90);
        EXPECT_EQ(+Player().relation[kOther], c.relation);
        EXPECT_EQ(+House(kOther).relation[kPlayer], c.relation);
    }
    // A failed roll costs as much and ends at once.
    SetUp();
    Kuni(2).people = 90;
    DrawScript script({{30, 10}});
    Com41Attempt(1, 2);
    EXPECT_EQ(script.Seen().size(), 1u);
    EXPECT_EQ(Kuni(2).people, 90);
    EXPECT_EQ(+Player().money, 910);
    EXPECT_TRUE(port.Saw("wave:2"));
}

TEST_F(PolicyCommands, SchemesRefuseTheirOwnProvinceAndALowMood) {
    Kuni(2).people = 30;
    // One above the limit: a mood of 30 is refused and 31 accepted.
    Kuni(3).people = 31;
    rules_test::FillList({kKuni, 2, 3});
    EXPECT_EQ(Com41TargetSelect(0), 1);
    EXPECT_EQ(Com41TargetSelect(1), 1);
    EXPECT_EQ(Com41TargetSelect(2), 0);
    EXPECT_EQ(port.Errors(),
              (std::vector<std::string>{u8"この国には工作できません"_sj, u8"住民感情３０以下の国には工作できません"_sj}));
    EXPECT_EQ(Entry(2).state & kChosen, kChosen);
}

// --- 42 ----------------------------------------------------------------------------------------

TEST_F(PolicyCommands, CourtTitlesFollowPrestigeTheCapitalAndTheTwoKeptTitles) {
    struct Case {
        int prestige, old;
        bool capital;
        int roll;  // Random(3), -1 when none is thrown
        int title;
    };
    // Up to prestige 8 no title is won and nothing is thrown. From 9 to 15 a throw picks the
    // title. From 16 the title is prestige + 13, so 16 gives 29 and 22 gives 35. From 23 the
    // capital is needed, and without it the old title stays; with it the result stops at 38.
    // Titles 39 and 40 are kept whatever the prestige, though at prestige 10 the throw is still
    // made.
    const Case cases[] = {
        {8, kNone8, false, -1, 0},  {9, kNone8, false, 2, 3},  {15, 0, false, 3, 28},  {16, 0, false, -1, 29},
        {22, 0, false, -1, 35},     {23, 0, false, -1, 0},     {23, 0, true, -1, 36},  {25, 35, false, -1, 35},
        {25, 35, true, -1, 38},     {25, 39, true, -1, 39},    {20, 40, false, -1, 40}, {10, 39, false, 0, 39},
        {8, 40, false, -1, 40},     {30, 0, true, -1, 38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "prestige " << c.prestige << ", title " << c.old << ", capital " << c.capital);
        DrawScript script(c.roll >= 0 ? std::vector<Draw>{{3, c.roll}} : std::vector<Draw>{});
        EXPECT_EQ(CourtTitleFor(c.prestige, c.old, c.capital), c.title);
        EXPECT_EQ(script.Seen().size(), c.roll >= 0 ? 1u : 0u);
        EXPECT_TRUE(script.Kept()) << script.Report();
    }
}

TEST_F(PolicyCommands, TheCourtRaisesPrestigeToItsCapAndNamesOnlyANewTitle) {
    struct Case {
        const char* what;
        int prestige, title;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"prestige 15 to 16: a new title", 15, 10,
         {u8"朝廷への工作は成功しました"_sj, u8"  Fam   家の威信は、16になりました"_sj,
          u8"  Fam   家は朝廷から 管領 の官位を与えられました"_sj}},
        {"prestige 25 stays: the same title", 25, 35,
         {u8"朝廷への工作は成功しました"_sj, u8"  Fam   家の威信は、25になりました"_sj}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Player().prestige = static_cast<uint8_t>(c.prestige);
        Player().title = static_cast<uint8_t>(c.title);
        // The attempt costs 10 x prestige x prestige, 2250 at 15 and 6250 at 25, more than the
        // fixture's money.
        Player().money = 10000;
        DrawScript script({{50, 0}});
        Com42Attempt(1);
        EXPECT_EQ(port.Messages(), c.messages);
        // Priced by the prestige before the raise.
        EXPECT_EQ(+Player().money, 10000 - 10 * c.prestige * c.prestige);
        // The cap of 25 holds on a success too. The title stays 35 there, so no third message
        // follows.
        EXPECT_EQ(Player().prestige, std::min(c.prestige + 1, 25));
        EXPECT_EQ(Player().cp, 19);
    }
    // A failure: no prestige.
    SetUp();
    // Back at the fixture's prestige of 5, this attempt costs only 250, and the throw of 20 makes
    // it fail.
    DrawScript script({{50, 20}});
    Com42Attempt(1);
    EXPECT_EQ(Player().prestige, 5);
    EXPECT_EQ(port.Messages(), std::vector<std::string>{u8"朝廷への工作は失敗しました"_sj});
}

// --- bad input ---------------------------------------------------------------------------------

TEST_F(PolicyCommands, ClicksOffTheRowsAndPicksOfNothingDoNothing) {
    // Both starts run before the table bytes are taken, so nothing they write counts as a change.
    Com32Start();
    operations::Com44Start();
    rules_test::FillList({});
    const std::vector<uint8_t> before = TableBytes();
    DrawScript script;
    uint16_t (*const selects[])(int) = {
        &Com28Select,       &Com29Select,       &Com30Select,
        &Com32Select,       &Com40Select,       &Com40TargetSelect,
        &Com41Select,       &Com41TargetSelect, &Com42Select,
        &commands::SelectEnvoy, &operations::Com44Select, &operations::Com52Select,
        &operations::Com52TargetSelect, &operations::Com53TargetSelect, &operations::Com54TargetSelect,
    };
    // The list is empty, so even row 0 is off its end. 256 would turn into row 0 if it were cut to
    // one byte, and 70000 does not fit into 16 bits.
    for (auto select : selects)
        for (int entry : {-1, 0, 255, 256, 70000}) EXPECT_EQ(select(entry), 1) << entry;
    // Nothing chosen, no castle picked, no house on the grid.
    EXPECT_EQ(Com28Execute(), 1);
    EXPECT_EQ(Com40Execute(1), 1);
    EXPECT_EQ(Com41Execute(1), 1);
    EXPECT_EQ(Com42Execute(), 1);
    // The values just outside the castle table on either side.
    EXPECT_EQ(Com32Execute(-1), 1);
    EXPECT_EQ(Com32Execute(kSiroCount), 1);
    for (auto execute : {&diplomacy::Com33Execute, &diplomacy::Com36Execute, &diplomacy::Com39Execute})
        EXPECT_EQ(execute(1), 1);
    EXPECT_EQ(operations::Com44Execute(-1), 1);
    EXPECT_EQ(operations::Com44Execute(12), 1);  // no corps chosen before
    EXPECT_EQ(operations::Com52Execute(1), 1);
    // These refusals are silent, unlike a real row that breaks a rule: a click on nothing deserves
    // no message.
    EXPECT_TRUE(port.Errors().empty());
    EXPECT_FALSE(port.Saw("wave:0"));
    EXPECT_EQ(TableBytes(), before);
    EXPECT_TRUE(script.Seen().empty());
}

// --- the loyalty a command costs -----------------------------------------------------------------

TEST_F(PolicyCommands, LowerGunLoyaltyDrawsForEveryUsedSlotAndLowersRetainersOnly) {
    fixture::PlaceCorps(3, 8, {15, 16, 17});
    General(15).loyalty = 50;
    General(16).loyalty = 50;
    // Status 1 keeps general 16 from losing loyalty, yet his slot still uses up a throw.
    General(16).status = 1;
    General(17).loyalty = 1;
    {
        // Each script has a block of its own, so it ends before the next one starts. General 15
        // loses a point because 49 is below 50, and general 17 stays at 1, the lowest the loyalty
        // goes.
        DrawScript script({{100, 49}, {100, 0}, {100, 0}});
        LowerGunLoyalty(3, 3);
        EXPECT_TRUE(script.Kept());
        EXPECT_EQ(script.Seen().size(), 3u);
        EXPECT_EQ(std::vector<int>({General(15).loyalty, General(16).loyalty, General(17).loyalty}),
                  std::vector<int>({49, 50, 1}));
    }
    {
        DrawScript script({{100, 50}, {100, 0}, {100, 0}});
        LowerGunLoyalty(3, 3);
        EXPECT_EQ(General(15).loyalty, 49);  // 50 is not below 50
    }
    {
        // Throws of 0 would lower any retainer under kind 3, so the unchanged 49, left over from
        // the first block, shows that the kind decides.
        DrawScript script({{100, 0}, {100, 0}, {100, 0}});
        LowerGunLoyalty(3, 2);  // another kind draws and lowers nothing
        EXPECT_EQ(script.Seen().size(), 3u);
        EXPECT_EQ(General(15).loyalty, 49);
    }
}

}  // namespace
