// The corps moves of the policy turn: staging attacks from the front, the move to a gun
// province, reinforcing weak provinces, placing a governor and gathering for the first target.
#include <gtest/gtest.h>

#include <vector>

#include "core/RuleHelpers.h"
#include "rules/ComputerCommon.h"
#include "rules/ComputerPolicy.h"
#include "tests/rules/ComputerFixture.h"
#include "tests/support/DrawScript.h"
#include "tests/support/FixtureWorld.h"

namespace {

using computer_test::ComputerTest;

// House 1 (rank 2, move price 3) holds castles 60..62 of province 10, its head's corps 64 in
// castle 62; house 2 holds castle 66 of province 11 with its head's corps 70, on a road from
// castle 60, and the house dislikes it: 66 may be attacked.
class MovesTest : public ComputerTest {
public:
    void SetUp() override {
        ComputerTest::SetUp();
        House(1, 62, 64, 100, {60, 61});
        House(2, 66, 70, 100);
        fixture::Link(60, 66, 2);
        Relation(1, 2, 50);
        D(1).aiPosture = 1;
        D(1).aiTargets[0] = 11;
        D(1).cp = 5;
    }
    // A ready corps of house 1.
    int Ready(int corps, int castle, int general, int soldiers, int guns = 0) {
        Corps(1, corps, castle, general, soldiers, guns);
        G(corps).flags = kReadyFlag;
        return corps;
    }
    void Stage() {
        PolAiMarkTargets(1);
        PolAiStageAttacks(1);
    }
};

TEST_F(MovesTest, AnAttackIsStagedByStrengthGunsAndCautionAtTheExactRatio) {
    struct Case {
        const char* what;
        int aiLevel, soldiers, guns, defenders, defenderGuns;
        bool staged;
    };
    // The front castle's own corps is the attacker: strength soldiers + guns at fatigue 0.
    const Case cases[] = {
        {"even", 0, 100, 0, 100, 0, false},
        {"one more", 0, 101, 0, 100, 0, true},
        {"cautious, six to five exactly", 1, 120, 0, 100, 0, false},
        {"cautious, above six to five", 1, 121, 0, 100, 0, true},
        {"most cautious, seven to five exactly", 2, 140, 0, 100, 0, false},
        {"most cautious, above seven to five", 2, 141, 0, 100, 0, true},
        {"only the castle has guns: half again", 0, 150, 0, 90, 10, false},
        {"only the castle has guns, beaten", 0, 151, 0, 90, 10, true},
        {"only the attackers have guns: half their guns", 0, 90, 20, 120, 0, false},
        {"only the attackers have guns, enough", 0, 90, 20, 119, 0, true},
        {"both, twice the guns: 110 %", 0, 80, 20, 100, 10, false},
        {"both, twice the guns, enough", 0, 80, 20, 99, 10, true},
        {"both, the advantage capped at 125 %", 0, 60, 40, 115, 10, false},
        {"both, capped, enough", 0, 60, 40, 114, 10, true},
        {"both, the castle with more guns", 0, 101, 10, 80, 20, true},
        {"both, the castle with more guns, even", 0, 100, 10, 80, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        D(1).aiLevel = static_cast<uint8_t>(c.aiLevel);
        Corps(1, 65, 60, 101, c.soldiers, c.guns);
        B(902).soldiers = static_cast<uint16_t>(c.defenders);
        B(902).guns = static_cast<uint16_t>(c.defenderGuns);
        Stage();
        EXPECT_EQ(G(65).target, c.staged ? 66 : -1);
        EXPECT_EQ(S(60).phaseMarkB, c.staged ? 0 : 1) << "a front castle staged from is used up";
        EXPECT_EQ((G(65).flags & kPickedFlag) != 0, c.staged) << "picked marks go when the attack is not staged";
        EXPECT_EQ(D(1).cp, 5) << "the front castle's own corps does not pay";
    }
}

TEST_F(MovesTest, PickedCorpsMarchToTheFrontPayingOnlyWhileThereIsMore) {
    Ready(65, 61, 101, 100);
    Ready(66, 61, 102, 100);
    Ready(67, 61, 103, 100);
    G(67).fatigue = 98;
    fixture::Link(61, 60, 4);  // a march of 4 x 81 / 100 = 3
    D(1).cp = 2;
    D(1).money = 2 * 3 + 1;
    Stage();
    for (int c : {65, 66, 67}) {
        EXPECT_EQ(G(c).target, 66);
        EXPECT_EQ(G(c).siro, 60);
        EXPECT_TRUE(G(c).flags & kActedFlag);
    }
    EXPECT_EQ(G(65).fatigue, 3);
    EXPECT_EQ(G(67).fatigue, 100) << "fatigue stops at 100";
    EXPECT_EQ(std::vector<int>(S(60).gundan, S(60).gundan + 3), (std::vector<int>{65, 66, 67}));
    EXPECT_EQ(D(1).cp, 0);
    EXPECT_EQ(Money(1), 1);
}

TEST_F(MovesTest, TheNearestFrontCastleWithReadyCorpsIsTriedFirst) {
    // Castle 61 has a shorter road to 66 but no ready corps: 2 x 4 + 5 against 2 x 5.
    fixture::Link(61, 66, 4);
    S(60).link[0] = static_cast<uint16_t>(66 | (5 << 9));
    S(66).link[0] = static_cast<uint16_t>(60 | (5 << 9));
    Corps(1, 65, 61, 101, 500);
    Ready(66, 60, 102, 500);
    Stage();
    EXPECT_EQ(G(66).target, 66);
    EXPECT_EQ(G(65).target, -1);
}

TEST_F(MovesTest, NoStagingInPostureTwoOrWithoutPointsAndMoney) {
    for (int spoil = 0; spoil < 3; ++spoil) {
        SetUp();
        Corps(1, 65, 60, 101, 500);
        if (spoil == 0) D(1).aiPosture = 2;
        if (spoil == 1) D(1).cp = 0;
        if (spoil == 2) D(1).money = 2;
        Stage();
        EXPECT_EQ(G(65).target, -1) << spoil;
    }
}

// --- the move to a gun province --------------------------------------------------------------

TEST_F(MovesTest, AReadyCorpsWithoutGunsGoesToTheBestGunProvinceWhenTheHeadCanAffordIt) {
    struct Case {
        const char* what;
        int politics, target, from;
        bool moves;
    };
    // Province 20 (castle 120, the house's) makes guns at level 5 (5 CP a purchase): the head
    // needs politics / 10 + 5 above 10.
    const Case cases[] = {
        {"moves", 60, 11, 61, true},
        {"the head's politics too low", 50, 11, 61, false},
        {"a target province is no gun province", 60, 20, 61, false},
        {"already there", 60, 11, 120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Owner(120, 1);
        K(20).gunLevel = 5;
        K(21).gunLevel = 9;  // not held at all
        B(901).politics = static_cast<uint8_t>(c.politics);
        D(1).aiTargets[0] = static_cast<uint8_t>(c.target);
        fixture::Link(61, 120, 10);
        Ready(65, c.from, 101, 100);
        Ready(66, 61, 102, 200, 5);  // more soldiers but no gunless general
        PolAiSendToGunKuni(1);
        EXPECT_EQ(G(65).siro, c.moves ? 120 : c.from);
        EXPECT_EQ(G(65).fatigue, c.moves ? 8 : 0);
        EXPECT_EQ(D(1).cp, c.moves ? 4 : 5);
        EXPECT_EQ(Money(1), c.moves ? 497 : 500);
        EXPECT_EQ(G(66).siro, 61);
    }
}

// --- reinforcing, governing, gathering --------------------------------------------------------

TEST_F(MovesTest, ACorpsKeptAtHomeReinforcesTheHeldProvinceItOutranks) {
    // The house also holds castle 67 of the neighbouring province 11 (yield 200, control 16);
    // its own province 10 has the head's corps, rated as high as the kept corps.
    K(10).neighbour[0] = 11;
    K(11).koku = 200;
    Owner(67, 1);
    fixture::Link(61, 67, 5);
    Corps(1, 65, 61, 101, 50);
    G(65).flags = kPickedFlag;
    Corps(1, 68, 60, 104, 50);  // neither picked nor acted: it stays
    D(1).aiCpBudget[1] = 1;
    PolAiReinforceKuni(1);
    EXPECT_EQ(G(65).siro, 67);
    EXPECT_EQ(G(65).fatigue, 4);
    EXPECT_TRUE(G(65).flags & kActedFlag);
    EXPECT_EQ(G(68).siro, 60);
    EXPECT_EQ(D(1).aiCpBudget[1], 0);
    EXPECT_EQ(Money(1), 497);
}

TEST_F(MovesTest, TheGovernorGoesToTheRichestProvinceWithoutACorps) {
    // Province 10 (yield 100, the head's corps there) and province 20 (maximum yield 900,
    // castles 120 level max 3 and 121 level max 5, the house's); the governor is the best at
    // politics of the corps elsewhere.
    Owner(120, 1);
    Owner(121, 1);
    K(20).kokuMax = 900;
    S(120).levelMax = 3;
    S(121).levelMax = 5;
    fixture::Link(61, 120, 3);
    fixture::Link(120, 121, 3);
    Owner(200, 1);  // a third province, 33, where two corps stand, its castle raised and stocked
    S(200).level = 5;
    S(200).food = 80;
    Corps(1, 65, 200, 101, 10);
    Corps(1, 66, 200, 102, 10);
    B(102).politics = 120;
    Corps(1, 67, 61, 103, 10);
    B(103).politics = 200;  // the best, but province 10 has its corps already
    fixture::Link(200, 61, 3);
    fixture::Link(200, 120, 3);
    D(1).aiCpBudget[1] = 3;
    PolAiPlaceGovernor(1);
    EXPECT_EQ(G(66).siro, 121);
    EXPECT_EQ(G(67).siro, 61);
    EXPECT_EQ(G(65).siro, 200);
    EXPECT_EQ(D(1).aiCpBudget[1], 2);
}

TEST_F(MovesTest, ReadyCorpsFarFromTheFirstTargetGatherNearestToIt) {
    // Province 11 also holds the house's castle 67, the assembly castle; castle 61 is 50 away
    // from it and castle 60 between them, a front castle 25 from 67.
    Owner(67, 1);
    S(67).level = 3;
    fixture::Link(60, 67, 31);  // 31 x 81 / 100 = 25
    fixture::Link(61, 60, 31);
    Ready(65, 61, 101, 100);
    Ready(68, 61, 102, 100);
    G(68).target = 66;  // staged already: stays
    PolAiMarkTargets(1);
    PolAiGatherForAttack(1);
    EXPECT_EQ(G(65).siro, 67);
    EXPECT_EQ(G(65).fatigue, 50);
    EXPECT_EQ(G(68).siro, 61);
    EXPECT_EQ(D(1).cp, 4);
}

}  // namespace
