// The season's steps for generals and houses, with the dice scripted.
#include "season/SeasonPeople.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/HouseHelpers.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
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

// Two spaces, then the family and the given name, each padded to six characters.
const std::string kName = u8"  Fam   Given "_sj;  // a fixture general's display name

// The world is global and outlives a test, so each test starts by rebuilding it.
class SeasonPeople : public ::testing::Test {
protected:
    void SetUp() override { season_test::BuildMap(); }

    // Copies the six heir slots into plain ints, so that a whole list can be compared at once; -1
    // marks an empty slot.
    std::vector<int> Heirs(int house) const {
        const auto& h = world.daimyo[house].heir;
        return {h[0], h[1], h[2], h[3], h[4], h[5]};
    }

    // A new recorder comes with each test, but not with each round of a loop inside a test. Loops
    // that compare steps must drop them between rounds.
    RecordingPort port;
};

// --- deaths and succession -------------------------------------------------------------------

struct SuccessionCase {
    // Becomes the suffix of the test's name, so it may hold only letters and digits.
    const char* name;
    bool headInHeirs;     // the dying head stands in his own heir list
    bool successorIsHeir;  // 101 is the heir; else a retainer succeeds on his rating
    int successorAge;
    int title;
    // The expected values after the succession; the retainer starts with loyalty 100 and the house
    // with prestige 10.
    int prestige, newTitle, retainerLoyalty, relation;
};

class Succession : public SeasonPeople, public ::testing::WithParamInterface<SuccessionCase> {};

// Runs the two steps in their working order: BusyoDeaths puts a new general into the dead head's
// record, then SucceedDaimyo makes 101 the head. The second half builds on the state the first
// leaves behind.
TEST_P(Succession, TheHeadDiesAndTheHouseGoesOn) {
    const SuccessionCase& c = GetParam();
    // House 3: the head 100 in castle 60, 101 in castle 61, the retainer 102 beside the head.
    fixture::MakeHouse(3, 100, 60, 64);
    // Castle 61 is given to the house by hand, since MakeHouse is only told of the seat 60.
    world.siro[61].owner = 3;
    fixture::PlaceCorps(65, 61, {101});
    fixture::ListCorps(3, 65);
    fixture::PlaceCorps(66, 60, {102});
    fixture::ListCorps(3, 66);
    // At 75 he is past his lifespan of 70, while 101 and 102 are not near theirs.
    Person(100, 75, 70, 1);
    Person(101, c.successorAge, 60, c.successorIsHeir ? 1 : 0);
    fixture::SetGeneral(101, "Heir  ", "Young ", 80, 60, 100);
    world.busyo[102].loyalty = 100;
    DaimyoRecord& d = world.daimyo[3];
    d.prestige = 10;
    d.title = static_cast<uint8_t>(c.title);
    std::vector<int16_t> heirs;
    if (c.headInHeirs) heirs.push_back(100);
    if (c.successorIsHeir) heirs.push_back(101);
    // The slots are filled without gaps, so 101 stands first when the head is not in the list.
    for (size_t i = 0; i < heirs.size(); ++i) d.heir[i] = heirs[i];

    {
        // 100 dies (25 % risk), leaves an heir; the record takes the given name of 500, age
        // 18 + 12, lifespan 30 + 10 + 10. 101 and 102 are young and live.
        DrawScript dice({{99, 0}, {100, 0}, {1023, 500}, {20, 12}, {25, 10}, {25, 10}, {99, 99}, {99, 99}});
        // Each scripted pair is the size of a draw and its result. Eight draws are expected: six
        // for the death and the new general, then one death roll each for 101 and 102.
        BusyoDeaths();
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(dice.Seen().size(), 8u);
    }
    EXPECT_EQ(world.busyo[100].age, 30);
    EXPECT_EQ(world.busyo[100].lifespan, 50);
    EXPECT_EQ(world.busyo[100].gundan, 64);  // the successor keeps the corps
    // The new man in record 100 counts as family only if the dead head stood in the heir list.
    EXPECT_EQ(world.busyo[100].status, c.headInHeirs ? 1 : 0);
    if (c.headInHeirs) {
        EXPECT_EQ(Heirs(3), (std::vector<int>{101, 100, -1, -1, -1, -1}));  // the successor moved to the end
    }
    EXPECT_EQ(StepsOf(port, "k1:").size(), 1u);
    EXPECT_EQ(StepsOf(port, "k2:"), (std::vector<std::string>{"k2:10:" + Say(kMsgSuccessorTakesOver, kName)}));
    // Without this the deaths' steps would show up in the exact list compared after the
    // succession.
    port.DropSteps();

    {
        DrawScript dice({{2, 0}, {2, 0}, {2, 0}});  // the preferred provinces reshuffled
        SucceedDaimyo();
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(dice.Seen().size(), 3u);
    }
    EXPECT_EQ(d.head, 101);
    EXPECT_EQ(world.busyo[101].status, 1);
    EXPECT_EQ(d.prestige, c.prestige);
    EXPECT_EQ(d.title, c.newTitle);
    // Traced from 100: at 30 the heir gives 100 + 34 - 30 = 104, at 18 he gives 100 + 34 - 40 =
    // 94. A retainer outside the list gives 100 + 34 - 50 = 84, and at 18 it is 100 + 34 - 60 =
    // 74.
    EXPECT_EQ(world.busyo[102].loyalty, c.retainerLoyalty);
    for (int j : {0, 3, 60}) {  // the diagonal too
        // 50 + 20 - 14 = 56 at 30, and 50 + 20 - 16 = 54 at 18. Both directions are checked,
        // because each house stores its own side.
        EXPECT_EQ(d.relation[j], c.relation) << j;
        EXPECT_EQ(world.daimyo[j].relation[3], c.relation) << j;
    }
    const std::string family = "Fam   ";  // the old head's family names the house in the message
    // The map is switched to the house before the message and to another mode after it, so the
    // order is part of the check.
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"map:3:1",
                                                     "msg:" + Say(kMsgSucceeded, family, u8"  Heir  Young "_sj) + ":12",
                                                     "map:3:3"}));
}

// G = 8 + 6 + 2 * 10 = 34 loyalty; D = 30, + 5 * (20 - age) when young, + 20 for a successor
// outside the heir list. Relations 50 + 20, then - (14 + (20 - age) when young).
INSTANTIATE_TEST_SUITE_P(
    HeadInHeirsOrNotByAge, Succession,
    ::testing::Values(SuccessionCase{"HeadInHeirs", true, true, 30, 20, 9, 20, 104, 56},
                      SuccessionCase{"HeadInHeirsYoungHeir", true, true, 18, 20, 9, 20, 94, 54},
                      SuccessionCase{"HeadOutsideHeirs", false, true, 30, 20, 11, 20, 104, 56},
                      SuccessionCase{"HeadOutsideHeirsYoungHeir", false, true, 18, 20, 11, 20, 94, 54},
                      SuccessionCase{"NoHeirRetainerSucceeds", false, false, 30, 20, 8, 255, 84, 56},
                      SuccessionCase{"NoHeirYoungRetainerKeepsKampaku", false, false, 18, 39, 8, 39, 74, 54}),
    [](const auto& info) { return std::string(info.param.name); });

// The only member of corps 65 dies, so the corps must vanish from every record that points to it.
TEST_F(SeasonPeople, WithoutAnHeirTheGeneralLeavesAndHisTroopsGoToTheOtherCorps) {
    fixture::MakeHouse(3, 100, 60, 64);
    fixture::PlaceCorps(65, 60, {102});
    fixture::ListCorps(3, 65);
    // Set after the corps is placed; Person leaves his corps number as it is.
    Person(102, 65, 60);
    world.busyo[102].soldiers = 80;
    world.busyo[102].guns = 10;
    // The generals roll in turn, the head 100 first. The heir roll of 100 is the one that denies
    // 102 a successor, so no draws for a new general follow.
    DrawScript dice({{99, 99}, {99, 0}, {100, 100}});  // the head lives; 102 dies without an heir
    BusyoDeaths();
    EXPECT_TRUE(dice.Kept()) << dice.Report();

    EXPECT_EQ(world.gundan[65].busyo[0], -1);
    EXPECT_EQ(world.gundan[65].siro, -1);
    // The house's list and the castle's list are separate, and both must lose the corps.
    EXPECT_EQ(world.daimyo[3].gundan[1], -1);
    EXPECT_EQ(world.siro[60].gundan[0], 64);
    EXPECT_EQ(world.siro[60].gundan[1], -1);
    EXPECT_EQ(world.busyo[102].gundan, -1);
    EXPECT_EQ(world.busyo[102].debut, 255);
    EXPECT_EQ(world.busyo[100].soldiers, 80);  // dealt to the head's corps
    EXPECT_EQ(world.busyo[100].guns, 10);
    // The abilities start at 40. He loses one point for being above 50 and one for being past 57,
    // which is 60 - 3, and this happens in the same step as his death.
    EXPECT_EQ(world.busyo[102].military, 38);  // 65 is odd, above 50 and past his lifespan - 3
    EXPECT_EQ(StepsOf(port, "k2:"), (std::vector<std::string>{"k2:10:" + Say(kMsgNoSuccessor, kName)}));
}

// The draws show the difference: after the failed heir roll the new general is still rolled up,
// with one more draw for his loyalty. The last draw is the death roll of 201.
TEST_F(SeasonPeople, AnIndependentGeneralAlwaysHasASuccessor) {
    fixture::PlaceCorps(320, 20, {200, 201});
    Person(200, 70, 60);
    world.busyo[200].soldiers = 50;
    // The heir roll comes up "no heir", but independents have no house to read it from.
    DrawScript dice({{99, 0}, {100, 100}, {1023, 500}, {20, 0}, {25, 0}, {25, 0}, {50, 7}, {99, 99}});
    BusyoDeaths();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(world.gundan[320].busyo[0], 200);
    EXPECT_EQ(world.busyo[200].age, 18);
    // 50 plus the scripted 7.
    EXPECT_EQ(world.busyo[200].loyalty, 57);
    // The successor takes over the troops of the man he replaces.
    EXPECT_EQ(world.busyo[200].soldiers, 50);
    EXPECT_EQ(StepsOf(port, "k2:").size(), 1u);
}

TEST_F(SeasonPeople, AGeneralOfAHundredDiesWhateverTheRoll) {
    fixture::PlaceCorps(320, 20, {200});
    Person(200, 100, 120);
    // 99 is the highest roll, and his lifespan of 120 is still ahead, so only his age can kill
    // him. Only the first draw is scripted and Kept is not asked, because the draws after his
    // death do not matter here.
    DrawScript dice({{99, 99}});
    BusyoDeaths();
    EXPECT_EQ(StepsOf(port, "k1:").size(), 1u);
}

TEST_F(SeasonPeople, AbilitiesDeclineInOddYears) {
    struct Case {
        int age, lifespan, loss;
    };
    // An odd age above 50 costs a point, and so does an odd age past the lifespan less 3. 51 of 90
    // meets the first rule, 41 of 43 the second, 55 of 56 both. 49 of 60 is odd but meets neither,
    // and the even ages 52 and 42 lose nothing.
    for (const Case& c : {Case{51, 90, 1}, Case{52, 90, 0}, Case{41, 43, 1}, Case{42, 43, 0}, Case{55, 56, 2}, Case{49, 60, 0}}) {
        // A fresh map each round puts the abilities back to 40, so losses do not add up.
        season_test::BuildMap();
        fixture::PlaceCorps(320, 20, {200});
        Person(200, c.age, c.lifespan);
        DrawScript dice;  // every roll high: nobody dies
        BusyoDeaths();
        EXPECT_EQ(world.busyo[200].military, 40 - c.loss) << c.age << "/" << c.lifespan;
        EXPECT_EQ(world.busyo[200].politics, 40 - c.loss);
        EXPECT_EQ(world.busyo[200].intellect, 40 - c.loss);
    }
}

TEST_F(SeasonPeople, EveryServingGeneralRollsForDeathEvenWithoutRisk) {
    fixture::PlaceCorps(320, 20, {200, 201});
    fixture::PlaceCorps(321, 21, {202});
    world.busyo[201].status = 2;  // sect followers neither age nor die
    DrawScript dice;
    BusyoDeaths();
    // Three generals serve but only 200 and 202 roll, so 201 is skipped before the dice and not
    // just spared by them.
    EXPECT_EQ(DrawSizes(dice.Seen()), (std::vector<int>{99, 99}));
}

// --- extinction --------------------------------------------------------------------------------

TEST_F(SeasonPeople, AHouseWithNeitherGeneralsNorCastlesFallsAndItsTreatiesGo) {
    // Provinces on the fixture's map have six castles, so these seats are the first castles of
    // provinces 16 to 19: 96, 102, 108 and 114.
    for (int h : {6, 7, 8, 9}) fixture::MakeHouse(h, 110 + h, 6 * (10 + h), 70 + h);
    DaimyoRecord& d = world.daimyo[5];
    // House 5 has a head on record but no corps and no castle, which is what makes it fall.
    d.head = 105;  // serves nowhere, holds nothing
    world.busyo[105].status = 1;
    // Writes one side of a treaty only, so that the test can also build treaties the other house
    // does not list.
    const auto partner = [](int house, int slot, int other, int kind) {
        world.daimyo[house].partner[slot] = static_cast<uint8_t>(other);
        world.daimyo[house].partnerKind[slot] = static_cast<uint8_t>(kind);
    };
    partner(5, 0, 6, 0);  // an ally who lists 5
    partner(6, 2, 5, 0);
    partner(5, 1, 7, 1);  // a subordinate
    world.daimyo[7].master = 5;
    partner(5, 2, 9, 0);  // an ally who does not list 5
    partner(9, 0, 11, 0);
    d.master = 8;  // 5 serves 8
    // The entry sits in slot 3 with the first slots left empty, so the clean-up has to search the
    // list and not stop at a gap.
    partner(8, 3, 5, 1);
    // House 4 lost its generals but keeps a castle: it stands.
    world.daimyo[4].head = 104;
    world.siro[100].owner = 4;

    DrawScript dice;
    SucceedDaimyo();
    // Neither the fall of a house nor the survival of another may use up a draw.
    EXPECT_TRUE(dice.Seen().empty());

    EXPECT_EQ(d.head, -1);
    EXPECT_EQ(world.daimyo[4].head, 104);
    EXPECT_EQ(world.daimyo[6].partner[2], 255);
    EXPECT_EQ(world.daimyo[6].partnerKind[2], 255);
    // A house without an overlord is its own master, so freeing 7 means writing its own number.
    // The same holds for 5 below.
    EXPECT_EQ(world.daimyo[7].master, 7);
    EXPECT_EQ(world.daimyo[8].partner[3], 255);
    EXPECT_EQ(d.master, 5);
    EXPECT_EQ(world.daimyo[9].partner[0], 11);  // untouched: it had no entry for 5
    EXPECT_EQ(world.daimyo[9].partnerKind[0], 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(d.partner[i], 255) << i;
    // The exact list also proves that house 4 is not announced as fallen.
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"msg:" + Say(kMsgHouseFell, std::string("Fam   ")) + ":12"}));
}

// --- debuts ----------------------------------------------------------------------------------------

class Debut : public SeasonPeople {
protected:
    // The base set-up has to run first, as it wipes the map that the house is then put on.
    void SetUp() override {
        SeasonPeople::SetUp();
        fixture::MakeHouse(3, 100, 60, 64);  // province 10
        world.daimyo[3].koku = 100;          // room for 458 / 100 = 4 generals
        // An unusual value, so that the morale of a new corps can be traced back to the province.
        world.kuni[10].troopQuality = 70;
        // His debut year 1550 lies before the fixture's 1560, so he is due.
        Person(300, 25, 60, 0, 1550);
        world.busyo[300].joinDaimyo = 3;
    }
    // Fills castle `castle` with corps of one general each, listed by house 3.
    void FillCastle(int castle, int firstCorps, int firstGeneral) {
        // Stops once the third slot of the castle is taken. Castle 60 already holds the head's
        // corps, so two more are added; an empty castle gets three.
        for (int k = 0; world.siro[castle].gundan[2] == -1; ++k) {
            fixture::PlaceCorps(firstCorps + k, castle, {firstGeneral + k});
            fixture::ListCorps(3, firstCorps + k);
        }
    }
};

TEST_F(Debut, AGeneralJoinsHisHouseAtItsHeadsCastle) {
    // 24 is the highest roll that still lets him appear; the next test shows that 25 does not.
    DrawScript dice({{99, 24}});
    AppearBusyo();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    // He leads a corps of his own under the next number after the head's 64. General, corps, house
    // and castle must all refer to each other, so each link is checked.
    EXPECT_EQ(world.busyo[300].gundan, 65);
    const GundanRecord& g = world.gundan[65];
    EXPECT_EQ(g.busyo[0], 300);
    EXPECT_EQ(g.siro, 60);
    EXPECT_EQ(g.morale, 70);
    EXPECT_EQ(g.target, -1);
    EXPECT_EQ(world.daimyo[3].gundan[1], 65);
    EXPECT_EQ(world.siro[60].gundan[1], 65);
    EXPECT_EQ(world.busyo[300].debut, 50);  // the debut year stays: ageing reads it
    // The province is lit, the message shown, and the province then put into another state, in
    // that order.
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"kuni:10:2", "msg:" + std::string(u8"  S060城に  Fam   Given が登場しました"_sj) + ":12",
                                                     "kuni:10:4"}));
}

TEST_F(Debut, OnlyOneInFourAppearsInASeason) {
    DrawScript dice({{99, 25}});
    AppearBusyo();
    EXPECT_EQ(world.busyo[300].gundan, -1);
    EXPECT_TRUE(port.steps.empty());
}

TEST_F(Debut, AFullCastleSendsHimToTheFirstLinkedCastleOfHisHouseWithRoom) {
    FillCastle(60, 65, 110);
    // The links are tried in the order they are made. 63 and 64 both have room, so ending up in 63
    // shows that the first match wins.
    fixture::Link(60, 61, 3);  // independent
    fixture::Link(60, 62, 3);  // full
    fixture::Link(60, 63, 3);  // the first with room
    fixture::Link(60, 64, 3);
    world.siro[62].owner = world.siro[63].owner = world.siro[64].owner = 3;
    FillCastle(62, 70, 120);
    // Filling two castles leaves the house with six generals, more than the four its land allows.
    // The higher figure keeps that limit from turning him away before the castle search.
    world.daimyo[3].koku = 5000;
    DrawScript dice({{99, 0}});
    AppearBusyo();
    EXPECT_EQ(world.gundan[world.busyo[300].gundan].siro, 63);
}

TEST_F(Debut, AFullCastleWithoutRoomNearbyKeepsHimWaiting) {
    FillCastle(60, 65, 110);
    // The one neighbour is independent, so there is nowhere to go. The house still has only three
    // generals, so its limit is not the reason he waits.
    fixture::Link(60, 61, 3);
    DrawScript dice({{99, 0}});
    AppearBusyo();
    EXPECT_EQ(world.busyo[300].gundan, -1);
    EXPECT_TRUE(port.steps.empty());
}

TEST_F(Debut, AtHomeHeAppearsAmongIndependentsOnlyWhereTheyAreQuiet) {
    Person(301, 25, 60, 0, 1550);
    world.busyo[301].homeKuni = 2;  // castles 12 to 17
    world.busyo[301].stipend = 30;
    // General 300 is taken out of the running so that he draws no dice and only 301 is observed.
    world.busyo[300].joinDaimyo = 255;
    world.busyo[300].debut = 255;
    {
        // The second draw picks the castle: 12 + 3 = 15. It is made even where the independents
        // are not quiet, so the quiet check must not save a draw.
        DrawScript dice({{99, 0}, {5, 3}});
        AppearBusyo();
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(world.busyo[301].gundan, -1);
    }
    world.kuni[2].indepQuiet = 1;
    {
        DrawScript dice({{99, 0}, {5, 3}});
        AppearBusyo();
        EXPECT_TRUE(dice.Kept()) << dice.Report();
    }
    EXPECT_EQ(world.busyo[301].gundan, 320);
    EXPECT_EQ(world.siro[15].gundan[0], 320);
    // The stipend of 30 is dropped when he joins the independents.
    EXPECT_EQ(world.busyo[301].stipend, 0);
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"kuni:2:2", "kuni:2:4"}));
}

// The same dice that let 301 appear in the test before; only his status of 1 holds him back.
TEST_F(Debut, HeirsNeverAppearAtHome) {
    Person(301, 25, 60, 1, 1550);
    world.busyo[301].homeKuni = 2;
    world.kuni[2].indepQuiet = 1;
    world.busyo[300].debut = 255;
    DrawScript dice({{99, 0}, {5, 3}});
    AppearBusyo();
    EXPECT_EQ(world.busyo[301].gundan, -1);
}

TEST_F(Debut, AnHeirAlwaysJoinsWithHisOwnMessage) {
    world.busyo[300].status = 1;
    // With no ability and no room in the house, an ordinary general would be refused, so only his
    // being an heir gets him in.
    world.busyo[300].military = world.busyo[300].intellect = world.busyo[300].politics = 0;
    world.daimyo[3].koku = 0;  // no room by the soldiers
    DrawScript dice({{99, 0}});
    AppearBusyo();
    EXPECT_NE(world.busyo[300].gundan, -1);
    // The text names him as the heir of his house, unlike the ordinary debut message.
    EXPECT_EQ(StepsOf(port, "msg:"), (std::vector<std::string>{"msg:" + std::string(u8"  Fam   家に世継の  Fam   Given が登場しました"_sj) + ":12"}));
}

TEST_F(Debut, TheShogunsPartyWaitsForItsEvent) {
    // This slot makes 300 a member of the party. Both rounds use the same roll, so the debut, 1560
    // and then 1550, decides alone.
    world.game.eventBusyo[1] = 300;
    world.busyo[300].debut = 60;
    {
        DrawScript dice({{99, 0}});
        AppearBusyo();
        EXPECT_EQ(world.busyo[300].gundan, -1);
    }
    world.busyo[300].debut = 50;
    {
        DrawScript dice({{99, 0}});
        AppearBusyo();
        EXPECT_NE(world.busyo[300].gundan, -1);
    }
}

TEST_F(Debut, AComputerHouseTakesHimWhileItHasRoomOrForHisAbilities) {
    struct Case {
        int serving;  // generals already in the house's corps
        int military, intellect, politics;
        bool joins;
    };
    // Room for 4 by the soldiers; 2n < 13 asks 100 in one ability and 200 in all; else 150 and 250.
    for (const Case& c : {Case{3, 10, 10, 10, true}, Case{4, 100, 50, 50, true}, Case{4, 99, 99, 99, false},
                          Case{4, 150, 50, 50, true}, Case{7, 100, 50, 50, false}, Case{7, 150, 50, 50, true},
                          Case{7, 150, 50, 49, false}}) {
        // Called by hand, because the framework runs SetUp once per test and the cases must not
        // see each other's generals.
        SetUp();
        world.siro[61].owner = 3;
        // The head counts as the first, so the loop adds one fewer. Three men join the head's
        // corps, the next opens corps 65 in castle 61, and the rest join that one.
        for (int k = 1; k < c.serving; ++k) {
            if (k < 4) {
                JoinCorps(64, 110 + k);
            } else if (k == 4) {
                fixture::PlaceCorps(65, 61, {110 + k});
                fixture::ListCorps(3, 65);
            } else {
                JoinCorps(65, 110 + k);
            }
        }
        // Guards the set-up: with a wrong number of generals the results below would mean nothing.
        ASSERT_EQ(CountDaimyoBusyo(3), c.serving);
        // With 3 serving there is room and abilities do not matter. With 4, 2 * 4 = 8 is below 13:
        // 100/50/50 passes with 200 in all, while 99/99/99 fails for lack of a 100. With 7, 14 is
        // not below 13: 150/50/50 reaches 250, and 150/50/49 misses by one.
        fixture::SetGeneral(300, "Fam   ", "Given ", c.military, c.intellect, c.politics);
        DrawScript dice({{99, 0}});
        AppearBusyo();
        EXPECT_EQ(world.busyo[300].gundan != -1, c.joins) << c.serving << " " << c.military << "/" << c.intellect << "/"
                                                           << c.politics;
        port.DropSteps();
    }
}

// The house belongs to the player, and its ample land keeps the limit on generals out of play, so
// the player's answer decides.
class PlayerDebut : public SeasonPeople {
protected:
    void SetUp() override {
        SeasonPeople::SetUp();
        world.game.playerDaimyo = 3;
        fixture::MakeHouse(3, 100, 60, 0);  // province 10, region 1 (provinces 4 to 11)
        world.daimyo[3].koku = 5000;
        Person(300, 25, 60, 0, 1550);
        world.busyo[300].joinDaimyo = 3;
    }
};

TEST_F(PlayerDebut, ThePlayerIsAskedWithTheProvinceLit) {
    // Answer 0 accepts and 1 refuses.
    port.answers = {0};
    DrawScript dice({{99, 0}});
    AppearBusyo();
    EXPECT_EQ(world.busyo[300].gundan, 1);
    const std::string question = u8"  S060城に  Fam   Given が登場しました\n  Fam   Given を家臣に加えますか？"_sj;
    // The question is put at once and is no queued step, so it shows up among the calls, between
    // the lighting of the province and its return, but not in the list of steps.
    EXPECT_EQ(port.calls, (std::vector<std::string>{"wave:12", "kuni:10:2", "confirm:" + question, "kuni:10:4"}));
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"kuni:10:2", "kuni:10:4"}));
}

TEST_F(PlayerDebut, RefusedAtHisLifespanHeTakesTheTonsure) {
    // Age and lifespan are equal, the lowest age at which he gives up for good.
    Person(300, 60, 60, 0, 1550);
    port.answers = {1};
    DrawScript dice({{99, 0}});
    AppearBusyo();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    // Only the debut roll is drawn: the rolls for leaving or coming back are skipped.
    EXPECT_EQ(dice.Seen().size(), 1u);
    EXPECT_EQ(world.busyo[300].debut, 255);
    EXPECT_EQ(world.busyo[300].joinDaimyo, 255);
    EXPECT_EQ(StepsOf(port, "msg:"), (std::vector<std::string>{"msg:" + std::string(u8"  Fam   Given は、武士を捨て、出家しました"_sj) + ":-1"}));
}

TEST_F(PlayerDebut, RefusedHeMayLeaveForALifeThatSuitsHisBestAbility) {
    struct Case {
        int military, intellect, politics;
        const char* words;
    };
    // Ties go to military before intellect and to intellect before politics: 90/90/50 gets the
    // military words, and 50/90/90 the intellect words. Politics wins only when it is strictly the
    // highest, as in 50/80/90.
    for (const Case& c : {Case{90, 50, 50, kLeaveForSiam}, Case{90, 90, 50, kLeaveForSiam}, Case{50, 90, 50, kLeaveForTactics},
                          Case{50, 90, 90, kLeaveForTactics}, Case{50, 50, 90, kLeaveForTrade}, Case{50, 80, 90, kLeaveForTrade}}) {
        // The round before struck 300 from the waiting generals, so he has to be set up again.
        SetUp();
        fixture::SetGeneral(300, "Fam   ", "Given ", c.military, c.intellect, c.politics);
        port.answers = {1};
        // 19 is the highest roll on which he leaves; the next test uses 20, on which he stays
        // available.
        DrawScript dice({{99, 0}, {100, 19}});
        AppearBusyo();
        EXPECT_EQ(world.busyo[300].debut, 255);
        EXPECT_EQ(StepsOf(port, "line:"), (std::vector<std::string>{"line:" + Say(kMsgLeavesArms, kName, c.words)}));
        port.DropSteps();
    }
}

TEST_F(PlayerDebut, RefusedHeComesBackLaterWhereTheAgeSendsHim) {
    struct Case {
        int eraPhase, seat;  // the castle of the house's head
        std::vector<Draw> dice;
        int homeKuni, joinDaimyo;
    };
    // The draw of 2 from {4, 2} gives r = 3 in every case. In phase 0 he still waits for house 3.
    // In phase 1 he gets a home in the region of the head's castle: 4 + 3 = 7. For castle 240 it
    // is 40 + 6 = 46, exchanged for 47. In phase 2 the draw ranges wider: 5 gives province 5, and
    // 70 gives 33, the capital's province.
    for (const Case& c : {Case{0, 60, {{99, 0}, {100, 20}, {4, 2}}, 255, 3},
                          Case{1, 60, {{99, 0}, {100, 20}, {4, 2}, {7, 3}}, 7, 255},
                          Case{1, 240, {{99, 0}, {100, 20}, {4, 2}, {6, 6}}, 47, 255},  // 46 and 47 trade places
                          Case{2, 60, {{99, 0}, {100, 20}, {4, 2}, {74, 70}}, 33, 255},
                          Case{2, 60, {{99, 0}, {100, 20}, {4, 2}, {74, 5}}, 5, 255}}) {
        SetUp();
        // Moves the head's corps to another seat. The old castle, the new castle and the corps
        // each hold part of the link, so all three must change together.
        if (c.seat != 60) {
            world.siro[60].owner = 255;
            world.siro[60].gundan[0] = -1;
            world.siro[c.seat].owner = 3;
            world.siro[c.seat].gundan[0] = 0;
            world.gundan[0].siro = static_cast<int16_t>(c.seat);
        }
        world.game.eraPhase = static_cast<uint8_t>(c.eraPhase);
        port.answers = {1};
        DrawScript dice(c.dice);
        AppearBusyo();
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        const BusyoRecord& b = world.busyo[300];
        // The debut moves from 50 to 53 and his age from 25 to 27.
        EXPECT_EQ(b.debut, 53);  // r = 3
        EXPECT_EQ(b.age, 27);
        EXPECT_EQ(b.homeKuni, c.homeKuni) << c.eraPhase << " " << c.seat;
        EXPECT_EQ(b.joinDaimyo, c.joinDaimyo);
        port.DropSteps();
    }
}

// --- ranks -------------------------------------------------------------------------------------------

TEST_F(SeasonPeople, RanksRiseWithLandAndKokuAndOnlyGreatHousesFallBack) {
    struct Case {
        const char* name;
        // Runs after the map is rebuilt in the loop, so it may assume an empty world.
        std::function<void()> setUp;
        std::vector<std::pair<int, int>> ranks;  // house, rank after
    };
    // Derives the head and corps numbers from the house number, so two houses in one case do not
    // collide.
    const auto house = [](int h, int rank, int seat) {
        fixture::MakeHouse(h, 100 + h, seat, 64 + h);
        world.daimyo[h].rank = static_cast<uint8_t>(rank);
    };
    // Hands over the first n castles of a province, counting six castles to each; only the owner
    // is set.
    const auto castles = [](int h, int province, int n) {
        for (int c = 6 * province; c < 6 * province + n; ++c) world.siro[c].owner = static_cast<uint8_t>(h);
    };
    const std::vector<Case> cases = {
        {"HalfAProvince", [&] { house(1, 0, 0); castles(1, 0, 3); }, {{1, 1}}},
        {"AFootInTwoProvinces", [&] { house(1, 0, 6 * 21); castles(1, 0, 1); }, {{1, 2}}},
        {"AWholeProvinceCountsAtOnce", [&] { house(1, 0, 0); castles(1, 0, 6); }, {{1, 2}}},
        {"AGreatHouseBelow1000FallsToThree", [&] { house(1, 4, 0); }, {{1, 3}}},
        {"ADaimyoOfTheAgeNeverFalls", [&] { house(1, 3, 0); }, {{1, 3}}},
        {"TheLargestFirstOnTies",
         [&] {
             house(1, 3, 0);
             house(2, 3, 6);
             // Both houses hold one whole province of equal koku, so size cannot separate them.
             // The lower number is served first and takes rank 4, and the other stays at 3.
             castles(1, 0, 6);
             castles(2, 1, 6);
             world.kuni[0].koku = world.kuni[1].koku = 5000;
         },
         {{1, 4}, {2, 3}}},
        {"TheRulerOfTheCapital",
         [&] {
             house(1, 3, 0);
             castles(1, 0, 6);
             // The pair of capital cases differs by one castle: 5 of 6 is enough for rank 5, while
             // 4 of 6 leaves the house at 4.
             castles(1, 33, 5);  // 5 of 6 castles: 83 %
             world.kuni[0].koku = 10000;
         },
         {{1, 5}}},
        {"TooLittleOfTheCapital",
         [&] {
             house(1, 3, 0);
             castles(1, 0, 6);
             castles(1, 33, 4);  // 66 %
             world.kuni[0].koku = 10000;
         },
         {{1, 4}}},
        {"TheRealmKeepsItsRank", [&] { house(1, 5, 0); castles(1, 0, 6); world.kuni[0].koku = 8000; }, {{1, 5}}},
    };
    for (const Case& c : cases) {
        // Map and steps are both cleared, as neither is renewed between the cases of one test.
        season_test::BuildMap();
        port.DropSteps();
        c.setUp();
        UpdateDaimyoRank();
        for (auto [h, rank] : c.ranks) EXPECT_EQ(world.daimyo[h].rank, rank) << c.name << " house " << h;
        // This step closes the update whether or not a rank has changed.
        EXPECT_EQ(Steps(port).back(), "daim") << c.name;
    }
}

TEST_F(SeasonPeople, ARankChangeIsShownAndRewardsTheRetainers) {
    fixture::MakeHouse(1, 101, 0, 64);
    fixture::PlaceCorps(65, 1, {102});
    fixture::ListCorps(1, 65);
    world.siro[1].owner = world.siro[2].owner = 1;  // half of province 0
    // Both values start just under where they end: the stipend goes from 248 to 250, and the
    // loyalty from 195 to 200, the ceiling that the loyalty drift test meets too.
    world.busyo[102].stipend = 248;
    world.busyo[102].loyalty = 195;
    UpdateDaimyoRank();
    EXPECT_EQ(world.daimyo[1].rank, 1);
    EXPECT_EQ(world.busyo[102].stipend, 250);
    EXPECT_EQ(world.busyo[102].loyalty, 200);
    EXPECT_EQ(world.busyo[101].stipend, 0);  // the head is family
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"map:1:1", "msg:" + std::string(u8"Fam   家は、［  豪族  ］レベルになりました"_sj) + ":12",
                                                     "map:1:3", "daim"}));
}

TEST_F(SeasonPeople, AHouseOfASpecialFamilyCodeIsNamedInFull) {
    fixture::MakeHouse(1, 101, 0, 64);
    // The three two-byte codes fill the six bytes of the family name. The message has to print the
    // four-character name in their place, which would not fit the field.
    std::memcpy(world.busyo[101].family, "\xEB\x9F\xEB\xA0\xEB\xA1", 6);
    world.siro[1].owner = world.siro[2].owner = 1;
    UpdateDaimyoRank();
    EXPECT_EQ(StepsOf(port, "msg:"), (std::vector<std::string>{"msg:" + std::string(u8"長宗我部家は、［  豪族  ］レベルになりました"_sj) + ":12"}));
}

// --- renames ---------------------------------------------------------------------------------------

TEST_F(SeasonPeople, AGeneralTakesHisNewNameOnceHisYearHasComeAndHeServes) {
    // The entry passes several gates before any die is cast: the year, the service and the old
    // name. The rounds below open them one at a time, and an empty draw list shows that a gate was
    // shut.
    BusyoRenameRecord& e = world.busyoRename[0];
    e.busyo = 100;
    e.fromYear = 1561;
    // Both names are twelve bytes, family and given name together, copied without a terminator.
    std::memcpy(e.oldName, "Fam   Given ", 12);
    std::memcpy(e.newName, "New   Name  ", 12);
    fixture::PlaceCorps(320, 20, {100});
    {
        DrawScript dice;
        RenameBusyo();  // 1560: too early
        EXPECT_TRUE(dice.Seen().empty());
    }
    world.game.year = 1561;
    // Only his own record is cleared; corps 320 still lists him. Service is therefore read from
    // the general.
    world.busyo[100].gundan = -1;
    {
        DrawScript dice;
        RenameBusyo();  // out of service
        EXPECT_TRUE(dice.Seen().empty());
    }
    world.busyo[100].gundan = 320;
    {
        // 25 is the first roll that fails, and the entry stays for another season; 24 below
        // succeeds.
        DrawScript dice({{100, 25}});
        RenameBusyo();
        EXPECT_EQ(e.busyo, 100);
    }
    {
        DrawScript dice({{100, 24}});
        RenameBusyo();
        EXPECT_TRUE(dice.Kept()) << dice.Report();
    }
    // Reading twelve bytes from the family name covers the given name too, since the two fields
    // lie side by side.
    EXPECT_EQ(std::string(world.busyo[100].family, 12), "New   Name  ");
    // Clearing the general's number retires the entry, which is why the last call draws nothing.
    EXPECT_EQ(e.busyo, kNone16);
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"k3:3:" + std::string(u8"  Fam   Given が名を改め、  New   Name  と名乗りました"_sj) + ":12"}));
    DrawScript dice;
    RenameBusyo();
    EXPECT_TRUE(dice.Seen().empty());  // once
}

TEST_F(SeasonPeople, ARenameWaitsWhileTheNameDiffers) {
    BusyoRenameRecord& e = world.busyoRename[3];
    e.busyo = 100;
    e.fromYear = 1500;
    // Only the given name differs from the general's, so the comparison must cover both halves.
    // The entry is kept and not discarded.
    std::memcpy(e.oldName, "Fam   Other ", 12);
    fixture::PlaceCorps(320, 20, {100});
    DrawScript dice;
    RenameBusyo();
    EXPECT_TRUE(dice.Seen().empty());
    EXPECT_EQ(e.busyo, 100);
}

TEST_F(SeasonPeople, ACastleIsRebuiltUnderItsNewNameUnlessItBearsItAlready) {
    SiroRenameRecord& e = world.siroRename[0];
    e.siro = 60;
    e.fromYear = 1560;
    // The new name is padded with zeros to six bytes, which also ends it as a string.
    std::memcpy(e.newName, "NewS\0\0", 6);
    // The two limits are minimums: the castle's 20 is above 10 and stays, while its town limit is
    // raised to 30.
    e.minLevelMax = 10;
    e.minTownMax = 30;
    // The castle bears the new name already, so the first round must do nothing, not even roll.
    std::strcpy(world.siro[60].name, "NewS");
    {
        DrawScript dice;
        RebuildSiro();
        EXPECT_TRUE(dice.Seen().empty());
        EXPECT_EQ(e.siro, 60);  // stays, idle
    }
    std::strcpy(world.siro[60].name, "S060");
    world.siro[60].levelMax = 20;
    DrawScript dice({{100, 24}});
    RebuildSiro();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_STREQ(world.siro[60].name, "NewS");
    EXPECT_EQ(world.siro[60].levelMax, 20);
    EXPECT_EQ(world.siro[60].townMax, 30);
    EXPECT_EQ(e.siro, kNone16);
    // The message needs the old name as well as the new one, so the old one must be taken before
    // it is overwritten.
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"k3:10:" + std::string(u8"  S060城が取り壊され、  NewS城が築かれました"_sj) + ":12"}));
}

// --- ageing, loyalty, the sect, training, hereditary corps -----------------------------------------

TEST_F(SeasonPeople, GeneralsAgeInSpringAndTheOldOutOfServiceLeave) {
    Person(200, 40, 60);             // out of service, debut come
    Person(201, 99, 120);            // out of service: leaves at 100
    Person(202, 99, 120);            // serving: stays
    Person(203, 40, 60, 9);          // sect: ageless
    Person(204, 10, 60, 0, 1570);    // not yet appeared
    fixture::PlaceCorps(320, 20, {202});
    // Season 1 comes first to show that nobody ages outside spring, which is season 0.
    world.game.season = 1;
    AgeBusyo();
    EXPECT_EQ(world.busyo[200].age, 40);
    world.game.season = 0;
    AgeBusyo();
    EXPECT_EQ(world.busyo[200].age, 41);
    // Reaching 100 out of service ends his chance to appear, marked by a debut of 255. 202 reaches
    // 100 too, but he serves, so his debut of 0 remains.
    EXPECT_EQ(world.busyo[201].debut, 255);
    EXPECT_EQ(world.busyo[202].age, 100);
    EXPECT_EQ(world.busyo[202].debut, 0);
    EXPECT_EQ(world.busyo[203].age, 40);
    EXPECT_EQ(world.busyo[204].age, 10);
}

TEST_F(SeasonPeople, LoyaltyDriftsForRetainersInService) {
    struct Case {
        int roll, before, after;
    };
    // The cases sit on the edges of the ranges: 0 and 4 add ten, 5 and 9 take ten away, and 10
    // changes nothing. 195 + 10 stops at 200, and 5 - 10 stops at 0, which matters for a value
    // held in an unsigned byte.
    for (const Case& c : {Case{0, 100, 110}, Case{4, 195, 200}, Case{5, 100, 90}, Case{9, 5, 0}, Case{10, 100, 100}}) {
        season_test::BuildMap();
        fixture::PlaceCorps(320, 20, {200, 201});
        world.busyo[200].loyalty = static_cast<uint8_t>(c.before);
        world.busyo[201].status = 1;  // family: no roll
        DrawScript dice({{99, c.roll}});
        DriftBusyoLoyalty();
        // Two generals serve but one roll is made, so family is passed over before the dice.
        EXPECT_EQ(dice.Seen().size(), 1u);
        EXPECT_EQ(world.busyo[200].loyalty, c.after) << c.roll;
    }
}

// The house holds castle 108 and the sect's corps stands in 109, in the same province. Rank 2
// leaves the follower at status 9, and rank 3 turns him to 2. The ordinary general beside him must
// not change.
TEST_F(SeasonPeople, SectFollowersWakeWhereAGreatHouseHoldsACastle) {
    fixture::MakeHouse(1, 101, 6 * 18, 64);  // province 18
    fixture::PlaceCorps(320, 6 * 18 + 1, {200, 201});
    world.busyo[200].status = 9;
    world.busyo[201].status = 0;
    world.daimyo[1].rank = 2;
    SpreadSectActivity();
    EXPECT_EQ(world.busyo[200].status, 9);
    world.daimyo[1].rank = 3;
    SpreadSectActivity();
    EXPECT_EQ(world.busyo[200].status, 2);
    EXPECT_EQ(world.busyo[201].status, 0);
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"k3:18:" + std::string(u8"   K18国の門徒衆が活動し始めました"_sj) + ":0"}));
    SpreadSectActivity();  // nobody left to wake
    EXPECT_EQ(port.steps.size(), 1u);
}

TEST_F(SeasonPeople, IndependentsTrainWhereNoHouseHoldsACastleWithARollForEachAbility) {
    fixture::PlaceCorps(320, 20, {200, 201});  // province 3, all independent
    world.busyo[201].status = 2;
    fixture::SetGeneral(200, "Fam   ", "Given ", 200, 10, 10);
    fixture::PlaceCorps(321, 30, {202});  // province 5 ...
    world.siro[31].owner = 7;             // ... where a house holds a castle
    // The three draws all belong to 200. 0 succeeds, but his military is already at 200 and stays
    // there; 19 raises his intellect from 10 to 11; 20 fails. The sect follower 201 and general
    // 202, in a province with a house's castle, draw nothing.
    DrawScript dice({{99, 0}, {99, 19}, {99, 20}});
    TrainIndependentBusyo();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(dice.Seen().size(), 3u);
    EXPECT_EQ(world.busyo[200].military, 200);
    EXPECT_EQ(world.busyo[200].intellect, 11);
    EXPECT_EQ(world.busyo[200].politics, 10);
    EXPECT_EQ(world.busyo[202].military, 40);
}

TEST_F(SeasonPeople, MasterlessGeneralsTrainTheYoungerTheBetter) {
    Person(200, 30, 60);   // Random(100) + 31 < 70: below 39
    Person(201, 70, 90);   // never, but he still rolls
    Person(202, 30, 60, 0, 1600);  // not yet appeared
    // For 200, 38 + 31 = 69 passes and 39 + 31 = 70 does not. For 201, even a roll of 0 gives 71,
    // so he draws three times in vain. 202 has no draws, which leaves six in all.
    DrawScript dice({{100, 38}, {100, 39}, {100, 0}, {100, 0}, {100, 0}, {100, 0}});
    TrainRoninBusyo();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(dice.Seen().size(), 6u);
    EXPECT_EQ(world.busyo[200].military, 41);
    EXPECT_EQ(world.busyo[200].intellect, 40);
    EXPECT_EQ(world.busyo[200].politics, 41);
    EXPECT_EQ(world.busyo[201].military, 40);
}

TEST_F(SeasonPeople, VassalCorpsBecomeHereditaryAndThePlayerIsTold) {
    world.game.playerDaimyo = 1;
    fixture::MakeHouse(1, 101, 60, 0);
    fixture::PlaceCorps(1, 60, {102, 103});  // two members: Random(99) <= 3
    fixture::ListCorps(1, 1);
    fixture::MakeHouse(2, 104, 70, 64);
    fixture::PlaceCorps(65, 70, {105});  // the shogun's corps: never
    fixture::ListCorps(2, 65);
    fixture::PlaceCorps(66, 70, {106});
    fixture::ListCorps(2, 66);
    world.game.eventBusyo[1] = 105;
    // All three corps start as vassal corps; the flag going back to 0 is the sign of a promotion.
    for (int c : {1, 65, 66}) world.gundan[c].flags = 0x80;
    // Corps 1 passes with 3, the highest roll allowed for two members, and corps 66 fails with 5.
    // Corps 65 is skipped without a roll because its general 105 was put in the shogun's slot, so
    // two draws are enough.
    DrawScript dice({{99, 3}, {99, 5}});
    PromoteHereditaryGundan();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(dice.Seen().size(), 2u);
    EXPECT_EQ(world.gundan[1].flags, 0);
    EXPECT_EQ(world.gundan[65].flags, 0x80);
    EXPECT_EQ(world.gundan[66].flags, 0x80);
    // The promotion is told in two steps, both placed in province 10, where castle 60 lies.
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"k1:10:" + Say(kMsgBecameHereditary, kName) + ":12",
                                                     "k2:10:" + Say(kMsgNowOrdinary, kName)}));
}

}  // namespace
