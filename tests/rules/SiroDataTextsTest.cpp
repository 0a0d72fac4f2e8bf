// What the castle data and corps data windows show, as CP932 bytes: the castle's lines and its
// corps buttons by owner and kind of corps, and the corps' table with its colours and the
// columns a family member or a special general does not show.
#include "rules/SiroDataTexts.h"

#include <gtest/gtest.h>

#include "core/World.h"
#include "platform/text/Cp932.h"
#include "tests/support/FixtureWorld.h"

namespace {

constexpr int kHouse = 2, kCastle = 12, kHead = 20;

class SiroDataTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture::ResetAll();
        fixture::BuildEmptyMap();
        fixture::SetGeneral(kHead, "Oda   ", "Nobu  ", 95, 88, 71);
        fixture::MakeHouse(kHouse, kHead, kCastle, 64);  // garrison slot 0
        SiroRecord& s = world.siro[kCastle];
        s.level = 12, s.levelMax = 20, s.terrain = 3, s.town = 45, s.townMax = 120, s.food = 80;
        s.relMark = 1;
        s.picture = 2;
        fixture::PlaceCorps(65, kCastle, {21, 22});  // slot 1
        world.gundan[65].morale = 95;
        world.gundan[65].fatigue = 12;
        world.busyo[kHead].soldiers = 150, world.busyo[21].soldiers = 80, world.busyo[22].soldiers = 20;
        world.busyo[21].guns = 30;
    }
};

TEST_F(SiroDataTextsTest, TheCastleShowsItsOwnerFiguresAndCorps) {
    SiroDataTexts t = SiroDataOf(kCastle);
    EXPECT_EQ(t.relMark, 1);
    EXPECT_EQ(t.picture, 2);
    EXPECT_EQ(t.lines[0], u8"  S012城   Oda   家"_sj);
    EXPECT_EQ(t.lines[1], u8"Lv 12/20  地形 + 3"_sj);
    EXPECT_EQ(t.lines[2], u8"町 45/120 兵糧  80"_sj);
    EXPECT_EQ(t.lines[3], u8"兵士数  2500   鉄炮数   300"_sj);
    EXPECT_EQ(t.buttons[0].caption, u8"  Oda   Nobu  軍団 100  0   "_sj);
    EXPECT_TRUE(t.buttons[0].enabled);
    EXPECT_EQ(t.buttons[2].caption, "------------------ --- --   ");
    EXPECT_FALSE(t.buttons[2].enabled);

    struct Case {
        uint8_t flags, lender;
        const char* mark;
    };
    const Case cases[] = {{0, kNone8, "  "}, {0, 5, u8"援"_sj}, {0x80, kNone8, u8"臣"_sj}, {0x80, 5, u8"臣"_sj}};
    for (const Case& c : cases) {
        world.gundan[65].flags = c.flags;
        world.gundan[65].lender = c.lender;
        EXPECT_EQ(SiroDataOf(kCastle).buttons[1].caption, std::string(u8"  Fam   Given 軍団  95 12 "_sj) + c.mark)
            << int{c.flags} << " " << int{c.lender};
    }

    // Independents: their corps are 勢力 without a mark.
    world.siro[kCastle].owner = kNone8;
    world.gundan[65].lender = 5;
    t = SiroDataOf(kCastle);
    EXPECT_EQ(t.lines[0], u8"  S012城 独立勢力"_sj);
    EXPECT_EQ(t.buttons[1].caption, u8"  Fam   Given 勢力  95 12"_sj);

    // Without garrison: three disabled buttons, no soldiers.
    for (auto& g : world.siro[13].gundan) g = -1;
    t = SiroDataOf(13);
    for (const auto& b : t.buttons) EXPECT_FALSE(b.enabled);
    EXPECT_EQ(t.lines[3], u8"兵士数     0   鉄炮数     0"_sj);
}

TEST_F(SiroDataTextsTest, TheCorpsTableColoursTheHeadAndTheFamilyAndHidesWhatTheyDoNotShow) {
    world.busyo[kHead].age = 26;
    world.busyo[21].status = 1;  // a member of the ruling family
    world.busyo[22].status = 2;  // a special general
    world.busyo[21].age = 19;
    world.busyo[22].age = 55;
    world.busyo[22].loyalty = 70;
    world.busyo[22].stipend = 40;
    world.gundan[64].busyo[1] = 21;
    world.gundan[64].busyo[2] = 22;
    world.gundan[64].morale = 77;
    world.gundan[64].fatigue = 3;
    GunDataTexts t = GunDataOf(kCastle, 64);
    EXPECT_EQ(t.relMark, 1);
    EXPECT_EQ(t.lines[0].text, u8"    武将名     年 忠 軍 知 政 俸禄 兵士数 鉄炮数"_sj);
    EXPECT_EQ(t.lines[1].text, "  Oda   Nobu   26 --  9  8  7 ----   1500      0");
    EXPECT_EQ(t.lines[1].colour, 5);
    EXPECT_EQ(t.lines[2].text, "  Fam   Given  19 --  4  4  4 ----    800    300");
    EXPECT_EQ(t.lines[2].colour, 6);
    EXPECT_EQ(t.lines[3].text, "  Fam   Given  -- --  4  4  4 ----    200      0");
    EXPECT_EQ(t.lines[3].colour, 7);
    EXPECT_EQ(t.lines[4].text, "-------------- -- -- -- -- -- ---- ------ ------");
    const std::string ratings = GunDataOf(kCastle, 64).lines[5].text;
    EXPECT_EQ(ratings.substr(0, 21), u8"   士気 77   疲労  3 "_sj);
    EXPECT_EQ(ratings.substr(ratings.size() - 18), "----   2500    300");

    // A general of status 0 shows it all; the head of an independent castle's corps is no
    // house head, so no line is cyan.
    world.busyo[22].status = 0;
    EXPECT_EQ(GunDataOf(kCastle, 64).lines[3].text, "  Fam   Given  55  7  4  4  4   40    200      0");
    world.siro[kCastle].owner = kNone8;
    t = GunDataOf(kCastle, 64);
    EXPECT_EQ(t.lines[1].colour, 6);  // the head's status 1: the family's yellow
    for (const auto& line : t.lines) EXPECT_NE(line.colour, 5);
}

}  // namespace
