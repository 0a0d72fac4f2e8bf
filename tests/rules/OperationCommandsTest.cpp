// The player's operations commands on a small fixture, the lists filled as the list windows
// fill them and the dice scripted: attack orders, the general mobilisation and the schemes
// against a castle.
#include "rules/OperationCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RuleHelpers.h"
#include "core/World.h"
#include "core/WorldSnapshot.h"
#include "platform/text/Cp932.h"
#include "rules/ListContents.h"
#include "tests/rules/PolicyFixture.h"
#include "tests/support/DrawScript.h"
#include "tests/support/FixtureWorld.h"

namespace {

using namespace operations;
using namespace policy_test;

// Plays the player's operations commands through the steps the game screens would take: start the
// command, fill the corps list, select a row, mark the targets, then execute. The schemes have a
// second list of castles in between. Each step depends on the state the previous one left in the
// world and in the shared list buffer, so the order matters. Results are read from the tables,
// from the calls recorded by port and, for the schemes, from the scripted dice. A return of 0
// means the step went through, and 1 that it was refused or declined.
constexpr int kAlly = 3, kSubordinate = 4;

// Castle 7 has roads to castle 12 of house 2 (distance 5), 8 of its own, 13 of an ally, 14 of
// a subordinate and, by sea, to 9 of the independents. Corps 1 rates 10 in intellect and holds
// 150 soldiers; mobilisation 0, so a march of distance 5 tires by 20.
class Operations : public PolicyWorld {
protected:
    // The marks are made last because they depend on the owners and partners set above; a test
    // that changes an owner later has to mark again. Partner kind 0 is an ally and 1 a
    // subordinate. Corps 67 joins castle 12 so that a scheme there meets more than one corps.
    void SetUp() override {
        PolicyWorld::SetUp();
        General(11).intellect = 100;
        Player().mobilize = 0;
        Siro(8).owner = kPlayer;
        fixture::MakeHouse(kAlly, 40, 13, 65);
        fixture::MakeHouse(kSubordinate, 41, 14, 66);
        for (int h : {kAlly, kSubordinate}) {
            const int slot = FindDaimyoPartner(kPlayer, kNone8);
            Player().partner[slot] = static_cast<uint8_t>(h);
            Player().partnerKind[slot] = static_cast<uint8_t>(h == kAlly ? 0 : 1);
        }
        House(kSubordinate).master = kPlayer;
        fixture::Link(7, 12, 5);
        fixture::Link(7, 8, 5);
        fixture::Link(7, 13, 5);
        fixture::Link(7, 14, 5);
        fixture::Link(7, 9, 5, true);
        fixture::PlaceCorps(67, 12, {42});
        MarkSiroRelations(kPlayer);
    }
    // Command 44 with corps 1 chosen and its targets marked.
    void ChooseAttacker() {
        // The calls are cleared at the end so that a test sees only what the execution itself
        // reports. A failed ASSERT leaves just this helper, not the test that called it.
        Com44Start();
        FillCorps(44);
        ASSERT_EQ(Com44Select(EntryOf(1)), 0);
        ASSERT_EQ(Com44Targets(), 0);
        port.calls.clear();
    }
    // A scheme's second list of the castles around corps 1, with 12 chosen.
    void ChooseTarget(int command) {
        command == 52 ? Com52Start() : command == 53 ? Com53Start() : Com54Start();
        FillCorps(command);
        ASSERT_EQ(command == 52 ? Com52Select(EntryOf(1)) : command == 53 ? Com53Select(EntryOf(1)) : Com54Select(EntryOf(1)), 0);
        ASSERT_EQ(command == 52 ? Com52Targets(1) : command == 53 ? Com53Targets(1) : Com54Targets(1), 0);
        FillTargetSiroList(command, 7);
        // The row can be looked up only now, since the castle list has just replaced the corps
        // list in the same buffer.
        const int row = EntryOf(12);
        ASSERT_EQ(command == 52 ? Com52TargetSelect(row) : command == 53 ? Com53TargetSelect(row) : Com54TargetSelect(row), 0);
        port.calls.clear();
    }
    // The castle is not passed on; the execution relies on the choice made by the TargetSelect
    // step before it.
    static uint16_t ExecuteScheme(int command) {
        return command == 52 ? Com52Execute(1) : command == 53 ? Com53Execute(1) : Com54Execute(1);
    }
};

// --- 44 ----------------------------------------------------------------------------------------

TEST_F(Operations, AnOrdersChecksInTheirOrder) {
    // Each row is set up to trip one check. A march may bring fatigue to 100 but not beyond: 81 +
    // 20 and, at the doubled sea rate, 61 + 40 both make 101. The typhoon closes the sea only
    // together with hardGoing on the castle of departure.
    struct Case {
        const char* what;
        int castle;
        int fatigue;
        bool typhoon;
        int orders;  // on castle 12 already
        std::string error;
    };
    const Case cases[] = {
        {"the player's own", 8, 0, false, 0, u8"  S008城は、我家の城です"_sj},
        {"not on a road", 18, 0, false, 0, u8"  S018城は、隣接している城ではありません"_sj},
        {"an ally's", 13, 0, false, 0, u8"  S013城は、同盟大名の城です"_sj},
        {"a subordinate's", 14, 0, false, 0, u8"  S014城は、臣従大名の城です"_sj},
        {"the sea closed by a typhoon from a hard castle", 9, 0, true, 0, u8"台風の為、海上を通る事ができません"_sj},
        {"three orders on it already", 12, 0, false, 3, u8"  S012城は、すでに３軍団の目標です"_sj},
        {"a march of 20 on fatigue 81", 12, 81, false, 0, u8"疲労が多すぎます（行軍疲労 20）"_sj},
        {"by sea the march doubles: 40 on fatigue 61", 9, 61, false, 0, u8"疲労が多すぎます（行軍疲労 40）"_sj},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Corps(1).fatigue = static_cast<uint8_t>(c.fatigue);
        if (c.typhoon) {
            Siro(7).hardGoing = 1;
            world.game.disasterFlags = kTyphoonFlag;
        }
        Siro(12).phaseMarkA = static_cast<uint8_t>(c.orders);
        ChooseAttacker();
        // Taken after the choice, so the comparison covers only what the refused execution writes.
        const std::vector<uint8_t> before = TableBytes();
        EXPECT_EQ(Com44Execute(c.castle), 1);
        EXPECT_EQ(port.Errors(), std::vector<std::string>{c.error});
        EXPECT_EQ(TableBytes(), before);
        EXPECT_TRUE(port.Saw("daim"));
    }
}

// 80 + 20 = 100 is still allowed. The order itself takes only the money, 150 * 10 / 100 = 15; the
// fatigue is announced but not yet added. It also marks the corps as having acted and counts one
// order on the castle.
TEST_F(Operations, AnOrderAtFatigue100IsGivenWithoutCpOrFatigue) {
    Corps(1).fatigue = 80;
    ChooseAttacker();
    port.answers = {0};
    EXPECT_EQ(Com44Execute(12), 0);
    EXPECT_EQ(port.Messages(), (std::vector<std::string>{u8"作戦行動時に、 20疲労します"_sj}));
    EXPECT_TRUE(port.Saw(std::string("confirm:") + u8"  Fam   Given 軍団に、\n  S012城を攻めさせます"_sj));
    EXPECT_EQ(+Corps(1).target, 12);
    EXPECT_EQ(Corps(1).flags & 1, 1);
    EXPECT_EQ(Corps(1).fatigue, 80);
    EXPECT_EQ(Siro(12).phaseMarkA, 1);
    EXPECT_EQ(+Player().money, 1000 - 15);  // 150 soldiers x 10 / 100
    EXPECT_EQ(Player().cp, 20);
    // 中止 asks for a castle again and gives nothing.
    SetUp();
    ChooseAttacker();
    const std::vector<uint8_t> before = TableBytes();
    port.answers = {1};
    EXPECT_EQ(Com44Execute(12), 1);
    EXPECT_EQ(TableBytes(), before);
    EXPECT_EQ(port.Messages().back(), u8"  Fam   Given 軍団に、どの城を攻めさせますか"_sj);
}

// listAmount holds what earlier orders came to. With 15 money and 15 already in it the new order
// still passes; adding the two would demand 30 and refuse it. 14 is one too few.
TEST_F(Operations, TheMoneyTestCountsOnlyTheOrderAtHand) {
    struct Case {
        int money, earlier;
        uint16_t result;
    };
    // The order costs 15; an order given before (15) was paid already.
    for (const Case& c : {Case{15, 15, 0}, Case{14, 0, 1}}) {
        SetUp();
        Player().money = c.money;
        Com44Start();
        FillCorps(44);
        world.game.listAmount = static_cast<uint16_t>(c.earlier);
        EXPECT_EQ(Com44Select(EntryOf(1)), c.result);
        EXPECT_EQ(world.game.listAmountStep, 15);
    }
    // A corps with no castle to attack near it, and one that has acted.
    Corps(2).flags = 1;
    port.calls.clear();
    EXPECT_EQ(Com44Select(EntryOf(0)), 1);
    EXPECT_EQ(Com44Select(EntryOf(2)), 1);
    EXPECT_EQ(port.Errors(), (std::vector<std::string>{u8"攻撃可能な城に隣接していません"_sj, u8"行動済みです"_sj}));
}

// reach 0 marks a castle as open, and that includes castle 7, from which the search starts.
TEST_F(Operations, TargetsAreTheOthersCastlesOnTheRoadsWithRoomForOrders) {
    Siro(9).phaseMarkA = 3;
    Com44MarkTargets(7);
    std::vector<int> open;
    for (int c = 0; c < kSiroCount; ++c)
        if (Siro(c).reach == 0) open.push_back(c);
    // 8 is the player's, 9 holds three orders; 13 and 14 are marked, and refused when picked.
    EXPECT_EQ(open, (std::vector<int>{7, 12, 13, 14}));
    // Both helpers answer in the negative: 0 means linked, or linked by sea. SiroLinkNotSea also
    // gives 1 for castles with no link at all, so its 1 does not prove a land road.
    EXPECT_EQ(SiroNotLinked(7, 12), 0);
    EXPECT_EQ(SiroNotLinked(7, 18), 1);
    EXPECT_EQ(SiroLinkNotSea(7, 9), 0);
    EXPECT_EQ(SiroLinkNotSea(7, 12), 1);
    EXPECT_EQ(SiroLinkNotSea(7, 18), 1);
}

// --- 48 ----------------------------------------------------------------------------------------

TEST_F(Operations, TheMobilisationCostsByRateAndWearsTheProvincesHeHolds) {
    // Province 3 is the player's whole, province 1 a third.
    for (int c = 18; c <= 23; ++c) Siro(c).owner = kPlayer;
    // At rate 0, d is 7 * 100 * 40 / 1000 = 28, at rate 50 it is 14. Province 3 loses all of d
    // from its harvest, 100 to 72 or 86, and 2 people; province 1 loses half of d, to 86 or 93,
    // and 1 person. Province 2, where he holds nothing, is unchanged.
    struct Case {
        int mobilize;
        int cp;
        int people1, harvest1;  // province 1 from 60 and 100 (under 80 %)
        int people3, harvest3;  // province 3 (80 % or more)
    };
    // d = (2 + 5) x (100 - rate) x 40 / 1000.
    for (const Case& c : {Case{0, 6, 59, 86, 58, 72}, Case{50, 3, 59, 93, 58, 86}}) {
        SCOPED_TRACE(c.mobilize);
        Player().mobilize = static_cast<uint8_t>(c.mobilize);
        Player().cp = 20;
        Player().totalMobilize = 0;
        for (int k : {1, 2, 3}) Kuni(k).people = 60, Kuni(k).harvest = 100;
        port.calls.clear();
        port.answers = {0};
        Com48Start();
        EXPECT_TRUE(port.Saw(std::string("confirm:") + u8"全兵力を動員しますか(CP "_sj + std::to_string(c.cp) + ")"));
        EXPECT_EQ(Player().cp, 20 - c.cp);
        EXPECT_EQ(Player().totalMobilize, 1);
        EXPECT_EQ(std::vector<int>({Kuni(1).people, Kuni(1).harvest, Kuni(3).people, Kuni(3).harvest}),
                  std::vector<int>({c.people1, c.harvest1, c.people3, c.harvest3}));
        EXPECT_EQ(std::vector<int>({Kuni(2).people, Kuni(2).harvest}), std::vector<int>({60, 100}));
        EXPECT_EQ(port.calls.back(), "end");
    }
    // The floors: 1 for people and harvest wherever he holds.
    Player().mobilize = 0;
    // These values equal the losses at rate 0, 1 and 14 here and 2 and 28 in province 3, so each
    // would reach exactly 0 without the floor.
    Kuni(1).people = 1, Kuni(1).harvest = 14;
    Kuni(3).people = 2, Kuni(3).harvest = 28;
    port.answers = {0};
    Com48Start();
    EXPECT_EQ(std::vector<int>({Kuni(1).people, Kuni(1).harvest, Kuni(3).people, Kuni(3).harvest}),
              std::vector<int>({1, 1, 1, 1}));
    // 中止 changes nothing, yet ends the command.
    const std::vector<uint8_t> before = TableBytes();
    port.calls.clear();
    port.answers = {1};
    Com48Start();
    EXPECT_EQ(TableBytes(), before);
    EXPECT_EQ(port.calls.back(), "end");
}

// --- 52, 53, 54 --------------------------------------------------------------------------------

TEST_F(Operations, SchemesThrowTheirDiceInOrderAndNeverEmptyACastle) {
    // A draw is written as the size asked for and the number returned. A full roll takes (10 + 20)
    // / 6 = 5 levels, cut to 4 so that level 5 ends at 1, or (10 + 20) / 2 = 15 provisions, 50 to
    // 35. Command 52 throws the amount before the chance, 53 the chance first, and both dice fall
    // even when the scheme fails. A castle already at 1 has nothing to lose, so even a chance of 0
    // counts as failure.
    struct Case {
        const char* what;
        int command;
        int level, food;
        std::vector<Draw> draws;  // the roll's own
        bool success;
        int levelAfter, foodAfter;
    };
    // R = 10: 52 takes (10 + Random(20)) / 6 levels, at most all but one, when Random(50) < 30;
    // 53 takes (10 + Random(20)) / 2 of the provisions likewise.
    const Case cases[] = {
        {"52 down to level 1 at most", 52, 5, 50, {{20, 20}, {50, 29}}, true, 1, 50},
        {"52 fails at 30", 52, 5, 50, {{20, 20}, {50, 30}}, false, 5, 50},
        {"52 a level 1 castle always holds", 52, 1, 50, {{20, 20}, {50, 0}}, false, 1, 50},
        {"52 one level", 52, 3, 50, {{20, 0}, {50, 0}}, true, 2, 50},
        {"53 burns 15", 53, 5, 50, {{50, 0}, {20, 20}}, true, 5, 35},
        {"53 leaves 1", 53, 5, 10, {{50, 0}, {20, 20}}, true, 5, 1},
        {"53 provisions of 1 always hold", 53, 5, 1, {{50, 0}, {20, 20}}, false, 5, 1},
        {"53 fails at 30", 53, 5, 50, {{50, 30}, {20, 20}}, false, 5, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Siro(12).level = static_cast<uint8_t>(c.level);
        Siro(12).food = static_cast<uint8_t>(c.food);
        ChooseTarget(c.command);
        port.answers = {0};
        // Then training (3 x Random(99)) and loyalty (3 x Random(100)).
        std::vector<Draw> draws = c.draws;
        for (int i = 0; i < 3; ++i) draws.push_back({99, 99});
        for (int i = 0; i < 3; ++i) draws.push_back({100, 100});
        DrawScript script(draws);
        EXPECT_EQ(ExecuteScheme(c.command), 0);
        EXPECT_TRUE(script.Kept()) << script.Report();
        // As many draws as scripted must be used, so a roll skipped on failure would show here.
        EXPECT_EQ(script.Seen().size(), draws.size());
        EXPECT_EQ(Siro(12).level, c.levelAfter);
        EXPECT_EQ(Siro(12).food, c.foodAfter);
        EXPECT_TRUE(port.Saw(c.success ? "wave:1" : "wave:2"));
        // Paid, trained and marked whatever the roll.
        EXPECT_EQ(Player().cp, 17);
        EXPECT_EQ(+Player().money, 1000 - 60);
        // This mark is what refuses a second scheme against the same castle with 謀略済み.
        EXPECT_EQ(Siro(12).phaseMarkB, 1);
        EXPECT_EQ(Corps(1).flags & 1, 1);
        EXPECT_TRUE(port.Saw("hide"));
    }
}

// The chance is thrown once, then one Random(20) for each corps in the castle. Each corps gains 10
// + 5 = 15 fatigue: corps 64 goes from 0 to 15, while corps 67 would reach 110 and stops at 99.
// The seven throws of a failure are the chance and the three each for training and loyalty.
TEST_F(Operations, ConfusionTiresEveryCorpsOfTheCastleTo99AtMost) {
    Corps(64).fatigue = 0;
    Corps(67).fatigue = 95;
    ChooseTarget(54);
    port.answers = {0};
    DrawScript script({{50, 29}, {20, 5}, {20, 5}});
    EXPECT_EQ(Com54Execute(1), 0);
    EXPECT_TRUE(script.Kept()) << script.Report();
    EXPECT_EQ(Corps(64).fatigue, 15);
    EXPECT_EQ(Corps(67).fatigue, 99);
    EXPECT_EQ(port.Messages(), (std::vector<std::string>{u8"  S012城の兵の混乱に 成功 しました"_sj,
                                                          u8"  Fam   Given 軍団の疲労度が、 15 になりました"_sj,
                                                          u8"  Fam   Given 軍団の疲労度が、 99 になりました"_sj}));
    // A failure throws only its Random(50).
    SetUp();
    ChooseTarget(54);
    port.answers = {0};
    DrawScript failing({{50, 30}});
    Com54Execute(1);
    EXPECT_EQ(DrawSizes(failing.Seen()).front(), 50);
    EXPECT_EQ(DrawSizes(failing.Seen()).size(), 1u + 3 + 3);
    EXPECT_EQ(Corps(64).fatigue, 0);
}

// Castle 8 becomes independent after the fixture marked the relations, so they are marked again
// before the list is filled. With no corps inside it there is nobody to confuse, while command 52
// accepts it because it works on the castle's level.
TEST_F(Operations, SchemeTargetsRefusedByMarkAndGarrison) {
    Siro(8).owner = kNone8;  // an independent castle without corps
    Siro(12).phaseMarkB = 1;
    MarkSiroRelations(kPlayer);
    Com54Start();
    FillTargetSiroList(54, 7);
    port.calls.clear();
    for (int castle : {12, 13, 14, 8}) EXPECT_EQ(Com54TargetSelect(EntryOf(castle)), 1);
    EXPECT_EQ(port.Errors(), (std::vector<std::string>{u8"謀略済みです"_sj, u8"この城は同盟大名の城です"_sj,
                                                        u8"この城は従属大名の城です"_sj, u8"敵軍団がいません"_sj}));
    // 52 takes a castle without corps; a corps with no enemy castle near is refused.
    Com52Start();
    FillTargetSiroList(52, 7);
    EXPECT_EQ(Com52TargetSelect(EntryOf(8)), 0);
    // The castle list still fills the buffer, so the corps have to be listed again before corps 0
    // can be found in it.
    FillCorps(52);
    port.calls.clear();
    EXPECT_EQ(Com52Select(EntryOf(0)), 1);
    EXPECT_EQ(port.Errors(), std::vector<std::string>{u8"謀略可能な敵城に隣接していません"_sj});
}

// The choice is ticked by bit 0x80 in the list entry. Declining has to clear that tick and redraw
// the list, so that another castle can be chosen.
TEST_F(Operations, ASchemeDeclinedChangesNoTableAndThrowsNoDice) {
    for (int command : {52, 53, 54}) {
        SCOPED_TRACE(command);
        SetUp();
        ChooseTarget(command);
        const std::vector<uint8_t> before = TableBytes();
        DrawScript script;
        port.answers = {1};
        EXPECT_EQ(ExecuteScheme(command), 1);
        EXPECT_EQ(TableBytes(), before);
        EXPECT_TRUE(script.Seen().empty());
        EXPECT_EQ(Entry(EntryOf(12)).state & 0x80, 0);
        EXPECT_TRUE(port.Saw("list:all"));
    }
}

}  // namespace
