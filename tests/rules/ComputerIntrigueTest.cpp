// Poaching, schemes and development in the policy turn, on small fixtures with scripted draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "rules/ComputerCommon.h"
#include "rules/ComputerPolicy.h"
#include "rules/ComputerTexts.h"
#include "rules/CorpsOperations.h"
#include "rules/HouseOperations.h"
#include "tests/rules/ComputerFixture.h"
#include "tests/support/DrawScript.h"
#include "tests/support/FixtureWorld.h"

namespace {

using computer_test::ComputerTest;
using computer_test::Steps;
using computer_test::Text;

// House 1 (rank 2, yield 400) hunts with corps 65 (general 101, intellect 100: rating 10) in
// castle 60; house 2 (yield 100) holds castle 66 on a road from 60, its head's corps 70 and
// corps 71 of retainer 121 (100 soldiers) and member 122 (50 soldiers).
class IntrigueTest : public ComputerTest {
public:
    // The two yields drive later numbers: 400 / 50 = 8 is the highest stipend the loyalty passes
    // accept, and 400 x 5 / 100 = 20 is the bonus on a poaching roll. Corps 71 gets a fatigue and
    // morale of its own, so that a test can tell whether a corps split from it takes them over.
    // Tests change single values after this call.
    void SetUp() override {
        ComputerTest::SetUp();
        House(1, 60, 64);
        House(2, 66, 70);
        fixture::Link(60, 66, 2);
        Corps(1, 65, 60, 101, 10);
        B(101).intellect = 100;
        Corps(2, 71, 66, 121, 100);
        Join(71, 122, 50);
        G(71).fatigue = 7;
        G(71).morale = 90;
        D(1).koku = 400;
        D(2).koku = 100;
        D(1).aiCpBudget[1] = 5;
    }
};

// The target is sought in passes, and the first one with a result wins. The ablest general must
// reach 250, so a score of 249 drops through to the least loyal one whose stipend is at most 8. In
// the third case 121 is less loyal, but his stipend of 9 rules him out and 122 with exactly 8 is
// taken. With no human player in house 2 the same two criteria apply to generals of any house in
// reach.
TEST_F(IntrigueTest, TheTargetIsThePlayersAblestThenThePlayersLeastLoyalThenAnyones) {
    struct Case {
        const char* what;
        bool player;
        int score122, stipend121, stipend122;
        int expected;
    };
    // Scores: military + intellect + politics / 2; 250 makes a general worth the most. A
    // stipend above yield / 50 = 8 is out of reach for the loyalty passes. 121 is the less loyal.
    const Case cases[] = {
        {"the player's ablest", true, 250, 0, 0, 122},
        {"the player's least loyal", true, 249, 0, 0, 121},
        {"the player's affordable least loyal", true, 249, 9, 8, 122},
        {"anyone's ablest", false, 250, 0, 0, 122},
        {"anyone's least loyal", false, 249, 0, 0, 121},
        {"nobody affordable", false, 249, 9, 9, kNone16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is built anew for each case; otherwise the player's house set by the first
        // three cases would still stand in the last three.
        SetUp();
        if (c.player) world.game.playerDaimyo = 2;
        B(121).loyalty = 60;
        // The score is turned back into a military value: 40 of intellect and 40 / 2 = 20 of
        // politics are taken off, so 250 gives 190 and 249 gives 189, both within a byte.
        B(122).military = static_cast<uint8_t>(c.score122 - 40 - 20);
        B(122).intellect = 40;
        B(122).politics = 40;
        B(121).stipend = static_cast<uint8_t>(c.stipend121);
        B(122).stipend = static_cast<uint8_t>(c.stipend122);
        // Out of the pool: a lent corps next door, the house's own castle, and a far castle.
        Corps(2, 72, 66, 123, 10);
        // A loyalty of 1 makes each of the three outsiders less loyal than 121 with his 60, so a
        // pool drawn too wide would show in the loyalty passes.
        G(72).lender = 5;
        B(123).loyalty = 1;
        Corps(1, 73, 60, 124, 10);
        B(124).loyalty = 1;
        House(3, 200, 80);
        // As head of house 3 he gets status 0 here, so that his distant castle, not his standing,
        // is what keeps him out.
        B(903).status = 0;
        B(903).loyalty = 1;
        EXPECT_EQ(PolAiPickHeadhuntTarget(1, 65), c.expected);
    }
}

// A pair in the script is the bound asked for and the value handed back, and a draw may equal its
// bound. In order they are the extra loss of loyalty, the hunter's training (99 trains nothing),
// the poaching roll and, on success, one draw for each general who changes sides. The bonus of 20
// is added to the roll: 66 + 20 = 86 beats the leader's 85, while 65 + 20 = 85 only equals it and
// fails.
TEST_F(IntrigueTest, APoachedLeaderBringsHisCorpsAMemberLeadsANewOne) {
    struct Case {
        const char* what;
        int target;
        std::vector<Draw> dice;
        bool success;
    };
    // Loyalty 80 falls by 10 + 4; the yield bonus is 400 x 5 / 100 = 20. The leader weighs
    // 100 + 15 x 2: 66 x 130 / 100 = 85 needs a roll above 65; a member 66 needs above 46.
    const Case cases[] = {
        {"the leader, the whole corps", 121, {{10, 4}, {99, 99}, {80, 66}, {67, 10}, {60, 5}}, true},
        {"the leader resists", 121, {{10, 4}, {99, 99}, {80, 65}}, false},
        {"a member alone", 122, {{10, 4}, {99, 99}, {80, 47}, {67, 10}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        DrawScript dice(c.dice);
        // The target is handed over directly, so the picker and its stipend limit play no part
        // here.
        PolAiHeadhuntAttempt(1, 65, c.target);
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(dice.Seen().size(), c.dice.size());
        if (!c.success) {
            EXPECT_EQ(B(121).loyalty, 66) << "the loss of loyalty stays";
            EXPECT_EQ(G(71).busyo[0], 121);
            EXPECT_EQ(D(1).relation[2], 50);
            continue;
        }
        const int record = 66;  // the first free record of the houses' range
        EXPECT_EQ(G(record).siro, 60);
        EXPECT_EQ(G(record).target, -1);
        // The flags are compared whole: the poached corps has acted for this turn and carries no
        // other mark.
        EXPECT_EQ(G(record).flags, kActedFlag);
        // Corps 64 and 65 fill the first two places of castle 60, so the newcomer takes the third
        // and last.
        EXPECT_EQ(S(60).gundan[2], record);
        EXPECT_GE(FindDaimyoCorps(1, record), 0);
        EXPECT_EQ(B(c.target).gundan, record);
        // The new loyalty is 30 plus the last kind of draw: 30 + 10 = 40 here, and 30 + 5 = 35 for
        // the member who follows his leader.
        EXPECT_EQ(B(c.target).loyalty, 40);
        if (c.target == 121) {
            // Worth (40 + 40 + 40 + 100) / 50 = 4 and 170 / 50 = 3: stipends up by 4 x 3 and 3 x 3,
            // the relation down by 4 / 2 + 3 / 2.
            EXPECT_EQ(G(record).busyo[1], 122);
            // A corps that changes sides must vanish from three places together: its record, house
            // 2's list of corps and the garrison of castle 66.
            EXPECT_EQ(G(71).busyo[0], -1) << "the old record is free";
            EXPECT_EQ(FindDaimyoCorps(2, 71), -1);
            EXPECT_EQ(S(66).gundan[1], -1);
            EXPECT_EQ(B(122).loyalty, 35);
            EXPECT_EQ(B(121).stipend, 12);
            EXPECT_EQ(B(122).stipend, 9);
            // Each half is truncated by itself: 50 - (4 / 2 + 3 / 2) = 50 - (2 + 1) = 47.
            EXPECT_EQ(D(1).relation[2], 47);
        } else {
            EXPECT_EQ(G(record).busyo[1], -1);
            // A member leaving alone takes over the morale and fatigue of the corps he came from,
            // while that corps stays with its leader.
            EXPECT_EQ(G(record).morale, 90);
            EXPECT_EQ(G(record).fatigue, 7);
            EXPECT_EQ(G(71).busyo[0], 121);
            EXPECT_EQ(G(71).busyo[1], -1);
            EXPECT_EQ(B(122).stipend, 9);
            // Only the member's worth of 3 counts: 50 - 3 / 2 = 49.
            EXPECT_EQ(D(1).relation[2], 49);
        }
        EXPECT_EQ(G(65).busyo[0], 101) << "the hunter stays as he was";
    }
}

TEST_F(IntrigueTest, AnIndependentGeneralIsPoachedOnAPlainRollAndAHouseWithoutYieldIsNoDivisor) {
    // An independent corps on another road: Random(50), no bonus, no relation to lose.
    Corps(kNone8, 320, 67, 320, 100);
    fixture::Link(60, 67, 2);
    B(320).loyalty = 10;
    {
        DrawScript dice({{10, 0}, {99, 99}, {50, 11}, {99, 0}});
        PolAiHeadhuntAttempt(1, 65, 320);
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(B(320).gundan, 66);
        // The independent general was alone in his corps, so his old record is freed just like
        // that of a poached house corps.
        EXPECT_EQ(G(320).busyo[0], -1);
        EXPECT_EQ(D(1).relation[2], 50);
    }
    // A house whose yield truncated to 0 still owns its castle: the bonus divides by 1.
    SetUp();
    D(2).koku = 0;
    // Loyalty 200 falls by 10 to 190, and the leader's weight makes that 190 x 130 / 100 = 247,
    // which no roll up to 80 could beat alone. The bonus of 400 x 5 / 1 = 2000 lets even a roll of
    // 0 succeed.
    B(121).loyalty = 200;
    DrawScript dice({{10, 0}, {99, 99}, {80, 0}, {5, 0}, {60, 0}});
    PolAiHeadhuntAttempt(1, 65, 121);
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(B(121).gundan, 66);
}

TEST_F(IntrigueTest, ThePlayerSeesHisGeneralsPoachedOrShaken) {
    world.game.playerDaimyo = 2;
    // The attempt ends by putting this line and the first map view back, so that the display
    // matches the turn still going on.
    const std::string thinking = "line:" + Text(kMsgPolicyThinking, DaimyoName(1).c_str());
    {
        DrawScript dice({{10, 4}, {99, 99}, {80, 0}});
        PolAiHeadhuntAttempt(1, 65, 121);
        EXPECT_EQ(Steps(port), (std::vector<std::string>{"map:1:3", "kuni:11:2",
                                                         "line:" + Text(kMsgPoachShaken, DaimyoName(1).c_str(),
                                                                        FormatBusyoName(BusyoName(121)).c_str()),
                                                         "wait:20", thinking, "map:1:1"}));
    }
    port.steps.clear();
    // The fixture is not rebuilt, so the loyalty of 66 left by the first attempt falls to 52. The
    // leader's weight makes it 52 x 130 / 100 = 67, which 80 + 20 beats. The script stops at the
    // deciding roll although a success draws again for loyalty, hence no check that it was kept.
    DrawScript dice({{10, 4}, {99, 99}, {80, 80}});
    PolAiHeadhuntAttempt(1, 65, 121);
    EXPECT_EQ(Steps(port).at(2), "line:" + Text(kMsgPoached, FormatBusyoName(BusyoName(121)).c_str(), kWordCorps,
                                                DaimyoName(1).c_str()));
}

TEST_F(IntrigueTest, PoachingNeedsTheLevelTheRankARetainerLeaderAndRoomButSpendsNothing) {
    struct Case {
        const char* what;
        int difficulty, rank, budget;
        bool familyLeader, fullCastle;
        bool tried;
    };
    // Each later row differs from the first in one condition, so a refusal can be put down to that
    // condition. The budget of 3 is the lowest that still allows an attempt.
    const Case cases[] = {
        {"tried", 1, 2, 3, false, false, true},
        {"the easiest level", 0, 2, 3, false, false, false},
        {"a small house", 1, 1, 3, false, false, false},
        {"too little policy budget", 1, 2, 2, false, false, false},
        {"led by family", 1, 2, 3, true, false, false},
        {"no room in the castle", 1, 2, 3, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        world.game.difficulty = static_cast<uint8_t>(c.difficulty);
        D(1).rank = static_cast<uint8_t>(c.rank);
        D(1).aiCpBudget[1] = static_cast<uint8_t>(c.budget);
        if (c.familyLeader) B(101).status = 1;
        // Corps 73 is the third in castle 60 after 64 and 65, which leaves no place for a poached
        // corps.
        if (c.fullCastle) Corps(1, 73, 60, 130, 10);
        DrawScript dice;
        PolAiHeadhunt(1);
        // The script is empty because the outcome does not matter: a single draw shows that an
        // attempt was made.
        EXPECT_EQ(!dice.Seen().empty(), c.tried);
        EXPECT_EQ(D(1).aiCpBudget[1], c.budget);
        EXPECT_EQ(Money(1), 500);
    }
}

// --- schemes ------------------------------------------------------------------------------------

// House 1 holds province 10 whole, its agent corps 65 in it; province 11 next door, people 60,
// is ruled by house 2, which the house dislikes.
class SchemeTest : public IntrigueTest {
public:
    void SetUp() override {
        IntrigueTest::SetUp();
        world.game.difficulty = 2;
        for (int c = 61; c < 66; ++c) Owner(c, 1);
        for (int c = 67; c < 72; ++c) Owner(c, 2);
        K(10).neighbour[0] = 11;
        K(11).neighbour[0] = 10;
        K(11).people = 60;
        K(11).ruler = 2;
        K(11).shownControl = 10;
        Relation(1, 2, 40);
        D(1).aiLevel = 1;  // the gate: Random(99) <= 50
    }
};

// The gate lets 50 through. The scheme succeeds on a roll below the agent's rating of 10, so 9
// works and 10 is foiled. The price of 90 money and 2 budget points, and the agent's action, are
// spent either way.
TEST_F(SchemeTest, TheGateIsThrownFirstThenTrainingThenTheSchemeAndItsHarm) {
    struct Case {
        const char* what;
        std::vector<Draw> dice;
        bool success;
    };
    const Case cases[] = {
        {"success", {{99, 50}, {99, 99}, {30, 9}, {20, 15}}, true},
        {"foiled", {{99, 50}, {99, 99}, {30, 10}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        DrawScript dice(c.dice);
        PolAiScheme(1);
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(dice.Seen().size(), c.dice.size());
        EXPECT_EQ(Money(1), 500 - 90);
        EXPECT_EQ(D(1).aiCpBudget[1], 3);
        EXPECT_TRUE(G(65).flags & kActedFlag);
        // The relation falls by people 60 x shown control 10 / 10; people by 10 + 15.
        EXPECT_EQ(D(1).relation[2], c.success ? 1 : 40);
        // The fall of 60 exceeds the 40 there is, so the relation stops at 1, and it falls on both
        // sides alike.
        EXPECT_EQ(D(2).relation[1], c.success ? 1 : 40);
        EXPECT_EQ(K(11).people, c.success ? 35 : 60);
    }
}

TEST_F(SchemeTest, PeopleFallNoLowerThanThirtyAndThePlayerSeesSchemesWhereHeHolds) {
    world.game.playerDaimyo = 2;
    K(11).people = 40;
    DrawScript dice({{99, 0}, {99, 99}, {30, 0}, {20, 20}});
    PolAiScheme(1);
    // The harm of 10 + 20 would leave 40 - 30 = 10 people, so the floor of 30 applies.
    EXPECT_EQ(K(11).people, 30);
    EXPECT_EQ(Steps(port).at(2), "line:" + Text(kMsgSchemed, DaimyoName(1).c_str(), "K11"));
}

// The number of draws shows how far the turn got: none at the lower level although the gate value
// of 0 would open it, and one where the gate is thrown and nothing follows. A budget of 1 and
// money of 89 are each one short of the price.
TEST_F(SchemeTest, NoSchemeBelowTheHardestLevelOrWithoutGateBudgetOrMoney) {
    struct Case {
        const char* what;
        int difficulty, gate, budget, money;
        size_t draws;
    };
    const Case cases[] = {
        {"intermediate level", 1, 0, 5, 500, 0},
        {"the gate shut", 2, 51, 5, 500, 1},
        {"budget short: the gate is thrown anyway", 2, 0, 1, 500, 1},
        {"money short", 2, 0, 5, 89, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        world.game.difficulty = static_cast<uint8_t>(c.difficulty);
        D(1).aiCpBudget[1] = static_cast<uint8_t>(c.budget);
        D(1).money = c.money;
        DrawScript dice({{99, c.gate}});
        PolAiScheme(1);
        EXPECT_EQ(dice.Seen().size(), c.draws);
        EXPECT_EQ(K(11).people, 60);
        EXPECT_EQ(Money(1), c.money);
    }
}

TEST_F(SchemeTest, ASchemeOnAProvinceWithoutRulerSoursNobody) {
    K(11).ruler = kNone8;
    LowerRelationByScheme(65, 11);
    EXPECT_EQ(D(1).relation[2], 40);
    K(11).ruler = 2;
    K(11).shownControl = 3;
    LowerRelationByScheme(65, 11);  // 60 x 3 / 10 = 18
    // The ruler is back and the relation still stands at 40, as the first call left it: 40 - 18 =
    // 22.
    EXPECT_EQ(D(1).relation[2], 22);
}

// --- development -----------------------------------------------------------------------------

TEST_F(IntrigueTest, LandIsClearedWhereTheYieldHasRoomByThePoliticsOfAnIdleCorps) {
    struct Case {
        int koku, gain, people;
    };
    // Province 10, held whole, maximum 200; the worker's politics rating 4: gain h x 4 x 2 x
    // (10 + 10) / 1000 with h 50 up to half the maximum, else the gap in percent.
    const Case cases[] = {{100, 8, 52}, {150, 4, 51}, {180, 1, 51}};
    // With a yield of 150 the gap is 50 of 200, or 25 percent: 25 x 4 x 2 x 20 / 1000 = 4. At 180
    // it is 10 percent, and 1.6 is cut to 1.
    for (const Case& c : cases) {
        SetUp();
        for (int s = 61; s < 66; ++s) Owner(s, 1);
        K(10).koku = static_cast<uint16_t>(c.koku);
        K(10).people = 50;
        // The head's corps counts as having acted, which leaves corps 65 as the idle worker; the
        // training draw of 0 then raises its general's politics from 40 to 41.
        G(64).flags = kActedFlag;
        DrawScript dice({{20, 10}, {20, 10}, {99, 0}});
        PolAiDevelopLand(1);
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(K(10).koku, c.koku + c.gain) << c.koku;
        EXPECT_EQ(K(10).people, c.people) << c.koku;
        EXPECT_EQ(B(101).politics, 41) << "trained";
        EXPECT_EQ(D(1).aiCpBudget[1], 3);
        EXPECT_EQ(Money(1), 450);
    }
}

TEST_F(IntrigueTest, TownsGrowByThePoliticsOfTheCorpsInTheirCastle) {
    struct Case {
        int town, cost, grown;
    };
    // Politics rating 4: the cost (town - 20) / 3 past 20, else 1; growth max(1, 4 x 15 / 50).
    const Case cases[] = {{40, 6, 41}, {10, 1, 11}, {99, 26, 100}};
    // The divisions truncate: a town of 40 costs 20 / 3 = 6 and one of 99 costs 79 / 3 = 26, while
    // growth is 60 / 50 = 1. The town of 99 thus just reaches its maximum of 100.
    for (const Case& c : cases) {
        SetUp();
        S(60).town = static_cast<uint8_t>(c.town);
        S(60).townMax = 100;
        // With the head's corps marked as having acted, corps 65 in the same castle does the work.
        G(64).flags = kActedFlag;
        K(10).people = 50;
        D(1).aiCpBudget[1] = 2;
        DrawScript dice({{99, 99}, {10, 5}, {2, 1}});
        PolAiDevelopTowns(1);
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(S(60).town, c.grown) << c.town;
        EXPECT_EQ(Money(1), 500 - c.cost) << c.town;
        EXPECT_EQ(K(10).people, 52);
        EXPECT_EQ(D(1).aiCpBudget[1], 1);
    }
}

}  // namespace
