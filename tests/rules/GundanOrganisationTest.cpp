// The organisation of a castle's corps on a small fixture: the slots and their states, a swap
// with its morale and the leaders' loyalty draws, a move that dissolves the corps it empties, a
// new corps and its refusals, the vassal corps left alone, and the end that pays or puts every
// table back.
#include "rules/GundanOrganisation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/World.h"
#include "core/WorldSnapshot.h"
#include "platform/text/Cp932.h"
#include "tests/rules/RulesFixture.h"
#include "tests/support/FixtureWorld.h"

namespace {

using rules_test::CommandPort;
using rules_test::DrawLog;
using rules_test::SeedGiving;

constexpr int kPlayer = 1, kCastle = 7, kHead = 10;

// Castle 7 of the player's house: corps 1 (generals 20 and 21, morale 80) in garrison slot 0
// and the head's corps 2 (the head 10 and general 31, morale 40) in slot 1; slot 2 free. So the
// slots are 20, 21, -, - | 10, 31, -, - | -, -, -, -.
class Organisation : public ::testing::Test {
protected:
    void SetUp() override {
        fixture::ResetAll();
        fixture::BuildEmptyMap();
        world.game.playerDaimyo = kPlayer;
        world.siro[kCastle].owner = kPlayer;
        fixture::PlaceCorps(1, kCastle, {20, 21});
        fixture::SetGeneral(kHead, "Takeda", "Shin  ");
        fixture::MakeHouse(kPlayer, kHead, kCastle, 2);
        fixture::ListCorps(kPlayer, 1);
        world.gundan[2].busyo[1] = 31;
        world.busyo[31].gundan = 2;
        world.gundan[1].morale = 80;
        world.gundan[1].fatigue = 7;
        world.gundan[2].morale = 40;
        const struct {
            int general, soldiers, loyalty;
        } people[] = {{20, 100, 50}, {21, 50, 60}, {kHead, 60, 90}, {31, 40, 3}};
        for (const auto& p : people) {
            world.busyo[p.general].soldiers = static_cast<uint16_t>(p.soldiers);
            world.busyo[p.general].loyalty = static_cast<uint8_t>(p.loyalty);
        }
        world.daimyo[kPlayer].cp = 5;
        world.game.listCost = 1;
    }

    static std::vector<int> Slots() {
        std::vector<int> ids;
        for (int s = 0; s < GundanOrganisation::kSlots; ++s) ids.push_back(world.game.listEntries[s].id);
        return ids;
    }
    static std::vector<int> Members(int corps) {
        const GundanRecord& g = world.gundan[corps];
        return {int{g.busyo[0]}, int{g.busyo[1]}, int{g.busyo[2]}, int{g.busyo[3]}};
    }
    static std::vector<int> Garrison(int castle) {
        const SiroRecord& s = world.siro[castle];
        return {int{s.gundan[0]}, int{s.gundan[1]}, int{s.gundan[2]}};
    }

    CommandPort port;
};

TEST_F(Organisation, TheSlotsShowTheCastlesCorpsMemberByMember) {
    GundanOrganisation o(kCastle);
    o.FillSlots();
    EXPECT_EQ(Slots(), (std::vector<int>{20, 21, -1, -1, kHead, 31, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(int{world.game.listEntries[12].id}, -1);
    EXPECT_EQ(GundanOrganisation::SlotLine(4), u8"  TakedaShin   30 --  5  5  5 当主  600    0"_sj);
    EXPECT_EQ(GundanOrganisation::SlotLine(2), "-------------- -- -- -- -- -- ---- ---- ----");
    EXPECT_EQ(GundanOrganisation::SlotLine(1).substr(14), " 30  6  4  4  4    0  500    0");
    EXPECT_EQ(GundanOrganisation::SlotColour(0), 7);
    EXPECT_TRUE(o.Markable(0));
    EXPECT_FALSE(o.Markable(2));  // nobody to pick
}

TEST_F(Organisation, ASwapMixesTheMoraleAndBothLeadersLoseLoyaltyThePickedOneFirst) {
    world.daimyo[kPlayer].head = 99;  // the general 10 a plain leader here
    world.busyo[kHead].status = 0;
    world.random.Reseed(SeedGiving({{5, 0, 0}, {5, 5, 5}}));
    DrawLog draws;
    GundanOrganisation o(kCastle);
    o.FillSlots();
    o.Click(0);  // general 20
    EXPECT_EQ(o.Step(), 1);
    EXPECT_EQ(world.game.listEntries[0].state, GundanOrganisation::kPicked);
    EXPECT_EQ(port.Messages().back(), u8"  Fam   Given をどこに移動させますか？"_sj);
    o.Click(4);  // general 10
    EXPECT_EQ(draws.draws, (std::vector<std::pair<int, int>>{{5, 0}, {5, 5}}));
    EXPECT_EQ(world.busyo[20].loyalty, 49);  // 1
    EXPECT_EQ(world.busyo[kHead].loyalty, 84);  // 6
    EXPECT_EQ(Members(1), (std::vector<int>{kHead, 21, -1, -1}));
    EXPECT_EQ(Members(2), (std::vector<int>{20, 31, -1, -1}));
    EXPECT_EQ(int{world.busyo[20].gundan}, 2);
    EXPECT_EQ(int{world.busyo[kHead].gundan}, 1);
    // From the old morale values: (80 x 50 + 60 x 40) / 110 and (40 x 40 + 100 x 80) / 140.
    EXPECT_EQ(world.gundan[1].morale, 58);
    EXPECT_EQ(world.gundan[2].morale, 68);
    EXPECT_EQ(o.Step(), 0);
    EXPECT_TRUE(o.Changed());
    EXPECT_EQ(port.Messages().back(), u8"どの武将を移動させますか？"_sj);
    EXPECT_EQ(Slots()[0], kHead);  // filled again
}

TEST_F(Organisation, ALeaderAtLowLoyaltyKeepsOneAndAFamilyMemberLosesNone) {
    world.random.Reseed(SeedGiving({{5, 5, 5}}));
    DrawLog draws;
    GundanOrganisation o(kCastle);
    o.FillSlots();
    world.busyo[20].loyalty = 4;
    o.Click(0);
    o.Click(3);  // general 20 into corps 1's own free slot: a move, the leader's loss 6
    EXPECT_EQ(world.busyo[20].loyalty, 1);
    const size_t drawn = draws.draws.size();
    o.Click(4);  // the head, status 1
    o.Click(2);
    EXPECT_EQ(draws.draws.size(), drawn);
    EXPECT_EQ(world.busyo[kHead].loyalty, 90);
}

TEST_F(Organisation, MovesPutTheHeadFirstAndDissolveTheCorpsTheyEmpty) {
    DrawLog draws;
    GundanOrganisation o(kCastle);
    o.FillSlots();
    o.Click(4);  // the head
    o.Click(2);  // into corps 1's free member slot
    EXPECT_TRUE(draws.draws.empty());
    EXPECT_EQ(Members(1), (std::vector<int>{kHead, 20, 21, -1}));
    EXPECT_EQ(Members(2), (std::vector<int>{31, -1, -1, -1}));
    EXPECT_EQ(world.gundan[1].morale, 68);  // (80 x 150 + 60 x 40) / 210
    EXPECT_EQ(world.gundan[2].morale, 40);  // the corps he left keeps its own
    EXPECT_EQ(Slots(), (std::vector<int>{kHead, 20, 21, -1, 31, -1, -1, -1, -1, -1, -1, -1}));

    o.Click(4);  // 31, now corps 2's leader
    o.Click(3);
    EXPECT_EQ(draws.Bounds(), std::vector<int>{5});
    EXPECT_EQ(Members(1), (std::vector<int>{kHead, 20, 21, 31}));
    EXPECT_EQ(world.gundan[1].morale, 63);  // (68 x 210 + 40 x 40) / 250
    EXPECT_EQ(Garrison(kCastle), (std::vector<int>{1, -1, -1}));
    EXPECT_EQ(int{world.gundan[2].siro}, -1);
    for (int16_t listed : world.daimyo[kPlayer].gundan) EXPECT_NE(int{listed}, 2);
    EXPECT_EQ(int{world.busyo[31].gundan}, 1);
}

TEST_F(Organisation, ANewCorpsIsWrittenWholeInTheFreeGarrisonSlot) {
    GundanRecord& stale = world.gundan[0];  // the first free record of the player's range
    stale = {{-1, 50, 51, -1}, 9, 9, 300, 99, 0x81, 4};
    DrawLog draws;
    GundanOrganisation o(kCastle);
    o.FillSlots();
    o.Click(1);  // general 21
    o.Click(9);  // an empty garrison slot
    EXPECT_TRUE(draws.draws.empty());
    const GundanRecord& g = world.gundan[0];
    EXPECT_EQ(Members(0), (std::vector<int>{21, -1, -1, -1}));
    EXPECT_EQ(g.morale, 80);
    EXPECT_EQ(g.fatigue, 7);
    EXPECT_EQ(int{g.siro}, kCastle);
    EXPECT_EQ(int{g.target}, -1);
    EXPECT_EQ(g.flags, 0);
    EXPECT_EQ(g.lender, kNone8);
    EXPECT_EQ(int{world.busyo[21].gundan}, 0);
    EXPECT_EQ(Members(1), (std::vector<int>{20, -1, -1, -1}));
    EXPECT_EQ(Garrison(kCastle), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(int{world.daimyo[kPlayer].gundan[2]}, 0);
    EXPECT_TRUE(o.Changed());
}

TEST_F(Organisation, ARefusedNewCorpsChangesNothingAndCostsNothing) {
    world.gundan[2].busyo[1] = -1;  // the head alone in his corps
    world.busyo[31].gundan = -1;
    const std::vector<uint8_t> before = TableBytes();
    {
        GundanOrganisation o(kCastle);
        o.FillSlots();
        o.Click(4);  // the head alone
        o.Click(8);
        EXPECT_EQ(port.Errors(), std::vector<std::string>{u8"できません"_sj});
        EXPECT_EQ(o.Step(), 0);
        for (int i = 2; i < 64; ++i) world.daimyo[kPlayer].gundan[i] = static_cast<int16_t>(200 + i);
        o.Click(0);
        o.Click(8);
        EXPECT_EQ(port.Errors().back(), u8"これ以上軍団を増やすことはできません"_sj);
        for (int i = 2; i < 64; ++i) world.daimyo[kPlayer].gundan[i] = -1;
        EXPECT_FALSE(o.Changed());
        o.Finish();
        EXPECT_EQ(int{world.daimyo[kPlayer].cp}, 5);
        for (const std::string& m : port.Messages()) EXPECT_NE(m, u8"ＣＰ 1を、使いました"_sj);
    }
    EXPECT_EQ(TableBytes(), before);
    EXPECT_EQ(world.game.listCost, 0);
}

TEST_F(Organisation, AVassalCorpsIsNeitherPickedNorADestinationAndARightClickDropsThePick) {
    world.siro[8].owner = kPlayer;
    fixture::PlaceCorps(5, 8, {40});
    fixture::PlaceCorps(6, 8, {41, 42});
    world.gundan[5].flags = 0x80;
    GundanOrganisation o(8);
    o.FillSlots();
    for (int s = 0; s < 4; ++s) EXPECT_EQ(world.game.listEntries[s].state, GundanOrganisation::kVassal) << s;
    EXPECT_EQ(GundanOrganisation::SlotColour(1), 6);
    o.Click(0);
    EXPECT_EQ(port.Errors(), std::vector<std::string>{u8"臣従軍団の編成はできません"_sj});
    EXPECT_EQ(o.Step(), 0);
    o.Click(4);  // general 41
    ASSERT_EQ(o.Step(), 1);
    o.Click(0);  // the vassal general
    o.Click(1);  // a free member slot of the vassal corps
    o.Click(4);  // himself
    EXPECT_EQ(o.Step(), 1);
    EXPECT_FALSE(o.Markable(0));
    EXPECT_TRUE(o.Markable(7));
    o.Back();
    EXPECT_EQ(o.Step(), 0);
    EXPECT_EQ(world.game.listEntries[4].state, GundanOrganisation::kFree);
    EXPECT_EQ(Members(5), (std::vector<int>{40, -1, -1, -1}));
    EXPECT_EQ(Members(6), (std::vector<int>{41, 42, -1, -1}));
}

TEST_F(Organisation, CancellingPutsTheFourTablesBackAndFinishingPaysOnce) {
    const std::vector<uint8_t> before = TableBytes();
    {
        GundanOrganisation o(kCastle);
        o.FillSlots();
        o.Click(1);
        o.Click(8);  // a new corps
        o.Click(0);
        o.Click(5);  // a swap
        o.Click(4);
        o.Click(3);  // a move
        EXPECT_NE(TableBytes(), before);
        o.Close();
        EXPECT_EQ(port.Messages().back(), u8"編成を行なう城を選んで下さい(CP 1)"_sj);
    }
    EXPECT_EQ(TableBytes(), before);
    EXPECT_EQ(int{world.daimyo[kPlayer].cp}, 5);
    EXPECT_EQ(world.game.listCost, 0);

    world.game.listCost = 1;
    {
        GundanOrganisation o(kCastle);
        o.FillSlots();
        o.Click(4);
        o.Click(2);
        o.Finish();
        EXPECT_EQ(port.Messages().back(), u8"ＣＰ 1を、使いました"_sj);
    }
    EXPECT_EQ(int{world.daimyo[kPlayer].cp}, 4);
    EXPECT_EQ(Members(1), (std::vector<int>{kHead, 20, 21, -1}));  // kept
    EXPECT_EQ(world.game.listCost, 0);
    EXPECT_EQ(GundanOrganisation::MoraleMean(70, 0, 50, 0), 70);  // nobody has soldiers
}

}  // namespace
