// The operations turn of a computer house: the general mobilisation, attack orders and their
// limits, the defence measure and plots, on small fixtures with scripted draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "rules/ComputerCommon.h"
#include "rules/ComputerOperation.h"
#include "platform/text/Cp932.h"
#include "rules/ComputerTexts.h"
#include "tests/rules/ComputerFixture.h"
#include "tests/support/DrawScript.h"
#include "tests/support/FixtureWorld.h"

namespace {

using computer_test::ComputerTest;
using computer_test::Steps;

// House 1 (rank 2: 10 a hundred soldiers to attack) in castles 60 and 61 of province 10, its
// head's corps 64 in castle 60, staged against castle 66 of the disliked house 2 in province 11
// (roads of no length, so no march is counted). Autumn: every soldier marches.
class OperationTest : public ComputerTest {
public:
    void SetUp() override {
        ComputerTest::SetUp();
        world.game.season = 2;
        House(1, 60, 64, 100, {61});
        House(2, 66, 70, 100);
        fixture::Link(60, 66, 0);
        Relation(1, 2, 50);
        D(1).aiTargets[0] = 11;
        G(64).target = 66;
    }
    void Plan() {
        OpsAiMarkTargets(1);
        OpsAiPlanAttacks(1);
    }
};

TEST_F(OperationTest, TheWholeGarrisonIsOrderedWhenStrongerByCautionAndTheFeeIsCovered) {
    struct Case {
        const char* what;
        int aiLevel, soldiers, guns, defenders, defenderGuns, money;
        bool ordered;
    };
    // Strength per general: soldiers + guns. The garrison of castle 60 is the head's corps and
    // corps 65 of 100 soldiers; the fee is 10 x soldiers / 100.
    const Case cases[] = {
        {"stronger", 0, 100, 0, 199, 0, 500, true},
        {"even", 0, 100, 0, 200, 0, 500, false},
        {"cautious: six to five exactly", 1, 140, 0, 200, 0, 500, false},
        {"cautious: above", 1, 141, 0, 200, 0, 500, true},
        {"guns on both sides count five times the ratio", 0, 90, 20, 200, 10, 500, false},
        {"guns on both sides, stronger", 0, 91, 20, 200, 10, 500, true},
        {"the fee not above the money", 0, 150, 0, 100, 0, 25, false},
        {"the money above the fee", 0, 150, 0, 100, 0, 26, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        D(1).aiLevel = static_cast<uint8_t>(c.aiLevel);
        D(1).money = c.money;
        Corps(1, 65, 60, 101, c.soldiers, c.guns);
        B(902).soldiers = static_cast<uint16_t>(c.defenders);
        B(902).guns = static_cast<uint16_t>(c.defenderGuns);
        Plan();
        EXPECT_EQ(G(64).target, c.ordered ? 66 : -1);
        EXPECT_EQ(G(65).target, c.ordered ? 66 : -1) << "all of the castle or none";
        const int fee = 10 * (100 + c.soldiers) / 100;
        EXPECT_EQ(Money(1), c.ordered ? c.money - fee : c.money);
    }
}

TEST_F(OperationTest, TheObjectiveIsTheBestDefendedAttackableCastleInATargetProvince) {
    // Castle 67 (house 2, province 11) is better defended than 66; castle 72 (province 12, not
    // a target) better still; castle 68 across the sea is closed by the typhoon.
    House(3, 72, 75, 900);
    Relation(1, 3, 50);
    fixture::Link(60, 72, 0);
    Owner(67, 2);
    Corps(2, 71, 67, 121, 150);
    fixture::Link(60, 67, 0);
    Owner(68, 2);
    Corps(2, 73, 68, 122, 180);
    fixture::Link(60, 68, 0, true);
    Corps(1, 65, 60, 101, 400);
    for (bool typhoon : {true, false}) {
        SCOPED_TRACE(typhoon ? "typhoon" : "calm");
        world.game.disasterFlags = typhoon ? kTyphoonFlag : 0;
        S(60).hardGoing = 1;
        G(64).target = G(65).target = 66;
        Plan();
        EXPECT_EQ(G(64).target, typhoon ? 67 : 68);
    }
}

TEST_F(OperationTest, AtMostThreeCorpsKeepAnOrderOnACastleAndTheRestAreRefunded) {
    // Castles 60 and 61 each hold two corps staged on 66; the weakest of the four is recalled.
    Corps(1, 65, 60, 101, 200);
    Corps(1, 66, 61, 102, 50);
    Corps(1, 67, 61, 103, 300);
    fixture::Link(61, 66, 0);
    G(66).target = 66;
    B(902).soldiers = 10;
    Plan();
    EXPECT_EQ(G(64).target, 66);
    EXPECT_EQ(G(65).target, 66);
    EXPECT_EQ(G(67).target, 66);
    EXPECT_EQ(G(66).target, -1);
    // Fees 10 x 300 / 100 and 10 x 350 / 100; back 10 x 50 / 100.
    EXPECT_EQ(Money(1), 500 - 30 - 35 + 5);
}

TEST(OperationDefence, TheSixStrongestGeneralsCountWholeTheOthersTwoThirds) {
    fixture::ResetAll();
    fixture::BuildEmptyMap();
    world.game.season = 2;
    const int soldiers[] = {100, 90, 80, 70, 60, 50, 30, 15};
    int general = 100;
    for (int corps = 0; corps < 3; ++corps) {
        fixture::PlaceCorps(320 + corps, 60, {});
        world.gundan[320 + corps].morale = 84;
    }
    for (int i = 0; i < 8; ++i) {
        const int corps = 320 + i / 3;
        world.gundan[corps].busyo[i % 3] = static_cast<int16_t>(general);
        world.busyo[general].gundan = static_cast<int16_t>(corps);
        world.busyo[general].soldiers = static_cast<uint16_t>(soldiers[i]);
        world.busyo[general].guns = 1;
        ++general;
    }
    // Each general: (soldiers + guns) x (2 x 4 + 2 x 4 + 84) x 100 / 10000, the leaders' ratings
    // of military and intellect 40 each.
    const GarrisonStrength s = OpsAiDefence(60);
    EXPECT_EQ(s.strength, 101 + 91 + 81 + 71 + 61 + 51 + 31 * 2 / 3 + 16 * 2 / 3);
    EXPECT_EQ(s.guns, 8);
}

TEST_F(OperationTest, TheMobilisationReserveReturnsAndPaysForAGeneralMobilisation) {
    struct Case {
        const char* what;
        int posture, reserve;
        bool staged;
        int cp;
        bool mobilised;
    };
    // Mobilisation 20 costs (117 - 20) / 18 = 5.
    const Case cases[] = {
        {"posture 1 keeps the reserve", 1, 5, true, 20, false},
        {"no reserve", 0, 0, true, 20, false},
        {"nothing staged: the reserve comes back", 0, 5, false, 25, false},
        {"mobilised", 0, 5, true, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (int s = 120; s < 126; ++s) Owner(s, 1);  // province 20 held whole
        K(20).harvest = 10;
        K(20).people = 50;
        K(10).people = 50;
        D(1).aiPosture = static_cast<uint8_t>(c.posture);
        D(1).aiCpBudget[4] = static_cast<uint8_t>(c.reserve);
        if (!c.staged) G(64).target = -1;
        OpsAiMobilise(1);
        EXPECT_EQ(D(1).cp, c.cp);
        EXPECT_EQ(D(1).totalMobilize, c.mobilised ? 1 : 0);
        // m = 80 x 7 x 40 / 1000 = 22: province 20 at 80 % or more, province 10 below.
        EXPECT_EQ(K(20).harvest, c.mobilised ? 1 : 10);
        EXPECT_EQ(K(20).people, c.mobilised ? 48 : 50);
        EXPECT_EQ(K(10).harvest, c.mobilised ? 100 - 11 : 100);
        EXPECT_EQ(K(10).people, c.mobilised ? 49 : 50);
        EXPECT_EQ(K(30).harvest, 100) << "a province without the house's castles";
    }
}

// --- plots ------------------------------------------------------------------------------------

class PlotTest : public OperationTest {
public:
    // The hardest level; corps 64 holds castle 66 as its target, corps 65 (intellect rating 4)
    // in castle 60 next to it is the agent.
    void SetUp() override {
        OperationTest::SetUp();
        world.game.difficulty = 2;
        Corps(1, 65, 60, 101, 10);
        G(70).fatigue = 90;
        S(66).level = 5;
        S(66).levelMax = 5;
        S(66).food = 50;
    }
    // Castle 66 without a garrison: house 2's corps move to castle 67.
    void EmptyTarget() {
        Owner(67, 2);
        S(66).gundan[0] = -1;
        S(67).gundan[0] = 70;
        G(70).siro = 67;
    }
};

TEST_F(PlotTest, APlotConfusesAGarrisonDamagesAnEmptyCastleOrBurnsItsProvisions) {
    struct Case {
        const char* what;
        bool empty;
        std::vector<Draw> dice;
        int foodBefore, fatigue, level, food;
    };
    // Success when Random(50) < 4 + 20; the harm is 4 + Random(20).
    const Case cases[] = {
        {"confusion, fatigue stops at 99", false, {{50, 23}, {20, 10}, {99, 99}}, 50, 99, 5, 50},
        {"confusion foiled", false, {{50, 24}, {99, 99}}, 50, 90, 5, 50},
        {"destruction", true, {{100, 49}, {50, 0}, {20, 14}, {99, 99}}, 50, 90, 2, 50},
        {"fire", true, {{100, 50}, {50, 0}, {20, 16}, {99, 99}}, 50, 90, 5, 40},
        {"fire leaves at least 1", true, {{100, 99}, {50, 0}, {20, 20}, {99, 99}}, 5, 90, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.empty) EmptyTarget();
        S(66).food = static_cast<uint8_t>(c.foodBefore);
        D(1).cp = 3;
        DrawScript dice(c.dice);
        OpsAiPlots(1);
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(dice.Seen().size(), c.dice.size());
        EXPECT_EQ(G(70).fatigue, c.fatigue);
        EXPECT_EQ(S(66).level, c.level);
        EXPECT_EQ(S(66).food, c.food);
        EXPECT_EQ(D(1).cp, 0);
        EXPECT_EQ(Money(1), 500 - 60);
        EXPECT_TRUE(G(65).flags & kActedFlag);
        EXPECT_TRUE(port.steps.empty()) << "not the player's castle";
    }
}

TEST_F(PlotTest, PlotsOnThePlayersCastlesAreShownAndNoneBelowTheHardestLevel) {
    world.game.playerDaimyo = 2;
    {
        DrawScript dice({{50, 0}, {20, 0}, {99, 99}});
        OpsAiPlots(1);
        char text[100];
        std::snprintf(text, sizeof text, kMsgPlotConfusion, DaimyoName(1).c_str(), "S066");
        EXPECT_EQ(Steps(port), (std::vector<std::string>{"kuni:11:6", std::string("line:") + text, "wait:20", "map:1:1",
                                                         "line:" + std::string(u8"  Fam   家の作戦思考中"_sj)}));
    }
    SetUp();
    world.game.difficulty = 1;
    DrawScript none;
    OpsAiPlots(1);
    EXPECT_TRUE(none.Seen().empty());
    EXPECT_EQ(G(70).fatigue, 90);
}

}  // namespace
