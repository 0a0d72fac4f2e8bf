// What a battle leaves behind: casualties and deserters, the write-back, the settlement by
// the result, the relations a battle costs and the withdrawal rules.
#include <gtest/gtest.h>

#include "battle/BattleEngine.h"
#include "battle/BattleRules.h"
#include "core/DataCheck.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "tests/support/BattleSupport.h"
#include "tests/support/FixtureWorld.h"

namespace {

using namespace battletest;

// House 1 (head 100, corps 64 in castle 6) attacks castle 12 of house 2 (head 200, corps 70).
class OutcomeTest : public ::testing::Test {
protected:
    // Gives both heads the same 100 soldiers and loyalty 100, so each test states only what
    // differs. Tests with case loops call it again to undo the losses of the case before.
    void SetUp() override {
        TwoHouses();
        world.busyo[100].soldiers = 100;
        world.busyo[200].soldiers = 100;
        for (int b : {100, 200}) world.busyo[b].loyalty = 100;
    }
    // Forms the units as well, so soldiers, guns and status must be in the world's records before
    // this call, while results and unit states are set after it. The returned reference belongs to
    // the current battle and dies with the next call.
    BattleEngine& Begin() {
        March(6, 12, 3);
        battle = std::make_unique<Battle>(12);
        battle->engine.SetKassenSides();
        battle->engine.FormKassenUnits();
        return battle->engine;
    }
    KassenState& State() { return battle->engine.State(); }
    std::unique_ptr<Battle> battle;
};

// In the second case the roll of 0 wounds the general and 999 spares his life, which gives state
// 1. Desertion follows in both cases: 19 of 100 soldiers leave 81, and 10 * 21 * 100 / 10000 = 2
// guns leave 8. Exactly five times the attacker's strength is enough for the extra rolls.
TEST_F(OutcomeTest, ABeatenAttackerCountsHisWoundsEvenWhenTheRoundsRanOut) {
    struct Case {
        const char* name;
        int defenders;
        std::vector<std::pair<int, int>> draws;
        int soldiers, state;
    } cases[] = {
        // Deserters only: r = 49 + 1 against 2 x 4 + 4: x = 19 of 100; guns 10 x 21 x 100 / 10000.
        {"rounds ran out", 100, {{99, 49}, {99, 49}}, 81, 0},
        // Five times the attacker: wounds and deaths are rolled as in a rout.
        {"rounds ran out against five times as many", 500, {{199, 0}, {999, 999}, {99, 49}, {99, 49}}, 81, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        world.busyo[100].guns = 10;
        world.busyo[100].status = 0;
        world.busyo[200].soldiers = static_cast<uint16_t>(c.defenders);
        BattleEngine& e = Begin();
        State().result = kResultWithdrawn;
        DrawScript draws(c.draws);
        e.FieldCasualties();
        EXPECT_TRUE(draws.mismatches.empty()) << draws.mismatches[0];
        EXPECT_TRUE(draws.Finished());
        EXPECT_EQ(draws.extra, 0);
        const KassenUnit& u = State().units[State().attacker][0];
        EXPECT_EQ(u.soldiers, c.soldiers);
        EXPECT_EQ(u.guns, 8);
        EXPECT_EQ(u.state, c.state);
        // Rolling wounds as in a rout must not turn the withdrawal into a defeat, since the
        // settlement goes by this result.
        EXPECT_EQ(State().result, kResultWithdrawn);
    }
}

// Covers the two smallest units: none stays 0 without wrapping below zero, and a last soldier does
// not desert.
TEST_F(OutcomeTest, DesertersLeaveNobodyWhereThereWasNobody) {
    world.busyo[100].soldiers = 0;
    BattleEngine& e = Begin();
    State().result = kResultWithdrawn;
    e.FieldCasualties();
    EXPECT_EQ(State().units[State().attacker][0].soldiers, 0);
    SetUp();
    world.busyo[100].soldiers = 1;
    Begin().State().result = kResultWithdrawn;
    battle->engine.FieldCasualties();
    EXPECT_EQ(State().units[State().attacker][0].soldiers, 1);
}

// The loss is the roll plus one: 60 with a roll of 4 becomes 55. It stops at 1, so 3 with a roll
// of 4 ends at 1 and does not wrap in its 8 bits.
TEST_F(OutcomeTest, TheWoundedAgeFaster) {
    struct Case {
        int lifespan, roll, expected;
    } cases[] = {{3, 0, 2}, {3, 1, 1}, {3, 4, 1}, {60, 4, 55}};
    for (const Case& c : cases) {
        SetUp();
        world.busyo[100].lifespan = static_cast<uint8_t>(c.lifespan);
        BattleEngine& e = Begin();
        // The wound is set by hand after the units are formed, so no casualty rolls are needed.
        State().units[State().attacker][0].state = 1;
        DrawScript draws({{4, c.roll}});
        e.WriteBackKassen();
        EXPECT_TRUE(draws.Finished());
        EXPECT_EQ(world.busyo[100].lifespan, c.expected);
    }
}

TEST_F(OutcomeTest, RelationsABattleCosts) {
    // A head makes house 3 count as alive; house 4 is left without one for the extinct case below.
    world.daimyo[3].head = 300;
    struct Case {
        int a, b, n, before, after;
    } lowered[] = {{1, 2, 8, 5, 1}, {1, 2, 10, 11, 1}, {1, 2, 10, 12, 2}, {1, 255, 10, 50, 50}};
    for (const Case& c : lowered) {
        world.daimyo[1].relation[2] = world.daimyo[2].relation[1] = static_cast<uint8_t>(c.before);
        // Both directions drop together and stop at 1: 5 less 8 gives 1, and 12 less 10 gives 2.
        // With 255, which is no house, nothing changes.
        LowerRelation(c.a, c.b, c.n);
        EXPECT_EQ(world.daimyo[1].relation[2], c.after);
        EXPECT_EQ(world.daimyo[2].relation[1], c.after);
    }
    // An attack on a house it was friendly with costs the attacker a third with everyone.
    world.daimyo[1].relation[2] = 60;
    world.daimyo[1].relation[3] = 90;
    LowerRelationsForAttack(1, 2);
    // 60 does not yet count as friendly, so the relation with house 3 stays at 90; the next call
    // starts from 61.
    EXPECT_EQ(world.daimyo[1].relation[3], 90);
    world.daimyo[1].relation[2] = world.daimyo[2].relation[1] = 61;
    world.daimyo[1].relation[3] = world.daimyo[3].relation[1] = 2;
    world.daimyo[1].relation[4] = 0;  // house 4 is extinct: untouched
    LowerRelationsForAttack(1, 2);
    // The third is rounded down before it is taken away: 61 / 3 = 20 leaves 41. For house 3 at 2
    // the third is 0, so the value stays.
    EXPECT_EQ(world.daimyo[1].relation[2], 41);
    EXPECT_EQ(world.daimyo[2].relation[1], 41);
    EXPECT_EQ(world.daimyo[1].relation[3], 2);
    EXPECT_EQ(world.daimyo[3].relation[1], 2);
    EXPECT_EQ(world.daimyo[1].relation[4], 0);
    world.daimyo[1].relation[3] = 0;
    world.daimyo[1].relation[2] = 61;
    LowerRelationsForAttack(1, 2);
    // A living house is raised from 0 to the lowest value of 1, unlike the extinct house 4, whose
    // 0 is kept.
    EXPECT_EQ(world.daimyo[1].relation[3], 1);
}

// The function answers 1 for blocked and 0 for free. A house may move between its own castles,
// while independents need the same force tag at both ends or a quiet province at the target.
TEST_F(OutcomeTest, WhereACorpsMayWithdrawTo) {
    world.siro[13].owner = 2;
    // The last argument makes this a sea link, which the typhoon check at the end depends on.
    fixture::Link(12, 13, 1, true);
    world.siro[14].owner = 2;
    world.siro[19].owner = 3;
    world.siro[20].owner = kNone8;
    world.siro[21].owner = kNone8;
    world.siro[21].indepTag = 7;
    world.siro[22].owner = kNone8;
    world.siro[22].indepTag = 7;
    world.siro[30].owner = kNone8;  // province 5
    world.kuni[5].indepQuiet = 1;
    struct Case {
        const char* name;
        int a, b, blocked;
    } cases[] = {
        {"none", 12, 0xFFFF, 1},
        {"a castle of the same house", 12, 13, 0},
        {"another house's", 12, 19, 1},
        {"independents of another force", 20, 21, 1},
        {"independents of the same force", 22, 21, 0},
        {"independents into a quiet province", 20, 30, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(IsRetreatBlocked(c.a, c.b), c.blocked) << c.name;
    // Filling the third slot is enough for the castle to count as full.
    world.siro[14].gundan[2] = 90;
    EXPECT_EQ(IsRetreatBlocked(12, 14), 1) << "a full castle";
    world.game.disasterFlags = kTyphoonFlag;
    EXPECT_EQ(IsRetreatBlocked(12, 13), 1) << "over the sea in a typhoon";
    // Castle 14 is still full, so the typhoon changes nothing for it.
    EXPECT_EQ(IsRetreatBlocked(12, 14), 1);
}

TEST_F(OutcomeTest, SurrenderChances) {
    // The garrison's retainer-led corps surrenders to a roll of Random(99) + 1 <= I.
    struct Case {
        const char* name;
        int status, loyalty, rankA, prestigeA, garrisoned;
        int roll;
        bool surrenders;
    } cases[] = {
        {"loyalty 0: always", 0, 0, 3, 0, 1, 99, true},
        {"loyalty 200: never", 0, 200, 3, 0, 1, 0, false},
        {"loyalty 100: 50", 0, 100, 3, 0, 1, 49, true},
        {"loyalty 100: not 51", 0, 100, 3, 0, 1, 50, false},
        // P = 5 x 4 + 240 + 20 = 280, kept in 8 bits: 24; Q = 0: I = 48.
        {"family: the ranks wrap", 1, 0, 5, 240, 1, 47, true},
        {"family: the ranks wrap, not 49", 1, 0, 5, 240, 1, 48, false},
        {"family of a house with other garrisons", 1, 0, 5, 0, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        fixture::PlaceCorps(71, 12, {201});
        fixture::ListCorps(2, 71);
        world.busyo[201].status = static_cast<uint8_t>(c.status);
        world.busyo[201].loyalty = static_cast<uint8_t>(c.loyalty);
        world.busyo[201].soldiers = 9;
        world.daimyo[1].rank = static_cast<uint8_t>(c.rankA);
        world.daimyo[1].prestige = static_cast<uint8_t>(c.prestigeA);
        world.daimyo[2].rank = 0;
        world.daimyo[2].prestige = 0;
        // A second garrison in castle 40 means house 2 still holds out elsewhere, and its family
        // general then refuses even on a roll of 0.
        if (c.garrisoned > 1) {
            world.siro[40].owner = 2;
            fixture::PlaceCorps(80, 40, {220});
            fixture::ListCorps(2, 80);
        }
        world.busyo[200].status = 9;  // the head's corps stays and leaves service: no roll
        BattleEngine& e = Begin();
        // Forming the units took the men out of the records, so they are written back before the
        // settlement, which works on the generals' own soldiers.
        e.WriteBackKassen();
        State().result = kResultDefenderBeaten;
        // Corps 71 may withdraw but finds no castle; it rolls for its surrender; a new vassal's
        // loyalty, or the roll of a general left in the fallen castle.
        DrawScript draws(c.surrenders ? std::vector<std::pair<int, int>>{{100, 0}, {99, c.roll}, {50, 0}}
                                      : std::vector<std::pair<int, int>>{{100, 0}, {99, c.roll}, {99, 99}});
        e.SettleKassen();
        EXPECT_TRUE(draws.Finished());
        EXPECT_EQ(draws.extra, 0);
        EXPECT_TRUE(draws.mismatches.empty()) << draws.mismatches[0];
        const int taken = world.busyo[201].gundan;
        EXPECT_EQ(taken != -1, c.surrenders);
        if (c.surrenders) {
            // The general gets a corps of his new house instead of keeping corps 71, which leaves
            // house 2's list.
            EXPECT_GE(taken, kHouseGundanFirst);
            EXPECT_EQ(world.gundan[taken].busyo[0], 201);
            // Half of the 9 soldiers come over, rounded up to 5.
            EXPECT_EQ(world.busyo[201].soldiers, 5);
            // The new loyalty is 50 plus the roll of Random(50), here 0.
            EXPECT_EQ(world.busyo[201].loyalty, 50);
            // A family general enters the new house as a retainer, so status 1 also ends as 0.
            EXPECT_EQ(world.busyo[201].status, 0);
            EXPECT_EQ(FindDaimyoCorps(1, taken) >= 0, true);
            EXPECT_EQ(FindDaimyoCorps(2, 71), -1);
        }
        // The castle falls whether or not the corps surrenders; the roll decides about the general
        // alone.
        EXPECT_EQ(world.siro[12].owner, 1);
        EXPECT_EQ(RunDataCheck(nullptr), 0);
        EXPECT_EQ(ListsProblem(), "");
    }
}

TEST_F(OutcomeTest, AHandedOverCastleLosesNoCorps) {
    // The talks promised room for everyone, but the room is gone: the corps that cannot leave
    // breaks up instead of vanishing from the lists.
    world.busyo[200].status = 0;
    // At this loyalty a surrender roll could not succeed, so the corps cannot escape breaking up
    // by changing sides.
    world.busyo[200].loyalty = 200;
    BattleEngine& e = Begin();
    State().result = kResultGiveWay;
    e.SettleKassen();
    EXPECT_EQ(world.siro[12].owner, 1);
    EXPECT_EQ(world.siro[12].gundan[0], 64);
    EXPECT_EQ(world.gundan[70].busyo[0], -1);
    EXPECT_EQ(world.busyo[200].gundan, -1);
    EXPECT_EQ(ListsProblem(), "");
    EXPECT_EQ(RunDataCheck(nullptr), 0);
}

TEST_F(OutcomeTest, AReturningAttackerFindsRoomElsewhereWhenHomeIsFull) {
    world.siro[7].owner = 1;
    BattleEngine& e = Begin();
    // These corps arrive after the battle has formed, so they do not join the march. They fill
    // castle 6 while corps 64 is away, leaving castle 7 as the house's other castle.
    for (int i = 0; i < 3; ++i) fixture::PlaceCorps(65 + i, 6, {101 + i});
    for (int i = 0; i < 3; ++i) fixture::ListCorps(1, 65 + i);
    State().result = kResultWithdrawn;
    e.SettleKassen();
    EXPECT_EQ(world.gundan[64].siro, 7);
    EXPECT_EQ(world.siro[7].gundan[0], 64);
    EXPECT_EQ(ListsProblem(), "");
    EXPECT_EQ(RunDataCheck(nullptr), 0);
}

// The roll is compared with a limit that depends on loyalty: at 0 nobody takes his life, at 100 a
// roll below 30 does. A general who gets away leaves service as a retainer with one soldier and no
// guns.
TEST_F(OutcomeTest, AFallenCastlesGarrisonEscapesOrLeavesService) {
    fixture::PlaceCorps(71, 12, {201, 202});
    fixture::ListCorps(2, 71);
    world.busyo[201].status = 1;  // family, but no heir: becomes a retainer
    world.busyo[201].loyalty = 0;
    world.busyo[201].soldiers = 40;
    world.busyo[201].guns = 5;
    world.busyo[202].loyalty = 100;
    world.daimyo[1].gundan[1] = -1;
    world.busyo[200].status = 9;
    BattleEngine& e = Begin();
    e.WriteBackKassen();
    State().result = kResultDefenderBeaten;
    // No withdrawal for lack of room; no surrender (no free list entry: the attacker's list
    // is full); then 201 escapes (0 < 0 fails), 202 takes his life (29 < 30).
    for (int i = 1; i < 64; ++i) world.daimyo[1].gundan[i] = static_cast<int16_t>(100 + i);
    // The three draws are the withdrawal of corps 71 and one roll for each of its generals. No
    // surrender roll stands between them, because a full list rules it out before the dice.
    DrawScript draws({{100, 0}, {99, 0}, {99, 29}});
    e.SettleKassen();
    EXPECT_TRUE(draws.mismatches.empty()) << draws.mismatches[0];
    const BusyoRecord& escaped = world.busyo[201];
    EXPECT_EQ(escaped.gundan, -1);
    EXPECT_EQ(escaped.status, 0);
    EXPECT_EQ(escaped.soldiers, 1);
    EXPECT_EQ(escaped.guns, 0);
    // 165 / 20 rounds down to 8.
    EXPECT_EQ(escaped.stipend, (40 + 40 + 40 + 40 + 5) / 20);
    EXPECT_EQ(world.busyo[202].gundan, -1);
    EXPECT_EQ(world.busyo[202].soldiers, 0);
    // With both generals gone the corps is dissolved too: it has no general, no castle and no
    // entry in its house's list.
    EXPECT_EQ(world.gundan[71].busyo[0], -1);
    EXPECT_EQ(world.gundan[71].siro, -1);
    EXPECT_EQ(FindDaimyoCorps(2, 71), -1);
}

}  // namespace
