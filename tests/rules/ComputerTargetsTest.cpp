// The policy turn's choice of target provinces, readiness and the request for reinforcements,
// on small fixtures with scripted draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "rules/ComputerCommon.h"
#include "rules/ComputerPolicy.h"
#include "rules/ComputerTexts.h"
#include "rules/CorpsOperations.h"
#include "tests/rules/ComputerFixture.h"
#include "tests/support/DrawScript.h"
#include "tests/support/FixtureWorld.h"

namespace {

using computer_test::ComputerTest;

// The table tests call SetUp again for each case before Build, so that each row starts from a
// fresh fixture. Build has to come next because it sets `first`, from which the tests work out
// castle numbers.
class TargetsTest : public ComputerTest {
public:
    // House 1 holds province `p` (castles 6p..6p+5, level 1 of 2); castle 6p has a road to
    // castle 6(p+1), an empty independent castle of the next province.
    void Build(int p) {
        // Six castles to a province: province 10 has 60 to 65, and first + 6 is the first castle
        // of province 11.
        first = 6 * p;
        House(1, first, 64, 100, {first + 1, first + 2, first + 3, first + 4, first + 5});
        for (int c = first; c < first + 6; ++c) S(c).levelMax = 2;
        K(p).people = 50;
        K(p).koku = 100;
        K(p).kokuMax = 200;
        fixture::Link(first, first + 6, 3);
        D(1).aiPosture = 1;
        // The house's total yield is worked out from owners and yields, so this follows both. A
        // test that changes them later must call it again or set D(1).koku itself if it relies on
        // the total.
        UpdateDaimyoKokudaka(1);
    }
    // Marking comes first because choosing works on the provinces marked here. A test that has to
    // change state between the two steps calls them separately.
    void Choose() {
        PolAiMarkTargets(1);
        PolAiChooseTargets(1);
    }
    int first = 60;
};

// Build lays a single road out of the province, so the next province is the only possible target
// and aiTargets[0] alone tells whether the hold was firm enough.
TEST_F(TargetsTest, AProvinceNextDoorIsACandidateOnlyFromAFirmHold) {
    struct Case {
        const char* what;
        int province, year, rank, castlesLost, subordinateCastles, people, koku, kokuMax, levelMax;
        bool candidate;
    };
    // Each row departs from the first in the few values its text names. They come in pairs around
    // a limit: 60 people fail and 61 pass on a risk list, while 41 still pass there in 1549. A
    // yield of 100 out of 200 passes, 80 does not.
    const Case cases[] = {
        {"firm on every count", 10, 1560, 2, 0, 0, 50, 100, 200, 2, true},
        {"a small house strikes anyway", 10, 1560, 1, 3, 0, 20, 10, 200, 5, true},
        {"two castles held by others", 10, 1560, 2, 2, 0, 50, 100, 200, 2, false},
        {"a subordinate's minor share counts", 10, 1560, 2, 2, 2, 50, 100, 200, 2, true},
        {"restless people", 10, 1560, 2, 0, 0, 40, 100, 200, 2, false},
        {"restless on a risk list", 15, 1560, 2, 0, 0, 60, 100, 200, 2, false},
        {"calm enough on a risk list", 15, 1560, 2, 0, 0, 61, 100, 200, 2, true},
        {"a risk list before its years", 15, 1549, 2, 0, 0, 41, 100, 200, 2, true},
        {"a lean yield", 10, 1560, 2, 0, 0, 50, 80, 200, 2, false},
        {"no yield to grow to", 10, 1560, 2, 0, 0, 50, 100, 0, 2, false},
        {"castles not raised", 10, 1560, 2, 0, 0, 50, 100, 200, 5, false},
        {"one castle short: castles raised enough", 10, 1560, 2, 1, 0, 50, 100, 200, 2, true},
        {"one castle short: castles not raised enough", 10, 1560, 2, 1, 0, 50, 100, 200, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        world.game.year = static_cast<int16_t>(c.year);
        Build(c.province);
        D(1).rank = static_cast<uint8_t>(c.rank);
        K(c.province).people = static_cast<uint8_t>(c.people);
        K(c.province).koku = static_cast<uint16_t>(c.koku);
        K(c.province).kokuMax = static_cast<uint16_t>(c.kokuMax);
        // The castles stay at level 1, so levelMax sets how far they count as raised: 1 of 2 is
        // enough, 1 of 5 is not. With one castle lost, 1 of 3 fails as well.
        for (int s = first; s < first + 6; ++s) S(s).levelMax = static_cast<uint8_t>(c.levelMax);
        // Lost castles go to the friendly house 3, or to its subordinate 4.
        fixture::MakeHouse(3, 903, 200, 80);
        Relation(1, 3, 90);
        for (int k = 0; k < c.castlesLost; ++k) Owner(first + 5 - k, 3);
        // This runs over the same castles as the loop above and takes them from house 3, so 2 lost
        // and 2 subordinate mean two castles in all, both held by house 4.
        for (int k = 0; k < c.subordinateCastles; ++k) Owner(first + 5 - k, 4);
        if (c.subordinateCastles) Subordinate(1, 4);
        Choose();
        const int next = c.province + 1;
        EXPECT_EQ(D(1).aiTargets[0], c.candidate ? next : kNone8);
        if (!c.candidate) {
            EXPECT_EQ(K(next).aiMark, 1) << "rejected, the mark stays";
        }
    }
}

// In the second case 4000 soldiers make the value of 11 equal 10107 - (6 + 100) x 2 = 9895, below
// the base of 10000. All values then fall by 9894 instead, which leaves 1 for province 11 and 426
// for province 12.
TEST_F(TargetsTest, EachCandidateDrawsOnceInProvinceOrderAndItsValueKeepsSixteenBits) {
    struct Case {
        const char* what;
        int garrison11;  // soldiers in province 11, whose troops are of quality 100
        int value11, value12;
    };
    // 11: 10000 + 7 + 100 x 6 / 6 - (6 + soldiers / 40) x 100 / 50; 12: 10000 + 20 + 300.
    // 13 is manned beyond reckoning: 10000 + 50 + 100 - (6 + 3000) x 255 / 50 = -5180, kept in
    // 16 bits as 60356, the largest.
    const Case cases[] = {
        {"every value above the base: all fall by the base", 0, 10095 - 10000, 10320 - 10000},
        {"one below the base: the smallest falls to 1", 4000, 1, 1 + 10320 - 9895},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Build(10);
        // With the road from Build to province 11, these two make 11, 12 and 13 the three
        // candidates.
        fixture::Link(first + 1, 72, 3);
        fixture::Link(first + 2, 78, 3);
        K(11).troopQuality = 100;
        if (c.garrison11) Corps(kNone8, 322, 67, 322, c.garrison11);
        K(12).koku = 300;
        // The two corps add up to 120000 soldiers, and 120000 / 40 is the 3000 in the sum above.
        // The penalty is 3006 x 255 / 50 = 15330, more than the 10150 it is taken from, so the
        // result wraps round.
        Corps(kNone8, 320, 78, 320, 60000);
        Corps(kNone8, 321, 79, 321, 60000);
        K(13).troopQuality = 255;
        // One roll for each candidate, in the order 11, 12, 13. The results differ, so a change of
        // order would show up in the values checked below.
        DrawScript dice({{99, 7}, {99, 20}, {99, 50}});
        Choose();
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(dice.Seen().size(), 3u);
        EXPECT_EQ(D(1).aiTargets[0], 13);
        EXPECT_EQ(D(1).aiTargets[1], kNone8) << "a yield of 100 picks one";
        EXPECT_EQ(K(11).aiValue, c.value11);
        EXPECT_EQ(K(12).aiValue, c.value12);
    }
}

// In the second row 12 leads because the house holds part of it; 11 and 13 hold nothing and keep
// the order of the aims. In the third row 14 and 12 come first by hold, then 13 with 300 beats 11
// with 100. Province 14 is held most of all, yet stays out while aims are candidates.
TEST_F(TargetsTest, TheChoiceRunsThroughTheAimsThenTheHoldOfEachCandidate) {
    struct Case {
        const char* what;
        int era;
        uint8_t aims[4];
        int expected[3];
    };
    // Candidates 11, 12, 13, 14 with yields 100..400 (values 100..400 after the fall); the
    // house holds 16 % of 12 and 83 % of 14; a 255 among the aims is skipped.
    const Case cases[] = {
        {"the aims in their order in the first stage", 0, {11, kNone8, 12, 13}, {11, 12, 13}},
        {"the largest held yield among the aims", 1, {11, kNone8, 12, 13}, {12, 11, 13}},
        {"no aim a candidate: by hold, then by value", 1, {30, kNone8, kNone8, kNone8}, {14, 12, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Build(10);
        world.game.eraPhase = static_cast<uint8_t>(c.era);
        std::copy(c.aims, c.aims + 4, D(1).aiKuni);
        for (int p = 11; p <= 14; ++p) {
            // Each road ends at the last castle of its province, which the house does not hold
            // even in 14, where it has the other five. Province 11 now has two roads, this one and
            // Build's, but still gets a single roll.
            fixture::Link(first + p - 10, 6 * p + 5, 3);
            K(p).koku = static_cast<uint16_t>(100 * (p - 10));
        }
        // 12: one castle of six held (control 20); 14: five of six (83).
        Owner(72, 1);
        for (int s = 84; s < 89; ++s) Owner(s, 1);
        UpdateDaimyoKokudaka(1);
        // Set after UpdateDaimyoKokudaka, which would replace it. The number of picks follows the
        // house's yield: Build's 100 gives one.
        D(1).koku = 1600;  // three picks
        DrawScript dice({{99, 0}, {99, 0}, {99, 0}, {99, 0}});
        Choose();
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(std::vector<int>(D(1).aiTargets, D(1).aiTargets + 3), std::vector<int>(c.expected, c.expected + 3));
        EXPECT_EQ(D(1).aiTargets[3], kNone8);
    }
}

// House 2 is the one neighbour by road. The rows compare the house's own yield, 900 or 100, with
// the neighbour's 500, and give the expected loss of relation, which is 0 for the smaller house in
// the first stage.
TEST_F(TargetsTest, WithoutAnyCandidateTheHouseSoursOnItsWeakestNeighbourNeverItself) {
    struct Case {
        const char* what;
        int era, aiLevel, ownKoku;
        int fall;
    };
    // The neighbour has a yield of 500.
    const Case cases[] = {
        {"larger, first stage", 0, 0, 900, 5},
        {"larger, second stage, cautious", 1, 2, 900, 6},
        {"smaller, first stage", 0, 0, 100, 0},
        {"smaller, last stage", 2, 1, 100, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Build(10);
        // This road makes the house look like its own neighbour. With a yield of 100 it would be
        // weaker than house 2 and be picked, unless the search leaves it out.
        fixture::Link(first, first + 1, 1);  // its own castles are linked too
        fixture::MakeHouse(2, 902, 66, 70);  // the road from castle 60 leads to the friendly house 2
        fixture::MakeHouse(5, 905, 120, 75);  // a far house with less yield and no road
        Relation(1, 2, 80);
        world.game.eraPhase = static_cast<uint8_t>(c.era);
        D(1).aiLevel = static_cast<uint8_t>(c.aiLevel);
        D(2).koku = 500;
        // House 5 has the least yield but no road to house 1, so picking it would show that the
        // search ignores the border.
        D(5).koku = 1;
        const uint8_t list[10] = {5, 2, 3, kNone8, kNone8, kNone8, kNone8, kNone8, kNone8, kNone8};
        std::copy(list, list + 10, D(1).aiDiploList);
        // The two steps run apart so that the yield and the scratch values below are changed after
        // marking and before choosing.
        PolAiMarkTargets(1);
        D(1).koku = static_cast<uint16_t>(c.ownKoku);  // the house's own yield is the smallest of all
        // A nonzero value in every record shows that choosing clears scratch for all houses, even
        // record 40, which plays no part here.
        for (DaimyoRecord& d : world.daimyo) d.scratch = 9;
        PolAiChooseTargets(1);
        EXPECT_EQ(D(1).aiTargets[0], kNone8);
        EXPECT_EQ(D(1).relation[2], 80 - c.fall);
        EXPECT_EQ(D(2).relation[1], 80 - c.fall);
        EXPECT_EQ(D(1).relation[1], 50) << "never its own relation";
        // House 2 stood in the middle of the list. It is taken out and the later entry moves up,
        // leaving no gap.
        EXPECT_EQ(std::vector<int>(D(1).aiDiploList, D(1).aiDiploList + 3), (std::vector<int>{5, 3, kNone8}));
        EXPECT_EQ(world.daimyo[40].scratch, 0);
    }
}

TEST_F(TargetsTest, InPostureTwoNoTargetIsChosenAndNothingSours) {
    Build(10);
    D(1).aiPosture = 2;
    // An old target left in place: the turn must clear it even though it chooses no new one.
    D(1).aiTargets[0] = 7;
    DrawScript dice;
    Choose();
    EXPECT_EQ(D(1).aiTargets[0], kNone8);
    EXPECT_TRUE(dice.Seen().empty());
}

// --- readiness ---------------------------------------------------------------------------

TEST_F(TargetsTest, EveryRuleMetCountsTowardTheCorpsTheHouseMakesReady) {
    Build(10);
    // With this cap the four generals of corps 65 have 600 of 800 soldiers, the 75 % named below,
    // short of the 80 % needed outside a target province.
    world.game.soldierCap = 200;
    D(1).rank = 0;  // wants 3 ready
    // Corps 64 (the head's, 100 soldiers) meets no rule; 65 is lent and its weakest general
    // strong: two rules, though at 75 % it is not full enough; 66..68 are weak.
    Corps(1, 65, 61, 101, 150);
    G(65).lender = 4;
    Join(65, 102, 150);
    Join(65, 103, 150);
    Join(65, 104, 150);
    Corps(1, 66, 62, 105, 40);
    Corps(1, 67, 63, 106, 30);
    Corps(1, 68, 64, 107, 20);
    // A low yield brings on the top-up to the wanted number of ready corps. The next test sets
    // 30000 to keep it out, so that only the rules decide there.
    D(1).koku = 10;  // the house is near its ceiling
    PolAiMarkReady(1);
    const auto ready = [this](int c) { return (G(c).flags & kReadyFlag) != 0; };
    EXPECT_TRUE(ready(65));
    // 65 counted twice: one more is made ready, the one with the most soldiers.
    EXPECT_TRUE(ready(64));
    EXPECT_FALSE(ready(66));
    EXPECT_FALSE(ready(67));
    EXPECT_FALSE(ready(68));
}

TEST_F(TargetsTest, FillAndWeakestGeneralDecideReadinessInAndOutOfTargetProvinces) {
    struct Case {
        const char* what;
        bool inTarget;
        int members, soldiers;  // each
        bool ready;
    };
    // Cap 100; four generals need 70 % in a target province, 80 % elsewhere.
    const Case cases[] = {
        {"target province, 70 %", true, 4, 70, true},    {"target province, 69 %", true, 4, 69, false},
        {"elsewhere, 80 %", false, 4, 80, true},         {"elsewhere, 79 %", false, 4, 79, false},
        {"one general elsewhere, 95 %", false, 1, 95, true}, {"one general elsewhere, 94 %", false, 1, 94, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Build(10);
        // Corps 65 stands in castle 61, in province 10, so target 10 puts it inside a target
        // province and target 11 leaves it outside.
        D(1).aiTargets[0] = c.inTarget ? 10 : 11;
        Corps(1, 65, 61, 101, c.soldiers);
        for (int m = 1; m < c.members; ++m) Join(65, 101 + m, c.soldiers);
        D(1).koku = 30000;  // far from the ceiling: no top-up
        PolAiMarkReady(1);
        EXPECT_EQ((G(65).flags & kReadyFlag) != 0, c.ready);
    }
}

// --- the request for reinforcements ---------------------------------------------------------

class ReinforcementTest : public TargetsTest {
public:
    // House 1 (rank 2) asks its subordinate house 2, whose corps 70 (led by retainer 120, 80
    // soldiers) and 71 (60 soldiers) stand in castle 66, next to castle 60.
    void SetUp() override {
        TargetsTest::SetUp();
        Build(10);
        S(first + 6).owner = 2;
        // The head's corps 69 takes the first slot of castle 66, so 70 and 71 follow in the second
        // and third.
        fixture::MakeHouse(2, 902, 66, 69);
        Corps(2, 70, 66, 120, 80);
        Corps(2, 71, 66, 121, 60);
        Subordinate(1, 2);
        Relation(1, 2, 60);
        // A target is one of the conditions for asking at all; the table of refusals below clears
        // it to show this.
        D(1).aiTargets[0] = 11;
        D(1).aiDiploList[0] = 2;
    }
};

// Corps 70 goes because its 80 soldiers beat the 60 of corps 71. It moves to a new record of house
// 1, so general, castle slots and both houses' corps lists must all change together.
TEST_F(ReinforcementTest, AComputerSubordinateSendsItsStrongestRetainerCorps) {
    DrawScript dice({{5, 3}});
    PolAiRequestReinforcement(1);
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    const int record = 65;  // the first free record of the houses' range
    EXPECT_EQ(G(record).busyo[0], 120);
    EXPECT_EQ(G(70).busyo[0], -1) << "the old record is free";
    EXPECT_EQ(B(120).gundan, record);
    EXPECT_EQ(G(record).siro, 60);
    EXPECT_EQ(G(record).lender, 2);
    EXPECT_EQ(G(record).target, -1);
    // The head's corps 64 has slot 0, so the newcomer takes slot 1. In castle 66 the slot of 70 is
    // closed up and 71 moves forward.
    EXPECT_EQ(S(60).gundan[1], record);
    EXPECT_EQ(S(66).gundan[0], 69);
    EXPECT_EQ(S(66).gundan[1], 71);
    EXPECT_EQ(S(66).gundan[2], -1);
    EXPECT_EQ(FindDaimyoCorps(1, record), 1);
    EXPECT_EQ(FindDaimyoCorps(2, 70), -1);
    // The loss is the roll plus 5: 3 + 5 = 8 here, and 0 + 5 in the next test. Both directions of
    // the relation fall alike.
    EXPECT_EQ(D(1).relation[2], 60 - 8);
    EXPECT_EQ(D(2).relation[1], 60 - 8);
}

TEST_F(ReinforcementTest, ThePlayerIsAskedAndTheRelationFallsAfterTheAnswerEitherWay) {
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer == 0 ? "agreed" : "refused");
        SetUp();
        world.game.playerDaimyo = 2;
        port.answers = {answer};
        DrawScript dice({{5, 0}});
        PolAiRequestReinforcement(1);
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        ASSERT_EQ(port.calls.size(), 1u);
        char text[200];
        // The question names general 120, so the corps to be sent is already chosen before the
        // player answers.
        std::snprintf(text, sizeof text, kAskReinforcement, DaimyoName(1).c_str(), FormatBusyoName(BusyoName(120)).c_str());
        EXPECT_EQ(port.calls[0], std::string("confirm:") + text);
        // Answer 0 agrees and empties the old record; answer 1 leaves the corps where it was. The
        // roll and the loss of relation come in both cases.
        EXPECT_EQ(G(70).busyo[0], answer == 0 ? -1 : 120);
        EXPECT_EQ(D(1).relation[2], 55);
    }
}

TEST_F(ReinforcementTest, NoRequestWithoutRoomBorderOrGoodWill) {
    struct Case {
        const char* what;
        // The lambdas reach the fixture through a ReinforcementTest reference. The helpers they
        // use must therefore be public: from the derived test class, protected members could not
        // be reached that way.
        void (*spoil)(ReinforcementTest&);
        // The relation expected after the call. It equals the one before it, since a request that
        // is never made costs nothing.
        int relation;
    };
    const Case cases[] = {
        {"the head's castle is full",
         [](ReinforcementTest& t) {
             // Together with the head's corps 64 these make three corps in castle 60, which leaves
             // no slot for a newcomer.
             t.Corps(1, 72, 60, 130, 10);
             t.Corps(1, 73, 60, 131, 10);
         },
         60},
        {"relation below 45", [](ReinforcementTest& t) { t.Relation(1, 2, 44); }, 44},
        {"not its master", [](ReinforcementTest& t) { t.D(2).master = 2; }, 60},
        {"no common border",
         [](ReinforcementTest& t) { std::fill(std::begin(t.S(60).link), std::end(t.S(60).link), kNone16); }, 60},
        {"only family corps", [](ReinforcementTest& t) { t.B(120).status = t.B(121).status = 1; }, 60},
        {"rank below 2", [](ReinforcementTest& t) { t.D(1).rank = 1; }, 60},
        {"posture 2", [](ReinforcementTest& t) { t.D(1).aiPosture = 2; }, 60},
        {"no target", [](ReinforcementTest& t) { t.D(1).aiTargets[0] = kNone8; }, 60},
        // The head surrendered with his corps, which now stands in another house's castle.
        {"the head's castle is another house's",
         [](ReinforcementTest& t) {
             // The castles' slots and the corps' own siro both record where it stands, so the move
             // changes both sides.
             t.S(61).owner = 3;
             t.S(61).gundan[0] = 64;
             t.S(60).gundan[0] = -1;
             t.G(64).siro = 61;
         },
         60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.spoil(*this);
        DrawScript dice;
        PolAiRequestReinforcement(1);
        // The conditions are checked before the die, so a request that fails one of them throws
        // nothing.
        EXPECT_TRUE(dice.Seen().empty());
        EXPECT_EQ(G(70).busyo[0], 120);
        EXPECT_EQ(D(1).relation[2], c.relation);
    }
}

// --- measures ---------------------------------------------------------------------------------

TEST_F(TargetsTest, GunStrengthCountsSoldiersGunsSkillMoraleAndFatigue) {
    Build(10);
    Corps(1, 65, 61, 101, 200, 50);
    struct Case {
        // The extra is added to the corps' own fatigue for this reckoning only, and the sum stops
        // at 100: 90 + 30 gives 0, not a negative strength.
        int fatigue, extra, strength;
    };
    // (200 + 50) x (2 x (4 + 4) + 84) x (100 - f) / 100 / 100.
    const Case cases[] = {{0, 0, 250}, {40, 0, 150}, {40, 20, 100}, {99, 0, 2}, {100, 0, 0}, {60, 40, 0}, {90, 30, 0}};
    for (const Case& c : cases) {
        G(65).fatigue = static_cast<uint8_t>(c.fatigue);
        EXPECT_EQ(GunStrength(65, c.extra), c.strength) << c.fatigue << " + " << c.extra;
        EXPECT_EQ(G(65).fatigue, c.fatigue) << "the fatigue is left as it was";
    }
    EXPECT_EQ(GunStrength(kNone16), 0);
}

TEST_F(TargetsTest, AProvinceOfCastlesWithoutLevelOrTerrainIsWorthItsRollAlone) {
    // Every castle of province 11 at level 0 and terrain 0: the share of its yield divides by 0,
    // so that term is 0. Province 12 is a plain candidate.
    Build(10);
    fixture::Link(first + 1, 72, 3);
    // With levels above 0 this province would get 100 for its yield as well, reach 140 and beat
    // province 12.
    for (int c = 66; c < 72; ++c) S(c).level = 0;
    DrawScript dice({{99, 40}, {99, 0}});
    Choose();
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    // 11: 10000 + 40; 12: 10000 + 0 + 100 x 6 / 6: both fall by 10000.
    EXPECT_EQ(D(1).aiTargets[0], 12);
    EXPECT_EQ(K(11).aiValue, 40);
}

// The three cases run on one fixture without a new SetUp, so the gains of one carry over to the
// next. That is why each case compares with values read just before its own call.
TEST_F(TargetsTest, TrainingThrowsForEveryGeneralAndRaisesOnlyWhereItMay) {
    Build(10);
    Corps(1, 65, 61, 101, 10);
    Join(65, 102, 10);
    Join(65, 103, 10);
    B(101).intellect = 200;  // at the cap
    B(102).status = 1;       // family: no loyalty to train
    struct Case {
        int type;
        std::vector<int> rises;  // of 101, 102, 103 with every roll 0
    };
    const Case cases[] = {{kTrainIntellect, {0, 1, 1}}, {kTrainLoyalty, {1, 0, 1}}, {kTrainPolitics, {1, 1, 1}}};
    for (const Case& c : cases) {
        const auto ability = [&c](int b) {
            const BusyoRecord& r = world.busyo[b];
            return c.type == kTrainIntellect ? r.intellect : c.type == kTrainLoyalty ? r.loyalty : r.politics;
        };
        const int before[3] = {ability(101), ability(102), ability(103)};
        // Three rolls are expected in every case, even for a general who cannot gain. Skipping the
        // roll for him would shift all the dice thrown after it.
        DrawScript dice({{99, 0}, {99, 0}, {99, 0}});
        TrainGundan(65, c.type, 1);
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(dice.Seen().size(), 3u);
        EXPECT_EQ((std::vector<int>{ability(101) - before[0], ability(102) - before[1], ability(103) - before[2]}), c.rises);
    }
    DrawScript none;
    TrainGundan(65, 4, 100);
    EXPECT_TRUE(none.Seen().empty()) << "another type does nothing";
    B(103).guns = 30;
    // Whole division gives 160 / 50 = 3. Any sum from 150 to 199 gives the same, so the points
    // gained above do not matter.
    EXPECT_EQ(BusyoWorth(103), (40 + 40 + 40 + 10 + 30) / 50);
}

TEST_F(TargetsTest, MoveGundanToItsOwnCastleTakesTheLastSlot) {
    Build(10);
    Corps(1, 65, 60, 101, 10);
    // The corps is taken out before it is put back: 65 moves up to the first slot and 64 goes in
    // behind it. Put in first, it would stand in the castle twice for a moment.
    MoveGundan(64, 60, 60);
    EXPECT_EQ(S(60).gundan[0], 65);
    EXPECT_EQ(S(60).gundan[1], 64);
    EXPECT_EQ(S(60).gundan[2], -1);
    EXPECT_EQ(G(64).siro, 60);
    // A real move empties the slot in castle 60 and takes the first free one in castle 61, and
    // siro follows.
    MoveGundan(64, 60, 61);
    EXPECT_EQ(S(60).gundan[1], -1);
    EXPECT_EQ(S(61).gundan[0], 64);
    EXPECT_EQ(G(64).siro, 61);
}

}  // namespace
