// The whole policy and operations turns of one house on a fixture that reaches most of their
// steps: the dice in their golden order, the reserves handed back, and the turn of a house
// without a serving head.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/DataCheck.h"
#include "core/RuleHelpers.h"
#include "rules/ComputerCommon.h"
#include "rules/ComputerOperation.h"
#include "rules/ComputerPolicy.h"
#include "tests/rules/ComputerFixture.h"
#include "tests/support/DrawScript.h"
#include "tests/support/FixtureWorld.h"

namespace {

using computer_test::ComputerTest;

// The dice of house 1's policy turn, then of its operations turn, as "n:result", seed 11: the
// two candidate provinces, the reinforcement, an empty castle's estimate, three envoys (their
// training, the head's lesson, the gain), land clearing, three towns, the scheme's gate, the
// rolls of subordination and vassalage and the break band; then one plot and its training.
const char* const kGoldenPolicyTrace =
    "99:11 99:93 5:3 20:0 99:58 99:83 99:73 30:24 99:74 99:44 99:52 99:13 30:23 99:59 99:22 99:81 "
    "99:40 99:31 30:11 20:11 20:9 99:27 99:81 99:50 10:2 2:2 99:76 99:68 10:9 2:0 99:23 10:10 2:0 "
    "99:42 200:10 200:66 200:55 100:17 ";
const char* const kGoldenOperationTrace = "50:26 20:13 99:29 ";

// House 1 (rank 3, caution 1) holds province 10 and castle 66 of province 11, the rest of which
// the independents hold; house 2, the player's, holds province 12 on its roads and is disliked;
// house 3 is a cooling ally, house 4 a small subordinate, house 5 a friend to court.
class TraceTest : public ComputerTest {
public:
    void SetUp() override {
        ComputerTest::SetUp();
        world.game.difficulty = 2;
        world.game.playerDaimyo = 2;
        House(1, 60, 64, 200, {61, 62, 63, 64, 65, 66});
        D(1).rank = 3;
        D(1).aiLevel = 1;
        D(1).prestige = 12;
        for (int p : {10, 11, 12}) {
            K(p).koku = 900;
            K(p).kokuMax = 1000;
            K(p).people = 70;
            K(p).troopQuality = 80;
        }
        K(10).neighbour[0] = 11;
        K(10).neighbour[1] = 12;
        K(11).neighbour[0] = 10;
        K(12).neighbour[0] = 10;
        K(10).gunLevel = 4;
        for (int c = 60; c < 66; ++c) {
            S(c).levelMax = 2;
            S(c).townMax = 40;
            S(c).town = 10;
        }
        // Corps of house 1: strong ones at the front castles 62 and 66, others behind.
        int general = 100;
        const auto corps = [&](int id, int castle, std::initializer_list<int> soldiers) {
            bool first = true;
            for (int s : soldiers) {
                if (first) Corps(1, id, castle, general, s);
                else Join(id, general, s);
                B(general).intellect = static_cast<uint8_t>(60 + general % 7 * 10);
                B(general).politics = static_cast<uint8_t>(50 + general % 5 * 20);
                first = false;
                ++general;
            }
        };
        corps(65, 62, {100, 100, 95, 90});
        corps(66, 62, {100, 90});
        corps(67, 66, {100, 100, 100});
        corps(68, 61, {40});
        corps(69, 63, {100, 100});
        corps(80, 64, {20, 20});
        corps(81, 65, {60});
        fixture::Link(60, 61, 2);
        fixture::Link(61, 62, 2);
        fixture::Link(62, 63, 2);
        fixture::Link(63, 64, 2);
        fixture::Link(64, 65, 2);
        fixture::Link(62, 66, 3);
        // Independents in province 11, one castle empty.
        for (int c = 67; c < 72; ++c) S(c).indepTag = 0xC3;
        Corps(kNone8, 320, 67, 320, 150);
        Corps(kNone8, 321, 68, 321, 90);
        fixture::Link(66, 67, 2);
        fixture::Link(66, 68, 2);
        fixture::Link(66, 69, 2);
        // House 2, the player's, in province 12.
        House(2, 72, 70, 150, {73, 74, 75, 76, 77});
        Corps(2, 71, 73, 300, 120);
        fixture::Link(63, 72, 3);
        fixture::Link(62, 73, 3);
        fixture::Link(61, 73, 5);
        Relation(1, 2, 30);
        // House 3 an ally gone cool, house 4 a subordinate, house 5 a friend.
        House(3, 200, 75, 100);
        Ally(1, 3);
        Relation(1, 3, 40);
        House(4, 78, 76, 60);
        Corps(4, 79, 78, 310, 50);
        Subordinate(1, 4);
        Relation(1, 4, 70);
        fixture::Link(63, 78, 4);
        House(5, 206, 77, 100);
        Relation(1, 5, 78);
        const uint8_t list[] = {4, 5, 3};
        std::copy(std::begin(list), std::end(list), D(1).aiDiploList);
        // The reserves the armaments left.
        DaimyoRecord& d = D(1);
        d.cp = 12;
        d.money = 3000;
        d.aiPosture = 0;
        d.aiAmity = 70;
        d.aiCpBudget[1] = 9;
        d.aiCpBudget[2] = 3;
        d.aiCpBudget[3] = 4;
        d.aiCpBudget[4] = 5;
        d.aiDiploMoney = 300;
        d.aiPolicyMoney = 20;
        d.aiWarChest = 150;
        for (int h = 1; h <= 5; ++h) UpdateDaimyoKokudaka(h);
        world.random.Reseed(11);
    }
};

TEST_F(TraceTest, ThePolicyAndOperationsTurnsThrowTheirDiceInTheGoldenOrder) {
    std::string policy, operation;
    {
        DrawRecorder dice;
        ComputerPolicy(1);
        policy = DrawTrace(dice.seen);
    }
    {
        DrawRecorder dice;
        ComputerOperation(1);
        operation = DrawTrace(dice.seen);
    }
    EXPECT_EQ(policy, kGoldenPolicyTrace);
    EXPECT_EQ(operation, kGoldenOperationTrace);
    EXPECT_EQ(RunDataCheck(nullptr), 0);
}

TEST_F(TraceTest, ThePolicyTurnHandsBackEveryReserveItHolds) {
    const int budget = 12 + 9 + 3 + 4;
    ComputerPolicy(1);
    const DaimyoRecord& d = D(1);
    EXPECT_EQ(d.aiCpBudget[1], 0);
    EXPECT_EQ(d.aiCpBudget[2], 0);
    EXPECT_EQ(d.aiCpBudget[3], 0);
    EXPECT_EQ(d.aiCpBudget[4], 5) << "the mobilisation reserve waits for the operations";
    EXPECT_EQ(static_cast<int>(d.aiDiploMoney), 0);
    EXPECT_EQ(static_cast<int>(d.aiPolicyMoney), 0);
    EXPECT_LE(d.cp, budget);
    EXPECT_GE(Money(1), 0);
    EXPECT_LE(Money(1), 3000 + 300 + 20);
    for (int c : {65, 66, 67, 68, 69, 80, 81}) EXPECT_FALSE(G(c).flags & kActedFlag) << c;
    const int money = Money(1);
    ComputerOperation(1);
    EXPECT_EQ(static_cast<int>(D(1).aiWarChest), 150) << "the field keeps its value";
    EXPECT_GE(Money(1), 0);
    EXPECT_LE(Money(1), money + 150);
}

TEST_F(TraceTest, AHouseWhoseHeadServesInNoCorpsTakesNoTurn) {
    for (int spoil = 0; spoil < 2; ++spoil) {
        SetUp();
        if (spoil == 0) D(1).head = -1;
        if (spoil == 1) {
            G(64).busyo[0] = -1;
            B(901).gundan = -1;
        }
        const std::vector<uint8_t> before = [] {
            std::vector<uint8_t> bytes(sizeof world.daimyo);
            std::memcpy(bytes.data(), world.daimyo, sizeof world.daimyo);
            return bytes;
        }();
        DrawScript dice;
        ComputerPolicy(1);
        ComputerOperation(1);
        EXPECT_TRUE(dice.Seen().empty());
        EXPECT_EQ(std::memcmp(before.data(), world.daimyo, sizeof world.daimyo), 0);
    }
}

}  // namespace
