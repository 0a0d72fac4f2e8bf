// The season's events, block by block, with the dice scripted.
#include "season/SeasonEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/RuleHelpers.h"
#include "core/Texts.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "season/EventNames.h"
#include "season/SeasonHelpers.h"
#include "season/SeasonTexts.h"
#include "tests/support/DrawScript.h"
#include "tests/season/SeasonFixture.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/RecordingPort.h"

namespace {

using season_test::Person;
using season_test::Steps;
using season_test::StepsOf;

// A general's name as the messages print it: two spaces, then family and given name padded to six
// bytes each. The padding belongs to the text, so trimming it breaks the comparisons.
const std::string kName = u8"  Fam   Given "_sj;

// Base of the event tests: the map is rebuilt, a test sets the few records that matter, scripts
// the dice and calls one block. A Draw pairs the top of the range with the result, so {99, 24} is
// a roll of 24 from 0 to 99; rolls beyond the script take the script's tail. Kept() tells whether
// the block rolled as scripted, Seen() lists the rolls made, and Steps(port) gives the queued
// display steps as text. The fixtures further down add the houses and castles their events need.
class SeasonEvents : public ::testing::Test {
protected:
    void SetUp() override { season_test::BuildMap(); }

    // Every corps record of a range in use, but the `free` last ones.
    static void FillRange(int first, int last, int free) {
        // A corps record counts as free while its first member is -1, so any number there is
        // enough to occupy it. FillRange(320, 575, 1) leaves record 575 as the one free record.
        for (int c = first; c <= last - free; ++c) world.gundan[c].busyo[0] = 1000;
    }
    // Copies the three corps slots into ints, so that a failed comparison prints the whole
    // garrison; -1 is an empty slot.
    static std::vector<int> Garrison(int castle) {
        const auto& g = world.siro[castle].gundan;
        return {g[0], g[1], g[2]};
    }
    // The first of the four is the corps' leader, and -1 marks an empty seat.
    static std::vector<int> Members(int corps) {
        const auto& b = world.gundan[corps].busyo;
        return {b[0], b[1], b[2], b[3]};
    }

    RecordingPort port;
};

// --- damage ----------------------------------------------------------------------------------------

TEST_F(SeasonEvents, DamageCutsByPercentWithAFloorOfOneAndNeverPastTheMaxima) {
    // The percentages say how much is kept, not how much is lost: 100 koku at 85 leave 85.
    struct KuniCase {
        int koku, kokuMax, mine, mineMax, people;
        int k, m, p;
        int koku2, mine2, people2;
    };
    // The floor applies before the maximum. A mine of 0 is lifted to 1 where mineMax is 10, but
    // falls back to 0 where mineMax is 0. The people have no floor: 1 at 50 % becomes 0. Koku of
    // 250 at 90 % is 225 and then stops at the maximum of 200.
    for (const KuniCase& c : {KuniCase{100, 200, 30, 40, 50, 85, 50, 70, 85, 15, 35},
                              KuniCase{1, 200, 0, 0, 1, 50, 50, 50, 1, 0, 0},   // no mine stays without
                              KuniCase{250, 200, 0, 10, 9, 90, 80, 90, 200, 1, 8}}) {
        KuniRecord& k = world.kuni[5];
        k.koku = static_cast<uint16_t>(c.koku);
        k.kokuMax = static_cast<uint16_t>(c.kokuMax);
        k.mine = static_cast<uint8_t>(c.mine);
        k.mineMax = static_cast<uint8_t>(c.mineMax);
        k.people = static_cast<uint8_t>(c.people);
        DamageKuni(5, c.k, c.m, c.p);
        EXPECT_EQ(k.koku, c.koku2) << c.koku;
        EXPECT_EQ(k.mine, c.mine2) << c.mine;
        EXPECT_EQ(k.people, c.people2) << c.people;
    }
    struct SiroCase {
        int level, levelMax, food, town, townMax;
        int l, f, t;
        int level2, food2, town2;
    };
    // Level and food keep at least 1, since 1 x 90 % and 1 x 80 % would round down to 0. The last
    // case takes no damage at all, yet level 30 and town 50 still come down to their maxima of 25
    // and 40.
    for (const SiroCase& c : {SiroCase{10, 20, 50, 10, 20, 90, 80, 70, 9, 40, 7}, SiroCase{1, 20, 1, 0, 0, 90, 80, 70, 1, 1, 0},
                              SiroCase{30, 25, 100, 50, 40, 100, 100, 100, 25, 100, 40}}) {
        SiroRecord& s = world.siro[7];
        s.level = static_cast<uint8_t>(c.level);
        s.levelMax = static_cast<uint8_t>(c.levelMax);
        s.food = static_cast<uint8_t>(c.food);
        s.town = static_cast<uint8_t>(c.town);
        s.townMax = static_cast<uint8_t>(c.townMax);
        DamageSiro(7, c.l, c.f, c.t);
        EXPECT_EQ(s.level, c.level2) << c.level;
        EXPECT_EQ(s.food, c.food2) << c.food;
        EXPECT_EQ(s.town, c.town2) << c.town;
    }
}

// --- natural disasters ----------------------------------------------------------------------------

TEST_F(SeasonEvents, ADroughtMarksTheYearCropFailuresFollowAndFamineStrikesInWinter) {
    // Corps 320 stands in castle 0, inside the region that the drought strikes, so its fatigue
    // shows that the event reaches garrisons too.
    fixture::PlaceCorps(320, 0, {200});
    world.siro[5].hardGoing = 1;
    world.game.season = 1;
    {
        // No earthquake, no heavy rain; a drought, over region 0 only. The rest rolls high.
        DrawScript dice({{99, 99}, {99, 99}, {99, 0}, {99, 0}});
        RollRandomEvents();
        EXPECT_TRUE(dice.Kept()) << dice.Report();
    }
    EXPECT_EQ(world.siro[5].hardGoing, 0);  // cleared before the blocks
    EXPECT_EQ(world.game.disasterFlags & 1, 1);
    EXPECT_EQ(world.kuni[0].koku, 95);     // x (100 - 5) %
    EXPECT_EQ(world.kuni[0].harvest, 70);  // - (10 + 20)
    // Region 0 is provinces 0 to 3, so province 4 is the first one that must stay untouched.
    EXPECT_EQ(world.kuni[4].koku, 100);
    EXPECT_EQ(world.gundan[320].fatigue, 10);
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"pic1:2:13", "line:" + Say(kMsgDrought, kRegionNames[0]), "kuni:0:2",
                                                     "kuni:1:2", "kuni:2:2", "kuni:3:2", "wait:20", "pic2"}));
    // The port keeps its steps from one season to the next; without this the next comparison would
    // see the drought again.
    port.DropSteps();

    world.game.season = 2;
    {
        // The crop-failure gate of 15 % is 22 % after a summer disaster; region 0 75 %, the
        // others 30 %.
        std::vector<Draw> draws = {{99, 99}, {99, 21}, {99, 74}};
        // One draw for each struck province. The loss is 20 plus the roll, so a roll of 0 takes
        // the harvest of province 0 from 70 to 50 and that of province 4 from 100 to 80.
        for (int p = 0; p < 4; ++p) draws.push_back({20, 0});
        draws.push_back({99, 29});
        for (int p = 4; p < 12; ++p) draws.push_back({20, 0});
        // A roll of 30 misses the 30 % chance, so region 2 is spared; province 12, its first,
        // therefore stays unmarked below.
        draws.push_back({99, 30});
        DrawScript dice(draws);
        RollRandomEvents();
        EXPECT_TRUE(dice.Kept()) << dice.Report();
    }
    EXPECT_EQ(world.kuni[0].harvest, 50);
    EXPECT_EQ(world.kuni[4].harvest, 80);
    EXPECT_EQ(world.kuni[11].disasterMark, 1);
    EXPECT_EQ(world.kuni[12].disasterMark, 0);
    EXPECT_EQ(StepsOf(port, "pic1:"), (std::vector<std::string>{"pic1:5:13"}));  // no good harvest
    EXPECT_EQ(world.game.disasterFlags, 0);  // cleared at the end of autumn
    port.DropSteps();

    world.game.season = 3;
    {
        std::vector<Draw> draws = {{99, 99}};
        for (int r = 0; r < 10; ++r) draws.push_back({99, 99});  // no snow
        // Famine rolls for the provinces marked in autumn. Province 0 is struck on 49 and then
        // draws for itself and for its six castles; province 1 escapes on 50.
        draws.insert(draws.end(), {{99, 49}, {10, 0}, {20, 0}, {10, 0}});
        for (int c = 0; c < 6; ++c) draws.push_back({20, 0});
        draws.push_back({99, 50});
        DrawScript dice(draws);
        RollRandomEvents();
        EXPECT_TRUE(dice.Kept()) << dice.Report();
    }
    EXPECT_EQ(world.kuni[0].koku, 85);  // 95 x 90 %
    EXPECT_EQ(world.kuni[0].people, 1);
    EXPECT_EQ(world.kuni[0].harvest, 40);
    EXPECT_EQ(world.kuni[1].koku, 95);
    // The marks are gone after winter for spared and struck provinces alike, so an autumn's crop
    // failure cannot cause a famine in a later year.
    for (const KuniRecord& k : world.kuni) EXPECT_EQ(k.disasterMark, 0);
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"pic1:7:13", "line:" + std::string(u8" K00国が、飢饉になりました"_sj),
                                                     "kuni:0:2", "wait:20", "pic2"}));
}

TEST_F(SeasonEvents, AGoodHarvestNeedsNeitherASummerDisasterNorACropFailure) {
    world.game.season = 2;
    world.game.disasterFlags = 1;
    {
        // Either condition alone is enough to stop the block: the flag of a summer disaster, or
        // the argument that reports a crop failure. It leaves before the first roll, so the script
        // must remain unused.
        DrawScript dice({{99, 0}});
        events::GoodHarvest(false);
        events::GoodHarvest(true);
        world.game.disasterFlags = 0;
        events::GoodHarvest(true);
        EXPECT_TRUE(dice.Seen().empty());
    }
    world.siro[0].food = 95;
    // The harvest gains 20 plus the roll, 100 + 20 + 5 = 125. The food of castle 0 would reach 95
    // + 1 + 10 = 106 and stops at 100. The high tail keeps the later regions from having a good
    // harvest too.
    DrawScript dice({{99, 39}, {99, 49}, {20, 5}, {19, 10}}, DrawScript::Tail::High);
    events::GoodHarvest(false);
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(world.kuni[0].harvest, 125);
    EXPECT_EQ(world.siro[0].food, 100);
    EXPECT_EQ(world.siro[1].food, 70);  // + 1 + 19
    EXPECT_EQ(StepsOf(port, "pic1:"), (std::vector<std::string>{"pic1:6:12"}));
}

TEST_F(SeasonEvents, EveryRegionRollsForATyphoonAndTheStruckCastlesGoHard) {
    world.game.season = 1;
    std::vector<Draw> draws = {{99, 0}};  // region 0: no chance, yet a roll
    for (int r = 1; r < 9; ++r) draws.push_back({99, 99});
    // The tenth roll belongs to region 9, the one region struck here.
    draws.push_back({99, 19});
    DrawScript dice(draws, DrawScript::Tail::Low);
    events::Typhoon();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(world.siro[0].hardGoing, 0);
    EXPECT_EQ(world.siro[6 * 59].hardGoing, 1);
    // Castle 430 lies far outside the block of province 59, which is castles 354 to 359, yet the
    // strike on the region reaches it as well.
    EXPECT_EQ(world.siro[430].hardGoing, 1);
    // Compares the whole field, so no other disaster may leave a flag beside the typhoon's.
    EXPECT_EQ(world.game.disasterFlags, kTyphoonFlag);
    EXPECT_EQ(world.kuni[59].koku, 100);
    EXPECT_EQ(world.kuni[59].harvest, 95);
    EXPECT_EQ(world.siro[6 * 59].town, 0);
}

TEST_F(SeasonEvents, SnowFallsOnTheNorthInSpringAndWinter) {
    world.game.season = 0;
    // The fifth roll is region 4's, the first to succeed. Region 0 stays clear on 50, so its
    // chance is no higher than that.
    std::vector<Draw> draws = {{99, 50}, {99, 99}, {99, 99}, {99, 99}, {99, 24}};
    DrawScript dice(draws);
    events::HeavySnow();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    // One roll for each region and none for the damage: snow just blocks the roads to the castles.
    EXPECT_EQ(dice.Seen().size(), 10u);
    EXPECT_EQ(world.siro[0].hardGoing, 0);
    EXPECT_EQ(world.siro[6 * 24].hardGoing, 1);
    // The last castle of province 29, to show that the mark covers the region to its end.
    EXPECT_EQ(world.siro[6 * 29 + 5].hardGoing, 1);
    world.game.season = 1;
    DrawScript none;
    events::HeavySnow();
    EXPECT_TRUE(none.Seen().empty());
}

TEST_F(SeasonEvents, AnEarthquakeShakesOneProvinceAndItsRegion) {
    for (KuniRecord& k : world.kuni) k.people = 50;
    DrawScript dice({{99, 1}, {67, 13}}, DrawScript::Tail::Low);  // province 13, region 2 (12 to 19)
    events::Earthquake();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    // Two rolls choose the event and the province. After that, eight provinces take three rolls
    // each for themselves and three for each of their six castles: 2 + 21 + 7 x 21 = 170.
    EXPECT_EQ(dice.Seen().size(), 2u + 3 + 6 * 3 + 7 * (3 + 6 * 3));
    EXPECT_EQ(world.kuni[13].koku, 90);
    // Even at the lowest rolls the province at the centre is hit harder than the rest of its
    // region: its people fall from 50 to 45 while those of province 12 keep 50, and its castles
    // are left with 40 food against 45.
    EXPECT_EQ(world.kuni[13].people, 45);
    EXPECT_EQ(world.kuni[12].people, 50);
    EXPECT_EQ(world.siro[6 * 13].food, 40);
    EXPECT_EQ(world.siro[6 * 12].food, 45);
    EXPECT_EQ(world.kuni[20].people, 50);
    std::vector<std::string> expected = {"pic1:0:13", "kuni:13:2", "line:" + Say(kMsgEarthquake, std::string("K13")), "wait:20",
                                         "line:" + Say(kMsgEarthquakeRegion, kRegionNames[2])};
    // The centre was already drawn in its own colour, so it must not come again with the rest of
    // the region.
    for (int p = 12; p < 20; ++p)
        if (p != 13) expected.push_back("kuni:" + std::to_string(p) + ":3");
    expected.insert(expected.end(), {"wait:20", "pic2"});
    EXPECT_EQ(Steps(port), expected);
}

TEST_F(SeasonEvents, AnEpidemicSpreadsToNeighboursAndWeakensTheGarrisons) {
    KuniRecord& k = world.kuni[5];
    // Slot 2 stays empty on purpose: a gap in the list of neighbours must not end the search, and
    // province 7 behind it still catches the disease.
    k.neighbour[0] = 4;
    k.neighbour[1] = 6;
    k.neighbour[3] = 7;
    fixture::PlaceCorps(320, 30, {200});
    world.busyo[200].soldiers = 5;
    world.busyo[200].guns = 3;
    // A neighbour is infected on a roll below 50: 49 reaches province 4, 50 spares province 6 and
    // 0 reaches province 7.
    DrawScript dice({{99, 4}, {67, 5}, {99, 49}, {99, 50}, {99, 0}}, DrawScript::Tail::Low);
    events::Epidemic();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(world.busyo[200].soldiers, 1);
    // The guns come down with the men, so a general is not left with more guns than soldiers.
    EXPECT_EQ(world.busyo[200].guns, 1);
    EXPECT_EQ(world.busyo[200].lifespan, 60);
    EXPECT_EQ(world.kuni[4].koku, 80);
    EXPECT_EQ(world.kuni[6].koku, 100);
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"pic1:8:13", "kuni:5:2", "line:" + Say(kMsgEpidemic, std::string("K05")),
                                                     "wait:20", "kuni:4:3", "line:" + Say(kMsgEpidemicSpread, std::string("K04")),
                                                     "wait:20", "kuni:7:3", "line:" + Say(kMsgEpidemicSpread, std::string("K07")),
                                                     "wait:20", "pic2"}));
}

// --- the court -----------------------------------------------------------------------------------------

TEST_F(SeasonEvents, TheCourtSendsEnvoysToHousesThatCanPayAndGrantsTitlesByPrestige) {
    struct Case {
        const char* name;
        int prestige, title;
        bool capital;
        int koku, money;
        std::vector<Draw> dice;  // after the gate
        bool visits;
        int prestige2, title2, money2;
    };
    // A visit costs ten times the square of the prestige before it: 8 x 8 x 10 = 640 leaves 1360
    // of 2000, and 25 x 25 x 10 = 6250 leaves 13750 of 20000. The first visit, at prestige 0, is
    // free. At prestige 5 the cost is 250, yet a house with 500 is passed over, so merely covering
    // twice the cost is not enough. Prestige stops at 25.
    const std::vector<Case> cases = {
        {"TheFirstEnvoy", 0, 255, false, 20, 1, {}, true, 1, 0, 1},
        {"PrestigeEightRisesToNineAndATitleOfOneToFour", 8, 255, false, 1000, 2000, {{3, 2}}, true, 9, 3, 1360},
        {"AboveFifteenTheTitleFollowsPrestige", 15, 20, false, 3000, 5000, {}, true, 16, 29, 2750},
        {"TheCapitalsRulerRisesToTheTop", 25, 36, true, 7000, 20000, {}, true, 25, 38, 13750},
        {"ThirtySixAndAboveOnlyForTheCapital", 25, 36, false, 7000, 20000, {}, true, 25, 36, 13750},
        {"TwentyFiveWithThirtyEightIsDone", 25, 38, true, 7000, 20000, {}, false, 25, 38, 20000},
        {"TwentyFiveBelowThirtySixOutsideTheCapital", 25, 35, false, 7000, 20000, {}, false, 25, 35, 20000},
        {"TheKampakuKeepsHisTitle", 22, 39, true, 6000, 20000, {}, true, 23, 39, 15160},
        {"TooLittleKoku", 5, 255, false, 360, 5000, {}, false, 5, 255, 5000},
        {"TooLittleMoney", 5, 255, false, 1000, 500, {}, false, 5, 255, 500},
    };
    for (const Case& c : cases) {
        // World and port are both cleared for each case, since the steps of the previous envoy
        // would otherwise be compared again.
        season_test::BuildMap();
        port.DropSteps();
        fixture::MakeHouse(1, 101, 0, 64);
        fixture::MakeHouse(2, 102, 60, 65);
        season_test::OwnKuni(1, 0);
        world.kuni[0].koku = static_cast<uint16_t>(c.koku);
        // Ruling province 33 is what counts as holding the capital; 255 stands for no ruler.
        world.kuni[33].ruler = c.capital ? 1 : 255;
        DaimyoRecord& d = world.daimyo[1];
        d.prestige = static_cast<uint8_t>(c.prestige);
        d.title = static_cast<uint8_t>(c.title);
        d.money = c.money;
        world.daimyo[2].koku = 0;  // house 2 cannot pay
        std::vector<Draw> draws = {{99, 24}};
        draws.insert(draws.end(), c.dice.begin(), c.dice.end());
        DrawScript dice(draws);
        events::CourtEnvoy();
        EXPECT_TRUE(dice.Kept()) << c.name << "\n" << dice.Report();
        // Together with Kept() this rules out extra rolls, so a title that follows from prestige
        // or is kept must cost no draw.
        EXPECT_EQ(dice.Seen().size(), draws.size()) << c.name;
        EXPECT_EQ(d.prestige, c.prestige2) << c.name;
        EXPECT_EQ(d.title, c.title2) << c.name;
        EXPECT_EQ(+d.money, c.money2) << c.name;
        // Relations are stored once from each side, so a visit has to raise both entries.
        EXPECT_EQ(d.relation[2], c.visits ? 51 : 50) << c.name;
        EXPECT_EQ(world.daimyo[2].relation[1], c.visits ? 51 : 50) << c.name;
        std::vector<std::string> expected;
        if (c.visits) {
            expected = {"pic1:14:12", "line:" + Say(kMsgCourtEnvoy, std::string("Fam   ")), "map:1:1", "wait:20"};
            // A house may be visited and keep its title, as the cases with titles 36 and 39 do;
            // then the envoy comes without the title message.
            if (c.title2 != c.title)
                expected.push_back("msg:" + Say(kMsgCourtTitle, std::string("Fam   "), kCourtTitleNames[c.title2]) + ":-1");
            expected.push_back("pic2");
        }
        EXPECT_EQ(Steps(port), expected) << c.name;
    }
}

// Most tests build their expected text from the same templates as the code, so a mistake in a
// template would pass unseen. Here the sentence is spelled out in full.
TEST_F(SeasonEvents, ATitleMessageNamesTheHouseAndTheTitle) {
    fixture::MakeHouse(1, 101, 0, 64);
    season_test::OwnKuni(1, 0);
    world.daimyo[1].money = 10;
    DrawScript dice({{99, 0}});
    events::CourtEnvoy();
    EXPECT_EQ(StepsOf(port, "msg:"), (std::vector<std::string>{"msg:" + std::string(u8"Fam   家は朝廷から 守護 の官位を与えられました"_sj) + ":-1"}));
}

// --- trade and discoveries ---------------------------------------------------------------------------

TEST_F(SeasonEvents, ForeignShipsComeMoreOftenAsTheYearsPass) {
    // With a chance of 0 even the lowest roll brings no ship, but the roll is still made.
    world.game.year = 1545;
    {
        DrawScript dice({{99, 0}});  // the gate is 0 up to 1545
        events::ForeignShips();
        EXPECT_EQ(dice.Seen().size(), 1u);
        EXPECT_TRUE(port.steps.empty());
    }
    world.game.year = 1600;  // q = 11: the first four ports take a ship under 110
    world.kuni[60].gunLevel = 4;
    // The year gives q = (1600 - 1546) / 5 + 1 = 11, so the gate passes on 10. The first port gets
    // its ship on 109, just below 11 x 10, and then draws once for each of its six castles; the
    // next port misses on 110.
    std::vector<Draw> draws = {{99, 10}, {999, 109}};
    for (int c = 0; c < 6; ++c) draws.push_back({4, 0});
    draws.push_back({999, 110});
    DrawScript dice(draws);
    events::ForeignShips();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(world.kuni[61].gunLevel, 1);
    EXPECT_EQ(world.kuni[60].gunLevel, 4);
    EXPECT_EQ(StepsOf(port, "kuni:"), (std::vector<std::string>{"kuni:61:2"}));
}

TEST_F(SeasonEvents, AShipRaisesTownsGunsAndTheGunLevelWithinTheirBounds) {
    world.game.year = 1546;  // q = 1
    world.kuni[61].gunLevel = 3;
    const int c = world.kuni[61].firstSiro;
    // One castle one step below the top of a byte and one with plenty of room show the bounded and
    // the ordinary growth side by side.
    world.siro[c].town = 254;
    world.siro[c].townMax = 254;
    world.siro[c + 1].town = 10;
    world.siro[c + 1].townMax = 20;
    fixture::PlaceCorps(320, c, {200, 201});
    world.busyo[200].soldiers = 300;
    world.busyo[200].guns = 248;
    world.busyo[201].soldiers = 3;
    // At q = 1 the first port's limit is 10, so 9 is the last roll that brings a ship.
    DrawScript dice({{99, 0}, {999, 9}});  // then every roll high
    events::ForeignShips();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(world.kuni[61].gunLevel, 4);
    EXPECT_EQ(world.siro[c].town, 255);
    EXPECT_EQ(world.siro[c].townMax, 255);  // stops at the top of its byte
    EXPECT_EQ(world.siro[c + 1].town, 11);
    EXPECT_EQ(world.siro[c + 1].townMax, 25);
    // Two different bounds stop the guns: general 200 has 300 soldiers but stops at 250 guns,
    // while general 201 can have no more guns than his 3 soldiers.
    EXPECT_EQ(world.busyo[200].guns, 250);
    EXPECT_EQ(world.busyo[201].guns, 3);
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"pic1:12:12", "line:" + Say(kMsgForeignShip, std::string("K61")), "kuni:61:2",
                                                     "wait:20", "pic2"}));
}

TEST_F(SeasonEvents, AMineTryOnAProvinceWithoutAMineIsSpent) {
    world.kuni[6].mine = 100;
    world.kuni[6].mineMax = 120;
    world.kuni[7].mine = 240;
    world.kuni[7].mineMax = 245;
    {
        // A roll of 1 grants two tries. The first lands on province 5, which has no mine, and is
        // not repeated; the second finds province 6.
        DrawScript dice({{99, 24}, {2, 1}, {67, 5}, {67, 6}});
        events::MineDiscovery();
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(dice.Seen().size(), 4u);
    }
    EXPECT_EQ(world.kuni[5].mineMax, 0);
    EXPECT_EQ(world.kuni[6].mine, 112);
    EXPECT_EQ(world.kuni[6].mineMax, 132);
    {
        // One try this time. Mine and maximum both stop at 250, although the mine started five
        // lower.
        DrawScript dice({{99, 24}, {2, 0}, {67, 7}});
        events::MineDiscovery();
    }
    EXPECT_EQ(world.kuni[7].mine, 250);
    EXPECT_EQ(world.kuni[7].mineMax, 250);
    port.DropSteps();
    world.kuni[8].mine = 5;
    world.kuni[8].mineMax = 50;
    // The same rule of spent tries holds when a mine runs out: province 9 has none, so province 8
    // is hit by the second try. Its maximum drops from 50 to 40 and the mine from 5 to 0.
    DrawScript dice({{99, 24}, {2, 1}, {67, 9}, {67, 8}});
    events::ExhaustedMine();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(world.kuni[8].mineMax, 40);
    EXPECT_EQ(world.kuni[8].mine, 0);
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"pic1:25:13", "kuni:8:2", "msg:" + Say(kMsgMineExhausted, std::string("K08")) + ":-1",
                                                     "pic2"}));
}

TEST_F(SeasonEvents, CastleBuildingRaisesTheCastlesOfOneLivingHouse) {
    // Heads 101, 104 and 107 sit in castles 61, 64 and 67. The gaps in the house numbers matter:
    // the draw counts living houses, so its second entry is house 4 and not house 2.
    for (int h : {1, 4, 7}) fixture::MakeHouse(h, 100 + h, 60 + h, 64 + h);
    world.siro[64].levelMax = 1;  // house 4's seat is never improved
    world.siro[120].owner = 4;
    world.siro[120].level = 10;
    world.siro[120].levelMax = 10;
    world.siro[121].owner = 4;
    world.siro[121].level = 3;
    world.siro[121].levelMax = 49;
    // The last two rolls raise the maxima by 1 plus the roll, 10 + 3 = 13 and 49 + 1 = 50; the
    // level itself goes up by one in both castles.
    DrawScript dice({{99, 9}, {2, 1}, {2, 2}, {2, 0}});  // the second living house
    events::CastleBuilding();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(world.siro[64].level, 1);
    EXPECT_EQ(world.siro[120].levelMax, 13);
    EXPECT_EQ(world.siro[120].level, 11);
    EXPECT_EQ(world.siro[121].levelMax, 50);
    EXPECT_EQ(world.siro[121].level, 4);
    EXPECT_EQ(world.siro[61].level, 1);  // house 1's
    EXPECT_EQ(StepsOf(port, "map:"), (std::vector<std::string>{"map:4:1"}));
}

// --- risings -------------------------------------------------------------------------------------------

class Rising : public SeasonEvents {
protected:
    // The base has to run first, because building the map would wipe out the house and the
    // province set up here.
    void SetUp() override {
        SeasonEvents::SetUp();
        fixture::MakeHouse(1, 101, 30, 64);  // province 5
        season_test::OwnKuni(1, 5);
        // The province stores its ruler separately from the owners of its castles, so it is
        // brought up to date after the castles change hands.
        UpdateKuniRuler(5);
        KuniRecord& k = world.kuni[5];
        k.people = 30;
        k.indepQuiet = 1;
        k.troopQuality = 70;
        for (int c = 30; c < 36; ++c) world.siro[c].levelMax = 20;
        // Castles 31 and 32 tie at 3 + 2 and 4 + 1, which makes the test depend on the order of
        // the search.
        world.siro[31].level = 3;
        world.siro[31].terrain = 2;
        world.siro[32].level = 4;
        world.siro[32].terrain = 1;
        Person(400, 30, 60, 0, 1550);
        // The home province makes general 400 the man who leads the rising here; his 90 guns are
        // more than the soldiers he will receive.
        world.busyo[400].homeKuni = 5;
        world.busyo[400].guns = 90;
    }
    // The rising of province 5, then the castle falls with `fall`.
    std::vector<Draw> Dice(int fall) const {
        // Four opening rolls are followed by twelve for the damage, two for each of the six
        // castles. The roll for the fall comes last, and a negative `fall` leaves it out, for
        // risings that never get that far.
        std::vector<Draw> d = {{29, 0}, {59, 0}, {9, 0}, {20, 0}};
        for (int c = 0; c < 12; ++c) d.push_back({20, 0});
        if (fall >= 0) d.push_back({99, fall});
        return d;
    }
};

TEST_F(Rising, PeasantsRiseAndTakeTheStrongestEmptyCastle) {
    DrawScript dice(Dice(75));
    events::PeasantRisings();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(dice.Seen().size(), 17u);
    const SiroRecord& s = world.siro[31];  // level + terrain 5, before castle 32 on the tie
    EXPECT_EQ(s.owner, 255);
    EXPECT_EQ(s.indepTag, 0);
    // A castle taken by rebels gains five levels, 3 + 5 = 8, which the raised maximum of 20 leaves
    // room for.
    EXPECT_EQ(s.level, 8);
    EXPECT_EQ(Garrison(31), (std::vector<int>{320, -1, -1}));
    EXPECT_EQ(Members(320), (std::vector<int>{400, -1, -1, -1}));
    EXPECT_EQ(world.gundan[320].morale, 70);
    EXPECT_EQ(world.busyo[400].gundan, 320);
    EXPECT_EQ(world.busyo[400].soldiers, 50);
    // Cut from 90 to the number of his soldiers.
    EXPECT_EQ(world.busyo[400].guns, 50);
    EXPECT_EQ(world.kuni[5].people, 31);
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"pic1:9:13", "line:" + Say(kMsgPeasantRising, std::string("K05")), "kuni:5:2",
                                                     "wait:20", "line:" + Say(kMsgRebelsTakeSiro, kName, std::string("S031")),
                                                     "wait:20", "pic2"}));
}

TEST_F(Rising, TheCastleFallsMoreOftenFromThePlayer) {
    struct Case {
        bool player;
        int roll;
        bool falls;
    };
    // A computer house loses the castle from a roll of 75 on, the player already from 50, which
    // makes 25 % against 50 %.
    for (const Case& c : {Case{false, 74, false}, Case{false, 75, true}, Case{true, 49, false}, Case{true, 50, true}}) {
        SetUp();
        // 255 matches no house, so the ruler counts as a computer house.
        world.game.playerDaimyo = c.player ? 1 : 255;
        DrawScript dice(Dice(c.roll));
        events::PeasantRisings();
        EXPECT_EQ(world.siro[31].owner == 255, c.falls) << c.player << " " << c.roll;
        port.DropSteps();
    }
}

TEST_F(Rising, NoCastleFallsWhereTheIndependentsAreNotQuiet) {
    world.kuni[5].indepQuiet = 0;
    DrawScript dice(Dice(-1));
    events::PeasantRisings();
    // The sixteen rolls of the rising itself are made and the damage is done, but the roll for the
    // castle never comes.
    EXPECT_EQ(dice.Seen().size(), 16u);
    EXPECT_EQ(world.siro[31].owner, 1);
}

TEST_F(SeasonEvents, RebelsHoldAtLeastHalfTheCapAndAThirdOfTheKokuButNoMoreThan500) {
    struct Case {
        int cap, koku, soldiers, result;
    };
    // With a cap of 100 and 100 koku the larger of 50 and 33 counts; 900 koku give 300, and 1800
    // would give 600 but stop at 500. A general who already has 80 keeps them, while 600 are cut
    // down to 500.
    for (const Case& c : {Case{100, 100, 0, 50}, Case{100, 900, 0, 300}, Case{100, 1800, 0, 500}, Case{100, 100, 80, 80},
                          Case{500, 100, 600, 500}}) {
        world.game.soldierCap = static_cast<uint16_t>(c.cap);
        world.kuni[5].koku = static_cast<uint16_t>(c.koku);
        world.busyo[200].soldiers = static_cast<uint16_t>(c.soldiers);
        TopUpSoldiers(200, 5);
        EXPECT_EQ(world.busyo[200].soldiers, c.result) << c.cap << " " << c.koku << " " << c.soldiers;
    }
}

class SectRising : public SeasonEvents {
protected:
    void SetUp() override {
        SeasonEvents::SetUp();
        world.game.year = 1566;  // list A at intensity 4
        fixture::MakeHouse(1, 101, 210, 64);  // province 35, castles 210 to 215
        season_test::OwnKuni(1, 35);
        world.busyo[101].soldiers = 30;
        KuniRecord& k = world.kuni[35];
        k.people = 50;
        k.gunLevel = 3;
        k.koku = 300;
        k.troopQuality = 70;
        world.game.eventBusyo[0] = 470;
        Person(470, 50, 70, 2);
        // Six men share the sect's family name, but two of them must be passed over: 482 already
        // serves in a corps and 485 has a different status.
        for (int b = 480; b <= 485; ++b) {
            Person(b, 30, 70, b == 485 ? 0 : 2);
            std::memcpy(world.busyo[b].family, kSectName, 12);
        }
        fixture::PlaceCorps(321, 0, {482});  // serving elsewhere
    }
    static std::vector<Draw> Dice() {
        // The order follows the block: the rising and its province first, then the castles, then
        // the roll for the fall. Castle 210 draws once more than the others because the house's
        // head stands in it.
        std::vector<Draw> d = {{49, 0}, {49, 0}, {119, 0}, {9, 0}, {20, 0}, {20, 0}};
        for (int c = 0; c < 6; ++c) {
            d.push_back({20, 0});
            if (c == 0) d.push_back({10, 0});  // the head in the first castle loses soldiers
        }
        d.push_back({99, 59});
        return d;
    }
};

TEST_F(SectRising, TheSectTakesTheFirstEmptyCastleWithItsLeaderAtItsHead) {
    DrawScript dice(Dice());
    // A result of 0 means that the rising took place, 1 that there was none.
    EXPECT_EQ(RaiseIkkoIkki(35, 1, 0), 0);
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(dice.Seen().size(), Dice().size());
    // The leader takes the first seat and the followers fill the other three in order of their
    // numbers, so 484 is left over.
    EXPECT_EQ(Members(320), (std::vector<int>{470, 480, 481, 483}));
    // Castle 210 holds the head's corps, which makes 211 the first empty one.
    EXPECT_EQ(Garrison(211), (std::vector<int>{320, -1, -1}));
    const SiroRecord& s = world.siro[211];
    EXPECT_EQ(s.owner, 255);
    EXPECT_EQ(s.indepTag, 0);
    EXPECT_EQ(s.food, 100);
    EXPECT_EQ(world.gundan[320].morale, 70);
    EXPECT_EQ(world.busyo[470].soldiers, 100);  // a third of the koku
    EXPECT_EQ(world.busyo[470].guns, 6);        // three times gun level - 1
    EXPECT_EQ(world.busyo[480].guns, 2);
    EXPECT_EQ(world.busyo[101].soldiers, 20);
    EXPECT_EQ(world.kuni[35].harvest, 90);
    // The picture is still up at the end, with no "pic2": a caller can raise several provinces
    // under one picture and close it afterwards.
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"pic1:10:13", "line:" + Say(kMsgSectRising, std::string("K35")), "kuni:35:2",
                                                     "wait:20", "line:" + Say(kMsgSectTakesSiro, std::string("S211")), "wait:20"}));
}

TEST_F(SectRising, WithoutItsLeaderTheFollowersRiseAlone) {
    world.game.eventBusyo[0] = kNone16;
    DrawScript dice(Dice());
    RaiseIkkoIkki(35, 0, 0);
    // The free first seat moves the followers up, and 484 now finds a place.
    EXPECT_EQ(Members(320), (std::vector<int>{480, 481, 483, 484}));
    EXPECT_TRUE(StepsOf(port, "pic1:").empty());  // an earlier rising showed the picture
}

TEST_F(SectRising, AWeakRisingTakesOneFollowerAndNoLeader) {
    world.game.year = 1551;  // intensity 1
    std::vector<Draw> d = Dice();
    // The fall is rolled again at 29 to suit the lower intensity; the rest of the script stays the
    // same.
    d.back() = {99, 29};
    DrawScript dice(d);
    RaiseIkkoIkki(35, 1, 0);
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(Members(320), (std::vector<int>{480, -1, -1, -1}));
}

TEST_F(SectRising, NoRisingWithoutARulerOrOutsideItsYears) {
    world.game.year = 1546;  // period 0: intensity 0
    DrawScript dice;
    EXPECT_EQ(RaiseIkkoIkki(35, 1, 0), 1);
    world.game.year = 1566;
    // Losing these two castles is enough to leave the province without a ruler. Both refusals come
    // before any roll, as the empty list of draws shows.
    world.siro[210].owner = 255;
    world.siro[211].owner = 255;
    EXPECT_EQ(RaiseIkkoIkki(35, 1, 0), 1);
    EXPECT_TRUE(dice.Seen().empty());
}

// --- rebellions, defections, independence -------------------------------------------------------------------

class Rebellion : public SeasonEvents {
protected:
    void SetUp() override {
        SeasonEvents::SetUp();
        world.game.year = 1600;  // 10 %
        fixture::MakeHouse(1, 101, 60, 64);  // province 10
        season_test::OwnKuni(1, 10);
        fixture::PlaceCorps(65, 61, {102, 103});
        fixture::ListCorps(1, 65);
        // Castle 62 with 2 + 3 is the strongest empty castle of the province, so a rebel corps
        // that looks for a seat ends up there.
        world.siro[62].level = 2;
        world.siro[62].terrain = 3;
        world.kuni[10].indepQuiet = 1;
        world.daimyo[1].prestige = 5;
    }
};

TEST_F(Rebellion, ARebelCorpsGoesOverToAFreeIndependentRecordInAnEmptyCastle) {
    // With one living house there is no draw to choose it. The pair of rolls up to 80 is 102's
    // test of loyalty as leader of the corps, and the last roll decides about the prestige of the
    // house.
    DrawScript dice({{99, 9}, {80, 20}, {80, 1}, {39, 3}});
    events::Rebellion();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(dice.Seen().size(), 4u);
    EXPECT_EQ(world.gundan[65].busyo[0], -1);  // the old record is free
    // Houses use corps records from 64 to 319 and independents those from 320 on. A corps that
    // changes sides therefore moves to a new record, and its members, castle slot and place in the
    // house's list must all move with it.
    EXPECT_EQ(Members(320), (std::vector<int>{102, 103, -1, -1}));
    EXPECT_EQ(world.gundan[320].siro, 62);
    EXPECT_EQ(world.daimyo[1].gundan[0], 64);
    EXPECT_EQ(world.daimyo[1].gundan[1], -1);
    EXPECT_EQ(Garrison(61), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(Garrison(62), (std::vector<int>{320, -1, -1}));
    EXPECT_EQ(world.siro[62].owner, 255);
    EXPECT_EQ(world.siro[62].indepTag, 0);
    for (int b : {102, 103}) {
        EXPECT_EQ(world.busyo[b].gundan, 320);
        // The rebels are topped up to half the soldier cap, and both generals receive it, not just
        // the leader.
        EXPECT_EQ(world.busyo[b].soldiers, 50);
        EXPECT_EQ(world.busyo[b].guns, 11);  // (1600 - 1546) / 5 + 1
    }
    EXPECT_EQ(world.daimyo[1].prestige, 4);
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"pic1:16:13", "line:" + Say(kMsgCorpsRebels, kName, std::string("S062")),
                                                     "kuni:10:2", "wait:20", "pic2"}));
}

TEST_F(Rebellion, WithoutAFreeIndependentRecordNobodyRebels) {
    FillRange(320, 575, 0);
    // The rolls are as good as in the test before, so the full range of records is the one thing
    // that can stop the rebellion.
    DrawScript dice({{99, 9}, {80, 20}, {80, 1}});
    events::Rebellion();
    // 103 rolls too and draws his castle, but there is no record either; no prestige roll.
    EXPECT_EQ(DrawSizes(dice.Seen()), (std::vector<int>{99, 80, 80, 80, 80, 5}));
    EXPECT_EQ(world.busyo[102].gundan, 65);
    EXPECT_TRUE(port.steps.empty());
}

TEST_F(Rebellion, ARetainerRisesAloneInACastleDrawnFromHisProvince) {
    fixture::MakeHouse(2, 120, 300, 66);
    JoinCorps(64, 104);
    // Loyalty 200 is out of reach of two rolls up to 80, so 102 and 103 stay and 104 alone can
    // rebel.
    world.busyo[102].loyalty = 200;
    world.busyo[103].loyalty = 200;
    // A second living house adds a draw to choose between them. The roll {5, 2} picks the third
    // castle of province 10, which is 62; it follows the pair of rolls that makes 104 rebel, and
    // the pairs around it fail.
    DrawScript dice({{99, 9}, {1, 0}, {80, 0}, {80, 0}, {80, 1}, {80, 0}, {5, 2}, {80, 0}, {80, 0}, {39, 39}});
    events::Rebellion();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(dice.Seen().size(), 10u);
    // The head stays in his corps with the seat beside him empty again.
    EXPECT_EQ(Members(64), (std::vector<int>{101, -1, -1, -1}));
    EXPECT_EQ(Members(320), (std::vector<int>{104, -1, -1, -1}));
    EXPECT_EQ(world.gundan[320].siro, 62);
    EXPECT_EQ(world.siro[62].owner, 255);
    EXPECT_EQ(world.busyo[104].guns, 11);
    EXPECT_EQ(world.daimyo[1].relation[2], 50);  // one rebellion: 1 / 2 = 0
    EXPECT_EQ(StepsOf(port, "line:"), (std::vector<std::string>{"line:" + Say(kMsgGeneralRebels, kName, std::string("S062"))}));
}

class Defection : public SeasonEvents {
protected:
    void SetUp() override {
        SeasonEvents::SetUp();
        fixture::MakeHouse(1, 101, 60, 64);  // province 10
        season_test::OwnKuni(1, 10);
        for (int c = 60; c < 66; ++c) world.siro[c].levelMax = 30;
        // Corps 65 carries the flag 0x80 that makes it the candidate; corps 66 is an ordinary one
        // in the same castle and is there to be drawn along.
        fixture::PlaceCorps(65, 61, {102});
        fixture::ListCorps(1, 65);
        world.gundan[65].flags = 0x80;
        fixture::PlaceCorps(66, 61, {105});
        fixture::ListCorps(1, 66);
    }
};

TEST_F(Defection, AVassalCorpsTakesItsCastleWithEveryCorpsThere) {
    // A single roll decides for the whole castle; corps 66 is not asked.
    DrawScript dice({{99, 9}, {150, 0}, {39, 39}});
    events::Defection();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(dice.Seen().size(), 3u);
    EXPECT_EQ(Garrison(61), (std::vector<int>{320, 321, -1}));
    EXPECT_EQ(Members(320), (std::vector<int>{102, -1, -1, -1}));
    EXPECT_EQ(Members(321), (std::vector<int>{105, -1, -1, -1}));
    // The flag belonged to the old allegiance and must not survive the change of sides.
    EXPECT_EQ(world.gundan[320].flags, 0);
    EXPECT_EQ(world.daimyo[1].gundan[1], -1);
    EXPECT_EQ(world.daimyo[1].gundan[2], -1);
    const SiroRecord& s = world.siro[61];
    EXPECT_EQ(s.owner, 255);
    EXPECT_EQ(s.indepTag, 0);
    // The same gain of five levels as for a castle taken by rebels, from 1 to 6.
    EXPECT_EQ(s.level, 6);
    EXPECT_EQ(s.food, 100);
    EXPECT_EQ(world.kuni[10].indepQuiet, 1);
    EXPECT_EQ(world.busyo[105].soldiers, 50);
    // The line with the defector's name is queued before the picture, unlike the other events, and
    // the list checks that order.
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"line:" + Say(kMsgDefects, kName, std::string("Fam   ")), "pic1:18:13",
                                                     "kuni:10:2", "wait:20",
                                                     "msg:" + Say(kMsgOccupies, kName, std::string("S061")) + ":-1", "pic2"}));
}

TEST_F(Defection, ShortOfIndependentRecordsNoCorpsDefects) {
    FillRange(320, 575, 1);  // one free, two needed
    DrawScript dice({{99, 9}, {150, 0}});
    events::Defection();
    // The records are counted before anything moves, so there is no state in which one corps has
    // gone and the other has not.
    EXPECT_EQ(dice.Seen().size(), 2u);
    EXPECT_EQ(world.siro[61].owner, 1);
    EXPECT_EQ(world.busyo[102].gundan, 65);
    EXPECT_TRUE(port.steps.empty());
}

TEST_F(Defection, BesideTheFamilyItMovesToTheCastleWhoseCorpsHoldTheMostSoldiers) {
    // A member of the family keeps corps 66 loyal, and castle 61 with it, so the defector has to
    // go elsewhere. Corps 67 with its 30 soldiers makes castle 62 the place to go.
    world.busyo[105].status = 1;
    fixture::PlaceCorps(67, 62, {106});
    fixture::ListCorps(1, 67);
    world.busyo[106].soldiers = 30;
    DrawScript dice({{99, 9}, {150, 0}, {39, 39}});
    events::Defection();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(Garrison(61), (std::vector<int>{66, -1, -1}));
    // The corps already in the castle is converted first and gets 320; the newcomer gets 321 and
    // the second slot.
    EXPECT_EQ(Garrison(62), (std::vector<int>{320, 321, -1}));
    EXPECT_EQ(Members(320), (std::vector<int>{106, -1, -1, -1}));
    EXPECT_EQ(Members(321), (std::vector<int>{102, -1, -1, -1}));
    EXPECT_EQ(world.gundan[321].siro, 62);
    EXPECT_EQ(world.siro[62].owner, 255);
}

class Independence : public SeasonEvents {
protected:
    void SetUp() override {
        SeasonEvents::SetUp();
        fixture::MakeHouse(1, 101, 60, 64);
        fixture::MakeHouse(2, 102, 120, 65);
        fixture::MakeHouse(3, 103, 180, 66);
        // The bond is stored twice: the vassal names its master, and the master lists the vassal
        // as a partner together with the kind of the bond. Breaking away has to undo both.
        world.daimyo[2].master = 1;
        world.daimyo[1].partner[0] = 2;
        world.daimyo[1].partnerKind[0] = 1;
        world.daimyo[1].koku = 500;
        world.daimyo[2].koku = 100;
        world.daimyo[2].relation[1] = world.daimyo[1].relation[2] = 10;
    }
};

TEST_F(Independence, AVassalBreaksAwayAndFallsOutWithEveryone) {
    DrawScript dice({{100, 49}, {50, 30}, {50, 30}});  // 60 is not below 10 + 50
    events::Independence();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    // The sixty further rolls come from falling out with other houses; a vassal that stays makes
    // three rolls in all.
    EXPECT_EQ(dice.Seen().size(), 3u + 60);
    // A house that is its own master is independent.
    EXPECT_EQ(world.daimyo[2].master, 2);
    EXPECT_EQ(world.daimyo[1].partner[0], 255);
    EXPECT_EQ(world.daimyo[1].partnerKind[0], 255);
    // The loss of 10 would bring the relation from 10 to 0, but it stops at 1.
    EXPECT_EQ(world.daimyo[2].relation[1], 1);  // - (5 + 5)
    EXPECT_EQ(world.daimyo[1].relation[2], 1);
    EXPECT_EQ(world.daimyo[2].relation[3], 45);
    EXPECT_EQ(world.daimyo[3].relation[2], 45);
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"pic1:19:13", "map:2:1",
                                                     "msg:" + Say(kMsgIndependence, std::string("Fam   "), std::string("Fam   ")) + ":-1",
                                                     "pic2"}));
}

TEST_F(Independence, AWeakerVassalMayStay) {
    // One point less than above: 29 + 30 = 59 is below 60, and the vassal stays.
    DrawScript dice({{100, 49}, {50, 29}, {50, 30}});
    events::Independence();
    EXPECT_EQ(dice.Seen().size(), 3u);
    EXPECT_EQ(world.daimyo[2].master, 1);
    EXPECT_TRUE(port.steps.empty());
}

TEST_F(Independence, AMasterWithoutTheVassalsEntryIsLeftAlone) {
    world.daimyo[1].partner[0] = 7;
    world.daimyo[1].partnerKind[0] = 0;
    world.daimyo[2].koku = 600;  // stronger than its master: it always goes
    DrawScript dice({{100, 49}});
    events::Independence();
    // House 2 becomes free although its master's list never named it, and the entry for house 7
    // must not be cleared by mistake.
    EXPECT_EQ(world.daimyo[2].master, 2);
    EXPECT_EQ(world.daimyo[1].partner[0], 7);
    EXPECT_EQ(world.daimyo[1].partnerKind[0], 0);
}

TEST_F(Independence, ThePlayerNeverBreaksAway) {
    world.game.playerDaimyo = 2;
    DrawScript dice({{100, 0}});
    events::Independence();
    // The first roll is made, but the player's house is skipped before the rolls that would decide
    // about it.
    EXPECT_EQ(dice.Seen().size(), 1u);
    EXPECT_EQ(world.daimyo[2].master, 1);
}

// --- the shogun, restorations, disputes ------------------------------------------------------------------------

class Shogun : public SeasonEvents {
protected:
    void SetUp() override {
        SeasonEvents::SetUp();
        world.game.eventDaimyo = 20;
        // Entry 1 is the shogun and entries 2 to 4 are his companions; entry 0 is the sect's
        // leader in another event and stays empty here.
        const uint16_t figures[5] = {kNone16, 600, 601, 602, 603};
        std::memcpy(world.game.eventBusyo, figures, sizeof figures);
        for (int b = 600; b <= 603; ++b) Person(b, 30, 70, 0, 1560);
        fixture::MakeHouse(1, 101, 60, 64);
        fixture::MakeHouse(2, 102, 120, 65);  // province 20
        world.daimyo[1].koku = 500;
        world.daimyo[2].koku = 800;
        // An odd sum shows the rounding: half of 1001 leaves 500.
        world.daimyo[2].money = 1001;
        world.daimyo[2].prestige = 24;
        world.kuni[20].troopQuality = 65;
    }
};

TEST_F(Shogun, TheExiledShogunComesToTheGreatestHouseWithTwoCorps) {
    DrawScript dice({{99, 9}});
    events::ExiledShogun();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    // The two new corps take the free records 66 and 67 and fill the last two slots of the seat.
    EXPECT_EQ(Garrison(120), (std::vector<int>{65, 66, 67}));
    EXPECT_EQ(world.daimyo[2].gundan[1], 66);
    EXPECT_EQ(world.daimyo[2].gundan[2], 67);
    EXPECT_EQ(Members(66), (std::vector<int>{600, -1, -1, -1}));
    EXPECT_EQ(Members(67), (std::vector<int>{601, 602, 603, -1}));
    // The shogun's own corps carries the flag, the one of his companions does not.
    EXPECT_EQ(world.gundan[66].flags, 0x80);
    EXPECT_EQ(world.gundan[67].flags, 0);
    EXPECT_EQ(world.gundan[66].lender, 255);
    EXPECT_EQ(world.gundan[67].morale, 65);
    // The changed debut byte, 60 before, is what keeps the event from happening twice, so all four
    // figures must receive it.
    for (int b = 600; b <= 603; ++b) EXPECT_EQ(world.busyo[b].debut, 50) << b;
    EXPECT_EQ(+world.daimyo[2].money, 500);
    EXPECT_EQ(world.daimyo[2].prestige, 25);
    EXPECT_EQ(world.daimyo[2].relation[1], 55);
    EXPECT_EQ(world.daimyo[1].relation[2], 55);
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"pic1:15:12", "line:" + kName + Say(kMsgShogunArrives, std::string("Fam   ")),
                                                     "map:2:1", "wait:20", "pic2"}));
    DrawScript again({{99, 0}});
    events::ExiledShogun();  // his debut byte is 50 now: once
    EXPECT_TRUE(again.Seen().empty());
}

TEST_F(Shogun, AFullSeatSendsHimToTheLastLinkedCastleWithRoom) {
    // Two of the three slots are taken now, and the new corps come as a pair, so the seat can no
    // longer receive them.
    fixture::PlaceCorps(68, 120, {110});
    fixture::ListCorps(2, 68);
    fixture::Link(120, 121, 2);
    fixture::Link(120, 122, 2);
    fixture::Link(120, 123, 2);
    // Castle 123 is linked but belongs to somebody else. Of the two that qualify, 121 and 122, the
    // later one wins.
    world.siro[121].owner = world.siro[122].owner = 2;
    DrawScript dice({{99, 9}});
    events::ExiledShogun();
    EXPECT_EQ(world.gundan[world.busyo[600].gundan].siro, 122);
}

TEST_F(Shogun, HeComesOnlyWhenBothCorpsRecordsAreFree) {
    FillRange(66, 319, 1);
    DrawScript dice({{99, 9}});
    events::ExiledShogun();
    // One free record is not enough, and the shogun must not arrive without his companions. His
    // debut byte stays at 60, so he can still come in a later season.
    EXPECT_EQ(world.busyo[600].gundan, -1);
    EXPECT_EQ(world.busyo[600].debut, 60);
    EXPECT_EQ(+world.daimyo[2].money, 1001);
    EXPECT_TRUE(port.steps.empty());
}

TEST_F(Shogun, AMissingFigureIsLeftOut) {
    world.game.eventBusyo[3] = kNone16;
    DrawScript dice({{99, 9}});
    events::ExiledShogun();
    // The remaining companions close the gap, so the corps has a leader and no hole between its
    // members.
    EXPECT_EQ(Members(67), (std::vector<int>{601, 603, -1, -1}));
    SetUp();
    world.game.eventBusyo[1] = kNone16;  // no shogun at all
    // Without a shogun the block ends before its first roll, whoever else is present.
    DrawScript none;
    events::ExiledShogun();
    EXPECT_TRUE(none.Seen().empty());
}

class Restoration : public SeasonEvents {
protected:
    void SetUp() override {
        SeasonEvents::SetUp();
        Person(610, 20, 70, 1, 1550);
        // House 20 has no head. Its heir 610 and its home province 7, now held by house 1, are
        // what the restoration needs to bring it back.
        world.busyo[610].joinDaimyo = 20;
        world.daimyo[20].heir[0] = 610;
        world.daimyo[20].aiKuni[0] = 7;  // castles 42 to 47
        fixture::MakeHouse(1, 101, 42, 64);
        season_test::OwnKuni(1, 7);
        UpdateKuniRuler(7);
        world.daimyo[1].rank = 2;
        world.kuni[7].people = 20;  // (100 - 20) / 8 = 10 %
        for (int c = 42; c < 48; ++c) world.siro[c].levelMax = 30;
        // With 4 + 2 castle 43 is the strongest empty one and becomes the seat of the restored
        // house.
        world.siro[43].level = 4;
        world.siro[43].terrain = 2;
        fixture::PlaceCorps(65, 45, {105});
        fixture::ListCorps(1, 65);
        // The three links are three different cases: 44 is empty and can join, 45 has a garrison,
        // and 50 lies outside province 7.
        fixture::Link(43, 44, 2);
        fixture::Link(43, 45, 2);
        fixture::Link(43, 50, 2);
    }
};

TEST_F(Restoration, AnHeirRaisesHisHousesBannerInTheStrongestEmptyCastle) {
    DrawScript dice({{99, 9}, {99, 9}, {100, 50}, {100, 49}});
    events::Restoration();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(dice.Seen().size(), 4u);  // no roll for the garrisoned castle 45
    EXPECT_EQ(world.daimyo[20].head, 610);
    // The restored house is an ordinary house again, so its corps comes from the houses' range,
    // where 64 and 65 are taken.
    EXPECT_EQ(world.daimyo[20].gundan[0], 66);
    EXPECT_EQ(Garrison(43), (std::vector<int>{66, -1, -1}));
    EXPECT_EQ(world.siro[43].owner, 20);
    EXPECT_EQ(world.siro[43].level, 9);
    EXPECT_EQ(world.siro[43].food, 100);
    EXPECT_EQ(world.siro[44].owner, 20);
    // The castle that joins gains five levels just like the seat, from 1 to 6.
    EXPECT_EQ(world.siro[44].level, 6);
    EXPECT_EQ(world.siro[45].owner, 1);
    EXPECT_EQ(world.siro[50].owner, 255);
    EXPECT_EQ(world.busyo[610].soldiers, 50);
    EXPECT_EQ(world.busyo[610].guns, 3);  // (1560 - 1546) / 5 + 1
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"pic1:20:13", "kuni:7:2",
                                                     "msg:" + Say(kMsgRestoration, kName, std::string("S043")) + ":-1", "pic2"}));
}

TEST_F(Restoration, NoRestorationWithoutAHomeProvinceOrAMiddlingRuler) {
    // Here and with rank 4 below, the first roll succeeds and the block then finds no house to
    // restore, so one draw is all that may be seen.
    world.daimyo[20].aiKuni[0] = 255;
    {
        DrawScript dice({{99, 9}});
        events::Restoration();
        EXPECT_EQ(dice.Seen().size(), 1u);
    }
    world.daimyo[20].aiKuni[0] = 7;
    world.daimyo[1].rank = 4;
    DrawScript dice({{99, 9}});
    events::Restoration();
    EXPECT_EQ(dice.Seen().size(), 1u);
    EXPECT_EQ(world.daimyo[20].head, -1);
}

TEST_F(SeasonEvents, AnOldHeadIsPushedAsideByABetterHeir) {
    fixture::MakeHouse(1, 101, 60, 64);
    fixture::MakeHouse(2, 120, 300, 66);
    Person(101, 60, 70, 1);
    world.siro[61].owner = 1;
    fixture::PlaceCorps(65, 61, {102, 103});
    fixture::ListCorps(1, 65);
    Person(102, 25, 70, 1);
    // Full marks of 100 make the heir clearly better than the head of 60 years, which is what sets
    // off the dispute.
    fixture::SetGeneral(102, "Heir  ", "Better", 100, 100, 100);
    world.busyo[103].loyalty = 5;
    world.daimyo[1].heir[0] = 101;
    world.daimyo[1].heir[1] = 102;
    DrawScript dice({{99, 24}, {100, 20}, {1023, 500}, {20, 0}, {25, 0}, {25, 0}, {9, 8}, {4, 3}});
    events::HouseDispute();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(dice.Seen().size(), 8u);
    EXPECT_EQ(world.daimyo[1].head, 102);
    // The new head also moves to the front of the line of heirs, and the old one changes places
    // with him.
    EXPECT_EQ(world.daimyo[1].heir[0], 102);
    EXPECT_EQ(world.daimyo[1].heir[1], 101);
    // Record 101 stays in use as a member of the family with an age of 18, which is why the last
    // message has a name for the man in his place.
    EXPECT_EQ(world.busyo[101].status, 1);
    EXPECT_EQ(world.busyo[101].age, 18);
    // Loyalty was 5, so the loss stops at 1.
    EXPECT_EQ(world.busyo[103].loyalty, 1);
    EXPECT_EQ(world.daimyo[1].relation[2], 46);
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"pic1:21:13", "map:1:1", "msg:" + Say(kMsgHouseDispute, std::string("Fam   ")) + ":-1",
                                                     "msg:" + Say(kMsgNewHead, std::string(u8"  Heir  Better"_sj)) + ":-1",
                                                     "msg:" + Say(kMsgRetired, kName) + ":-1", "msg:" + Say(kMsgInHisPlace, kName) + ":-1",
                                                     "pic2"}));
}

// --- visitors ----------------------------------------------------------------------------------------------------------

TEST_F(SeasonEvents, VisitorsTeachTheGarrisonsOfAProvince) {
    // The four visitors differ in the ability they raise, their picture and their text. A pointer
    // to the field lets one table and one loop check them all.
    struct Case {
        const char* name;
        std::function<void()> block;
        int picture;
        uint8_t BusyoRecord::*field;
        std::vector<Draw> dice;  // after the gate and the province
        int before, after;
        std::string message;
    };
    const std::string kuni = "K05";
    // The teachers add 1 plus the roll, so 3 turns 40 into 44; the physician adds 2 plus the roll,
    // 60 + 2 + 4 = 66. The second physician case stops at 99, and the second sword master case
    // stops at 200.
    const std::vector<Case> cases = {
        {"Physician", events::Physician, 17, &BusyoRecord::lifespan, {{5, 4}}, 60, 66,
         std::string(u8"名医の  曲直瀬道三  が、 K05国を訪れました"_sj)},
        {"PhysicianUpTo99", events::Physician, 17, &BusyoRecord::lifespan, {{5, 4}}, 98, 99,
         std::string(u8"名医の  曲直瀬道三  が、 K05国を訪れました"_sj)},
        {"SwordMaster", events::SwordMaster, 22, &BusyoRecord::military, {{2, 1}, {4, 3}}, 40, 44,
         std::string(u8"剣聖の  上泉  信綱  が、   K05国を訪れました"_sj)},
        {"SwordMasterUpTo200", events::SwordMaster, 22, &BusyoRecord::military, {{2, 0}, {4, 3}}, 198, 200,
         Say(kMsgSwordMaster, kSwordMasterNames[0][0], kuni)},
        {"Strategist", events::Strategist, 23, &BusyoRecord::intellect, {{4, 0}}, 40, 41, Say(kMsgStrategist, kuni)},
        {"Books", events::Books, 24, &BusyoRecord::politics, {{4, 2}}, 40, 43, Say(kMsgBooks, kuni)},
    };
    for (const Case& c : cases) {
        season_test::BuildMap();
        port.DropSteps();
        // Castle 31 belongs to province 5, the one the scripted roll chooses, so general 200 is
        // there to learn.
        fixture::PlaceCorps(320, 31, {200});
        world.busyo[200].*c.field = static_cast<uint8_t>(c.before);
        std::vector<Draw> draws = {{99, 49}, {67, 5}};
        draws.insert(draws.end(), c.dice.begin(), c.dice.end());
        DrawScript dice(draws);
        c.block();
        EXPECT_TRUE(dice.Kept()) << c.name << "\n" << dice.Report();
        EXPECT_EQ(dice.Seen().size(), draws.size()) << c.name;
        EXPECT_EQ(world.busyo[200].*c.field, c.after) << c.name;
        EXPECT_EQ(Steps(port), (std::vector<std::string>{"pic1:" + std::to_string(c.picture) + ":12", "kuni:5:2",
                                                         "msg:" + c.message + ":-1", "pic2"}))
            << c.name;
    }
    season_test::BuildMap();
    // Province 6 is chosen but has nobody to teach, so the visit ends after two rolls, without
    // drawing a gain.
    DrawScript dice({{99, 0}, {67, 6}});  // no garrison there
    events::Physician();
    EXPECT_EQ(dice.Seen().size(), 2u);
}

TEST_F(SeasonEvents, SwordMastersBelongToTheirPeriod) {
    // The years come in pairs around each change: 1570 and 1590 still belong to the period before,
    // 1571 and 1591 to the one after.
    for (auto [year, period] : {std::pair{1560, 0}, {1570, 0}, {1571, 1}, {1590, 1}, {1591, 2}, {1620, 2}})
        EXPECT_EQ(SwordMasterPeriod(year), period) << year;
    // The names are counted in bytes of the encoded text, not in characters. Their fixed width
    // keeps the messages aligned, so a new name has to be padded to the same length.
    for (const auto& period : kSwordMasterNames)
        for (const char* name : period) EXPECT_EQ(std::strlen(name), static_cast<size_t>(kVisitorNameBytes));
    EXPECT_EQ(std::strlen(kPhysicianName), static_cast<size_t>(kVisitorNameBytes));
}

}  // namespace
