// The diplomacy of the policy turn: envoys, alliances, subordination, breaking alliances and
// vassalage with the absorption of the vassal, on small fixtures with scripted draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataCheck.h"
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "rules/ComputerCommon.h"
#include "rules/ComputerPolicy.h"
#include "rules/ComputerTexts.h"
#include "rules/HouseOperations.h"
#include "tests/rules/ComputerFixture.h"
#include "tests/support/DrawScript.h"
#include "tests/support/FixtureWorld.h"

namespace {

using computer_test::ComputerTest;
using computer_test::Steps;
using computer_test::Text;

// House 1 (rank 2) in castle 60 of province 10; house 2 in castle 66 of province 11, on a road
// from 60; house 3 in castle 120, far away.
class DiplomacyTest : public ComputerTest {
public:
    // Tests that run a table call this again at the top of each case. The base SetUp wipes the
    // world, the recorded steps and the scripted answers, so nothing one case changed leaks into
    // the next.
    void SetUp() override {
        ComputerTest::SetUp();
        House(1, 60, 64);
        House(2, 66, 70);
        House(3, 120, 75);
        fixture::Link(60, 66, 2);
    }
    // Looks in a's list alone, so an alliance has to be checked both ways round, while a
    // subordinate stands only in its master's list, as kind 1. The slot is compared with kNone16
    // first because it then indexes partnerKind.
    bool Partners(int a, int b, int kind) {
        const int slot = FindDaimyoPartner(a, b);
        return slot != kNone16 && D(a).partnerKind[slot] == kind;
    }
    std::string Name(int house) { return DaimyoName(house); }
};

// --- envoys ----------------------------------------------------------------------------------

TEST_F(DiplomacyTest, EnvoysGoDownTheListSkippingFriendsWithTheSameEnvoyAndTrainFirst) {
    House(4, 200, 80);
    Corps(1, 65, 60, 101, 10);
    B(101).politics = 120;  // rating 12: the first envoy
    Corps(1, 66, 60, 102, 90);
    Corps(1, 67, 61, 103, 10);
    Owner(61, 1);
    G(67).flags = kActedFlag;  // acted: no envoy
    const uint8_t list[] = {2, 3, 4, kNone8, 2};
    std::copy(std::begin(list), std::end(list), D(1).aiDiploList);
    Relation(1, 2, 85);
    Relation(1, 3, 50);
    Relation(1, 4, 79);
    D(3).rank = 2;
    D(4).rank = 0;
    // Each pair is the size of a draw and the value it returns. The two draws of 99 before each
    // draw of 30 are for training: 10 and 24 raise the envoy to 121 and the head to 41 before the
    // first gain is worked out, and 75 and 25 leave the head at 41.
    DrawScript dice({{99, 10}, {99, 24}, {30, 0}, {99, 75}, {99, 25}, {30, 30}});
    PolAiSendEnvoys(1);
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(dice.Seen().size(), 6u) << "the walk ends at the first empty entry";
    // To house 3: envoy 65 (politics 121 after training, rating 12), the head's politics 41:
    // (12 + 4 + 0) x 10 / 30 = 5. To house 4: envoy 66: (4 + 4 + 0) x 10 / 60 = 1.
    EXPECT_EQ(B(101).politics, 121);
    EXPECT_EQ(B(901).politics, 41);
    EXPECT_EQ(D(1).relation[3], 55);
    EXPECT_EQ(D(3).relation[1], 55);
    EXPECT_EQ(D(1).relation[4], 80);
    EXPECT_EQ(D(1).relation[2], 85);
    // Both envoys cost 30, plus 30 for house 3 of rank 2 but only 10 for house 4 of rank 0: 500 -
    // 60 - 40 = 400. Each also takes one from cp, 20 down to 18.
    EXPECT_EQ(Money(1), 500 - (30 + 30) - (30 + 10));
    EXPECT_EQ(D(1).cp, 18);
    EXPECT_TRUE(G(65).flags & kActedFlag);
    EXPECT_TRUE(G(66).flags & kActedFlag);
    EXPECT_FALSE(G(64).flags & (kActedFlag | kPickedFlag)) << "the head's corps neither goes nor stays picked";
}

TEST_F(DiplomacyTest, TheEnvoysGainIsAtLeastOneAndAtMostTwenty) {
    struct Case {
        int prestige, roll, gain;
    };
    // (rating 4 + head 4 + prestige) x 10 / (30 + roll).
    const Case cases[] = {{0, 30, 1}, {0, 0, 2}, {52, 0, 20}, {100, 0, 20}, {31, 15, 8}};
    // Prestige 52 reaches the cap exactly, 600 / 30 = 20, while 100 gives 1080 / 30 = 36 and is
    // cut to 20. Prestige 31 with a roll of 15 gives 390 / 45, truncated to 8.
    for (const Case& c : cases) {
        SetUp();
        Corps(1, 65, 60, 101, 10);
        D(1).prestige = static_cast<uint8_t>(c.prestige);
        D(1).aiDiploList[0] = 2;
        Relation(1, 2, 40);
        // A draw can return its own size, so a roll of 30 gives the largest divisor, 60.
        DrawScript dice({{99, 99}, {99, 99}, {30, c.roll}});
        PolAiSendEnvoys(1);
        EXPECT_TRUE(dice.Kept()) << dice.Report();
        EXPECT_EQ(D(1).relation[2], 40 + c.gain) << c.prestige << ", " << c.roll;
    }
}

// kPickedFlag left on a corps marks it as held back from envoy duty. The sorting runs even when
// the list is empty, so the flags can be read here without any envoy changing them.
TEST_F(DiplomacyTest, CorpsStrongerThanTheWeakestStagedOneStayAtHome) {
    // Corps 65 is staged and ready (rating 9); 66 rates 11 and stays; 67 rates 5 and goes.
    Corps(1, 65, 60, 101, 10);
    G(65).target = 66;
    G(65).flags = kReadyFlag;
    Corps(1, 66, 60, 102, 10);
    // The ratings are moved through military alone: 40 gives a corps of one the 9 of corps 65, 60
    // lifts it to 11, above the staged corps, and 0 drops it to 5, below it.
    B(102).military = 60;
    Corps(1, 67, 61, 103, 10);
    Owner(61, 1);
    B(103).military = 0;
    PolAiSendEnvoys(1);  // no list: nobody is sent
    EXPECT_FALSE(G(65).flags & kPickedFlag) << "holding a target, it may go";
    EXPECT_TRUE(G(66).flags & kPickedFlag);
    EXPECT_FALSE(G(67).flags & kPickedFlag);
}

TEST_F(DiplomacyTest, AnEnvoyToThePlayerIsShown) {
    world.game.playerDaimyo = 2;
    Owner(67, 2);
    // The head's corps does not travel, so house 1 needs this second corps to have an envoy at
    // all.
    Corps(1, 65, 60, 101, 10);
    D(1).aiDiploList[0] = 2;
    // The rolls are left unscripted, as the steps compared below do not depend on the gain.
    PolAiSendEnvoys(1);
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"kuni:11:6", "line:" + Text(kMsgEnvoyCame, Name(1).c_str()),
                                                     "wait:20", "map:1:1",
                                                     "line:" + Text(kMsgEnvoyThinking, Name(1).c_str())}));
}

// --- alliances --------------------------------------------------------------------------------

TEST_F(DiplomacyTest, AnAllianceIsMadeAtEightyOneOrByThePlayerAskedAtNinetyOne) {
    struct Case {
        const char* what;
        bool player;
        int relation, answer;
        bool asked, allied;
        int after;
    };
    // An answer of 0 is yes, 1 is no, and -1 means that no question is expected. A refusal costs 5
    // plus the scripted roll of 3, so 80 falls to 72 and 91 to 83. A player below 91 is passed
    // over without a question, and then the relation stays as it was.
    const Case cases[] = {
        {"a computer house at 81 agrees", false, 81, -1, false, true, 81},
        {"a computer house at 80 refuses", false, 80, -1, false, false, 80 - 5 - 3},
        {"the player below 91 is not asked", true, 90, -1, false, false, 90},
        {"the player at 91 agrees", true, 91, 0, true, true, 91},
        {"the player at 91 refuses", true, 91, 1, true, false, 91 - 5 - 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.player) world.game.playerDaimyo = 2;
        if (c.answer >= 0) port.answers = {c.answer};
        Relation(1, 2, c.relation);
        D(1).aiDiploList[0] = 2;
        world.daimyo[40].diplomacyDone = 1;
        // Only a refusal uses this draw, so the cases count the draws seen and do not ask whether
        // the whole script was used up.
        DrawScript dice({{10, 3}});
        PolAiProposeAlliance(1);
        EXPECT_EQ(world.daimyo[40].diplomacyDone, 0) << "cleared for every house first";
        EXPECT_EQ(port.calls.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(port.calls[0], "confirm:" + Text(kAskAlliance, Name(1).c_str()));
        }
        EXPECT_EQ(Partners(1, 2, 0), c.allied);
        EXPECT_EQ(Partners(2, 1, 0), c.allied);
        // The mark goes on the house that was asked. The later steps of the same turn read it and
        // leave that house alone.
        EXPECT_EQ(D(2).diplomacyDone, c.allied ? 1 : 0);
        EXPECT_EQ(D(1).relation[2], c.after);
        EXPECT_EQ(dice.Seen().size(), c.after < c.relation ? 1u : 0u);
        if (c.allied) {
            EXPECT_EQ(Steps(port), (std::vector<std::string>{"kuni:11:6", "msg:" + Text(kMsgAllied, Name(1).c_str(), Name(2).c_str()),
                                                             "map:1:1"}));
        }
    }
}

TEST_F(DiplomacyTest, NoAllianceOfferFromOrToAHouseThatServesOrHasNoRoom) {
    struct Case {
        const char* what;
        // A lambda without captures converts to a plain function pointer, so each case receives
        // the fixture as an argument. This also requires the fixture's members to be public, since
        // they are reached through a reference to the base class.
        void (*spoil)(DiplomacyTest&);
    };
    const Case cases[] = {
        {"the house serves a master", [](DiplomacyTest& t) { t.Subordinate(3, 1); }},
        {"the other serves a master", [](DiplomacyTest& t) { t.Subordinate(3, 2); }},
        {"the other has no free slot",
         [](DiplomacyTest& t) { std::fill(std::begin(t.D(2).partner), std::end(t.D(2).partner), 3); }},
        {"already partners", [](DiplomacyTest& t) { t.Ally(1, 2); t.Relation(1, 2, 95); }},
        {"the other's head serves in no corps", [](DiplomacyTest& t) { t.B(902).gundan = -1; }},
        {"the list ends at the first empty entry",
         [](DiplomacyTest& t) {
             t.D(1).aiDiploList[0] = kNone8;
             t.D(1).aiDiploList[1] = 2;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // 95 is enough for an alliance with a computer house, so in each case only the spoiled
        // condition can stand in the way.
        Relation(1, 2, 95);
        D(1).aiDiploList[0] = 2;
        c.spoil(*this);
        // Taken after the case has been spoiled: where the houses are already allied the kind must
        // stay 0, and elsewhere there must still be no entry, written as -1.
        const int kind = FindDaimyoPartner(1, 2) == kNone16 ? -1 : D(1).partnerKind[FindDaimyoPartner(1, 2)];
        PolAiProposeAlliance(1);
        EXPECT_EQ(D(2).diplomacyDone, 0);
        EXPECT_EQ(FindDaimyoPartner(1, 2) == kNone16 ? -1 : D(1).partnerKind[FindDaimyoPartner(1, 2)], kind);
        EXPECT_TRUE(port.steps.empty());
    }
}

// --- subordination ------------------------------------------------------------------------------

TEST_F(DiplomacyTest, AnAllyMuchSmallerBecomesSubordinateAndGivesUpItsOwnPartners) {
    struct Case {
        const char* what;
        bool player;
        int answer, relation, allyKoku, prestigeRoll;
        bool subordinate;
        std::vector<int> draws;
    };
    // Yield 5000 makes the class 3: 3 x 100 x (150 + 200) / 100 = 1050 stays below it.
    const Case cases[] = {
        {"a computer ally", false, -1, 60, 100, 4, true, {200, 10}},
        {"the player agrees", true, 0, 60, 100, 5, true, {200, 10}},
        {"the player refuses", true, 1, 60, 100, 5, false, {200, 10}},
        {"not liked enough: the roll is thrown first", false, -1, 50, 100, 0, false, {200}},
        {"too large to demand of", false, -1, 60, 1200, 0, false, {200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        House(5, 126, 81);
        House(6, 132, 82);
        // House 2 gets one tie of each sort before the demand: its ally house 1, another ally in
        // house 5 and a subordinate in house 6. The last two must be undone when it becomes a
        // subordinate itself.
        Ally(1, 2);
        Ally(2, 5);
        Subordinate(2, 6);
        Relation(1, 2, c.relation);
        if (c.player) world.game.playerDaimyo = 2;
        if (c.answer >= 0) port.answers = {c.answer};
        // With 5000 as the largest yield the class is 3. An ally of 1200 gives 3 x 1200 x 350 /
        // 100 = 12600, far above 5000, so the demand is dropped after the first draw.
        D(1).koku = 5000;
        D(2).koku = static_cast<uint16_t>(c.allyKoku);
        D(1).prestige = 10;
        DrawScript dice({{200, 200}, {10, c.prestigeRoll}});
        PolAiDemandSubordination(1);
        // Compares the sizes of the draws in order: the 200 is thrown for every ally looked at,
        // the 10 only once a demand is really made.
        EXPECT_EQ(DrawSizes(dice.Seen()), c.draws);
        EXPECT_EQ(Partners(1, 2, 1), c.subordinate);
        // A house that serves nobody has itself as master, so 2 here means still free.
        EXPECT_EQ(D(2).master, c.subordinate ? 1 : 2);
        if (c.subordinate) {
            EXPECT_EQ(FindDaimyoPartner(2, 1), kNone16);
            EXPECT_EQ(FindDaimyoPartner(2, 5), kNone16);
            EXPECT_EQ(FindDaimyoPartner(5, 2), kNone16) << "the ally lets go";
            EXPECT_EQ(D(6).master, 6) << "its subordinate goes free";
            EXPECT_EQ(D(2).diplomacyDone, 1);
            // The second draw decides the prestige: with 10 already held, a roll of 4 makes 14,
            // below 15, and adds one, while a roll of 5 makes 15 and adds nothing.
            EXPECT_EQ(D(1).prestige, c.prestigeRoll + 10 < 15 ? 11 : 10);
            EXPECT_EQ(Steps(port).at(1), "msg:" + Text(kMsgSubordinated, Name(1).c_str(), Name(2).c_str()));
        } else {
            EXPECT_TRUE(Partners(1, 2, 0));
            // On a refusal the same draw sets the loss instead: 60 - 10 - 5 = 45. Where no demand
            // was made the relation is untouched.
            EXPECT_EQ(D(1).relation[2], c.answer == 1 ? 60 - 10 - c.prestigeRoll : c.relation);
        }
    }
}

// --- breaking alliances -------------------------------------------------------------------------

TEST_F(DiplomacyTest, AllianceBreaksBelowThirtyOneAndByTheRollInTheBand) {
    // From 51 up the alliance holds and from 30 down it breaks, both without a draw. Between them
    // the sum decides: 50 + 50 gives 1000 and holds, 50 + 49 gives 990 and breaks.
    struct Case {
        int relation, roll;
        bool broken;
        size_t draws;
    };
    // Both houses have a yield of 1000: kept when (relation + roll) x 1000 / 100 >= 1000.
    const Case cases[] = {{51, 0, false, 0}, {50, 50, false, 1}, {50, 49, true, 1}, {31, 69, false, 1},
                          {31, 68, true, 1}, {30, 100, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.relation << " rolling " << c.roll);
        SetUp();
        Ally(1, 2);
        Relation(1, 2, c.relation);
        D(1).koku = 1000;
        D(2).koku = 1000;
        // The marks have to be set while the alliance stands: castle 66 then carries 2, and the
        // change to 1 can only come from the break.
        PolAiMarkTargets(1);
        DrawScript dice({{100, c.roll}});
        PolAiBreakAlliance(1);
        EXPECT_EQ(dice.Seen().size(), c.draws);
        EXPECT_EQ(Partners(1, 2, 0), !c.broken);
        EXPECT_EQ(Partners(2, 1, 0), !c.broken);
        EXPECT_EQ(S(66).relMark, c.broken ? 1 : 2) << "the castles' marks follow";
        if (c.broken) {
            EXPECT_EQ(D(2).diplomacyDone, 1);
            EXPECT_EQ(Steps(port).at(1), "msg:" + Text(kMsgAllianceBroken, Name(1).c_str(), Name(2).c_str()));
        }
    }
}

TEST_F(DiplomacyTest, AHouseDealtWithThisTurnIsDealtWithNoFurther) {
    // An alliance made this turn is neither broken nor turned into subordination.
    Relation(1, 2, 81);
    D(1).aiDiploList[0] = 2;
    D(1).koku = 5000;
    D(2).koku = 1;
    PolAiProposeAlliance(1);
    // Without this alliance the checks below would say nothing, so the test stops here if it was
    // not made.
    ASSERT_TRUE(Partners(1, 2, 0));
    DrawScript dice({{200, 0}});
    // A relation of 60 and a yield of 1 against 5000 would meet the demand, so only the mark from
    // the alliance holds it back. The same goes for the break at 20 below, which would need no
    // roll.
    Relation(1, 2, 60);
    PolAiDemandSubordination(1);
    EXPECT_TRUE(Partners(1, 2, 0));
    EXPECT_EQ(D(2).master, 2);
    Relation(1, 2, 20);
    PolAiBreakAlliance(1);
    EXPECT_TRUE(Partners(1, 2, 0));
}

// --- vassalage and the absorption of a house -----------------------------------------------------

class VassalTest : public DiplomacyTest {
public:
    // House 2 serves house 1 (rank 3, yield 2000: class 4); its head 902 and family member 121
    // lead corps 70 and 71 in castle 66; it also holds castle 67.
    void SetUp() override {
        // Must come first, since it clears the tables that the lines below fill in. The yields are
        // set after the houses are made because making a house recalculates its koku.
        DiplomacyTest::SetUp();
        world.game.eraPhase = 1;
        Subordinate(1, 2);
        Relation(1, 2, 60);
        D(1).rank = 3;
        D(1).koku = 2000;
        D(2).koku = 100;
        Corps(2, 71, 66, 121, 100);
        B(121).status = 1;
        Owner(67, 2);
    }
};

TEST_F(VassalTest, ASubordinateBecomesPartOfItsMasterAndGoesExtinct) {
    DrawScript dice({{200, 0}});
    const std::string text = Text(kMsgVassalised, Name(1).c_str(), Name(2).c_str());
    PolAiVassalize(1);
    EXPECT_TRUE(dice.Kept()) << dice.Report();
    EXPECT_EQ(D(2).head, -1);
    EXPECT_EQ(D(2).master, 2);
    EXPECT_EQ(FindDaimyoPartner(1, 2), kNone16);
    // The relations are reset both ways with the new lord, with a living house that took no part
    // and with a number no house uses here.
    for (int h : {1, 3, 40}) {
        EXPECT_EQ(D(2).relation[h], 1);
        EXPECT_EQ(D(h).relation[2], 1);
    }
    EXPECT_EQ(S(66).owner, 1);
    EXPECT_EQ(S(67).owner, 1);
    // Both corps keep their records, now the lord's vassal corps; the family serves for pay.
    for (int c : {70, 71}) {
        EXPECT_GE(FindDaimyoCorps(1, c), 0);
        EXPECT_EQ(G(c).flags, 129);
        EXPECT_EQ(G(c).target, -1);
    }
    EXPECT_EQ(B(121).status, 0);
    // 220 x 4 / 20 = 44.
    EXPECT_EQ(B(121).stipend, (40 + 40 + 40 + 100) * 4 / 20);
    EXPECT_EQ(B(902).status, 0);
    EXPECT_EQ(Steps(port), (std::vector<std::string>{"kuni:11:6", "msg:" + text, "map:1:1"}));
    // Runs the check over the whole tables, to catch a reference to the absorbed house that the
    // single expectations miss.
    EXPECT_EQ(RunDataCheck(nullptr), 0);
}

TEST_F(VassalTest, NoVassalageWithoutTheAgeRankYieldGoodWillRoomOrBorder) {
    struct Case {
        const char* what;
        void (*spoil)(VassalTest&);
        size_t draws;
    };
    // The draw count tells where the attempt stopped. Conditions on the lord himself end it before
    // the roll, those on the subordinate, the room and the border only after it.
    const Case cases[] = {
        {"the first stage of the age", [](VassalTest&) { world.game.eraPhase = 0; }, 0},
        {"a rank below 3", [](VassalTest& t) { t.D(1).rank = 2; }, 0},
        {"a yield below 1000", [](VassalTest& t) { t.D(1).koku = 999; }, 0},
        {"the player's house", [](VassalTest&) { world.game.playerDaimyo = 2; }, 1},
        {"not liked enough", [](VassalTest& t) { t.Relation(1, 2, 50); }, 1},
        {"too large", [](VassalTest& t) { t.D(2).koku = 250; }, 1},
        {"no room for its corps",
         [](VassalTest& t) {
             // Entry 0 keeps the lord's own corps. The entries from 1 to 62 get the numbers 101 to
             // 162, too many to leave places for both corps of the vassal.
             for (int i = 1; i < 63; ++i) t.D(1).gundan[i] = static_cast<int16_t>(100 + i);
         },
         1},
        {"dealt with this turn", [](VassalTest& t) { t.D(2).diplomacyDone = 1; }, 1},
        {"no border", [](VassalTest& t) { std::fill(std::begin(t.S(60).link), std::end(t.S(60).link), kNone16); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.spoil(*this);
        DrawScript dice({{200, 0}});
        PolAiVassalize(1);
        EXPECT_EQ(dice.Seen().size(), c.draws);
        EXPECT_EQ(D(2).head, 902);
    }
}

TEST_F(VassalTest, AVassalCorpsInTheLordsRangeNeedsNoFreeRecord) {
    // Every record of the houses' range is taken: the vassal's corps, already in that range,
    // keep their own records and stand listed by the lord, not left behind.
    for (int c = kHouseGundanFirst; c <= kHouseGundanLast; ++c)
        if (G(c).busyo[0] == -1) G(c).busyo[0] = 0;
    // Called directly, so the conditions and the roll of PolAiVassalize play no part.
    AbsorbDaimyo(1, 2);
    EXPECT_GE(FindDaimyoCorps(1, 70), 0);
    EXPECT_GE(FindDaimyoCorps(1, 71), 0);
    EXPECT_EQ(FindDaimyoCorps(2, 70), -1);
    EXPECT_EQ(S(66).gundan[0], 70);
}

TEST_F(VassalTest, TheCorpsOfAVassalOfThePlayerMoveIntoThePlayersRecords) {
    world.game.playerDaimyo = 1;
    // The player's corps live in records 0..63: move the fixture's corps 64 there.
    AbsorbDaimyo(1, 2);
    // Entry 0 is the lord's own corps, so the two taken over follow in entries 1 and 2.
    const int first = D(1).gundan[1], second = D(1).gundan[2];
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(G(0).busyo[0], 902);
    EXPECT_EQ(G(1).busyo[0], 121);
    // The old record is released, with -1 as its first general. The general and the castle must
    // both point to the new number, or they would still name a free record.
    EXPECT_EQ(G(70).busyo[0], -1);
    EXPECT_EQ(B(902).gundan, 0);
    EXPECT_EQ(S(66).gundan[0], 0);
    EXPECT_EQ(S(66).gundan[1], 1);
}

TEST(TopDaimyoClass, ByTheLargestYieldOfTheLivingHouses) {
    struct Case {
        int koku, expected;
    };
    // Each limit belongs to the smaller yield's class: 1000 is still 5 and 1001 is 4. The -1 makes
    // no house at all, which also gives 5.
    const Case cases[] = {{0, 5},    {1000, 5}, {1001, 4},  {3000, 4},  {3001, 3},
                          {5000, 3}, {5001, 2}, {10000, 2}, {10001, 1}, {-1, 5}};
    for (const Case& c : cases) {
        fixture::ResetAll();
        fixture::BuildEmptyMap();
        // Were it counted, 60000 would put every case in class 1.
        world.daimyo[7].koku = 60000;  // extinct: not counted
        if (c.koku >= 0) {
            fixture::MakeHouse(3, 903, 120, 75);
            world.daimyo[3].koku = static_cast<uint16_t>(c.koku);
        }
        EXPECT_EQ(TopDaimyoClass(), c.expected) << c.koku;
    }
}

}  // namespace
