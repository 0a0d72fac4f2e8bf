// The battle phase: the marches onto the targets, the battles they start, and the lent
// corps going home.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/BattleHost.h"
#include "battle/BattlePhase.h"
#include "core/DataCheck.h"
#include "core/DisplaySteps.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "tests/support/BattleSupport.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/RecordingPort.h"

namespace {

using namespace battletest;

// Records the castles of the battles a human side takes part in, and runs them.
class RecordingHost : public BattleHost {
public:
    // The castle is noted before the base class plays the battle, so the list holds the order in
    // which the battles start, and the battle still takes its normal course.
    void RunBattle(int castle) override {
        castles.push_back(castle);
        BattleHost::RunBattle(castle);
    }
    std::vector<int> castles;
};

// Every test starts from the two houses with the game running and generals 100 and 200 at 50
// soldiers each. A test changes only what its case needs, gives orders with Order and then runs
// the whole phase once.
class BattlePhaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        TwoHouses(3);
        fixture::WriteSenzyutu();
        world.game.gameRunning = 1;
        for (int b : {100, 200}) world.busyo[b].soldiers = 50;
    }
    // An order is two things that belong together: bit 0 of the flags and the target castle. An
    // order that is given up shows as target -1.
    static void Order(int corps, int target) {
        world.gundan[corps].flags |= 1;
        world.gundan[corps].target = static_cast<int16_t>(target);
    }
    TempFolder temp;
    RecordingHost host;
};

TEST_F(BattlePhaseTest, AnIndependentTooTiredLosesItsOrderAndStaysHome) {
    fixture::PlaceCorps(320, 18, {300});
    fixture::Link(18, 12, 3);  // 3 x 120 / 30 = 12 days
    // The march of 12 days would bring the fatigue to 95 + 12 = 107, above 100, so this
    // independent corps must refuse it.
    world.gundan[320].fatigue = 95;
    Order(320, 12);
    RunKassenPhase(host);
    EXPECT_EQ(world.siro[18].gundan[0], 320);
    EXPECT_EQ(world.gundan[320].target, -1);
    EXPECT_EQ(world.gundan[320].flags & 1, 0);
    // A refused march costs nothing: the fatigue stays at 95 instead of growing by the 12 days.
    EXPECT_EQ(world.gundan[320].fatigue, 95);
    EXPECT_EQ(world.siro[12].moveCost, 0);  // no battle
}

TEST_F(BattlePhaseTest, IndependentsOfAQuietProvinceMarchTogether) {
    world.kuni[3].indepQuiet = 1;
    fixture::PlaceCorps(320, 18, {300});
    fixture::PlaceCorps(321, 18, {301});
    fixture::PlaceCorps(322, 18, {302});
    fixture::Link(18, 12, 3);
    for (int c : {320, 321, 322}) Order(c, 12);
    // With 90 + 12 = 102 this corps is over the limit, while its two companions from the same
    // castle are not. One refusal must not hold back the others.
    world.gundan[321].fatigue = 90;  // too tired: keeps no order and stays
    for (int b : {300, 301, 302}) world.busyo[b].soldiers = 1;
    world.busyo[200].soldiers = 500;
    RunKassenPhase(host);
    EXPECT_EQ(world.siro[12].moveCost, 1);
    EXPECT_EQ(world.gundan[321].siro, 18);
    EXPECT_EQ(world.gundan[321].target, -1);
    // The 12 days of the march are the whole fatigue of corps 320, which shows that it did set
    // out.
    EXPECT_EQ(world.gundan[320].fatigue, 12);
    EXPECT_EQ(ListsProblem(), "");
    EXPECT_EQ(RunDataCheck(nullptr), 0);
}

TEST_F(BattlePhaseTest, AHouseMarchesTiredOrNotAndGivesUpWhatIsNoLongerAnEnemy) {
    fixture::PlaceCorps(65, 6, {101});
    fixture::ListCorps(1, 65);
    // Castle 7 now belongs to the house that corps 65 serves, so the order given below points at a
    // castle that is no enemy any more.
    world.siro[7].owner = 1;
    fixture::Link(6, 7, 1);
    world.gundan[64].fatigue = 95;
    Order(64, 12);
    Order(65, 7);  // its own castle
    world.busyo[200].soldiers = 500;
    RunKassenPhase(host);
    // Unlike an independent, a corps of a house marches at 95 as well; its fatigue stops at 100
    // instead of passing it.
    EXPECT_EQ(world.gundan[64].fatigue, 100);
    EXPECT_EQ(world.gundan[65].target, -1);
    EXPECT_EQ(world.gundan[65].siro, 6);
    EXPECT_EQ(world.siro[12].moveCost, 1);
    EXPECT_EQ(ListsProblem(), "");
}

TEST_F(BattlePhaseTest, AFourthCorpsFindsNoPlaceBeforeTheCastle) {
    // This gives corps 65 with general 101 and corps 66 with general 102, both in castle 6.
    for (int i = 0; i < 2; ++i) {
        fixture::PlaceCorps(65 + i, 6, {101 + i});
        fixture::ListCorps(1, 65 + i);
    }
    world.siro[7].owner = 1;
    // Corps 67 starts from another castle and is the last of the four to be ordered. A castle has
    // room for three attackers, so this one keeps its place in castle 7 and loses its order.
    fixture::PlaceCorps(67, 7, {103});
    fixture::ListCorps(1, 67);
    fixture::Link(7, 12, 1);
    for (int c : {64, 65, 66, 67}) Order(c, 12);
    world.busyo[200].soldiers = 1000;  // the attack fails: everyone comes home
    RunKassenPhase(host);
    EXPECT_EQ(world.gundan[67].siro, 7);
    EXPECT_EQ(world.gundan[67].target, -1);
    EXPECT_EQ(ListsProblem(), "");
    EXPECT_EQ(RunDataCheck(nullptr), 0);
}

TEST_F(BattlePhaseTest, BattlesFollowTheCastleOrderInTheFirstMarchingHousesTurn) {
    world.game.playerDaimyo = 1;  // the battles come to the host
    world.siro[30].owner = 2;
    fixture::PlaceCorps(71, 30, {201});
    fixture::PlaceCorps(65, 6, {101});
    fixture::ListCorps(1, 65);
    fixture::Link(6, 30, 1);
    Order(65, 30);
    Order(64, 12);
    world.daimyo[1].gundan[0] = 65;  // the corps bound for castle 30 comes first in the list
    world.daimyo[1].gundan[1] = 64;
    RunKassenPhase(host);
    // The list of the house names castle 30 first, yet castle 12 is fought first: the battles go
    // by castle number and not by the order of the corps.
    EXPECT_EQ(host.castles, (std::vector<int>{12, 30}));
}

TEST_F(BattlePhaseTest, APhaseWithoutBattlesStillPlaysItsTuneAndClearsTheLine) {
    // The port is created after the set-up, so it records only what the phase itself plays and
    // shows.
    RecordingPort port;
    RunKassenPhase(host);
    EXPECT_EQ(port.calls, (std::vector<std::string>{"midi:8"}));
    ASSERT_EQ(port.steps.size(), 1u);
    EXPECT_NE(dynamic_cast<DispMsgEvent*>(port.steps[0].get()), nullptr);
    EXPECT_EQ(world.game.phase, 6);
}

TEST_F(BattlePhaseTest, ABattleOfTwoComputerHousesShowsNothing) {
    RecordingPort port;
    Order(64, 12);
    world.busyo[100].soldiers = 400;
    RunKassenPhase(host);
    EXPECT_TRUE(host.castles.empty());
    EXPECT_EQ(port.calls, (std::vector<std::string>{"midi:8"}));
    EXPECT_EQ(world.siro[12].moveCost, 1);
    // Once the battle is over the castle's list of attackers is empty again, while moveCost still
    // tells that a battle took place.
    EXPECT_EQ(world.siro[12].attackers[0], -1);
}

TEST_F(BattlePhaseTest, LentCorpsGoHome) {
    // House 2 lent corps 71 to house 1; it stands in castle 7 of house 1, next to castle 13
    // of house 2.
    world.siro[7].owner = 1;
    world.siro[13].owner = 2;
    fixture::Link(7, 13, 1);
    fixture::PlaceCorps(71, 7, {201, 202});
    fixture::ListCorps(1, 71);
    world.gundan[71].lender = 2;
    world.game.playerDaimyo = 2;
    RecordingPort port;
    RunKassenPhase(host);
    // The corps is looked up through the castle because it comes home under another number: 71
    // lies outside the range the player's corps use, so the generals move to a new record.
    const int corps = world.siro[13].gundan[0];
    ASSERT_NE(corps, -1);
    EXPECT_GE(corps, 0);
    EXPECT_LE(corps, 63);  // the player's range
    EXPECT_EQ(world.gundan[corps].busyo[0], 201);
    EXPECT_EQ(world.gundan[corps].lender, kNone8);
    EXPECT_EQ(world.busyo[202].gundan, corps);
    // The old record must be left empty and also be gone from the list of house 1, or the generals
    // would stand in two corps at once.
    EXPECT_EQ(world.gundan[71].busyo[0], -1);
    EXPECT_EQ(FindDaimyoCorps(1, 71), -1);
    EXPECT_GE(FindDaimyoCorps(2, corps), 0);
    EXPECT_EQ(RunDataCheck(nullptr), 0);
    EXPECT_EQ(ListsProblem(), "");
    ASSERT_EQ(port.steps.size(), 2u);  // the news, then the empty message
    EXPECT_NE(dynamic_cast<KuniEvent3*>(port.steps[0].get()), nullptr);
}

TEST_F(BattlePhaseTest, ALentCorpsWithNoWayNextDoorGoesToTheLendersBestCastle) {
    // The link is cleared in both castle records, since each end keeps its own entry.
    world.siro[6].link[0] = world.siro[12].link[0] = kNone16;  // no road between the houses
    world.siro[7].owner = 1;
    for (int s : {13, 14, 15}) world.siro[s].owner = 2;
    world.siro[14].level = 4;
    world.siro[15].level = 2;
    world.siro[15].terrain = 2;  // as good as 14: the first wins
    fixture::PlaceCorps(71, 7, {201});
    fixture::ListCorps(1, 71);
    world.gundan[71].lender = 2;
    RunKassenPhase(host);
    // Castle 14 must win over 15, which is only its equal, and over 13, which comes earlier but
    // was given no such advantage.
    EXPECT_NE(world.siro[14].gundan[0], -1);
    EXPECT_EQ(world.siro[15].gundan[0], -1);
    EXPECT_EQ(RunDataCheck(nullptr), 0);
}

TEST_F(BattlePhaseTest, ALentCorpsWithNowhereToGoStaysForGood) {
    world.siro[7].owner = 1;
    fixture::PlaceCorps(71, 7, {201});
    fixture::ListCorps(1, 71);
    world.gundan[71].lender = 2;
    // Entries 1 to 63 get the numbers 101 to 163, and entry 0 keeps its corps, so house 2 has no
    // free entry for one more. The numbers only fill the list; no corps are placed for them.
    for (int i = 1; i < 64; ++i) world.daimyo[2].gundan[i] = static_cast<int16_t>(100 + i);  // a full list
    world.siro[13].owner = 2;
    world.game.playerDaimyo = 1;
    RecordingPort port;
    RunKassenPhase(host);
    // With no lender left, the corps simply belongs to house 1 and stays in castle 7, so a later
    // phase has nothing to send home.
    EXPECT_EQ(world.gundan[71].lender, kNone8);
    EXPECT_EQ(world.gundan[71].siro, 7);
    ASSERT_EQ(port.steps.size(), 2u);
    EXPECT_NE(dynamic_cast<KuniEvent3*>(port.steps[0].get()), nullptr);
}

}  // namespace
