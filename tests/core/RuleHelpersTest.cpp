/*
 * Tests the rule helpers that work on the shared world record: who holds a province, how corps,
 * castles and houses are searched and summed, what moving costs, and how troops and new generals
 * are made. A test resets the world, sets up the few records it needs through the fixture
 * functions, calls a helper and reads the result from its return value or from the world. Some
 * helpers depend on an earlier one: move costs use the relation marks, and the unreachable marks
 * use the move costs. Houses, castles and provinces use 255 for none or independent, while failed
 * searches give -1 or 0xFFFF depending on the helper.
 */
#include "core/RuleHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/NameFormat.h"
#include "core/Random.h"
#include "core/World.h"
#include "tests/support/FixtureWorld.h"

namespace {

class RuleHelpers : public ::testing::Test {
protected:
    // The map is built on a world that has just been cleared, so the order counts. The derived
    // fixtures call this first and add their houses afterwards, or the reset would wipe them.
    void SetUp() override {
        fixture::ResetAll();
        fixture::BuildEmptyMap();
    }
};

std::vector<int> Garrison(int castle) {
    const auto& g = world.siro[castle].gundan;
    return {g[0], g[1], g[2]};
}

std::vector<int> Members(int corps) {
    const auto& b = world.gundan[corps].busyo;
    return {b[0], b[1], b[2], b[3]};
}

// Both ends of a castle range belong to the province: 0 to 5 is province 0, and 6 opens province
// 1. A castle number outside the map gives 255 rather than a read past the table.
TEST_F(RuleHelpers, SiroKuniFollowsTheCastleRanges) {
    EXPECT_EQ(SiroKuni(0), 0);
    EXPECT_EQ(SiroKuni(5), 0);
    EXPECT_EQ(SiroKuni(6), 1);
    EXPECT_EQ(SiroKuni(430), 67);
    EXPECT_EQ(SiroKuni(431), 255);
    EXPECT_EQ(SiroKuni(-1), 255);
    world.kuni[1].firstSiro = 7;  // castle 6 now lies outside every range
    EXPECT_EQ(SiroKuni(6), 255);
}

TEST_F(RuleHelpers, KuniControlWeighsLevelAndTerrain) {
    // Shrinks province 0 to castles 0 and 1, so that the shares below come from two weights only.
    world.kuni[0].lastSiro = 1;
    world.kuni[1].firstSiro = 2;
    world.siro[0] = {};
    world.siro[0].level = 3;
    world.siro[0].terrain = 2;
    world.siro[0].owner = 4;
    world.siro[1].level = 1;
    world.siro[1].terrain = 0;
    world.siro[1].owner = 255;
    // Castle 1 at level 1 and terrain 0 weighs 3 and castle 0 weighs 7, so house 4 holds 7 of 10.
    // The independents' share can be asked for like that of a house.
    EXPECT_EQ(KuniControl(0, 4), 70);
    EXPECT_EQ(KuniControl(0, 255), 30);
    EXPECT_EQ(KuniControl(0, 5), 0);
    world.siro[1].owner = 4;
    EXPECT_EQ(KuniControl(0, 4), 100);
    EXPECT_EQ(KuniControl(255, 4), 0);
}

TEST_F(RuleHelpers, RulerIsTheFirstHouseWithEightyPercent) {
    // Province 2: castles 12..17, all level 1 terrain 0, weight 3 each (18 in all).
    struct Case {
        std::vector<int> owners;
        int ruler;
    } cases[] = {
        {{255, 255, 255, 255, 255, 255}, 255},  // independents never rule
        {{255, 4, 4, 4, 4, 4}, 4},              // 83 %
        {{4, 4, 4, 4, 5, 5}, 255},              // 66 %
        {{5, 4, 4, 4, 4, 4}, 4},                // the first owner falls short, the next qualifies
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 6; ++i) world.siro[12 + i].owner = static_cast<uint8_t>(c.owners[i]);
        // A stale ruler is put in first, so a helper that writes only when it finds a ruler would
        // leave 9 behind and fail the 255 cases.
        world.kuni[2].ruler = 9;
        UpdateKuniRuler(2);
        EXPECT_EQ(world.kuni[2].ruler, c.ruler);
    }
}

TEST_F(RuleHelpers, KokudakaSumsTruncatedShares) {
    // House 4 holds one of six castles (16 %) of provinces 0 and 1: 100 * 16 / 100 = 16 each.
    world.siro[0].owner = 4;
    world.siro[6].owner = 4;
    world.kuni[1].koku = 99;  // 99 * 16 / 100 = 15
    UpdateDaimyoKokudaka(4);
    EXPECT_EQ(world.daimyo[4].koku, 16 + 15);
}

TEST_F(RuleHelpers, FreeCorpsRecordsByOwnerRange) {
    world.game.playerDaimyo = 2;
    // The player's house takes corps records from 0, another house from 64 and the independents
    // from 320 to 575. A record counts as taken once its first member slot is filled, and a full
    // range gives 0xFFFF.
    EXPECT_EQ(FindFreeGundan(2), 0);
    EXPECT_EQ(FindFreeGundan(3), 64);
    EXPECT_EQ(FindFreeGundan(255), 320);
    for (int c = 320; c <= 575; ++c) world.gundan[c].busyo[0] = 1;
    EXPECT_EQ(FindFreeGundan(255), 0xFFFF);
    world.gundan[64].busyo[0] = 1;
    EXPECT_EQ(FindFreeGundan(3), 65);
}

TEST_F(RuleHelpers, SlotsAndCompaction) {
    fixture::MakeHouse(4, 10, 30, 70);
    fixture::PlaceCorps(71, 30, {11, 12});
    fixture::ListCorps(4, 71);
    EXPECT_EQ(FindDaimyoCorps(4, 71), 1);
    EXPECT_EQ(FindDaimyoCorps(4, 99), -1);
    // Independents have no corps list to search, so the corps number itself comes back.
    EXPECT_EQ(FindDaimyoCorps(255, 400), 400);
    EXPECT_EQ(DaimyoCorpsCount(4), 2);
    EXPECT_EQ(GetBusyoSlot(12), 1);
    EXPECT_EQ(GetBusyoSlot(13), 0xFFFF);  // out of service
    // Corps 70 came to castle 30 with the house, which puts corps 71 in garrison slot 1; in the
    // house's own list it also stands second.
    EXPECT_EQ(FindSiroGundanSlot(71), 1);
    EXPECT_EQ(FindSiroGundanSlot(-1), -1);
    EXPECT_EQ(GundanMemberCount(71), 2);
    EXPECT_EQ(GundanMemberCount(-1), 0);

    world.siro[30].gundan[0] = -1;
    world.siro[30].attackers[2] = 300;
    // Garrison and attackers are closed up separately: 71 moves from slot 1 to 0, and attacker 300
    // from slot 2 to 0, with the emptied slots set back to -1.
    CompactSiroGundan(30);
    EXPECT_EQ(Garrison(30), (std::vector<int>{71, -1, -1}));
    EXPECT_EQ(world.siro[30].attackers[0], 300);
    EXPECT_EQ(world.siro[30].attackers[2], -1);
    EXPECT_EQ(FindSiroAttackerSlot(30, 300), 0);
    EXPECT_EQ(FindSiroAttackerSlot(30, 301), 0xFFFF);
}

TEST_F(RuleHelpers, SumsOverCorpsCastlesAndHouses) {
    fixture::MakeHouse(4, 10, 30, 70);
    fixture::PlaceCorps(71, 31, {11, 12});
    world.siro[31].owner = 4;
    fixture::ListCorps(4, 71);
    world.busyo[10].soldiers = 100;
    world.busyo[11].soldiers = 40;
    world.busyo[12].soldiers = 60;
    world.busyo[12].guns = 7;
    world.busyo[13].soldiers = 500;  // out of service: counted nowhere
    EXPECT_EQ(GundanSoldiers(71), 100);
    EXPECT_EQ(GundanGuns(71), 7);
    EXPECT_EQ(SiroSoldiers(31), 100);
    EXPECT_EQ(SiroGuns(31), 7);
    // The head's 100 soldiers in castle 30 and the 100 of corps 71 in castle 31: the house total
    // follows the corps list, not a single castle.
    EXPECT_EQ(DaimyoSoldiers(4), 200u);
    EXPECT_EQ(GundanSoldiers(-1), 0);
    EXPECT_EQ(DaimyoSoldiers(255), 0u);
}

TEST_F(RuleHelpers, CorpsRatingsCountTheLeaderTwice) {
    fixture::SetGeneral(10, "A", "a", 100, 60, 20);
    fixture::SetGeneral(11, "B", "b", 180, 140, 40);
    fixture::PlaceCorps(70, 30, {10, 11});
    // The leader's value and the best value in the corps are added and divided by 20: 100 + 180
    // gives 14.
    EXPECT_EQ(GundanMilitary(70), (180 + 100) / 20);
    EXPECT_EQ(GundanIntellect(70), (140 + 60) / 20);
    EXPECT_EQ(GundanPolitics(70), (40 + 20) / 20);
    // The expected 26 is one less than 14 + 10 + 3, so the rating is not the plain sum of the
    // three ratings above. Keep that in mind before rewriting it in terms of them.
    EXPECT_EQ(GundanRating(70), 14 + 10 + 2);
    world.gundan[70].busyo[1] = -1;
    // A leader who is also the best counts in both places: 100 + 100. Without a leader the best
    // value enters once, so 180 gives 9.
    EXPECT_EQ(GundanMilitary(70), 200 / 20);  // the leader is the best
    world.gundan[70].busyo[0] = -1;
    world.gundan[70].busyo[1] = 11;
    EXPECT_EQ(GundanMilitary(70), 180 / 20);  // no leader: the best alone
    EXPECT_EQ(GundanRating(-1), 0);
}

TEST_F(RuleHelpers, CourtTitleGrades) {
    // The pairs sit at the edges of the grade table: titles 1 and 4 share grade 9, title 38 has
    // the highest grade listed here, and from 39 on the grade is 0.
    const std::pair<int, int> cases[] = {{0, 8},   {1, 9},   {4, 9},  {5, 10}, {28, 15}, {29, 16},
                                         {38, 25}, {39, 0},  {40, 0}, {255, 0}};
    for (auto [title, grade] : cases) EXPECT_EQ(CourtTitleGrade(title), grade) << title;
}

TEST_F(RuleHelpers, MaxSoldiersAndTravelTime) {
    DaimyoRecord& d = world.daimyo[4];
    d.koku = 1000;
    d.rank = 2;
    d.mobilize = 30;
    // 1000 * ((198 - 66) * 70 / 100 + 300 - 40) / 100 = 1000 * (92 + 260) / 100
    EXPECT_EQ(DaimyoMaxSoldiers(4), 3520);
    fixture::Link(30, 31, 6);
    EXPECT_EQ(SiroLinkDistance(30, 31), 6);
    EXPECT_EQ(SiroLinkDistance(30, 32), 0);
    // House 4 uses the factor 90 and the independents 120, so the same road takes 18 and 24.
    EXPECT_EQ(SiroTravelTime(30, 31, 4), 6 * 90 / 30);
    EXPECT_EQ(SiroTravelTime(30, 31, 255), 6 * 120 / 30);
    world.siro[31].hardGoing = 1;
    // Hard going at one end of the road is enough to triple it: 6 becomes 18.
    EXPECT_EQ(SiroLinkDistance(30, 31), 18);
    // An empty link has to come back as 0xFFFF; cutting it down to its castle bits would turn it
    // into castle 511. In a real link the castle is in the low nine bits, below the distance and
    // the top flag.
    EXPECT_EQ(SiroLinkTarget(0xFFFF), 0xFFFF);
    EXPECT_EQ(SiroLinkTarget(0x8000 | (5 << 9) | 300), 300);
}

TEST_F(RuleHelpers, CommonBorderAndPartners) {
    fixture::MakeHouse(4, 10, 30, 70);
    fixture::MakeHouse(5, 11, 31, 71);
    // The result is inverted: 1 means the houses share no border. One road between their castles
    // is enough, and the order of the houses does not matter.
    EXPECT_EQ(NoCommonBorder(4, 5), 1);
    fixture::Link(30, 31, 3);
    EXPECT_EQ(NoCommonBorder(4, 5), 0);
    EXPECT_EQ(NoCommonBorder(5, 4), 0);
    world.daimyo[4].partner[3] = 5;
    EXPECT_EQ(FindDaimyoPartner(4, 5), 3);
    // Partner lists are one-sided: house 4 lists 5 in slot 3, but nothing has been written to the
    // list of house 5.
    EXPECT_EQ(FindDaimyoPartner(5, 4), 0xFFFF);
}

// House 4 is the player; castles 30.. belong to houses 4..9 in turn.
class Relations : public RuleHelpers {
protected:
    void SetUp() override {
        RuleHelpers::SetUp();
        // House h gets general 10 + h, castle 30 + h and corps 70 + h, so the castles in use are
        // 34 to 39.
        for (int h = 4; h <= 9; ++h) fixture::MakeHouse(h, 10 + h, 30 + h, 70 + h);
        world.game.playerDaimyo = 4;
    }
    static void Partner(int a, int slot, int b, int kind) {
        world.daimyo[a].partner[slot] = static_cast<uint8_t>(b);
        world.daimyo[a].partnerKind[slot] = static_cast<uint8_t>(kind);
    }
    // Reads the mark of the one castle of each house, in the order 4 to 9, so position 0 is the
    // player.
    static std::vector<int> MarksOf() {
        std::vector<int> m;
        for (int h = 4; h <= 9; ++h) m.push_back(world.siro[30 + h].relMark);
        return m;
    }
};

TEST_F(Relations, MarksForAHouseThatServesNobody) {
    Partner(4, 0, 5, 0);  // ally 5
    Partner(5, 0, 6, 1);  // 5's subordinate 6
    Partner(4, 1, 7, 1);  // subordinate 7
    MarkSiroRelations(4);
    // Mark 0 is the house itself, 2 an ally or an ally's subordinate, 3 a subordinate and 1 a
    // house with no tie.
    EXPECT_EQ(MarksOf(), (std::vector<int>{0, 2, 2, 3, 1, 1}));
    EXPECT_EQ(world.siro[0].relMark, 1);  // independents
    // RelationToPlayer uses another scale than the marks: 3 is the head of the player's side, 2 a
    // subordinate in it, 1 the allied side and 0 no tie.
    EXPECT_EQ(RelationToPlayer(4), 3);
    EXPECT_EQ(RelationToPlayer(5), 1);
    EXPECT_EQ(RelationToPlayer(6), 1);
    EXPECT_EQ(RelationToPlayer(7), 2);
    EXPECT_EQ(RelationToPlayer(8), 0);
    EXPECT_EQ(PlayerPartnerStatus(5), 1);
    EXPECT_EQ(PlayerPartnerStatus(7), 2);
    // Only direct partners count here: house 6 is tied to the player through house 5 and gets 0,
    // although RelationToPlayer gives 1.
    EXPECT_EQ(PlayerPartnerStatus(6), 0);
}

TEST_F(Relations, MarksForAHouseThatServesAMaster) {
    world.daimyo[4].master = 5;
    Partner(5, 0, 4, 1);  // the master lists 4 as subordinate
    Partner(5, 1, 6, 0);  // the master's ally 6 ...
    Partner(6, 0, 7, 1);  // ... with its subordinate 7
    Partner(5, 2, 8, 1);  // another subordinate of the master
    Partner(4, 0, 9, 0);  // 4's own list is not used
    MarkSiroRelations(4);
    // Seen from a subordinate, the ties are those of the master: the master and his other
    // subordinates get 3, his ally 6 and its subordinate 7 get 2, and house 9 stays at 1.
    EXPECT_EQ(MarksOf(), (std::vector<int>{0, 3, 2, 2, 3, 1}));
    EXPECT_EQ(RelationToPlayer(5), 3);
    EXPECT_EQ(RelationToPlayer(4), 2);
    EXPECT_EQ(RelationToPlayer(6), 1);
    EXPECT_EQ(RelationToPlayer(8), 2);
    EXPECT_EQ(PlayerPartnerStatus(5), 3);
}

TEST_F(Relations, RelationToPlayerLeavesTheMarksAlone) {
    // The marks are made for house 7, not for the player, so a RelationToPlayer that redid them
    // for house 4 without restoring them would show up as a difference.
    MarkSiroRelations(7);
    const std::vector<int> before = MarksOf();
    RelationToPlayer(5);
    EXPECT_EQ(MarksOf(), before);
    world.siro[35].owner = 255;  // house 5 loses its only castle
    EXPECT_EQ(RelationToPlayer(5), 0);
    SetSiroRelation(4, 2);
    EXPECT_EQ(world.siro[34].relMark, 2);
}

class MoveCost : public RuleHelpers {
protected:
    // House 4 owns 100..104; house 5 owns 105. Roads: 100-101 (2), 101-105 (1), 105-102 (1),
    // 100-103 by sea (4), 103-104 (1).
    void SetUp() override {
        RuleHelpers::SetUp();
        for (int c = 100; c <= 104; ++c) world.siro[c].owner = 4;
        world.siro[105].owner = 5;
        world.daimyo[4].head = 10;
        world.daimyo[4].master = 4;
        world.daimyo[4].mobilize = 1;  // factor 100: costs unscaled
        fixture::Link(100, 101, 2);
        fixture::Link(101, 105, 1);
        fixture::Link(105, 102, 1);
        fixture::Link(100, 103, 4, true);
        fixture::Link(103, 104, 1);
        // Has to follow the change of owners, because ComputeMoveCost decides which castles may be
        // entered by these marks.
        MarkSiroRelations(4);
    }
    static std::vector<int> Costs() {
        std::vector<int> v;
        for (int c = 100; c <= 105; ++c) v.push_back(world.siro[c].moveCost);
        return v;
    }
};

TEST_F(MoveCost, NeverEntersAnotherHousesCastle) {
    ComputeMoveCost(100, 4);
    // 100 stands for out of reach. Castle 102 can be reached only through 105, which belongs to
    // house 5, so both keep 100, while 104 costs 4 + 1 by way of 103.
    EXPECT_EQ(Costs(), (std::vector<int>{0, 2, 100, 4, 5, 100}));
    EXPECT_EQ(world.siro[0].moveCost, 100);
}

TEST_F(MoveCost, TyphoonClosesSeaRoutesFromHardGoingCastles) {
    world.game.disasterFlags = kTyphoonFlag;
    ComputeMoveCost(100, 4);
    EXPECT_EQ(Costs(), (std::vector<int>{0, 2, 100, 4, 5, 100}));  // not hard going: open
    world.siro[100].hardGoing = 1;
    ComputeMoveCost(100, 4);
    // The land road from 100 costs three times; 103 and behind it 104 are cut off by the storm.
    EXPECT_EQ(Costs(), (std::vector<int>{0, 6, 100, 101, 100, 100}));
    // A land road around the storm reaches them after all.
    fixture::Link(101, 103, 1);
    ComputeMoveCost(100, 4);
    // The new road gives 6 + 1 for castle 103 and 8 for 104 behind it, so a storm-closed sea route
    // must not bar a castle from being reached by land.
    EXPECT_EQ(Costs(), (std::vector<int>{0, 6, 100, 7, 8, 100}));
}

TEST_F(MoveCost, CostsScaleByMobilisationAndCapAtOneHundred) {
    world.daimyo[4].mobilize = 51;  // factor 50
    ComputeMoveCost(100, 4);
    // Results are cut to whole numbers: castle 104 at 5 * 50 / 100 comes to 2, the same as 103.
    EXPECT_EQ(Costs(), (std::vector<int>{0, 1, 100, 2, 2, 100}));
    fixture::Link(104, 106, 63);
    world.siro[106].owner = 4;
    // Castle 106 changed hands after the marks were made, so its mark is set by hand; 0 makes it
    // the house's own.
    world.siro[106].relMark = 0;
    world.daimyo[4].mobilize = 0;  // factor 101
    ComputeMoveCost(100, 4);
    EXPECT_EQ(world.siro[106].moveCost, 68 * 101 / 100);
    world.siro[104].hardGoing = 1;
    ComputeMoveCost(100, 4);
    // The tripled road of 63 is 189 on its own, so the cost stops at 100.
    EXPECT_EQ(world.siro[106].moveCost, 100);
}

TEST_F(MoveCost, UnreachableCastlesAreMarked) {
    ComputeMoveCost(100, 4);
    world.siro[101].reach = 7;
    // Reads the costs left by ComputeMoveCost, which has to run first from the same castle. The
    // start gets 2 and unreachable castles 1.
    MarkUnreachableSiro(100);
    EXPECT_EQ(world.siro[100].reach, 2);
    EXPECT_EQ(world.siro[101].reach, 7);  // reachable: keeps its mark
    EXPECT_EQ(world.siro[102].reach, 1);
    EXPECT_EQ(world.siro[105].reach, 1);
}

TEST_F(RuleHelpers, SortGundanMembersPutsTheHeadThenTheFamilyFirst) {
    fixture::MakeHouse(4, 10, 30, 70);
    world.gundan[70].busyo[0] = 20;
    world.gundan[70].busyo[1] = 21;
    world.gundan[70].busyo[2] = -1;
    world.gundan[70].busyo[3] = 10;
    world.busyo[20].status = 0;
    world.busyo[21].status = 1;
    SortGundanMembers(70);
    // The head moves from the last slot to the first, then status 1 goes before status 0, and the
    // empty slot ends up last.
    EXPECT_EQ(Members(70), (std::vector<int>{10, 21, 20, -1}));
    world.siro[30].owner = 255;  // an independent castle: no head rule
    world.busyo[10].status = 0;
    SortGundanMembers(70);
    // Without the head rule general 10 is sorted by status alone. He ties with 20 and stays in
    // front of him.
    EXPECT_EQ(Members(70), (std::vector<int>{21, 10, 20, -1}));
}

TEST_F(RuleHelpers, DistributeTroopsFillsTheBestCorpsFirst) {
    world.game.soldierCap = 100;
    fixture::SetGeneral(10, "A", "a", 40, 40);
    fixture::MakeHouse(4, 10, 30, 70);
    fixture::SetGeneral(11, "B", "b", 200, 200);
    fixture::SetGeneral(12, "C", "c", 200, 200);
    fixture::PlaceCorps(71, 30, {11, 12});
    fixture::ListCorps(4, 71);
    world.busyo[11].soldiers = 95;
    // Five passes give 5 soldiers each to 11 and 12, and the remaining 10 go to 12, which makes
    // 15. General 10 sits in the weaker corps and gets none.
    DistributeTroops(4, 20, 0);
    // Corps 71 (rating 42) first: one each per pass until 11 is full, then 12 alone.
    EXPECT_EQ(world.busyo[11].soldiers, 100);
    EXPECT_EQ(world.busyo[12].soldiers, 15);
    EXPECT_EQ(world.busyo[10].soldiers, 0);
}

TEST_F(RuleHelpers, DistributeTroopsDropsWhatCannotBePlaced) {
    world.game.soldierCap = 100;
    fixture::MakeHouse(4, 10, 30, 70);
    fixture::PlaceCorps(71, 30, {11, 12});
    fixture::ListCorps(4, 71);
    world.busyo[13].soldiers = 0;  // not in the house: gets nothing
    DistributeTroops(4, 1000, 1000);
    for (int b : {10, 11, 12}) {
        // Three generals with a cap of 100 take 300 of the 1000; the rest is lost and must not
        // keep the passes going.
        EXPECT_EQ(world.busyo[b].soldiers, 100) << b;
        EXPECT_EQ(world.busyo[b].guns, 100) << b;  // guns stop at the soldiers
    }
    EXPECT_EQ(world.busyo[13].soldiers, 0);
    world.game.soldierCap = 400;
    DistributeTroops(4, 900, 900);
    // The 900 soldiers bring all three from 100 to the new cap of 400, so the soldiers no longer
    // limit the guns and the fixed limit of 250 does.
    EXPECT_EQ(world.busyo[10].guns, 250);  // and at 250
    DistributeTroops(255, 10, 10);         // no house record: nothing happens
}

TEST_F(RuleHelpers, RollNoHeirDrawsOnceAndNeedsAHouseLargerThanItsRank) {
    fixture::MakeHouse(4, 10, 30, 70);
    fixture::PlaceCorps(71, 30, {11, 12});
    fixture::ListCorps(4, 71);
    world.daimyo[4].rank = 1;  // 3 generals > rank + 1
    // Find a seed whose first Random(100) is above 79.
    uint16_t seed = 0;
    for (;; ++seed) {
        world.random.Reseed(seed);
        if (Random(100) > 79) break;
    }
    const auto roll = [seed](int house, int general) {
        // Reseeding before each call makes the roll itself succeed each time, so a result of 0
        // comes from the other conditions. The draw is counted even then, which keeps later random
        // results independent of the outcome.
        world.random.Reseed(seed);
        const uint64_t before = world.random.draws;
        const int r = RollNoHeir(house, general);
        EXPECT_EQ(world.random.draws, before + 1);
        return r;
    };
    // General 11 is not the head, so the heir list plays no part for him.
    EXPECT_EQ(roll(4, 11), 1);
    EXPECT_EQ(roll(4, 10), 0);  // the head without an heir in the house
    world.daimyo[4].heir[0] = 11;
    EXPECT_EQ(roll(4, 10), 0);  // slot 0 does not count
    world.daimyo[4].heir[2] = 12;
    EXPECT_EQ(roll(4, 10), 1);
    world.daimyo[4].rank = 2;
    EXPECT_EQ(roll(4, 11), 0);  // 3 generals, not more than rank + 1
    EXPECT_EQ(roll(255, 400), 0);
}

TEST_F(RuleHelpers, CreateRandomBusyoModelsOnAnotherGeneral) {
    // Status 2 bars a general from serving as model, while 0 and 1 allow it. General 9 gets status
    // 0 below, yet he must not be his own model: the given name Old would fail the check.
    for (int b = 0; b < kBusyoCount; ++b) world.busyo[b].status = 2;  // none may serve as model ...
    world.busyo[500].status = 0;  // ... but 500 (used once already) and 600
    world.busyo[500].templateUsed = 1;
    fixture::SetGeneral(500, "X", "Used", 100, 100, 100);
    world.busyo[600].status = 1;
    fixture::SetGeneral(600, "Y", "Fresh", 200, 150, 100);
    fixture::SetGeneral(9, "Mori", "Old");
    world.busyo[9].status = 0;
    world.busyo[9].stipend = 41;
    world.random.Reseed(77);
    std::vector<int> draws;
    world.random.observer = [&draws](int n, int) { draws.push_back(n); };
    CreateRandomBusyo(9);
    const BusyoRecord& r = world.busyo[9];
    EXPECT_EQ(BusyoName(9).substr(0, 6), "Mori  ");
    const std::string given = BusyoName(9).substr(6);
    ASSERT_TRUE(given == "Used  " || given == "Fresh ") << given;
    EXPECT_GE(r.age, 18);
    EXPECT_LE(r.age, 38);
    EXPECT_GE(r.lifespan, 30);
    EXPECT_LE(r.lifespan, 80);
    const int model = given == "Used  " ? 500 : 600;
    // Ability grows with the age rolled: at 18 the new general has 80 percent of his model's
    // value, at 38 all of it.
    EXPECT_EQ(r.military, world.busyo[model].military * (r.age + 62) / 100);
    EXPECT_GE(r.loyalty, 50);
    EXPECT_LE(r.loyalty, 100);
    EXPECT_EQ(r.stipend, 20);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.templateUsed, 1);
    EXPECT_EQ(world.busyo[model].templateUsed, 1);
    // The draws end with the age, two lifespan rolls and the loyalty.
    ASSERT_GE(draws.size(), 5u);
    EXPECT_EQ(std::vector<int>(draws.end() - 4, draws.end()), (std::vector<int>{20, 25, 25, 50}));
    // Before those four come only picks of a model, as many as it takes to hit a usable general.
    // Writing the condition as i + 4 avoids subtracting from an unsigned size.
    for (size_t i = 0; i + 4 < draws.size(); ++i) EXPECT_EQ(draws[i], 1023);
}

TEST_F(RuleHelpers, CreateRandomBusyoSkipsAUsedTemplateOnlyOnce) {
    for (int b = 0; b < kBusyoCount; ++b) {
        world.busyo[b].status = 0;
        world.busyo[b].templateUsed = 1;
    }
    world.random.Reseed(5);
    int draws = 0;
    // Counts only the picks of a model and leaves out the rolls for age, lifespan and loyalty.
    world.random.observer = [&draws](int n, int) { draws += n == 1023; };
    CreateRandomBusyo(9);
    EXPECT_EQ(draws, 2);  // the first usable but used template is refused, the second taken
}

TEST_F(RuleHelpers, CreateRandomBusyoWithoutAnyModelStillEnds) {
    for (int b = 0; b < kBusyoCount; ++b) world.busyo[b].status = 9;
    world.busyo[9].status = 1;
    fixture::SetGeneral(9, "Mori", "Old", 100, 100, 100);
    // With no usable model the search has to give up by itself. The general then keeps his own
    // given name but is still put into service.
    CreateRandomBusyo(9);
    EXPECT_EQ(BusyoName(9), "Mori  Old   ");
    EXPECT_EQ(world.busyo[9].status, 0);
}

TEST(SwapBytesTest, ExchangesTheBytes) {
    char a[] = "abcd", b[] = "wxyz";
    // Only the first three bytes change places; the fourth and the terminator stay where they
    // were.
    SwapBytes(a, b, 3);
    EXPECT_STREQ(a, "wxyd");
    EXPECT_STREQ(b, "abcz");
}

}  // namespace

// --- the helpers on houses -------------------------------------------------------------------
#include "core/HouseHelpers.h"

namespace {

TEST(HouseHelpersTest, HeirListsAndRatings) {
    fixture::ResetAll();
    fixture::BuildEmptyMap();
    DaimyoRecord& d = world.daimyo[4];
    const int16_t heirs[6] = {-1, 30, -1, 31, -1, 32};
    std::copy(std::begin(heirs), std::end(heirs), d.heir);
    EXPECT_EQ(FindHeirSlot(4, 31), 3);
    EXPECT_EQ(FindHeirSlot(4, 33), 0xFFFF);
    EXPECT_EQ(FindHeirSlot(255, 31), 0xFFFF);
    CompactHeirList(4);
    // Closing the gaps keeps the order of the heirs, so 30 stays ahead of 31 and 32.
    EXPECT_EQ(std::vector<int16_t>(d.heir, d.heir + 6), (std::vector<int16_t>{30, 31, 32, -1, -1, -1}));
    CompactHeirList(255);

    fixture::SetGeneral(30, "aa", "bb", 59, 99, 10);  // 59/10 = 5, 99/10*2 = 18, 10/10*3 = 3
    // Each value is divided by ten before its weight is applied: 99 gives 9 * 2 = 18, where
    // multiplying first would give 19.
    EXPECT_EQ(BusyoRating(30), 26);
    EXPECT_EQ(BusyoRating(0xFFFF), 0);
}

TEST(HouseHelpersTest, TheFirstPreferredProvinceStays) {
    fixture::ResetAll();
    const uint8_t list[4] = {9, 1, 2, 3};
    std::copy(std::begin(list), std::end(list), world.daimyo[2].aiKuni);
    std::vector<int> draws;
    world.random.observer = [&draws](int n, int) { draws.push_back(n); };
    ShuffleDaimyoKuniList(2);
    // The world outlives this test and the observer refers to the local draws, so it is taken out
    // before that goes away.
    world.random.observer = nullptr;
    // Three draws from 0 to 2 match the three entries that may move. The order they end in is left
    // open: the check sorts them and only asks that none is lost or doubled.
    EXPECT_EQ(draws, (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(world.daimyo[2].aiKuni[0], 9);
    std::vector<int> rest(world.daimyo[2].aiKuni + 1, world.daimyo[2].aiKuni + 4);
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<int>{1, 2, 3}));
}

}  // namespace
