// The armaments turn of a computer house on small fixtures, step by step.
#include "rules/ComputerArmament.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "core/RuleHelpers.h"
#include "core/World.h"
#include "tests/rules/RulesFixture.h"
#include "tests/support/FixtureWorld.h"

namespace {

using rules_test::DrawLog;
using rules_test::SeedGiving;

// House 1 is a computer house in these fixtures because Build makes 60 the player's. Added houses
// take head 150 + house and corps 70 + house, so houses 2 to 7 use generals 152 to 157 and corps
// 72 to 77, clear of the generals 100 to 108 and corps 64 to 66 used for house 1.
constexpr int kHouse = 1;
constexpr int kHead = 100;

// House 1 holds province 10 (castles 60..65) whole; its head 100 leads corps 64 in castle 60.
class ComputerArmamentTest : public ::testing::Test {
protected:
    // Table tests also call this by hand at the start of a row. The rules write into the global
    // world, so without the rebuild a row would start from the points, money and castles its
    // predecessor left. The call is virtual: in a derived fixture the rebuild includes that
    // fixture's corps and generals.
    void SetUp() override { Build(10); }
    // Makes the whole fixture again with house 1 in `province`, whose six castles are numbered
    // from 6 x province, so province 15 gives 90 to 95. The reset must come first, since the rest
    // writes into its empty tables.
    void Build(int province) {
        fixture::ResetAll();
        fixture::BuildEmptyMap();
        GameBlock& g = world.game;
        g.playerDaimyo = 60;
        g.year = 1560;
        g.soldierCap = 100;
        g.difficulty = 1;
        g.eraPhase = 1;
        first = 6 * province;
        fixture::MakeHouse(kHouse, kHead, first, 64);
        // MakeHouse is given one castle; the loop hands over all six, so the province counts as
        // held whole.
        for (int c = first; c < first + 6; ++c) world.siro[c].owner = kHouse;
        DaimyoRecord& d = House();
        d.rank = 1;
        d.cp = 20;
        d.money = 1000;
        d.mobilize = 20;
        KuniRecord& k = world.kuni[province];
        k.koku = 1000;
        k.kokuMax = 1000;
        k.people = 50;
        k.troopQuality = 90;
        // Comes last because the house's yield depends on the castle owners and the province koku
        // set above. Tests that write House().koku themselves do so after this and replace the
        // result.
        UpdateDaimyoKokudaka(kHouse);
    }
    DaimyoRecord& House() { return world.daimyo[kHouse]; }
    // Another living house, its head leading one corps in `castle`.
    void OtherHouse(int house, int castle) { fixture::MakeHouse(house, 150 + house, castle, 70 + house); }
    // Generals joining corps 64, the head's.
    void JoinHead(std::initializer_list<int> generals) {
        // Slot 0 already holds the corps leader, so joiners start at slot 1. A second call would
        // start at slot 1 again and overwrite the first joiners. The link is kept on both sides,
        // in the corps' slot and in the general's own record, and both must agree.
        int k = 1;
        for (int b : generals) {
            world.gundan[64].busyo[k++] = static_cast<int16_t>(b);
            world.busyo[b].gundan = 64;
        }
    }
    // Corps `corps` of house 1 in `castle` with these generals.
    void Corps(int corps, int castle, std::initializer_list<int> generals) {
        // A corps has to be known in two places: in its castle and in the list of its house. The
        // regrouping test checks both when a corps is dissolved.
        fixture::PlaceCorps(corps, castle, generals);
        fixture::ListCorps(kHouse, corps);
    }
    // First castle of the province last built, 60 unless a test calls Build with another one.
    // Tests that change province must count castles from here and not from 60.
    int first = 60;
};

// --- the stage of the age -------------------------------------------------------------------

TEST_F(ComputerArmamentTest, TheAgeMovesOnByTheLargestHouse) {
    // `thinned` tells whether the move also clears weak aims. The rows expect this on leaving
    // stage 0, whether to stage 1 or straight to 2, and not on the move from 1 to 2.
    struct Case {
        int before, koku, after;
        bool thinned;
    };
    // The stage turns at yields of 1000 and 5000, with 999 and 4999 just below. A yield of 5000
    // takes stage 0 directly to 2, and the last row shows that a small yield does not bring a
    // later stage back.
    const Case cases[] = {{0, 999, 0, false}, {0, 1000, 1, true}, {0, 5000, 2, true},
                          {1, 5000, 2, false}, {1, 4999, 1, false}, {2, 10, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " at " << c.koku);
        SetUp();
        OtherHouse(2, 120);
        world.game.eraPhase = static_cast<uint8_t>(c.before);
        world.kuni[10].koku = static_cast<uint16_t>(c.koku);
        // Aims held at 20 % or less are dropped, never the first.
        const uint8_t aims[4] = {30, 20, 10, kNone8};
        // House 1 holds nothing in provinces 30 and 20 and all of 10. Aim 30 survives by being
        // first, 20 goes and 10 stays, leaving a gap in slot 1 because the list is not closed up.
        // House 2 holds one castle of province 20, castle 120, and loses that aim too.
        std::memcpy(House().aiKuni, aims, 4);
        std::memcpy(world.daimyo[2].aiKuni, aims, 4);
        UpdateEraPhase();
        EXPECT_EQ(world.game.eraPhase, c.after);
        const std::vector<int> kept = c.thinned ? std::vector<int>{30, 255, 10, 255} : std::vector<int>{30, 20, 10, 255};
        EXPECT_EQ(std::vector<int>(House().aiKuni, House().aiKuni + 4), kept);
        EXPECT_EQ(world.daimyo[2].aiKuni[1], c.thinned ? kNone8 : 20);
        // Build computed a yield of 1000 and the row changed the province afterwards, so a match
        // here shows that UpdateEraPhase refreshes the house's yield itself before judging its
        // size.
        EXPECT_EQ(House().koku, c.koku);
    }
}

// --- posture and reserves -----------------------------------------------------------------------

TEST_F(ComputerArmamentTest, PostureBySoldiersSeasonRateAndAge) {
    struct Case {
        const char* what;
        int season, soldiers, mobilize, aiLevel, era, koku, cap;
        int posture;
    };
    // Four generals: a capacity of 4 x cap. A yield of 10000 puts the ceiling out of reach.
    const Case cases[] = {
        {"near capacity in spring", 0, 361, 0, 0, 1, 10000, 100, 0},
        {"near capacity at a high rate", 0, 361, 80, 0, 1, 10000, 100, 1},
        {"near capacity in autumn", 2, 361, 0, 0, 1, 10000, 100, 1},
        {"near the ceiling", 0, 90, 0, 0, 1, 20, 500, 0},
        {"autumn", 2, 200, 0, 0, 1, 10000, 100, 1},
        {"winter", 3, 100, 0, 0, 1, 10000, 100, 1},
        {"spring above caution", 0, 200, 0, 0, 1, 10000, 100, 0},
        {"spring above caution, high rate", 0, 200, 80, 0, 1, 10000, 100, 1},
        {"spring below caution", 0, 100, 0, 0, 1, 10000, 100, 2},
        {"summer below caution", 1, 100, 0, 0, 1, 10000, 100, 2},
        {"the first stage: below caution", 0, 100, 0, 0, 0, 10000, 100, 0},
        {"the first stage: high rate", 0, 200, 80, 0, 0, 10000, 100, 0},
        {"more caution: at half", 0, 200, 0, 2, 1, 10000, 100, 2},
        {"more caution: above half", 0, 201, 0, 2, 1, 10000, 100, 0},
    };
    // With a cap of 100 the capacity is 400, so 361 soldiers lie just over nine tenths of it. At
    // caution 0, 100 soldiers lead to posture 2 in spring and 200 do not; at caution 2 the turn
    // lies at half, between 200 and 201. In the ceiling row 90 of 2000 would be far below caution,
    // yet the yield of 20 makes it posture 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Corps(65, 61, {101, 102, 103});
        // The whole strength is put on the head, even past the cap of one general, because the
        // rows are about the house's total against the capacity of its four generals.
        world.busyo[kHead].soldiers = static_cast<uint16_t>(c.soldiers);
        world.game.season = static_cast<uint8_t>(c.season);
        world.game.eraPhase = static_cast<uint8_t>(c.era);
        world.game.soldierCap = static_cast<uint16_t>(c.cap);
        House().rank = 0;
        House().mobilize = static_cast<uint8_t>(c.mobilize);
        House().aiLevel = static_cast<uint8_t>(c.aiLevel);
        // Written straight into the house record, since the rows need yields of 10000 or 20 where
        // province 10 gives 1000. It has to follow SetUp, which computes the yield anew.
        House().koku = static_cast<uint16_t>(c.koku);
        ArmAiChoosePosture(kHouse);
        EXPECT_EQ(House().aiPosture, c.posture);
    }
}

TEST_F(ComputerArmamentTest, MobilisationIsReservedInSpringWhenItPays) {
    struct Case {
        const char* what;
        int difficulty, posture, season, mobilize, cp, money;
        int lowHarvest;  // 0 none, 1 in a held province, 2 in a share of one
        int reserve;
    };
    // Yield 1000 at rank 1: a low harvest asks 2 x 1000 x 2 = 4000 in hand.
    const Case cases[] = {
        {"rate 0 costs 6", 1, 0, 0, 0, 7, 1000, 0, 6},
        {"only with more points than the cost", 1, 0, 0, 0, 6, 1000, 0, 0},
        {"rate 79 costs 2", 2, 0, 1, 79, 3, 1000, 0, 2},
        {"beginners never", 0, 0, 0, 0, 7, 1000, 0, 0},
        {"only posture 0", 1, 1, 0, 0, 7, 1000, 0, 0},
        {"only spring and summer", 1, 0, 2, 0, 7, 1000, 0, 0},
        {"only below 80", 1, 0, 0, 80, 7, 1000, 0, 0},
        {"a low harvest without the money", 1, 0, 0, 0, 7, 3999, 1, 0},
        {"a low harvest with it", 1, 0, 0, 0, 7, 4000, 1, 6},
        {"a low harvest in a share", 1, 0, 0, 0, 7, 3999, 2, 0},
    };
    // The points must exceed the cost: at rate 0, which costs 6, a house with 7 reserves and keeps
    // 1, while one with exactly 6 reserves nothing. With a low harvest the money turns at 4000, so
    // 3999 fails and 4000 passes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        world.game.difficulty = static_cast<uint8_t>(c.difficulty);
        world.game.season = static_cast<uint8_t>(c.season);
        House().aiPosture = static_cast<uint8_t>(c.posture);
        House().mobilize = static_cast<uint8_t>(c.mobilize);
        House().cp = static_cast<uint8_t>(c.cp);
        House().money = c.money;
        if (c.lowHarvest == 1) world.kuni[10].harvest = 69;
        if (c.lowHarvest == 2) {
            // Castle 66 is the first of province 11. With it the house has a poor harvest in a
            // province it holds in part, while province 10 stays whole with its normal harvest, so
            // the refusal comes from the share.
            world.siro[66].owner = kHouse;  // a sixth of province 11
            world.kuni[11].harvest = 49;
        }
        ArmAiReserveMobilisation(kHouse);
        // The points are moved and not spent: what enters the budget slot leaves cp. The slots
        // used in these tests are 0 for armaments, 1 for policy, 2 for diplomacy and 4 for
        // mobilisation.
        EXPECT_EQ(House().aiCpBudget[4], c.reserve);
        EXPECT_EQ(House().cp, c.cp - c.reserve);
    }
}

TEST_F(ComputerArmamentTest, DiplomacyIsReservedByTheAgeAndCaution) {
    struct Case {
        int era, aiLevel, cp, money;
        int reserve, diploMoney;
    };
    const Case cases[] = {{0, 0, 5, 1000, 0, 0},  {0, 1, 5, 1000, 1, 50},  {1, 2, 2, 1000, 2, 200},
                          {2, 2, 10, 350, 1, 200}, {2, 0, 10, 150, 0, 0}};
    // Points and money are set aside together. In the row with 350 in hand, 200 is reserved with
    // one point and 150 remains, though 10 points were there; in the row starting with 150 nothing
    // is reserved. The row with 2 points gives up both and ends at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "era " << c.era << " caution " << c.aiLevel);
        SetUp();
        world.game.eraPhase = static_cast<uint8_t>(c.era);
        House().aiLevel = static_cast<uint8_t>(c.aiLevel);
        House().cp = static_cast<uint8_t>(c.cp);
        House().money = c.money;
        ArmAiReserveDiplomacy(kHouse);
        EXPECT_EQ(House().aiCpBudget[2], c.reserve);
        // EXPECT_EQ takes its arguments by reference. The unary plus gives it a temporary value in
        // place of the field itself, which is needed where a record is packed and the field may be
        // unaligned.
        EXPECT_EQ(+House().aiDiploMoney, c.diploMoney);
        EXPECT_EQ(House().cp, c.cp - c.reserve);
        EXPECT_EQ(+House().money, c.money - c.diploMoney);
    }
}

TEST_F(ComputerArmamentTest, TheTurnScalesPointsInTheirByteAndSplitsTheRest) {
    // The new turn adds a quarter: 240 becomes 300, which the byte stores as 300 - 256 = 44. The
    // cast in the expectation makes the same reduction.
    House().cp = 240;
    ArmAiResetTurn(kHouse);
    EXPECT_EQ(House().cp, static_cast<uint8_t>(300));
    // Policy gets half rounded down and armaments the rest, so an odd point goes to armaments: 7
    // splits into 3 and 4, and a single point into 0 and 1. Nothing stays in cp.
    for (const auto& [cp, policy, armaments] : {std::tuple{1, 0, 1}, std::tuple{7, 3, 4}, std::tuple{0, 0, 0}}) {
        House().cp = static_cast<uint8_t>(cp);
        ArmAiSplitCp(kHouse);
        EXPECT_EQ(House().aiCpBudget[1], policy);
        EXPECT_EQ(House().aiCpBudget[0], armaments);
        EXPECT_EQ(House().cp, 0);
    }
}

// --- the diplomacy list -----------------------------------------------------------------------

TEST_F(ComputerArmamentTest, RatingsBySizeAndSoldiers) {
    // A low rating stands for a large rival. Soldiers shift it within one size: having more than
    // the other side raises it from 1 to 2 against a yield of 3000. Against 300 the other house is
    // rated 6 if it has more soldiers; with equal armies it gets 255, which is no rating.
    struct Case {
        int koku, otherKoku, soldiers, otherSoldiers;
        int rating;
    };
    const Case cases[] = {
        {1000, 3000, 0, 0, 1},  {1000, 3000, 10, 0, 2}, {1000, 1000, 10, 0, 5}, {1000, 700, 0, 10, 4},
        {1000, 700, 10, 0, 5},  {1000, 300, 0, 0, 255}, {1000, 300, 0, 10, 6},
        // A house without yield finds every other one larger.
        {0, 500, 0, 0, 1},      {0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.koku << " against " << c.otherKoku);
        SetUp();
        OtherHouse(2, 120);
        // Rank 4 lets the house look beyond its surroundings. House 2 sits in province 20, and at
        // the fixture's rank 1 a house that is no neighbour goes unrated.
        House().rank = 4;
        // The ranking returns without touching the ratings when the diplomacy budget is 0, so one
        // point is needed even though this test does not look at the list.
        House().aiCpBudget[2] = 1;
        House().koku = static_cast<uint16_t>(c.koku);
        world.daimyo[2].koku = static_cast<uint16_t>(c.otherKoku);
        world.busyo[kHead].soldiers = static_cast<uint16_t>(c.soldiers);
        world.busyo[152].soldiers = static_cast<uint16_t>(c.otherSoldiers);
        ArmAiRankHouses(kHouse);
        EXPECT_EQ(world.daimyo[2].scratch, c.rating);
        EXPECT_EQ(House().scratch, 255);  // never itself
    }
}

TEST_F(ComputerArmamentTest, TheLastPassCourtsBySmallestRatingAndCaution) {
    // Two houses of the same rating r, house 3 the larger: L largest first, B largest left out,
    // S smallest first, N none.
    const int kokus[6][2] = {{3500, 3000}, {2800, 2100}, {1900, 1600}, {1400, 1100}, {900, 700}, {600, 400}};
    // One string for each rating from 1 to 6 and one letter for each caution from 0 to 2. At
    // rating 2, caution 0 reads B: the larger house 3 is left out and the list is just 2. At
    // rating 5 the same house goes from nobody (N) through smallest first (S) to largest first (L)
    // as caution grows.
    const char* modes[6] = {"LLL", "BLL", "BBL", "BBB", "NSL", "NNL"};
    for (int r = 1; r <= 6; ++r)
        for (int caution = 0; caution < 3; ++caution) {
            SCOPED_TRACE(testing::Message() << "rating " << r << " caution " << caution);
            SetUp();
            OtherHouse(2, 120);
            OtherHouse(3, 126);
            House().rank = 4;
            House().aiLevel = static_cast<uint8_t>(caution);
            // The budget is also the limit on the list's length. Ten is well above the two houses
            // here, so a missing house is due to the mode and not to the limit.
            House().aiCpBudget[2] = 10;
            House().koku = 1000;
            world.daimyo[3].koku = static_cast<uint16_t>(kokus[r - 1][0]);
            world.daimyo[2].koku = static_cast<uint16_t>(kokus[r - 1][1]);
            ArmAiRankHouses(kHouse);
            // Both houses must really have rating r, or the list would be compared with the wrong
            // row of the table. No soldiers are given out, so the yields alone decide the rating.
            ASSERT_EQ(world.daimyo[2].scratch, r);
            ASSERT_EQ(world.daimyo[3].scratch, r);
            std::vector<int> expected;
            switch (modes[r - 1][caution]) {
                case 'L': expected = {3, 2}; break;
                case 'B': expected = {2}; break;
                case 'S': expected = {2, 3}; break;
                default: break;
            }
            // Empty slots of the list hold 255, so padding the expected houses to ten also checks
            // that nothing follows them.
            expected.resize(10, 255);
            EXPECT_EQ(std::vector<int>(House().aiDiploList, House().aiDiploList + 10), expected);
        }
}

// The list is filled in passes. Subordinates 5 and 4 come first, the larger yield (500 against
// 100) ahead; then the allies 3 and 2, again by yield (2000 against 800); what is left goes to the
// last pass. Each house gets a castle in a province of its own, from 126 for house 2 to 156 for
// house 7.
TEST_F(ComputerArmamentTest, SubordinatesThenCoolAlliesThenTheRest) {
    for (int h = 2; h <= 7; ++h) OtherHouse(h, 114 + 6 * h);
    DaimyoRecord& d = House();
    d.rank = 4;
    d.koku = 1000;
    d.aiAmity = 70;
    const uint8_t partners[] = {4, 5, 2, 3, 7, kNone8, kNone8, kNone8};
    const uint8_t kinds[] = {1, 1, 0, 0, 0, kNone8, kNone8, kNone8};
    std::memcpy(d.partner, partners, 8);
    std::memcpy(d.partnerKind, kinds, 8);
    // Subordination is recorded on both sides: kind 1 in house 1's partner list and `master` in
    // the other house.
    world.daimyo[4].master = world.daimyo[5].master = kHouse;
    const int kokus[8] = {0, 0, 800, 2000, 100, 500, 1500, 400};
    for (int h = 2; h <= 7; ++h) world.daimyo[h].koku = static_cast<uint16_t>(kokus[h]);
    // Houses 3 and 7 are allied with house 6 too: 3 (rating 2) still enters, 7 (rating 6) not.
    world.daimyo[3].partner[0] = 6;
    // Kind 0 is an alliance, as for partners 2, 3 and 7 of house 1 above.
    world.daimyo[3].partnerKind[0] = 0;
    world.daimyo[7].partner[0] = 6;
    world.daimyo[7].partnerKind[0] = 0;
    struct Case {
        int limit, caution;
        std::vector<int> list;
    };
    // Left for the last pass: 6 (rating 3) and 7 (rating 6).
    for (const Case& c : {Case{3, 0, {5, 4, 3}}, Case{10, 0, {5, 4, 3, 2, 7}}, Case{10, 2, {5, 4, 3, 2, 6, 7}}}) {
        // A limit of 3 cuts the list in the middle of the allies. The smallest rating left over, 3
        // of house 6, sets the mode of the last pass: at caution 0 the largest house, 6, is left
        // out and 7 enters; at caution 2 both enter, 6 before 7.
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << " caution " << c.caution);
        d.aiCpBudget[2] = static_cast<uint8_t>(c.limit);
        d.aiLevel = static_cast<uint8_t>(c.caution);
        // The rows share one world here, unlike in the tables that call SetUp, so the list is
        // emptied by hand before each ranking.
        std::memset(d.aiDiploList, kNone8, sizeof d.aiDiploList);
        ArmAiRankHouses(kHouse);
        std::vector<int> expected = c.list;
        expected.resize(10, 255);
        EXPECT_EQ(std::vector<int>(d.aiDiploList, d.aiDiploList + 10), expected);
    }
}

TEST_F(ComputerArmamentTest, ALesserHouseLooksOnlyAroundItsProvinces) {
    OtherHouse(2, 66);   // province 11, a neighbour
    OtherHouse(3, 240);  // province 40, far off
    // The neighbour entry of the house's own province is enough to bring province 11 into view; no
    // entry is made in the other direction.
    world.kuni[10].neighbour[0] = 11;
    House().rank = 1;
    House().aiCpBudget[2] = 10;
    // Caution 2 is needed for the list to hold anybody. Against 1000, a yield of 500 lies between
    // the 600 and 400 that rate 6 in the table above, and that rating is courted at caution 2
    // alone.
    House().aiLevel = 2;
    // Equal yields leave distance as the difference between the two houses.
    world.daimyo[2].koku = world.daimyo[3].koku = 500;
    ArmAiRankHouses(kHouse);
    EXPECT_NE(world.daimyo[2].scratch, 255);
    EXPECT_EQ(world.daimyo[3].scratch, 255);
    EXPECT_EQ(House().aiDiploList[0], 2);
    EXPECT_EQ(House().aiDiploList[1], 255);
}

TEST_F(ComputerArmamentTest, NoReserveLeavesTheRatingsAlone) {
    OtherHouse(2, 120);
    // 42 is no result of the ranking, which gives 1 to 6 or 255, so finding it afterwards proves
    // that the rating was neither computed nor cleared.
    world.daimyo[2].scratch = 42;
    ArmAiRankHouses(kHouse);
    EXPECT_EQ(world.daimyo[2].scratch, 42);
    EXPECT_EQ(House().aiDiploList[0], 255);
}

// --- the castles it may attack ------------------------------------------------------------------

TEST_F(ComputerArmamentTest, AttackTargetsByRelationCourtingAndSectFollowers) {
    for (int h = 2; h <= 5; ++h) OtherHouse(h, 114 + 6 * h);  // castles 126, 132, 138, 144
    DaimyoRecord& d = House();
    // House 1 spares houses whose relation reaches this mark. In the first row house 2 at 50 is a
    // target and house 3 at 80 is not. House 4 at 50 escapes because it is being courted, house 5
    // at 10 because it is an ally.
    d.aiAmity = 70;
    d.relation[2] = 50;
    d.relation[3] = 80;
    d.relation[4] = 50;
    d.relation[5] = 10;
    d.aiDiploList[0] = 4;
    d.partner[0] = 5;
    d.partnerKind[0] = 0;
    fixture::PlaceCorps(330, 200, {300});  // independents led by a dormant sect follower
    world.busyo[300].status = 9;
    fixture::PlaceCorps(331, 201, {301});
    struct Case {
        int era;
        bool relationAlways;
        std::vector<int> marked;  // of castles 126, 132, 138, 144, 199, 200, 201, 60
    };
    const Case cases[] = {
        {1, false, {1, 0, 0, 0, 1, 0, 1, 0}},
        {2, false, {1, 1, 0, 0, 1, 0, 1, 0}},  // the last stage forgets relations
        {2, true, {1, 0, 0, 0, 1, 0, 1, 0}},   // but not in the later phases
    };
    // The rows run on one world without a rebuild. Castle 132 is marked in the second row and must
    // be clear again in the third, so MarkAttackTargets has to overwrite old marks as well as set
    // new ones.
    for (const Case& c : cases) {
        world.game.eraPhase = static_cast<uint8_t>(c.era);
        MarkAttackTargets(kHouse, c.relationAlways);
        std::vector<int> marked;
        // The last four are an ownerless castle without a corps, the sect follower's castle, one
        // held by an ordinary independent corps, and the house's own. The first and third of these
        // are targets in all rows.
        for (int castle : {126, 132, 138, 144, 199, 200, 201, 60}) marked.push_back(world.siro[castle].aiTarget);
        EXPECT_EQ(marked, c.marked) << "era " << c.era;
    }
}

// --- recruiting -----------------------------------------------------------------------------------

class Recruiting : public ComputerArmamentTest {
protected:
    // Corps 64: the head (100 soldiers) and 101 (150); corps 65 in castle 61: 102 (none).
    void SetUp() override {
        // The base fixture resets the world and sets a cap of 100, so the larger cap and the corps
        // must come after it.
        ComputerArmamentTest::SetUp();
        world.game.soldierCap = 200;
        JoinHead({101});
        Corps(65, 61, {102});
        world.busyo[kHead].soldiers = 100;
        world.busyo[101].soldiers = 150;
        House().cp = 5;
        UpdateDaimyoKokudaka(kHouse);
    }
};

TEST_F(Recruiting, APoolIsRaisedPaidAndDealtToTheBestCorpsFirst) {
    // Random(50) = 10: 100 x 1000 x 60 x 50 / 1000000 = 300; Random(20) = 10: a mood loss of
    // (30 x 300 / 10) x 50 / 10000 = 4.
    world.random.Reseed(SeedGiving({{50, 10, 10}, {20, 10, 10}}));
    // Comparing the full log below checks more than the values: the two draws must come in this
    // order and no third one may follow.
    DrawLog log;
    ArmAiRecruit(kHouse);
    EXPECT_EQ(log.draws, (std::vector<std::pair<int, int>>{{50, 10}, {20, 10}}));
    const KuniRecord& k = world.kuni[10];
    // The 300 recruits cost the province 4 mood and 30 yield, a tenth of their number, and the
    // house one point and 30 money. The pool is dealt out in the same step, so nothing stays
    // recruitable.
    EXPECT_EQ(k.people, 46);
    EXPECT_EQ(k.koku, 970);
    EXPECT_EQ(k.recruitable, 0);
    EXPECT_EQ(House().cp, 4);
    EXPECT_EQ(+House().money, 970);
    // Corps 64 (rating 10) fills evenly to the cap with 150, corps 65 takes the other 150.
    EXPECT_EQ(world.busyo[kHead].soldiers, 200);
    // The head needs 100 and general 101 needs 50 to reach 200, which takes 150 of the 300.
    EXPECT_EQ(world.busyo[101].soldiers, 200);
    EXPECT_EQ(world.busyo[102].soldiers, 150);
    // (100 x 250 + 90 x 150) / 400 and (100 x 0 + 90 x 150) / 150.
    EXPECT_EQ(world.gundan[64].morale, 96);
    // Recruits bring the province's troop quality of 90, the old soldiers their corps' 100. For
    // corps 64 this gives 38500 / 400 = 96.25, cut to 96. Corps 65 had no soldiers, so its morale
    // is that of the recruits.
    EXPECT_EQ(world.gundan[65].morale, 90);
}

TEST_F(Recruiting, ShortMoneyBuysFewerButThePoolIsSpent) {
    world.random.Reseed(SeedGiving({{50, 10, 10}, {20, 10, 10}}));
    House().money = 12;  // 120 of the 300
    ArmAiRecruit(kHouse);
    // Ten soldiers cost 1, so 12 buys 120. The province still loses the mood and yield of the full
    // 300.
    EXPECT_EQ(+House().money, 0);
    EXPECT_EQ(world.kuni[10].people, 46);
    EXPECT_EQ(world.kuni[10].koku, 970);
    // Corps 64 comes first and takes all 120: 250 + 120 = 370, levelled to 185 each. Nothing is
    // left for corps 65.
    EXPECT_EQ(world.busyo[kHead].soldiers, 185);
    EXPECT_EQ(world.busyo[101].soldiers, 185);
    EXPECT_EQ(world.busyo[102].soldiers, 0);
}

TEST_F(Recruiting, RecruitsWithoutRoomAreLost) {
    world.random.Reseed(SeedGiving({{50, 10, 10}, {20, 10, 10}}));
    world.game.soldierCap = 150;
    ArmAiRecruit(kHouse);
    // At a cap of 150 there is room for 50 with the head, none with general 101 and 150 with 102,
    // so 200 of the 300 find a place and 100 are lost.
    EXPECT_EQ(+House().money, 970);  // all 300 paid for
    EXPECT_EQ(world.busyo[kHead].soldiers, 150);
    EXPECT_EQ(world.busyo[101].soldiers, 150);
    EXPECT_EQ(world.busyo[102].soldiers, 150);
}

TEST_F(Recruiting, WhichProvincesRecruit) {
    struct Case {
        const char* what;
        int province, year, people, soldiers;
        bool attackable;
        bool recruits;
    };
    // Three generals at a cap of 200 keep the mark below 94 % of 600.
    const Case cases[] = {
        {"room in the garrisons", 10, 1560, 50, 0, false, true},
        {"garrisons full", 10, 1560, 50, 200, false, false},
        {"garrisons full, an attackable castle", 10, 1560, 50, 200, true, true},
        {"a risky province at low mood", 15, 1554, 49, 0, false, false},
        {"a risky province at enough mood", 15, 1554, 50, 0, false, true},
        {"a risky province out of its years", 15, 1549, 40, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Build is used because the province differs by row. It skips the setup of this fixture,
        // so the cap and the corps are made again below, with castles counted from `first`.
        Build(c.province);
        world.game.soldierCap = 200;
        world.game.year = static_cast<int16_t>(c.year);
        JoinHead({101});
        Corps(65, first + 1, {102});
        for (int b : {kHead, 101, 102}) world.busyo[b].soldiers = static_cast<uint16_t>(c.soldiers);
        world.kuni[c.province].people = static_cast<uint8_t>(c.people);
        // The mark alone matters here; the castle is one of the house's own. It lets garrisons at
        // 600 of 600 recruit all the same.
        world.siro[first + 3].aiTarget = c.attackable;
        DrawLog log;
        ArmAiRecruit(kHouse);
        // Recruiting begins with a random draw, so an empty log means the province was passed
        // over.
        EXPECT_EQ(!log.draws.empty(), c.recruits);
    }
}

// --- guns -----------------------------------------------------------------------------------

class Guns : public ComputerArmamentTest {
protected:
    // Gun level 7 in province 10: 10 guns for 3 points and 60. Corps 64: the head (military
    // 100, intellect 50, 3 soldiers) and 101 (50, 100, 100 soldiers), both without guns; corps
    // 65: 102 (40, 40, 50 soldiers, 2 guns).
    void SetUp() override {
        ComputerArmamentTest::SetUp();
        world.kuni[10].gunLevel = 7;
        JoinHead({101});
        Corps(65, 61, {102});
        fixture::SetGeneral(kHead, "Head  ", "One   ", 100, 50, 40);
        fixture::SetGeneral(101, "Fam   ", "Two   ", 50, 100, 40);
        world.busyo[kHead].soldiers = 3;
        world.busyo[101].soldiers = 100;
        world.busyo[102].soldiers = 50;
        world.busyo[102].guns = 2;
    }
};

// Of the 10 guns two go to the gunless generals and 8 remain: 4 take general 101 to 5, 2 take the
// head to 3, where his soldiers run out, and 2 take 101 to 7. General 102 has guns already and
// corps 64 uses up the rest, so he gets none.
TEST_F(Guns, FirstOneForEachGunlessGeneralThenFiveAtATime) {
    ArmAiBuyGunsIn(kHouse, 10);
    // 101 (score 125) and the head (120) get one each; the rest goes to corps 64 in rounds
    // of five: 101 to 5, the head to his 3 soldiers, then 101 to 7.
    EXPECT_EQ(world.busyo[101].guns, 7);
    EXPECT_EQ(world.busyo[kHead].guns, 3);
    EXPECT_EQ(world.busyo[102].guns, 2);
    // Marks that this province has had its purchase, which sends a later one elsewhere.
    EXPECT_EQ(world.kuni[10].gunsBought, 1);
    EXPECT_EQ(House().cp, 17);
    EXPECT_EQ(+House().money, 940);
}

TEST_F(Guns, ThreePurchasesAndTheirGates) {
    struct Case {
        const char* what;
        void (*buy)(int);
        int cp, budget, money;
        bool bought;
    };
    const Case cases[] = {
        {"first: two points over the price", ArmAiBuyGuns, 5, 0, 61, true},
        {"first: one short", ArmAiBuyGuns, 4, 0, 61, false},
        {"first: money only at the price", ArmAiBuyGuns, 5, 0, 60, false},
        {"again: twice over", ArmAiBuyGunsAgain, 6, 0, 121, true},
        {"again: short", ArmAiBuyGunsAgain, 5, 0, 121, false},
        {"again: money short", ArmAiBuyGunsAgain, 6, 0, 120, false},
        {"from the budget", ArmAiBuyGunsFromBudget, 0, 6, 121, true},
        {"from a short budget", ArmAiBuyGunsFromBudget, 9, 5, 121, false},
    };
    // The price is 3 points and 60 money. The first purchase wants 5 points and more than 60; the
    // later ones want 6 points, twice the price, and more than 120. The budget purchase looks at
    // the armaments budget instead of cp: no cp with a budget of 6 buys, 9 cp with a budget of 5
    // does not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        House().cp = static_cast<uint8_t>(c.cp);
        House().aiCpBudget[0] = static_cast<uint8_t>(c.budget);
        House().money = c.money;
        c.buy(kHouse);
        EXPECT_EQ(world.kuni[10].gunsBought, c.bought ? 1 : 0);
        EXPECT_EQ(+House().money, c.money - (c.bought ? 60 : 0));
        // The budget pays the points of its own purchase.
        const bool fromBudget = c.buy == ArmAiBuyGunsFromBudget;
        EXPECT_EQ(House().cp, c.cp - (c.bought && !fromBudget ? 3 : 0));
        EXPECT_EQ(House().aiCpBudget[0], c.budget - (c.bought && fromBudget ? 3 : 0));
    }
}

TEST_F(Guns, TheMarketIsTheBestLevelWhereItsGeneralsStand) {
    // Province 11 has more guns but none of its generals; province 12 the same level as 10
    // and more generals.
    world.kuni[11].gunLevel = 9;
    world.kuni[12].gunLevel = 7;
    // Castle 72 is the first of province 12. The corps placed there brings four generals against
    // the three in province 10, which decides between equal gun levels.
    world.siro[72].owner = kHouse;
    Corps(66, 72, {103, 104, 105, 106});
    House().cp = 20;
    ArmAiBuyGuns(kHouse);
    EXPECT_EQ(world.kuni[12].gunsBought, 1);
    EXPECT_EQ(world.kuni[10].gunsBought, 0);
    // Province 12 has already sold this turn, so the second purchase falls to province 10.
    // Province 11 is still passed over despite its level 9.
    ArmAiBuyGunsAgain(kHouse);
    EXPECT_EQ(world.kuni[10].gunsBought, 1);
    EXPECT_EQ(world.kuni[11].gunsBought, 0);
}

// --- war chest ------------------------------------------------------------------------------

TEST_F(ComputerArmamentTest, FullCorpsPayIntoTheWarChest) {
    // Rank 5: 90 soldiers give 9, 81 give 8; one general at 80 of 100 is not full.
    struct Case {
        int posture, money, chest, left;
    };
    // A full corps pays a tenth of its soldiers, rounded down, so 9 + 8 = 17 of 1000. With just 17
    // in hand the corps asking 9 is passed over and 8 is paid, though the money would cover both.
    // Posture 2 pays nothing.
    for (const Case& c : {Case{0, 1000, 17, 983}, Case{0, 17, 8, 9}, Case{2, 1000, 0, 1000}}) {
        SetUp();
        Corps(65, 61, {102});
        Corps(66, 62, {103});
        world.busyo[kHead].soldiers = 90;
        world.busyo[102].soldiers = 81;
        world.busyo[103].soldiers = 80;
        House().rank = 5;
        House().koku = 0;
        House().aiPosture = static_cast<uint8_t>(c.posture);
        House().money = c.money;
        ArmAiReserveWarChest(kHouse);
        EXPECT_EQ(+House().aiWarChest, c.chest) << c.money;
        EXPECT_EQ(+House().money, c.left) << c.money;
    }
}

// --- regrouping -----------------------------------------------------------------------------

TEST_F(ComputerArmamentTest, RegroupingFillsCorpsAndDissolvesTheLeaderless) {
    // Castle 60: corps 64 (the head, 101), corps 65 (102) and the vassal corps 66 (103).
    JoinHead({101});
    Corps(65, 60, {102});
    Corps(66, 60, {103});
    // The bit 0x80 marks a vassal corps. It stays in the castle but neither gives nor takes
    // generals, and its 70 soldiers are not counted in the castle's value.
    world.gundan[66].flags = 0x80;
    world.gundan[65].morale = 40;
    world.busyo[kHead].soldiers = 100;
    world.busyo[101].soldiers = 50;
    world.busyo[102].soldiers = 50;
    world.busyo[103].soldiers = 70;
    ArmAiOrganiseCorps(kHouse);
    EXPECT_EQ(std::vector<int>(world.gundan[64].busyo, world.gundan[64].busyo + 4),
              (std::vector<int>{kHead, 101, 102, -1}));
    EXPECT_EQ(world.busyo[102].gundan, 64);
    // (100 x 100 + 50 x 100 + 50 x 40) / 200: each brought his old corps' morale.
    EXPECT_EQ(world.gundan[64].morale, 85);
    // Corps 65 has lost its one general. It must vanish from three places: its own castle field,
    // the list of the house and the castle's list, where corps 66 moves up so that no gap remains.
    EXPECT_EQ(world.gundan[65].siro, -1);
    EXPECT_EQ(FindDaimyoCorps(kHouse, 65), -1);
    EXPECT_EQ(std::vector<int>(world.siro[60].gundan, world.siro[60].gundan + 3), (std::vector<int>{64, 66, -1}));
    EXPECT_EQ(std::vector<int>(world.gundan[66].busyo, world.gundan[66].busyo + 4),
              (std::vector<int>{103, -1, -1, -1}));
    EXPECT_EQ(world.siro[60].aiValue, 200);  // the soldiers of its corps that are not vassals
}

// Morale is a mean weighted by soldiers, and without soldiers there is no weight to divide by. The
// leader's corps then keeps its value, 77 here.
TEST_F(ComputerArmamentTest, ACorpsWithoutSoldiersKeepsItsLeadersMorale) {
    JoinHead({101});
    world.gundan[64].morale = 77;
    ArmAiOrganiseCorps(kHouse);
    EXPECT_EQ(world.gundan[64].morale, 77);
}

TEST_F(ComputerArmamentTest, LeadersOfRegroupedCorps) {
    struct General {
        int status, loyalty, military, intellect, soldiers;
    };
    struct Case {
        const char* what;
        std::vector<General> pool;  // generals 101.. in corps 65, in this order
        std::vector<int> corps;     // 65's generals after
    };
    // Score: military / 10 + 2 x (intellect / 10).
    const Case cases[] = {
        {"the last of the family", {{1, 50, 10, 10, 0}, {0, 150, 90, 90, 0}, {1, 50, 10, 10, 0}}, {103, 101, 102, -1}},
        {"the best of the loyal",
         {{0, 100, 100, 0, 0}, {0, 150, 0, 100, 0}, {0, 120, 100, 50, 0}, {0, 99, 100, 100, 0}},
         {102, 104, 103, 101}},
        {"the most loyal, ties by score",
         {{0, 90, 100, 100, 0}, {0, 95, 50, 0, 0}, {0, 95, 100, 0, 0}}, {103, 101, 102, -1}},
        {"members tied on score by soldiers",
         {{0, 150, 0, 0, 0}, {0, 50, 30, 30, 10}, {0, 50, 30, 30, 20}}, {101, 103, 102, -1}},
    };
    // A family member leads even against a better general: 103 is chosen before 102, who scores 27
    // to his 3. Without family the best score among the loyal wins, and 104 with 30 points fails
    // on a loyalty of 99. If nobody is loyal enough, loyalty decides first: 95 beats 90, and
    // between two at 95 the score of 10 beats 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        std::vector<int> generals;
        for (size_t i = 0; i < c.pool.size(); ++i) {
            const int b = 101 + static_cast<int>(i);
            const General& g = c.pool[i];
            fixture::SetGeneral(b, "Fam   ", "Given ", g.military, g.intellect, 40);
            world.busyo[b].status = static_cast<uint8_t>(g.status);
            world.busyo[b].loyalty = static_cast<uint8_t>(g.loyalty);
            world.busyo[b].soldiers = static_cast<uint16_t>(g.soldiers);
            generals.push_back(b);
        }
        // The corps starts empty and is filled slot by slot, so the order before regrouping is
        // exactly that of the pool. Each general's own link is written too, as in JoinHead.
        fixture::PlaceCorps(65, 61, {});
        for (size_t i = 0; i < generals.size(); ++i) {
            world.gundan[65].busyo[i] = static_cast<int16_t>(generals[i]);
            world.busyo[generals[i]].gundan = 65;
        }
        fixture::ListCorps(kHouse, 65);
        ArmAiOrganiseSiro(kHouse, 61);
        EXPECT_EQ(std::vector<int>(world.gundan[65].busyo, world.gundan[65].busyo + 4), c.corps);
    }
}

// --- castle works ---------------------------------------------------------------------------

TEST_F(ComputerArmamentTest, WorksGoWhereTheyMatterMostWhileTheyCanBePaid) {
    // Castles 61 and 62 both have a road to a castle outside the house. Castle 62 is therefore
    // passed over for being full and fed and not for lying inland, while 63 is passed over for its
    // missing road although it needs work.
    OtherHouse(2, 120);
    fixture::Link(61, 120, 3);
    fixture::Link(62, 121, 3);
    SiroRecord* s = world.siro;
    // 60 the main castle (highest maximum), no foreign road: 1000 + 1000 - 20 = 1980.
    s[60].level = 2, s[60].levelMax = 10, s[60].food = 95;
    // 61 attacked last season, hungry, one foreign road: 4000 + 2000 + 1000 - 50 + 1 = 6951.
    s[61].level = 5, s[61].levelMax = 8, s[61].food = 10, s[61].moveCost = 1;
    // 62 full and fed; 63 no foreign road: neither is looked at.
    s[62].level = 8, s[62].levelMax = 8, s[62].food = 95;
    s[63].level = 1, s[63].levelMax = 8, s[63].food = 50;
    // Three points pay for three works: provisions for 61, levels for 61 and levels for 60. One
    // point covers several levels bought together.
    House().aiCpBudget[0] = 3;
    ArmAiFortify(kHouse);
    // 61: provisions for (5 + 0) x 2 = 10, then two levels for 2 x 15 x 5 / 4 = 37.
    EXPECT_EQ(s[61].food, 20);
    EXPECT_EQ(s[61].level, 7);
    // 60: three levels for 3 x 12 x 6 / 4 = 54, the last point.
    EXPECT_EQ(s[60].level, 5);
    EXPECT_EQ(s[60].food, 95);
    EXPECT_EQ(s[63].level, 1);
    // The price of two levels, 37.5, is rounded down to 37. The three works come to 101 and leave
    // 899.
    EXPECT_EQ(+House().money, 1000 - 10 - 37 - 54);
    EXPECT_EQ(House().aiCpBudget[0], 0);
    EXPECT_EQ(s[61].aiMark, 1);
    EXPECT_EQ(s[60].aiMark, 0);
}

TEST_F(ComputerArmamentTest, WorksBuyTheMostLevelsTheMoneyAllows) {
    struct Case {
        int money, rank, era, level;
        int after;
    };
    // Castle 60, maximum 10, terrain 0: n levels cost n x (level + 10) x (n + 3) / 4 and must
    // stay within four tenths of the money.
    const Case cases[] = {{1000, 1, 1, 2, 5}, {100, 1, 1, 2, 4}, {50, 1, 1, 2, 3}, {20, 1, 1, 2, 2},
                          {1000, 1, 0, 2, 4}, {1000, 1, 1, 6, 8}, {1000, 0, 1, 7, 7}};
    // From level 2, one, two or three levels cost 12, 30 or 54. Four tenths of 1000, 100, 50 and
    // 20 are 400, 40, 20 and 8, which buy three, two, one and none. The last three rows could pay
    // for three levels, so their smaller gains come from the stage, the level or the rank.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.money << " money, level " << c.level);
        SetUp();
        world.siro[60].level = static_cast<uint8_t>(c.level);
        world.siro[60].levelMax = 10;
        // Well fed, so that the single point of the budget goes into levels and not into
        // provisions.
        world.siro[60].food = 95;
        world.game.eraPhase = static_cast<uint8_t>(c.era);
        House().rank = static_cast<uint8_t>(c.rank);
        House().money = c.money;
        House().aiCpBudget[0] = 1;
        ArmAiFortify(kHouse);
        EXPECT_EQ(world.siro[60].level, c.after);
    }
}

// --- mobilisation, stipends, retirement -------------------------------------------------------

TEST_F(ComputerArmamentTest, MobilisationRisesWithTheYearsAndTheLargestHouse) {
    struct Case {
        int koku, largest, mobilize, step, budget;
        int after;
    };
    // In 1560 at caution 0: 30000 / (e + 300), e = largest x 300 / own, at most 1500.
    const Case cases[] = {
        {0, 900, 16, 10, 5, 26},     // no yield: e = 1500, 30000 / 1800 = 16
        {0, 900, 17, 10, 5, 17},
        {1000, 1000, 50, 10, 5, 60}, // e = 300: 50
        {1000, 1000, 51, 10, 5, 51},
        {1000, 1000, 45, 10, 4, 45}, // the budget must hold 5
        {1000, 1000, 45, 0, 5, 45},  // a house that cannot
        {1000, 1000, 95, 10, 5, 95}, // 95 is above 50
    };
    // The limit is compared with the rate before the raise, not after: at a limit of 50 a rate of
    // 50 still rises, to 60, while 51 stays. In the first rows 30000 / 1800 = 16.7 is cut to 16,
    // which lets 16 rise and stops 17.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.koku << " of " << c.largest << " at " << c.mobilize);
        SetUp();
        OtherHouse(2, 120);
        House().koku = static_cast<uint16_t>(c.koku);
        world.daimyo[2].koku = static_cast<uint16_t>(c.largest);
        House().mobilize = static_cast<uint8_t>(c.mobilize);
        House().mobilizeStep = static_cast<uint8_t>(c.step);
        House().aiCpBudget[0] = static_cast<uint8_t>(c.budget);
        ArmAiRaiseMobilisation(kHouse);
        EXPECT_EQ(House().mobilize, c.after);
        // A raise costs 5 points of the armaments budget whatever the step, and a refused one
        // costs nothing.
        EXPECT_EQ(House().aiCpBudget[0], c.budget - (c.after != c.mobilize ? 5 : 0));
    }
}

TEST_F(ComputerArmamentTest, StipendsForTheWorthyWhileTheBudgetLasts) {
    // Rank 2 raises by 3; a yield of 1000 allows stipends up to 50; the cap is 100 soldiers.
    House().rank = 2;
    JoinHead({101});
    Corps(65, 61, {102, 103, 104, 105});
    Corps(66, 62, {106, 107, 108});
    struct General {
        int b, loyalty, military, age, lifespan, stipend, soldiers;
    };
    const General generals[] = {
        {101, 90, 60, 30, 60, 10, 10},   // able: worth 60 + 40 + 20
        {102, 50, 40, 30, 60, 10, 20},   // leads 20 + 5 soldiers of corps 65: worth 100
        {103, 50, 40, 30, 60, 10, 5},    // a member with few soldiers and no ability
        {104, 100, 60, 30, 60, 10, 10},  // loyal enough
        {105, 50, 60, 61, 60, 10, 10},   // past his lifespan
        {106, 50, 80, 30, 32, 10, 10},   // near his end, not able enough
        {107, 50, 60, 30, 60, 51, 10},   // paid above a twentieth of the yield
        {108, 50, 60, 30, 60, 250, 10},
    };
    for (const General& g : generals) {
        BusyoRecord& r = world.busyo[g.b];
        r.loyalty = static_cast<uint8_t>(g.loyalty);
        r.military = static_cast<uint8_t>(g.military);
        r.age = static_cast<uint8_t>(g.age);
        r.lifespan = static_cast<uint8_t>(g.lifespan);
        r.stipend = static_cast<uint8_t>(g.stipend);
        r.soldiers = static_cast<uint16_t>(g.soldiers);
    }
    // Three points mean three raises. General 101, worth 120, comes first and reaches at least 100
    // loyalty, after which he needs no more. General 102, worth 100, starts at 50, is still below
    // 100 after one raise and so takes the other two.
    House().aiCpBudget[0] = 3;
    DrawLog log;
    ArmAiRaiseStipends(kHouse);
    // An assertion that stops the test, because the lines below read the first three draws by
    // index.
    ASSERT_EQ(log.Bounds(), (std::vector<int>{20, 20, 20}));
    // A raise adds 10 and the draw to loyalty and 3 to the stipend, hence 90 + 10 here and 50 + 2
    // x 10 for general 102 below.
    EXPECT_EQ(world.busyo[101].loyalty, 100 + log.draws[0].second);
    EXPECT_EQ(world.busyo[101].stipend, 13);
    EXPECT_EQ(world.busyo[102].loyalty, 70 + log.draws[1].second + log.draws[2].second);
    EXPECT_EQ(world.busyo[102].stipend, 16);
    // The index works because the table lists the generals in number order from 101 without gaps.
    for (int b = 103; b <= 108; ++b) EXPECT_EQ(world.busyo[b].stipend, generals[b - 101].stipend) << b;
    EXPECT_EQ(House().aiCpBudget[0], 0);
}

TEST_F(ComputerArmamentTest, OldRetainersRetireUnlessAble) {
    JoinHead({101, 102, 103});
    Corps(65, 61, {104});
    Corps(66, 62, {105});
    world.gundan[66].flags = 0x80;
    struct General {
        int b, age, military, intellect, politics;
    };
    const General generals[] = {
        {101, 50, 60, 60, 60},  // no ability of 70: retires first
        {102, 60, 70, 20, 20},  // able enough to stay
        {103, 45, 69, 30, 30},  // retires next
        {104, 44, 10, 10, 10},  // too young
        {105, 70, 10, 10, 10},  // in a vassal corps
    };
    for (const General& g : generals) {
        fixture::SetGeneral(g.b, "Fam   ", "Given ", g.military, g.intellect, g.politics);
        world.busyo[g.b].age = static_cast<uint8_t>(g.age);
    }
    // One point allows one retirement, so general 103, old and without an ability of 70, must
    // still be there unchanged at the end.
    House().aiCpBudget[0] = 1;
    DrawLog log;
    ArmAiRetireOld(kHouse);
    ASSERT_FALSE(log.draws.empty());
    EXPECT_EQ(log.draws[0].first, 1023);
    // The record is filled again with a younger man, who keeps the number 101 and the place in
    // corps 64. No link from the corps has to change.
    EXPECT_LT(world.busyo[101].age, 45);
    EXPECT_EQ(world.busyo[101].gundan, 64);
    for (int b : {102, 103, 104, 105}) EXPECT_EQ(world.busyo[b].age, generals[b - 101].age) << b;
    EXPECT_EQ(House().aiCpBudget[0], 0);
}

// --- the whole turn -------------------------------------------------------------------------

TEST_F(ComputerArmamentTest, AHouseWithoutAServingHeadDoesNothing) {
    for (const char* what : {"no head", "a head in no corps"}) {
        SCOPED_TRACE(what);
        SetUp();
        if (std::string(what) == "no head") House().head = -1;
        else world.busyo[kHead].gundan = -1;
        // Taken after the head has been removed, so the comparison covers what ComputerArmament
        // writes into the tables. The empty log adds that the random sequence did not move either.
        const std::vector<uint8_t> before = TableBytes();
        DrawLog log;
        ComputerArmament(kHouse);
        EXPECT_EQ(TableBytes(), before);
        EXPECT_TRUE(log.draws.empty());
    }
}

TEST_F(ComputerArmamentTest, AQuietTurnKeepsHalfThePointsForPolicy) {
    // No money: nothing can be reserved, bought or built; 8 points become 10, of which 5 are
    // kept for policy and the 5 of the armaments budget come back.
    House().cp = 8;
    House().money = 0;
    // Each of these settings closes one way to use points: step 0 stops the raise of the rate,
    // stage 0 at caution 0 the diplomacy reserve, and difficulty 0 the mobilisation reserve.
    House().mobilizeStep = 0;
    world.game.eraPhase = 0;
    world.game.difficulty = 0;
    DrawLog log;
    ComputerArmament(kHouse);
    // The single draw of the turn sets the relation mark aiAmity, so no step that draws, such as
    // recruiting, may have run.
    EXPECT_EQ(log.Bounds(), std::vector<int>{19});
    EXPECT_EQ(House().aiAmity, 61 + log.draws[0].second);
    // These 5 are the unspent armaments points handed back at the end. The policy half stays in
    // its budget slot and is not added to cp.
    EXPECT_EQ(House().cp, 5);
    EXPECT_EQ(House().aiCpBudget[1], 5);
    EXPECT_EQ(House().aiCpBudget[0], 0);
    EXPECT_EQ(House().aiPosture, 0);
}

}  // namespace
