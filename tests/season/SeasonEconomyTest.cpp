// The economy of the update phase on small fixtures: growth, income by difficulty, upkeep,
// command points, the harvest rate, the limits of region 0 and the drift of relations.
#include <gtest/gtest.h>

#include <vector>

#include "core/World.h"
#include "season/SeasonUpdate.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/RecordingPort.h"

namespace {

class SeasonEconomy : public ::testing::Test {
protected:
    void SetUp() override {
        fixture::ResetAll();
        fixture::BuildEmptyMap();
    }
    // House h holds every castle of province p (castles 6p .. 6p + 5).
    void HoldProvince(int h, int p) {
        for (int c = 6 * p; c < 6 * p + 6; ++c) world.siro[c].owner = static_cast<uint8_t>(h);
    }
    RecordingPort port;
};

TEST_F(SeasonEconomy, RiceYieldGrowsTowardItsMaximum) {
    struct Case {
        int koku, kokuMax, region, season;
        int after;
    };
    const Case cases[] = {
        {50, 200, 1, 1, 54},   // the lower half grows by a fiftieth
        {150, 200, 1, 1, 152}, // the upper half by a hundredth
        {50, 200, 0, 1, 52},   // halved in region 0
        {199, 200, 1, 1, 200}, // never past the maximum
        {60, 80, 1, 0, 61},    // small provinces: 1 in spring
        {60, 80, 1, 1, 60},    // nothing in summer
        {60, 80, 1, 2, 61},    // 1 in autumn above 50
        {30, 40, 1, 2, 30},    // but not at 50 or below
        {30, 40, 1, 0, 31},
        {10, 100, 0, 1, 11},   // 100 / 50 halved
        {300, 200, 1, 1, 200}, // a yield above its maximum comes down to it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.koku << "/" << c.kokuMax << " region " << c.region << " season " << c.season);
        world.game.season = static_cast<uint8_t>(c.season);
        KuniRecord& k = world.kuni[5];
        k.koku = static_cast<uint16_t>(c.koku);
        k.kokuMax = static_cast<uint16_t>(c.kokuMax);
        k.region = static_cast<uint8_t>(c.region);
        GrowKuniAndSiro();
        EXPECT_EQ(k.koku, c.after);
    }
}

TEST_F(SeasonEconomy, TownsGrowAtLeastOneAndMinesStayBelowTheirMaximum) {
    struct Case {
        int town, townMax, after;
    };
    const Case cases[] = {{10, 100, 13}, {60, 100, 62}, {5, 20, 6}, {99, 100, 100}, {0, 0, 0}, {200, 250, 205}};
    for (const Case& c : cases) {
        world.siro[3].town = static_cast<uint8_t>(c.town);
        world.siro[3].townMax = static_cast<uint8_t>(c.townMax);
        world.kuni[2].mine = 30;
        world.kuni[2].mineMax = 20;
        GrowKuniAndSiro();
        EXPECT_EQ(world.siro[3].town, c.after) << c.town << "/" << c.townMax;
        EXPECT_EQ(world.kuni[2].mine, 20);
    }
    EXPECT_EQ(port.calls.back(), "kunipal");
}

TEST_F(SeasonEconomy, MoodRisesByBandsWithOneDrawAProvince) {
    const int moods[] = {0, 50, 51, 80, 81, 99, 100};
    for (int p = 0; p < kKuniCount; ++p) world.kuni[p].people = static_cast<uint8_t>(moods[p % 7]);
    std::vector<std::pair<int, int>> draws;
    world.random.observer = [&draws](int n, int r) { draws.emplace_back(n, r); };
    GrowKuniAndSiro();
    world.random.observer = nullptr;
    ASSERT_EQ(draws.size(), static_cast<size_t>(kKuniCount));
    for (int p = 0; p < kKuniCount; ++p) {
        const int before = moods[p % 7], r = draws[p].second;
        EXPECT_EQ(draws[p].first, 2);
        // Up to 50: 1..3; up to 80: 0..2; above: 1 only on the highest draw.
        const int gain = before <= 50 ? 1 + r : before <= 80 ? r : (r == 2 ? 1 : 0);
        EXPECT_EQ(world.kuni[p].people, std::min(before + gain, 100)) << p;
    }
}

TEST_F(SeasonEconomy, IncomeByDifficultyHouseAndSeason) {
    struct Case {
        int difficulty;
        bool player;
        bool autumn;
        int income;
    };
    // Town 7, mine 5 held at 70 % (3), rice 100 koku at 80 % harvest held wholly in autumn (80):
    // 7 + 2 x 3 = 13 a season, 13 + 2 x 80 = 173 in autumn, then scaled by the difficulty.
    const Case cases[] = {
        {0, true, false, 15},  {0, false, false, 10}, {1, true, false, 13},  {1, false, false, 13},
        {2, true, false, 10},  {2, false, false, 15}, {0, true, true, 207},  {0, false, true, 138},
        {1, false, true, 173}, {2, true, true, 138},  {2, false, true, 207},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << (c.player ? " player" : " computer")
                                        << (c.autumn ? " autumn" : ""));
        SetUp();
        const int house = 3;
        world.game.playerDaimyo = c.player ? house : 4;
        world.game.difficulty = static_cast<uint8_t>(c.difficulty);
        world.game.season = c.autumn ? 2 : 1;
        HoldProvince(house, 1);
        world.siro[6].town = 7;
        world.kuni[1].koku = 100;
        world.kuni[1].harvest = 80;
        // 70 % of province 2: castle 12 weighs 26 + 2 of the 40 (four of 2, one of 4).
        for (int c = 12; c < 18; ++c) world.siro[c].level = 0;
        world.siro[12].level = 26;
        world.siro[12].owner = house;
        world.siro[17].level = 2;
        world.kuni[2].mine = 5;
        world.kuni[2].koku = 0;
        world.daimyo[house].money = 100;  // no head: income all the same
        CollectIncome();
        EXPECT_EQ(+world.daimyo[house].money, 100 + c.income);
    }
}

TEST_F(SeasonEconomy, IncomeStopsAtTheMoneyCap) {
    HoldProvince(3, 1);
    world.game.difficulty = 1;
    world.siro[6].town = 50;
    world.daimyo[3].money = 999990;
    CollectIncome();
    EXPECT_EQ(+world.daimyo[3].money, 999999);
}

TEST_F(SeasonEconomy, UpkeepTakesWhatItCostsAndLeavesNoDebt) {
    // House 3 holds provinces 1 and 2 with 36 corps of four generals at 500 soldiers: 72000
    // soldiers, more than 16 bits hold, at a rate of 50: 72000 x 50 x 25 / 10000 = 9000.
    const int house = 3;
    HoldProvince(house, 1);
    HoldProvince(house, 2);
    int corps = 64, general = 100;
    for (int c = 6; c < 18; ++c)
        for (int slot = 0; slot < 3; ++slot) {
            fixture::PlaceCorps(corps, c, {general, general + 1, general + 2, general + 3});
            fixture::ListCorps(house, corps);
            for (int b = general; b < general + 4; ++b) {
                world.busyo[b].soldiers = 500;
                world.busyo[b].stipend = 1;
            }
            world.busyo[general].status = 1;  // family draws no stipend
            ++corps;
            general += 4;
        }
    DaimyoRecord& d = world.daimyo[house];
    d.koku = 1000;
    d.prestige = 10;
    d.mobilize = 50;
    // 1000 x 10 / 100 + 108 stipends + 9000 + 12 levels / 10 = 9209.
    struct Case {
        int season, money, after;
    };
    for (const Case& c : {Case{2, 10000, 791}, Case{2, 9210, 1}, Case{2, 9209, 0}, Case{2, 100, 0}, Case{1, 100, 100}}) {
        d.money = c.money;
        world.game.season = static_cast<uint8_t>(c.season);
        PayUpkeep();
        EXPECT_EQ(+d.money, c.after) << c.money << " in season " << c.season;
    }
}

TEST_F(SeasonEconomy, CommandPointsRefillUpToTwiceTheRate) {
    struct Case {
        bool player;
        int politics, rank, cp;
        int after;
    };
    // r = politics / 10 + the rank's bonus; a computer house refills r x 5 / 4; the cap is 2r.
    const Case cases[] = {
        {false, 20, 0, 0, 3}, {false, 20, 0, 4, 6}, {true, 20, 0, 0, 3},    {false, 40, 1, 0, 7},
        {true, 40, 1, 0, 6},  {false, 200, 5, 0, 43}, {false, 200, 5, 60, 70}, {false, 0, 0, 9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.player ? "player" : "computer") << " politics " << c.politics << " rank "
                                        << c.rank << " cp " << c.cp);
        SetUp();
        fixture::MakeHouse(2, 50, 6, 64);
        world.game.playerDaimyo = c.player ? 2 : 5;
        world.busyo[50].politics = static_cast<uint8_t>(c.politics);
        world.daimyo[2].rank = static_cast<uint8_t>(c.rank);
        world.daimyo[2].cp = static_cast<uint8_t>(c.cp);
        world.daimyo[9].cp = 4;  // a house without head gets nothing
        RefillCP();
        EXPECT_EQ(world.daimyo[2].cp, c.after);
        EXPECT_EQ(world.daimyo[9].cp, 4);
    }
}

TEST_F(SeasonEconomy, HarvestReturnsInAutumnAndRulersAreRecounted) {
    HoldProvince(4, 3);
    world.kuni[3].harvest = 40;
    world.game.season = 1;
    ResetHarvestRate();
    EXPECT_EQ(world.kuni[3].harvest, 40);
    EXPECT_EQ(world.kuni[3].ruler, 4);
    world.game.season = 2;
    ResetHarvestRate();
    EXPECT_EQ(world.kuni[3].harvest, 100);
}

TEST_F(SeasonEconomy, OnlyRegionZeroRaisesItsLimits) {
    const int maxima[] = {998, 999, 100, 5, 100};
    for (int p = 0; p < 5; ++p) world.kuni[p].kokuMax = static_cast<uint16_t>(maxima[p]);
    RaiseKuniLimits();
    const int after[] = {999, 999, 101, 6, 100};
    for (int p = 0; p < 5; ++p) EXPECT_EQ(world.kuni[p].kokuMax, after[p]) << p;
}

TEST_F(SeasonEconomy, RelationsDriftByTheStageOfTheAge) {
    struct Case {
        int era, before, after;
    };
    const Case cases[] = {
        {0, 61, 60}, {0, 60, 60}, {0, 41, 41}, {0, 40, 41}, {0, 21, 22}, {0, 20, 20},
        {1, 51, 50}, {1, 50, 50}, {1, 31, 31}, {1, 30, 31}, {1, 21, 22}, {1, 20, 20},
        {2, 100, 99}, {2, 41, 40}, {2, 40, 40}, {2, 21, 21},
    };
    for (const Case& c : cases) {
        world.game.eraPhase = static_cast<uint8_t>(c.era);
        world.daimyo[7].relation[7] = static_cast<uint8_t>(c.before);  // the diagonal drifts too
        world.daimyo[60].relation[0] = static_cast<uint8_t>(c.before);
        DriftRelations();
        EXPECT_EQ(world.daimyo[7].relation[7], c.after) << c.era << ": " << c.before;
        EXPECT_EQ(world.daimyo[60].relation[0], c.after) << c.era << ": " << c.before;
    }
}

TEST_F(SeasonEconomy, PerSeasonMarksAreCleared) {
    for (DaimyoRecord& d : world.daimyo) d.totalMobilize = 1;
    fixture::PlaceCorps(100, 10, {200});
    world.gundan[100].fatigue = 40;
    world.gundan[100].target = 12;
    world.gundan[100].flags = 0x81;
    world.gundan[101].fatigue = 40;  // a free record is left alone
    ClearFullMobilisation();
    ResetGundanOrders();
    for (const DaimyoRecord& d : world.daimyo) EXPECT_EQ(d.totalMobilize, 0);
    EXPECT_EQ(world.gundan[100].fatigue, 0);
    EXPECT_EQ(world.gundan[100].target, -1);
    EXPECT_EQ(world.gundan[100].flags, 0x80);
    EXPECT_EQ(world.gundan[101].fatigue, 40);
}

}  // namespace
