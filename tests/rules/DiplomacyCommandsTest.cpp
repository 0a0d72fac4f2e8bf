// The player's diplomatic commands on a small fixture, the house chosen on the grid as the grid
// marks it and the dice scripted: reinforcements, envoys and their alliance offers, demands of
// subordination and vassalage, and the breaking of alliances.
#include "rules/DiplomacyCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/RuleHelpers.h"
#include "core/World.h"
#include "core/WorldSnapshot.h"
#include "platform/text/Cp932.h"
#include "rules/CommandSteps.h"
#include "rules/HouseOperations.h"
#include "tests/rules/PolicyFixture.h"
#include "tests/support/DrawScript.h"
#include "tests/support/FixtureWorld.h"

namespace {

using namespace diplomacy;
using namespace policy_test;

constexpr int kThird = 3;  // a house in province 3 (castles 18..23)
constexpr int kEnvoy = 1;  // corps 1: politics rating 10

// The player holds all of province 1, house 2 all of province 2 and house 3 all of province 3,
// so that each house's koku is its province's. Relations 50 all round.
class Diplomacy : public PolicyWorld {
protected:
    void SetUp() override {
        PolicyWorld::SetUp();
        General(11).politics = 100;
        for (int c = 6; c <= 11; ++c) Siro(c).owner = kPlayer;
        for (int c = 12; c <= 17; ++c) Siro(c).owner = kOther;
        fixture::MakeHouse(kThird, 50, 18, 65);
        for (int c = 18; c <= 23; ++c) Siro(c).owner = kThird;
        SetKoku(1000, 500, 500);
        MarkSiroRelations(kPlayer);
    }
    static void SetKoku(int player, int other, int third) {
        Kuni(1).koku = static_cast<uint16_t>(player);
        Kuni(2).koku = static_cast<uint16_t>(other);
        Kuni(3).koku = static_cast<uint16_t>(third);
        for (int h : {kPlayer, kOther, kThird}) UpdateDaimyoKokudaka(h);
    }
    // The grid's mark on house h, as a click on its allowed cell leaves it.
    static void Choose(int h) {
        for (int i = 0; i < kDaimyoCount; ++i) Entry(i).state = 0;
        Entry(h).state = 0x80;
    }
    static void Partners(int a, int b, int kind) {
        const int slot = FindDaimyoPartner(a, kNone8);
        world.daimyo[a].partner[slot] = static_cast<uint8_t>(b);
        world.daimyo[a].partnerKind[slot] = static_cast<uint8_t>(kind);
    }
    static void Subordinate(int master, int house) {
        Partners(master, house, 1);
        world.daimyo[house].master = static_cast<uint8_t>(master);
    }
    static uint16_t Execute(int command) {
        switch (command) {
            case 33: return Com33Execute(kEnvoy);
            case 36: return Com36Execute(kEnvoy);
            case 37: return Com37Execute(kEnvoy);
            case 38: return Com38Execute(kEnvoy);
            default: return Com39Execute(kEnvoy);
        }
    }
    // The draws every envoy of 36 to 38 makes on its way back, all failing: Random(99) per
    // member to train, Random(100) per slot for loyalty, the head's Random(99).
    static std::vector<Draw> Return() {
        return {{99, 99}, {99, 99}, {99, 99}, {100, 100}, {100, 100}, {100, 100}, {99, 99}};
    }
    static std::vector<Draw> Then(std::vector<Draw> first, const std::vector<Draw>& more) {
        first.insert(first.end(), more.begin(), more.end());
        return first;
    }
};

TEST_F(Diplomacy, DecliningTheQuestionChangesNoTableAndThrowsNoDice) {
    Subordinate(kPlayer, kOther);
    fixture::PlaceCorps(66, 12, {31});
    for (int command : {33, 36, 37, 38, 39}) {
        SCOPED_TRACE(command);
        Choose(kOther);
        const std::vector<uint8_t> before = TableBytes();
        DrawScript script;
        port.calls.clear();
        port.answers = {1};
        EXPECT_EQ(Execute(command), 1);
        EXPECT_EQ(TableBytes(), before);
        EXPECT_TRUE(script.Seen().empty());
        EXPECT_EQ(Entry(kOther).state, 0);  // the grid stays open, the cell unmarked
        EXPECT_TRUE(port.Saw("map:2:1"));
        EXPECT_TRUE(port.Saw("map:1:0"));
        EXPECT_EQ(House(kOther).diplomacyDone, 0);
    }
}

// --- 36 ----------------------------------------------------------------------------------------

TEST_F(Diplomacy, AnEnvoysOfferWeighsTheHousesLikingAndStrength) {
    // The gain: (10 + 40 / 10 + 5) x 10 / (0 + 30) = 6. The offer comes when Random(100) + 5 v
    // < 5 (A + relation), the relation after the gain.
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::vector<Draw> draws;  // after Random(30) = 0
        bool offer;
    };
    const auto independent = [](int relation, int player, int other) {
        return [=] {
            SetRelation(kPlayer, kOther, relation);
            SetKoku(player, other, 500);
        };
    };
    const auto likesAnother = [](int player, int other) {
        return [=] {
            SetRelation(kPlayer, kOther, 60);
            world.daimyo[kOther].relation[kThird] = 90;
            SetKoku(player, other, 500);
        };
    };
    const auto serves = [](int towardsMaster, int player, int master) {
        return [=] {
            Subordinate(kThird, kOther);
            SetRelation(kPlayer, kOther, 90);
            world.daimyo[kOther].relation[kThird] = static_cast<uint8_t>(towardsMaster);
            SetKoku(player, 300, master);
        };
    };
    const Case cases[] = {
        // v 60: nobody is liked more; A = (1000 - 500) x 10 / 1000 + 10 = 15: 100 + 300 < 405.
        {"v 60", independent(60, 1000, 500), {{100, 100}}, true},
        // v 80: another house is liked more: 4 + 400 < 405, 5 + 400 is not.
        {"v 80 at its edge", likesAnother(1000, 500), {{100, 4}}, true},
        {"v 80 past its edge", likesAnother(1000, 500), {{100, 5}}, false},
        // The weaker player's A is the full 20: 29 + 400 < 430.
        {"A 20 for the weaker", likesAnother(400, 500), {{100, 29}}, true},
        {"A 20 for the weaker, past its edge", likesAnother(400, 500), {{100, 30}}, false},
        {"A 20 against a house of no koku", likesAnother(400, 0), {{100, 29}}, true},
        // A house serving a master it likes less: v 100, w its master's koku, A 15: 54 + 500 < 555.
        {"v 100", serves(50, 1000, 500), {{100, 54}}, true},
        {"v 100 past its edge", serves(50, 1000, 500), {{100, 55}}, false},
        // A master it likes as much as the player: v 200, never, yet the die is thrown.
        {"v 200", serves(100, 1000, 0), {{100, 0}}, false},
        // No die when the player serves a master, or a partner list is full.
        {"the player serves", [] { Subordinate(kThird, kPlayer); }, {}, false},
        {"no free partner slot",
         [] {
             for (int h = 10; h < 18; ++h) Partners(kOther, h, 0);
         },
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.setUp();
        MarkSiroRelations(kPlayer);
        Choose(kOther);
        port.answers = {0, 1};  // the envoy goes; an offer is turned down
        DrawScript script(Then({{30, 0}}, c.draws));
        ASSERT_EQ(Execute(36), 0);
        EXPECT_TRUE(script.Kept()) << script.Report();
        EXPECT_EQ(port.Saw(std::string("confirm:") + u8"  Fam   家が、不戦同盟を求めてきました\n不戦同盟を結びますか？"_sj),
                  c.offer);
        EXPECT_TRUE(port.Saw("grid:results"));
        // Turned down: the drop of Random(10) + 5 follows the offer; else the return's draws.
        const std::vector<Draw> rest(script.Seen().begin() + 1 + c.draws.size(), script.Seen().end());
        EXPECT_EQ(DrawSizes(rest), c.offer ? (std::vector<int>{10, 99, 99, 99, 100, 100, 100, 99})
                                           : (std::vector<int>{99, 99, 99, 100, 100, 100, 99}));
    }
}

TEST_F(Diplomacy, AnAcceptedAllianceIsPaidOrCostsMoreGoodwill) {
    struct Case {
        const char* what;
        int money;  // before: the envoy costs 30 + 10 = 40, the treaty as much again
        int relation;
        int32_t left;
        std::vector<std::string> messages;
    };
    const std::string better = u8"  Fam   家との関係が、改善されました"_sj;
    const std::string allied = u8"当家は、  Fam   家と不戦同盟を結びました"_sj;
    const Case cases[] = {
        {"paid", 1000, 96, 920,
         {better, allied, u8"同盟締結費用、  40を払いました"_sj, u8"同盟締結費用、  40を払いました"_sj}},
        // Unpaid: Random(15) = 0 takes 15 more, and the alliance's line is shown again.
        {"unpaid", 70, 81, 30, {better, allied, u8"同盟締結費用が払えませんでした"_sj, allied}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Subordinate(kThird, kOther);  // it leaves its master for the alliance
        SetRelation(kPlayer, kOther, 90);
        world.daimyo[kOther].relation[kThird] = 40;
        Player().money = c.money;
        MarkSiroRelations(kPlayer);
        Choose(kOther);
        port.answers = {0, 0};
        DrawScript script(Then({{30, 0}, {100, 0}}, c.money < 80 ? Then({{15, 0}}, Return()) : Return()));
        ASSERT_EQ(Execute(36), 0);
        EXPECT_TRUE(script.Kept()) << script.Report();
        EXPECT_EQ(port.Messages(), c.messages);
        EXPECT_EQ(+Player().money, c.left);
        EXPECT_EQ(+Player().relation[kOther], c.relation);
        EXPECT_EQ(FindDaimyoPartner(kPlayer, kOther), 0);
        EXPECT_EQ(Player().partnerKind[0], 0);
        EXPECT_EQ(FindDaimyoPartner(kOther, kPlayer), 0);
        EXPECT_EQ(FindDaimyoPartner(kThird, kOther), kNone16);
        EXPECT_EQ(House(kOther).master, kOther);
        EXPECT_EQ(Siro(12).relMark, 2);  // marked as an ally's
        EXPECT_EQ(Player().cp, 19);
        EXPECT_EQ(House(kOther).diplomacyDone, 1);
        EXPECT_EQ(Corps(kEnvoy).flags & 1, 1);
    }
}

TEST_F(Diplomacy, TheEnvoysGainStaysWithin1And20) {
    General(11).politics = 0;
    General(12).politics = General(13).politics = 0;
    General(kHead).politics = 0;
    Player().prestige = 0;
    SetRelation(kPlayer, kOther, 99);
    Subordinate(kThird, kPlayer);  // no offer
    Choose(kOther);
    port.answers = {0};
    {
        DrawScript script({{30, 0}});
        Execute(36);
    }
    EXPECT_EQ(+Player().relation[kOther], 100);  // at least 1, at most 100
    SetUp();
    Player().prestige = 200;
    SetRelation(kPlayer, kOther, 10);
    Subordinate(kThird, kPlayer);
    Choose(kOther);
    port.answers = {0};
    DrawScript script({{30, 0}});
    Execute(36);
    EXPECT_EQ(+Player().relation[kOther], 30);
}

// --- 37 and 38 ---------------------------------------------------------------------------------

TEST_F(Diplomacy, DemandsWeighTheStrongestHouseTheKokuAndTheRelation) {
    // The envoys' term: 250 - 3 x (10 + 40 / 10) + Random(199) + 1 = 209 with the die at 0.
    // 37: class x 10 x 209 / 100 < 100 holds for class 4 (83), not for class 5 (104).
    // 38: 5 x 2 x class x 209 / 100 < 100 likewise.
    struct Case {
        const char* what;
        int command;
        int strongest;  // house 3's koku, the largest
        int relation;
        bool ally;
        bool held;
    };
    const Case cases[] = {
        {"37: the strongest at 1001 makes class 4", 37, 1001, 81, false, true},
        {"37: at 1000 class 5", 37, 1000, 81, false, false},
        {"37: a relation of 80 is not enough", 37, 1001, 80, false, false},
        {"37: an ally needs only above 60", 37, 1001, 61, true, true},
        {"37: an ally at 60", 37, 1001, 60, true, false},
        {"38: at 1001", 38, 1001, 61, false, true},
        {"38: at 1000", 38, 1000, 61, false, false},
        {"38: a relation of 60", 38, 1001, 60, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SetKoku(100, c.command == 37 ? 10 : 5, c.strongest);
        if (c.command == 38) Subordinate(kPlayer, kOther);
        if (c.ally) {
            Partners(kPlayer, kOther, 0);
            Partners(kOther, kPlayer, 0);
        }
        SetRelation(kPlayer, kOther, c.relation);
        MarkSiroRelations(kPlayer);
        Choose(kOther);
        port.answers = {0};
        std::vector<Draw> draws = {{199, 0}};
        if (c.command == 37) draws = Then(draws, {{10, 0}, {9, 9}});
        else if (c.held)
            for (int j = 0; j < 60; ++j) draws.push_back({4, 0});
        if (c.command == 38) draws.push_back(c.held ? Draw{14, 14} : Draw{15, 0});
        DrawScript script(Then(draws, Return()));
        ASSERT_EQ(Execute(c.command), 0);
        EXPECT_TRUE(script.Kept()) << script.Report();
        EXPECT_EQ(script.Seen().size(), draws.size() + Return().size());
        EXPECT_TRUE(port.Saw("hide"));
        if (c.command == 37) {
            EXPECT_EQ(House(kOther).master == kPlayer, c.held);
            // The relation falls by Random(10) + 10 even when the demand holds.
            EXPECT_EQ(+Player().relation[kOther], c.relation - 10);
        } else {
            EXPECT_EQ(House(kOther).head == -1, c.held);
            EXPECT_EQ(+Player().relation[kOther], c.held ? 1 : c.relation - 15);
            EXPECT_EQ(+Player().relation[kThird], c.held ? 49 : 50);  // Random(4) + 1 from every other house
        }
        EXPECT_EQ(+Player().money, 1000 - 80);
        EXPECT_EQ(Player().cp, 19);
    }
}

TEST_F(Diplomacy, AVassalsCorpsAndCastlesPassToThePlayer) {
    SetKoku(100, 5, 1001);
    Subordinate(kPlayer, kOther);
    fixture::PlaceCorps(66, 12, {31});
    fixture::ListCorps(kOther, 66);
    General(31).loyalty = 70;
    SetRelation(kPlayer, kOther, 90);
    Choose(kOther);
    port.answers = {0};
    std::vector<Draw> draws = {{199, 0}};
    for (int j = 0; j < 60; ++j) draws.push_back({4, 1});
    draws.push_back({14, 0});  // 0 + 5 < 19: prestige rises
    DrawScript script(Then(draws, Return()));
    ASSERT_EQ(Execute(38), 0);
    ASSERT_TRUE(script.Kept()) << script.Report();
    EXPECT_EQ(House(kOther).head, -1);
    for (int c = 12; c <= 17; ++c) EXPECT_EQ(Siro(c).owner, kPlayer);
    // Its two corps take the player's first free records 3 and 4, as vassal corps.
    EXPECT_EQ(+Siro(12).gundan[0], 3);
    EXPECT_EQ(+Siro(12).gundan[1], 4);
    EXPECT_EQ(Corps(3).flags, 129);
    EXPECT_EQ(+General(kOtherHead).gundan, 3);
    EXPECT_EQ(General(kOtherHead).status, 0);  // its head a retainer now, with a stipend
    EXPECT_EQ(General(kOtherHead).stipend, (40 * 3 + 50) * 3 / 20);
    EXPECT_EQ(DaimyoCorpsCount(kOther), 0);
    EXPECT_EQ(DaimyoCorpsCount(kPlayer), 5);
    for (int h = 0; h < kDaimyoCount; ++h) EXPECT_EQ(+House(kOther).relation[h], 1);
    EXPECT_EQ(+Player().relation[kThird], 48);
    EXPECT_EQ(Player().prestige, 6);
    EXPECT_EQ(FindDaimyoPartner(kPlayer, kOther), kNone16);
}

TEST_F(Diplomacy, MakeSubordinateEndsTheNewSubordinatesOwnTreaties) {
    constexpr int kAlly = 4, kUnder = 5;
    Partners(kPlayer, kOther, 0);  // an ally of the player becomes its subordinate
    Partners(kOther, kPlayer, 0);
    Partners(kOther, kAlly, 0);
    Partners(kAlly, kOther, 0);
    Subordinate(kOther, kUnder);
    MakeSubordinate(kPlayer, kOther);
    EXPECT_EQ(FindDaimyoPartner(kPlayer, kOther), 0);
    EXPECT_EQ(Player().partnerKind[0], 1);
    EXPECT_EQ(House(kOther).master, kPlayer);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(House(kOther).partner[i], kNone8);
    EXPECT_EQ(FindDaimyoPartner(kAlly, kOther), kNone16);
    EXPECT_EQ(House(kUnder).master, kUnder);
    EXPECT_EQ(Siro(12).relMark, 3);
}

// --- 33 ----------------------------------------------------------------------------------------

TEST_F(Diplomacy, ASubordinateLendsItsStrongestCorpsLedByARetainer) {
    Subordinate(kPlayer, kOther);
    General(kOtherHead).soldiers = 400;  // the head's corps does not count
    fixture::PlaceCorps(66, 12, {31});
    fixture::ListCorps(kOther, 66);
    fixture::PlaceCorps(67, 13, {32, 33});
    fixture::ListCorps(kOther, 67);
    General(31).soldiers = 150;
    General(32).soldiers = General(33).soldiers = 75;  // as strong: the first of equals goes
    Corps(66).flags = 1;
    Corps(66).morale = 77;
    Choose(kOther);
    port.answers = {0};
    DrawScript script({{5, 2}});
    ASSERT_EQ(Execute(33), 0);
    EXPECT_TRUE(script.Kept()) << script.Report();
    EXPECT_EQ(port.Messages().front(), u8"  Fam   家は、  Fam   Given 軍団を援軍として送りました"_sj);
    // It serves as the player's record 3 beside the head in castle 6, free to act.
    const GundanRecord& g = Corps(3);
    EXPECT_EQ(+g.busyo[0], 31);
    EXPECT_EQ(+g.siro, 6);
    EXPECT_EQ(g.flags & 1, 0);
    EXPECT_EQ(g.lender, kOther);
    EXPECT_EQ(+g.target, -1);
    EXPECT_EQ(g.morale, 77);
    EXPECT_EQ(+Siro(6).gundan[1], 3);
    EXPECT_EQ(+Player().gundan[3], 3);
    EXPECT_EQ(+General(31).gundan, 3);
    EXPECT_EQ(Corps(66).busyo[0], -1);
    EXPECT_EQ(FindDaimyoCorps(kOther, 66), -1);
    EXPECT_EQ(+Siro(12).gundan[1], -1);
    EXPECT_EQ(+Player().relation[kOther], 43);
    EXPECT_EQ(Player().cp, 19);
    EXPECT_TRUE(port.Saw("grid:hide"));
    EXPECT_TRUE(port.Saw("wait:10"));
}

TEST_F(Diplomacy, ASubordinateWithoutARetainersCorpsRefusesYetCosts) {
    Subordinate(kPlayer, kOther);
    Choose(kOther);
    port.answers = {0};
    DrawScript script({{5, 5}});
    ASSERT_EQ(Execute(33), 0);
    EXPECT_EQ(port.Messages().front(), u8"  Fam   家は、援軍要請を断わりました"_sj);
    EXPECT_EQ(+Player().relation[kOther], 40);
    EXPECT_EQ(Player().cp, 19);
    EXPECT_EQ(DaimyoCorpsCount(kPlayer), 3);
}

// --- 39 ----------------------------------------------------------------------------------------

TEST_F(Diplomacy, BreakingAnAllianceCostsByTheRelationAboveThirty) {
    struct Case {
        const char* what;
        int relation;
        int prestige, after, third, loyalty;
    };
    const Case cases[] = {
        // s = 40: prestige 5 - 40 / 20; the ally 70 - 700 / 15; third houses 50 - 20 / 10; own
        // retainers 80 - 40 / 10.
        {"above thirty", 70, 3, 24, 48, 76},
        // s = 0: no prestige and no loyalty lost, the ally 30 - 300 / 15; third houses lose by
        // their own relation above thirty still, and every die is thrown.
        {"at thirty", 30, 5, 10, 48, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Partners(kPlayer, kOther, 0);
        Partners(kOther, kPlayer, 0);
        Player().master = kOther;  // and a master link, which goes too
        SetRelation(kPlayer, kOther, c.relation);
        Choose(kOther);
        port.answers = {0};
        std::vector<Draw> draws = {{20, 0}, {15, 0}};
        for (int j = 0; j < 59; ++j) draws.push_back({10, 0});
        for (int i = 0; i < 3; ++i) draws.push_back({100, 100});  // the envoy's slots
        for (int i = 0; i < 4; ++i) draws.push_back({10, 0});    // generals 11 to 14
        DrawScript script(draws);
        ASSERT_EQ(Execute(39), 0);
        EXPECT_TRUE(script.Kept()) << script.Report();
        EXPECT_EQ(script.Seen().size(), draws.size());
        EXPECT_EQ(Player().prestige, c.prestige);
        EXPECT_EQ(+Player().relation[kOther], c.after);
        EXPECT_EQ(+House(kOther).relation[kPlayer], c.after);
        EXPECT_EQ(+Player().relation[kThird], c.third);
        EXPECT_EQ(General(14).loyalty, c.loyalty);
        EXPECT_EQ(General(kHead).loyalty, 80);  // the head is family
        EXPECT_EQ(FindDaimyoPartner(kPlayer, kOther), kNone16);
        EXPECT_EQ(FindDaimyoPartner(kOther, kPlayer), kNone16);
        EXPECT_EQ(Player().master, kPlayer);
        EXPECT_EQ(+Player().money, 1000 - 30);
        EXPECT_EQ(Player().cp, 18);
        EXPECT_TRUE(port.Messages().empty());
        EXPECT_FALSE(port.Saw("wait:10"));
        EXPECT_TRUE(port.Saw("hide"));
    }
}

TEST_F(Diplomacy, EachCommandAsksWithItsPrice) {
    House(kOther).rank = 3;
    Subordinate(kPlayer, kOther);
    const struct {
        int command;
        std::string question;
    } cases[] = {
        {33, u8"  Fam   家に使者を送ります"_sj},
        {36, u8"  Fam   家に使者を送ります(費用  80)"_sj},
        {37, u8"  Fam   家に使者を送ります(費用 160)"_sj},
        {38, u8"  Fam   家に使者を送ります(費用 160)"_sj},
        {39, u8"  Fam   家との同盟を破棄します(費用  30)"_sj},
    };
    for (const auto& c : cases) {
        Choose(kOther);
        port.calls.clear();
        Execute(c.command);
        EXPECT_TRUE(port.Saw("confirm:" + c.question)) << c.command;
    }
}

}  // namespace
