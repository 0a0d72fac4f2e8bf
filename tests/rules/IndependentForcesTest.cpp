// The independent forces phase on small fixtures: the flood fill of castles, single and joint
// orders, regrouping, growth and the phase's head.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/R5Command.h"
#include "core/RuleHelpers.h"
#include "rules/ComputerCommon.h"
#include "rules/ComputerTexts.h"
#include "rules/IndependentForces.h"
#include "tests/rules/ComputerFixture.h"
#include "tests/support/DrawScript.h"
#include "tests/support/FixtureWorld.h"

namespace {

using computer_test::ComputerTest;

constexpr uint8_t kJoins = 0x02;

// Province 10 (castles 60..65) is the independents' (force 0xC1 unless said), aggressive this
// season; house 1 holds castle 120 far away with its head's corps.
class IndependentTest : public ComputerTest {
public:
    void SetUp() override {
        ComputerTest::SetUp();
        House(1, 120, 64);
        for (int c = 60; c < 66; ++c) S(c).indepTag = 0xC1;
        K(10).aiMark = 1;
    }
    // An independent corps in `castle` led by `general` with `soldiers`.
    int Indep(int corps, int castle, int general, int soldiers, int status = 0) {
        Corps(kNone8, corps, castle, general, soldiers);
        B(general).status = static_cast<uint8_t>(status);
        return corps;
    }
    std::vector<int> Classes(std::initializer_list<int> castles) {
        std::vector<int> out;
        for (int c : castles) out.push_back(S(c).phaseMarkB);
        return out;
    }
};

TEST_F(IndependentTest, TheFloodFillReachesItsSideInItsProvinceAndMarksTheFrontier) {
    // 60-61-62 and 60-63 by road, 61-64 by sea, 60-66 into province 11. Castle 62 belongs to
    // another force, 63 to house 1.
    fixture::Link(60, 61, 1);
    fixture::Link(61, 62, 1);
    fixture::Link(60, 63, 1);
    fixture::Link(61, 64, 1, true);
    fixture::Link(60, 66, 1);
    S(62).indepTag = 0xC2;
    Owner(63, 1);
    struct Case {
        const char* what;
        int mode;
        bool typhoon, dormant61;
        std::vector<int> classes;  // of 60..66
    };
    const Case cases[] = {
        {"its own force", 0, false, false, {0, 0, 3, 3, 0, 1, 2}},
        {"any independents", 1, false, false, {0, 0, 0, 3, 0, 1, 2}},
        {"the typhoon closes the sea", 0, true, false, {0, 0, 3, 3, 1, 1, 2}},
        {"dormant followers screen their roads", 0, false, true, {0, 0, 1, 3, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.game.disasterFlags = c.typhoon ? kTyphoonFlag : 0;
        for (int16_t& g : S(61).gundan) g = -1;
        if (c.dormant61) Indep(320, 61, 320, 10, 9);
        IndAiFloodCastles(60, c.mode);
        EXPECT_EQ(Classes({60, 61, 62, 63, 64, 65, 66}), c.classes);
        EXPECT_EQ(S(200).phaseMarkB, kElsewhere);
    }
}

// --- single orders -----------------------------------------------------------------------------

class ChoiceTest : public IndependentTest {
public:
    // Corps 320 (200 soldiers) in castle 60; the frontier castles of house 2 are 61, 62 and 63.
    void SetUp() override {
        IndependentTest::SetUp();
        Indep(320, 60, 320, 200);
        K(10).indepQuiet = 0;
        House(2, 61, 70, 0, {62, 63});
        for (int c : {61, 62, 63}) fixture::Link(60, c, 1);
    }
    void Garrison(int castle, int corps, int soldiers) {
        if (S(castle).gundan[0] == -1) Corps(2, corps, castle, corps + 500, soldiers);
        else B(902).soldiers = static_cast<uint16_t>(soldiers);
    }
};

TEST_F(ChoiceTest, TheObjectiveIsTheStrongestWeakerCastleElseTheWeakestDaredElseAnEmptyOne) {
    struct Case {
        const char* what;
        int s61, s62, s63;  // soldiers; 0 an empty castle
        std::vector<Draw> dice;
        int objective;
    };
    const Case cases[] = {
        {"the strongest below its own", 150, 199, 100, {}, 62},
        {"an equal castle is taken without a roll", 200, 300, 0, {}, 61},
        {"at 140 % the roll decides: kept", 280, 300, 0, {{100, 9}}, 61},
        {"at 140 % the roll decides: given up, an empty castle instead", 280, 300, 0, {{100, 10}}, 63},
        {"at 150 % the roll cannot keep it", 300, 400, 0, {{100, 0}}, 63},
        {"past 150 % given up without a roll", 302, 400, 0, {}, 63},
        {"nothing to take", 302, 400, 500, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        B(902).soldiers = static_cast<uint16_t>(c.s61);
        if (c.s62) Corps(2, 71, 62, 121, c.s62);
        if (c.s63) Corps(2, 72, 63, 122, c.s63);
        DrawScript dice(c.dice);
        IndAiChooseTarget(320);
        EXPECT_EQ(DrawSizes(dice.Seen()), DrawSizes(c.dice));
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(G(320).target, c.objective);
        EXPECT_EQ(G(320).flags & kActedFlag, c.objective >= 0 ? kActedFlag : 0);
    }
}

TEST_F(ChoiceTest, AnotherForceCountsHalfAgainAndTheWeakOrCalmAttackNothing) {
    // Castle 61 of another independent force: its 140 soldiers count 210, above 200.
    Owner(61, kNone8);
    S(61).indepTag = 0xC9;
    for (int16_t& g : S(61).gundan) g = -1;
    Indep(321, 61, 321, 140);
    Corps(2, 71, 62, 121, 100);
    IndAiChooseTarget(320);
    EXPECT_EQ(G(320).target, 62);
    for (int spoil = 0; spoil < 2; ++spoil) {
        SetUp();
        if (spoil == 0) K(10).aiMark = 0;
        if (spoil == 1) B(320).soldiers = 149;
        IndAiChooseTarget(320);
        EXPECT_EQ(G(320).target, -1) << spoil;
    }
}

TEST_F(ChoiceTest, TheCorpsMovesToABaseWithRoomNextToItsObjective) {
    // The objective 63 lies beyond castle 64 (full) and 65 (room), both reached from 60.
    std::fill(std::begin(S(63).link), std::end(S(63).link), kNone16);
    std::fill(std::begin(S(60).link), std::end(S(60).link), kNone16);
    fixture::Link(60, 61, 1);
    fixture::Link(60, 62, 1);
    fixture::Link(60, 64, 1);
    fixture::Link(60, 65, 1);
    fixture::Link(63, 64, 1);
    fixture::Link(63, 65, 1);
    B(902).soldiers = 500;
    Corps(2, 71, 62, 121, 500);
    Corps(2, 72, 63, 122, 150);
    for (int k = 0; k < 3; ++k) Indep(330 + k, 64, 330 + k, 1);
    IndAiChooseTarget(320);
    EXPECT_EQ(G(320).target, 63);
    EXPECT_EQ(G(320).siro, 65);
    EXPECT_EQ(S(65).gundan[0], 320);
    EXPECT_EQ(S(60).gundan[0], -1);
    EXPECT_EQ(std::vector<int>(S(64).gundan, S(64).gundan + 3), (std::vector<int>{330, 331, 332}));
    // With no room next to the objective there is no order.
    SetUp();
    std::fill(std::begin(S(63).link), std::end(S(63).link), kNone16);
    fixture::Link(63, 64, 1);
    fixture::Link(60, 64, 1);
    B(902).soldiers = 500;
    Corps(2, 71, 62, 121, 500);
    Corps(2, 72, 63, 122, 150);
    for (int k = 0; k < 3; ++k) Indep(330 + k, 64, 330 + k, 1);
    IndAiChooseTarget(320);
    EXPECT_EQ(G(320).target, -1);
    EXPECT_EQ(G(320).siro, 60);
}

// --- joint attacks and regrouping ---------------------------------------------------------

TEST_F(IndependentTest, AJointAttackGathersTheStrongestThreeAtTheLastReachedCastleOnTheObjective) {
    // Castle 60: ordinary corps 320 (300) and special 321 (200); castle 61: dormant followers
    // 322, who are not listed. House 2's castle 62, linked to 60 and then to 61, has 100.
    fixture::Link(60, 61, 1);
    fixture::Link(62, 60, 1);
    fixture::Link(62, 61, 1);
    House(2, 62, 70, 100);
    Indep(320, 60, 320, 300);
    Indep(321, 60, 321, 200, 2);
    Indep(322, 61, 322, 50, 9);
    G(320).flags = kJoins;
    IndAiJointAttack(320);
    // The gathering castle is 61: 320 takes its first slot, the dormant corps going to 60; 321
    // takes the second.
    EXPECT_EQ(std::vector<int>(S(61).gundan, S(61).gundan + 3), (std::vector<int>{320, 321, -1}));
    EXPECT_EQ(std::vector<int>(S(60).gundan, S(60).gundan + 3), (std::vector<int>{322, -1, -1}));
    EXPECT_EQ(G(322).siro, 60);
    for (int c : {320, 321}) {
        EXPECT_EQ(G(c).siro, 61);
        EXPECT_EQ(G(c).target, 62);
        EXPECT_EQ(G(c).flags, kActedFlag);
    }
    EXPECT_EQ(S(61).phaseMarkA, 1);
    EXPECT_EQ(S(62).phaseMarkA, 1);
    EXPECT_EQ(S(62).phaseMarkB, kInProvince) << "not chosen again";
}

TEST_F(IndependentTest, WithoutAnObjectiveTheyGatherAtTheWeakestReachedCastle) {
    fixture::Link(60, 61, 1);
    S(60).level = 3;
    Indep(320, 60, 320, 100);
    Indep(321, 60, 321, 40);
    G(320).flags = G(321).flags = kJoins;
    DrawScript dice;
    IndAiJointAttack(320);
    EXPECT_TRUE(dice.Seen().empty());
    EXPECT_EQ(S(61).gundan[0], 320);
    EXPECT_EQ(G(320).target, -1);
    EXPECT_EQ(G(320).flags, kActedFlag);
    // Regrouped: the two ordinary corps in 61 deal their generals, four to the first.
    EXPECT_EQ(G(320).busyo[1], 321);
    EXPECT_EQ(G(321).busyo[0], -1);
    EXPECT_EQ(G(321).siro, -1);
    EXPECT_EQ(S(61).gundan[1], -1);
}

TEST_F(IndependentTest, RegroupingDealsGeneralsFourByFourWithTheirMoraleWeighted) {
    // Three ordinary corps with morale 100, 60 and 80.
    Indep(320, 60, 320, 50);
    Join(320, 323, 10);
    Indep(321, 60, 321, 40);
    Indep(322, 60, 322, 30);
    Join(322, 324, 20);
    Join(322, 325, 5);
    G(320).morale = 100;
    G(321).morale = 60;
    G(322).morale = 80;
    G(322).target = 66;
    IndAiRegroupSiroA(60);
    EXPECT_EQ(std::vector<int>(G(320).busyo, G(320).busyo + 4), (std::vector<int>{320, 321, 322, 324}));
    EXPECT_EQ(std::vector<int>(G(321).busyo, G(321).busyo + 4), (std::vector<int>{323, 325, -1, -1}));
    EXPECT_EQ(G(322).busyo[0], -1);
    EXPECT_EQ(G(322).target, -1);
    EXPECT_EQ(G(322).siro, -1);
    EXPECT_EQ(std::vector<int>(S(60).gundan, S(60).gundan + 3), (std::vector<int>{320, 321, -1}));
    EXPECT_EQ(G(320).morale, (50 * 100 + 40 * 60 + 30 * 80 + 20 * 80) / 140);
    EXPECT_EQ(G(321).morale, (10 * 100 + 5 * 80) / 15);
    EXPECT_EQ(B(324).gundan, 320);
    EXPECT_EQ(B(320).savedMorale, 0);
    // Generals without soldiers keep the morale their leader brought.
    SetUp();
    Indep(320, 60, 320, 0);
    Indep(321, 60, 321, 0);
    G(320).morale = 70;
    IndAiRegroupSiroA(60);
    EXPECT_EQ(G(320).morale, 70);
    // A lone corps of its kind is left alone.
    SetUp();
    Indep(320, 60, 320, 10);
    Indep(321, 60, 321, 10, 2);
    IndAiRegroupSiroA(60);
    IndAiRegroupSiroB(60);
    EXPECT_EQ(G(321).busyo[0], 321);
}

// --- growth and the phase -----------------------------------------------------------------

TEST_F(IndependentTest, CorpsGrowAndTheirCastleIsRaisedAndStockedOncePerPhase) {
    // Year 1560, province koku 100: ordinary generals grow below 100 x 50 / 100 = 50 or half the
    // cap; gun level 6 arms both kinds.
    K(10).gunLevel = 6;
    K(10).indepQuiet = 1;
    Indep(320, 60, 320, 40);
    Join(320, 321, 60);
    B(321).guns = 11;
    Indep(322, 60, 322, 495, 2);
    S(60).level = 1;
    S(60).levelMax = 5;
    S(60).food = 50;
    IndAiBeginPhase();
    IndAiGrowCorps(320);
    IndAiGrowCorps(322);
    EXPECT_EQ(B(320).soldiers, 50);
    EXPECT_EQ(B(320).guns, 2) << "one for a gunless general, one more at level 6";
    EXPECT_EQ(B(321).soldiers, 60);
    EXPECT_EQ(B(321).guns, 12);
    EXPECT_EQ(B(322).soldiers, 500);
    EXPECT_EQ(B(322).guns, 1);
    EXPECT_EQ(S(60).level, 2);
    EXPECT_EQ(S(60).food, 55) << "an ordinary leader's 5, once";
    EXPECT_EQ(G(320).flags & kJoins, kJoins);
    EXPECT_EQ(G(322).flags & kJoins, kJoins);
    // A castle without a maximum level is not raised.
    Indep(323, 61, 323, 10);
    S(61).level = 0;
    S(61).levelMax = 0;
    IndAiGrowCorps(323);
    EXPECT_EQ(S(61).level, 0);
}

TEST_F(IndependentTest, ThePhaseHeadLatchesQuietProvincesAndDrawsAggressionOnlyAtTheMiddleLevel) {
    struct Case {
        int season, difficulty;
        size_t draws;
        int aggressive;  // of province 10 with the draws all 0
    };
    const Case cases[] = {{0, 0, 0, 0}, {1, 1, 68, 1}, {0, 2, 0, 1}, {2, 0, 0, 1}, {3, 1, 0, 1}};
    for (const Case& c : cases) {
        SetUp();
        world.game.season = static_cast<uint8_t>(c.season);
        world.game.difficulty = static_cast<uint8_t>(c.difficulty);
        // Province 10: the independents hold 4 castles in 6 (66 %); province 11 none; 12 all.
        Owner(64, 1);
        Owner(65, 1);
        for (int s = 66; s < 72; ++s) Owner(s, 1);
        K(12).indepQuiet = 0;
        S(100).phaseMarkA = S(100).moveCost = 7;
        std::vector<Draw> zeros(c.draws, Draw{99, 0});
        DrawScript dice(zeros);
        MainCommand command;
        command.current = StepCode(0x08);
        RunIndependentStep(command);
        EXPECT_EQ(dice.Seen().size(), c.draws) << c.season << "/" << c.difficulty;
        EXPECT_EQ(K(10).aiMark, c.aggressive);
        EXPECT_EQ(K(10).indepQuiet, 0);
        EXPECT_EQ(K(11).indepQuiet, 1);
        EXPECT_EQ(K(12).indepQuiet, 1);
        EXPECT_EQ(world.game.phase, 5);
        EXPECT_EQ(S(100).phaseMarkA, 0);
        EXPECT_EQ(S(100).moveCost, 0);
    }
    // A latched province stays quiet.
    K(10).indepQuiet = 1;
    IndAiBeginPhase();
    EXPECT_EQ(K(10).indepQuiet, 1);
}

TEST_F(IndependentTest, OrderEntriesOutsideTheIndependentsAreSkippedAndAStoppedGameSeeksTheCheck) {
    Indep(320, 60, 320, 10);
    world.game.indepOrder[0] = 64;  // the house's corps: not an independent
    world.game.indepOrder[1] = 9999;
    world.game.indepOrder[2] = 320;
    const int before = B(901).soldiers;
    IndAiGrowAll();
    EXPECT_EQ(B(901).soldiers, before);
    EXPECT_EQ(B(320).soldiers, 20);
    EXPECT_EQ(port.calls.front(), std::string("message:") + kMsgIndependentThinking);
    world.game.gameRunning = 0;
    MainCommand command;
    command.Seek(StepCode(0x08));
    command.Step();
    RunIndependentStep(command);
    EXPECT_EQ(command.script[command.index], StepCode(0x03));
}

}  // namespace
