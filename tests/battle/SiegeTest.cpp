// The siege: the corps that withdraw, the siege orders and their effects, the fall of the
// castle, the surrender talks and the last sortie.
#include <gtest/gtest.h>

#include "battle/BattleEngine.h"
#include "battle/BattleRules.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "tests/support/BattleSupport.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FixtureWorld.h"

namespace {

using namespace battletest;

// House 1 besieges castle 12 of house 2 from castle 6 (province 1; castle 12 is in province 2).
class SiegeTest : public ::testing::Test {
protected:
    void SetUp() override {
        TwoHouses();
        world.kuni[2].troopQuality = 1;
        world.siro[12].level = 5;
        world.siro[12].levelMax = 10;
        world.siro[12].food = 200;
        world.busyo[100].soldiers = 100;
        world.busyo[200].soldiers = 50;
        world.daimyo[1].rank = world.daimyo[2].rank = 3;
    }
    // The units formed and the siege strengths set, as at the start of the siege.
    BattleEngine& Begin() {
        March(6, 12, 3);
        battle = std::make_unique<Battle>(12);
        BattleEngine& e = battle->engine;
        e.SetKassenSides();
        e.FormKassenUnits();
        e.State().result = kResultSiege;
        e.ComputeKojoStrength();
        return e;
    }
    KassenState& State() { return battle->engine.State(); }
    std::unique_ptr<Battle> battle;
};

TEST_F(SiegeTest, AssaultHitsFallOnTheMembersInTurnAndEachCounts) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> members;  // soldiers, status
        std::vector<std::pair<int, int>> draws;    // after the three of the assault
        std::vector<int> soldiers;
        std::vector<int> fallen;
    } cases[] = {
        // 5 soldiers less 4 living generals: one hit.
        {"3, 1 of the family, 1, 0", {{3, 0}, {1, 1}, {1, 0}, {0, 0}}, {}, {2, 1, 1, 0}, {}},
        // 4 hits: the last man of the first member falls to a roll of 20; the rest go on.
        {"1, 5", {{1, 0}, {5, 0}}, {{99, 20}}, {0, 2}, {0}},
        {"1 kept at 21", {{1, 0}, {5, 0}}, {{99, 21}, {99, 21}}, {1, 3}, {}},
        // 9 hits: a family member's last man never falls, and the hits run out all the same.
        {"10, 1 of the family", {{10, 0}, {1, 1}}, {}, {5, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        world.kuni[2].troopQuality = 200;  // hits enough for every case
        std::vector<int> generals;
        for (size_t m = 0; m < c.members.size(); ++m) generals.push_back(100 + static_cast<int>(m));
        GundanRecord& corps = world.gundan[64];
        for (size_t m = 0; m < 4; ++m) corps.busyo[m] = m < generals.size() ? static_cast<int16_t>(generals[m]) : -1;
        for (size_t m = 0; m < generals.size(); ++m) {
            BusyoRecord& b = world.busyo[generals[m]];
            b.gundan = 64;
            b.soldiers = static_cast<uint16_t>(c.members[m].first);
            b.status = static_cast<uint8_t>(c.members[m].second);
        }
        BattleEngine& e = Begin();
        std::vector<std::pair<int, int>> draws = {{100, 0}, {100, 0}, {100, 0}};
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());
        DrawScript script(draws);
        e.KojoAssault();
        EXPECT_TRUE(script.mismatches.empty()) << script.mismatches[0];
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(script.extra, 0);
        const KassenUnit* units = State().units[State().attacker];
        for (size_t m = 0; m < c.soldiers.size(); ++m) {
            SCOPED_TRACE("member " + std::to_string(m));
            EXPECT_EQ(units[m].soldiers, c.soldiers[m]);
            const bool fell = std::find(c.fallen.begin(), c.fallen.end(), static_cast<int>(m)) != c.fallen.end();
            EXPECT_EQ(units[m].state, fell ? 2 : 0);
            EXPECT_EQ(GetBusyoSlot(generals[m]) == kNone16, fell);
        }
    }
}

TEST_F(SiegeTest, TheComputersSiegeOrder) {
    // S = (4 + 4) * morale 100 * 200 soldiers = 160000 (two generals of 100); X = level x
    // troop quality x 1500; k = aiLevel + 2. Encirclement costs 2 / 2 x rank 3 = 3, betrayal
    // 60 + 60.
    struct Case {
        const char* name;
        int level, quality, aiLevel, money, food;
        bool spirit, independent;
        int order;
    } cases[] = {
        {"no spirit left: withdraw", 5, 1, 0, 1000, 200, false, false, kWithdraw},
        {"the food will not last: encircle", 5, 1, 0, 1000, 10, true, false, kEncircle},
        {"a weak castle: assault", 5, 10, 0, 1000, 255, true, false, kAssault},
        {"a strong castle and money: betrayal", 10, 10, 0, 120, 255, true, false, kBetrayal},
        {"money for an encirclement only", 10, 10, 0, 119, 255, true, false, kEncircle},
        {"no money, a castle a little too strong: assault", 6, 10, 0, 2, 255, true, false, kAssault},
        {"no money, a castle too strong: withdraw", 9, 12, 0, 2, 255, true, false, kWithdraw},
        {"the independents encircle for nothing", 10, 10, 0, 0, 255, true, true, kEncircle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        fixture::PlaceCorps(65, 6, {101});
        world.busyo[101].soldiers = 100;
        world.gundan[64].busyo[1] = 102;
        world.busyo[102].gundan = 64;
        world.busyo[100].soldiers = 50;
        world.busyo[102].soldiers = 50;
        world.siro[12].level = static_cast<uint8_t>(c.level);
        world.siro[12].food = static_cast<uint8_t>(c.food);
        world.kuni[2].troopQuality = static_cast<uint8_t>(c.quality);
        world.daimyo[1].aiLevel = static_cast<uint8_t>(c.aiLevel);
        world.daimyo[1].money = c.money;
        if (c.independent) {
            world.siro[6].owner = kNone8;
            world.daimyo[1].gundan[0] = -1;
        }
        BattleEngine& e = Begin();
        State().rounds = 2;
        if (!c.spirit)
            for (int g = 0; g < 3; ++g) State().units[State().attacker][g * 4].spirit = 0;
        EXPECT_EQ(e.ChooseKojoOrder(), c.order);
    }
}

TEST_F(SiegeTest, AnAssaultThatTakesTheCastleLeavesTheDefendersOneEach) {
    struct Case {
        int levelMax, drop, expectedMax;
    } cases[] = {{10, 2, 7}, {2, 3, 1}};
    for (const Case& c : cases) {
        SetUp();
        fixture::PlaceCorps(71, 12, {201});
        world.busyo[201].soldiers = 0;
        world.siro[12].levelMax = static_cast<uint8_t>(c.levelMax);
        BattleEngine& e = Begin();
        world.siro[12].level = 0;
        DrawScript draws({{3, c.drop}});
        e.CheckCastleFall(kAssault);
        EXPECT_EQ(draws.extra, 0);
        EXPECT_EQ(State().result, kResultDefenderBeaten);
        EXPECT_EQ(State().units[State().defender][0].soldiers, 1);
        EXPECT_EQ(State().units[State().defender][4].soldiers, 0);  // none out of nothing
        EXPECT_EQ(world.siro[12].levelMax, c.expectedMax);
    }
}

TEST_F(SiegeTest, TheLastSortieAgainstOneUnitDrawsNoPick) {
    fixture::PlaceCorps(71, 12, {201});
    world.busyo[200].soldiers = 31;
    world.busyo[201].soldiers = 7;
    world.busyo[100].soldiers = 12;
    world.siro[13].owner = 2;  // room for the garrison next door: talks are held
    fixture::Link(12, 13, 1);
    BattleEngine& e = Begin();
    world.siro[12].food = 0;
    world.siro[12].level = 9;
    // The attacker refuses: (31 + 7) / 2 / 3 is below the 12 of his family general. The level
    // falls to (9 + 1) / 2 and the maximum by Random(2) + 1; each defender charges the one
    // attacking unit: Random(0) draws nothing.
    DrawScript draws({{2, 1}});
    e.NegotiateSurrender();
    EXPECT_TRUE(draws.Finished());
    EXPECT_EQ(draws.extra, 0);
    EXPECT_EQ(world.siro[12].level, 5);
    EXPECT_EQ(world.siro[12].levelMax, 8);
    const KassenUnit* defenders = State().units[State().defender];
    const KassenUnit& target = State().units[State().attacker][0];
    EXPECT_EQ(defenders[0].soldiers, 1);
    EXPECT_EQ(defenders[4].soldiers, 1);
    EXPECT_EQ(target.soldiers, 0);  // 12 - (31 - 1) / 3 - (7 - 1) / 3
    EXPECT_EQ(target.state, 2);
    EXPECT_EQ(GetBusyoSlot(100), kNone16);
    EXPECT_EQ(State().result, kResultDefenderBeaten);
}

TEST_F(SiegeTest, ADefenderWithoutMenChargesForNothing) {
    world.busyo[200].soldiers = 0;
    world.busyo[100].soldiers = 12;
    world.siro[13].owner = 2;
    fixture::Link(12, 13, 1);
    BattleEngine& e = Begin();
    world.siro[12].food = 0;
    e.NegotiateSurrender();
    EXPECT_EQ(State().result, kResultDefenderBeaten);  // refused: the sortie came
    EXPECT_EQ(State().units[State().defender][0].soldiers, 0);
    EXPECT_EQ(State().units[State().attacker][0].soldiers, 12);
    EXPECT_EQ(State().units[State().attacker][0].state, 0);
}

TEST_F(SiegeTest, ThePlayersSiegeOrderIsOneHeMayGive) {
    world.game.playerDaimyo = 1;
    world.daimyo[1].money = 0;
    BattleEngine& e = Begin();
    struct Case {
        int answer;
        bool spirit;
        int order;
    } cases[] = {
        {kAssault, true, kAssault},  {kEncircle, true, kEncircle},  // one unit: encircling is free
        {kBetrayal, true, -1},       {7, true, -1},  {-1, true, -1},
        {kAssault, false, -1},       {kWithdraw, false, kWithdraw},
    };
    for (const Case& c : cases) {
        battle->choices.siegeOrder = [&](const SiegeOrderQuestion&) { return std::optional<int>(c.answer); };
        State().units[State().attacker][0].spirit = c.spirit ? 50 : 0;
        EXPECT_EQ(e.ChooseKojoOrder(), c.order) << c.answer << " " << c.spirit;
    }
}

TEST_F(SiegeTest, SurrenderTalksByWhoAsks) {
    struct Case {
        const char* name;
        int player;
        std::optional<int> talks;
        std::optional<bool> offer;
        int levelMax;
        int result;
        bool sortie;
    } cases[] = {
        {"the attacking player accepts", 1, 0, std::nullopt, 10, kResultGiveWay, false},
        {"the attacking player refuses", 1, 1, std::nullopt, 10, kResultDefenderBeaten, true},
        {"the defending player asks for none", 2, std::nullopt, false, 10, kResultDefenderBeaten, false},
        // A castle of maximum level 20 is always let go.
        {"the defending player asks; the attacker accepts", 2, std::nullopt, true, 20, kResultGiveWay, false},
        {"the defending player asks; the attacker refuses", 2, std::nullopt, true, 10, kResultDefenderBeaten, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        TempFolder temp;
        fixture::WriteSenzyutu();
        world.game.playerDaimyo = static_cast<uint8_t>(c.player);
        world.siro[13].owner = 2;  // room for the garrison next door
        fixture::Link(12, 13, 1);
        BattleEngine& e = Begin();
        battle->choices.talks = c.talks;
        battle->choices.offer = c.offer;
        world.siro[12].food = 0;
        world.siro[12].level = 5;
        world.siro[12].levelMax = static_cast<uint8_t>(c.levelMax);
        const int level = world.siro[12].level;
        e.NegotiateSurrender();
        EXPECT_EQ(State().result, c.result);
        EXPECT_EQ(world.siro[12].level != level, c.sortie);
    }
}

TEST_F(SiegeTest, SiegeRoundsGrowWithMobilisationAndIntellect) {
    struct Case {
        int mobilize, intellect, roll, rounds;
    } cases[] = {{0, 40, 0, 1 + (0 + 20 * 4) / 40}, {100, 40, 100, 4 + 1 + (100 + 80) / 40}, {60, 200, 50, 2 + 1 + (50 + 400) / 40}};
    for (const Case& c : cases) {
        SetUp();
        world.daimyo[1].mobilize = static_cast<uint8_t>(c.mobilize);
        world.busyo[100].intellect = static_cast<uint8_t>(c.intellect);
        BattleEngine& e = Begin();
        DrawScript draws({{100, c.roll}});
        EXPECT_EQ(e.CountSiegeRounds(), c.rounds);
        EXPECT_TRUE(draws.Finished());
    }
}

TEST_F(SiegeTest, TheComputerSendsItsHeadAndFamilyAwayFirst) {
    // Three garrison corps: a retainer's, the head's, a family member's; two places next door.
    fixture::PlaceCorps(71, 12, {201});
    fixture::PlaceCorps(72, 12, {202});
    world.busyo[202].status = 1;
    world.gundan[70].busyo[0] = 203;  // corps 70 led by a retainer, the head in corps 71
    world.busyo[203].gundan = 70;
    world.gundan[71].busyo[0] = 200;
    world.busyo[200].gundan = 71;
    world.busyo[201].gundan = -1;
    for (int b : {200, 202, 203}) world.busyo[b].soldiers = 40;
    world.siro[13].owner = 2;
    world.siro[13].gundan[0] = 90;
    world.gundan[90].busyo[0] = 210;
    world.gundan[90].siro = 13;
    world.busyo[210].gundan = 90;
    fixture::Link(12, 13, 1);
    world.busyo[100].soldiers = 1000;  // q = 1000 * 100 * 8 / (5 * 1 * 600) >= 4: all may go
    BattleEngine& e = Begin();
    e.ChooseStayOrRetreat();
    const KassenState& k = State();
    EXPECT_EQ(k.retreat[0], 0);
    EXPECT_EQ(k.retreat[1], 1);  // the head
    EXPECT_EQ(k.retreat[2], 1);  // the family member
    EXPECT_EQ(world.gundan[71].siro, 13);
    EXPECT_EQ(world.gundan[72].siro, 13);
    EXPECT_EQ(world.busyo[200].soldiers, 40);  // given back to him
    EXPECT_EQ(k.units[k.defender][4].general, -1);  // the group left the units
    EXPECT_EQ(k.units[k.defender][4].soldiers, 0);
    EXPECT_EQ(world.siro[12].gundan[0], 70);
    EXPECT_EQ(world.siro[12].gundan[1], -1);
    EXPECT_EQ(world.siro[13].gundan[2], 72);
}

TEST_F(SiegeTest, NoWithdrawalOverTheSeaInATyphoon) {
    world.siro[13].owner = 2;
    fixture::Link(12, 13, 1, true);
    EXPECT_EQ(IsRetreatBlocked(12, 13), 0);
    world.game.disasterFlags = kTyphoonFlag;
    EXPECT_EQ(IsRetreatBlocked(12, 13), 1);
    EXPECT_EQ(FreeRetreatPlaces(12), 0);
}

TEST_F(SiegeTest, BetrayalSucceedsOnAtLeastTwentyOneRollsAndEncirclesAfter) {
    world.daimyo[1].money = 500;
    BattleEngine& e = Begin();
    // c = max((2 x 4 - 4) x 2, 20) = 20: a roll of 20 succeeds; the food band; the
    // encirclement's food roll, then its spirit roll.
    DrawScript draws({{99, 20}, {99, 39}, {10, 5}, {100, 0}, {100, 0}});
    e.KojoBetrayal();
    EXPECT_TRUE(draws.mismatches.empty()) << draws.mismatches[0];
    EXPECT_TRUE(draws.Finished());
    EXPECT_EQ(draws.extra, 0);
    EXPECT_LT(world.siro[12].food, 200 - 15);
    const int32_t money = world.daimyo[1].money;
    EXPECT_EQ(money, 500 - 120);  // one unit: the encirclement costs nothing
}

}  // namespace
