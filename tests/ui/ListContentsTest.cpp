// The contents of the command lists on a small fixture: which records each fill lists, in
// which order, with which state by the command's rules (a later rule over an earlier one, the
// first refusal of the houses), and the exact bytes of every header, row, empty line and
// footer in both column sets.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/ListEntry.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "core/RuleHelpers.h"
#include "rules/ListContents.h"
#include "tests/support/FixtureWorld.h"

namespace {

constexpr int kPlayer = 1;
constexpr int kProvince = 3;  // castles 18 to 23

// The two vectors run in parallel: position i in both is entry i of the list buffer. State 0 is an
// entry the command accepts; another value tells by which rule it is refused.
struct Listed {
    std::vector<int> ids;
    std::vector<int> states;
};

// Copies the entries out of the one buffer that the fills share, so it has to run before the next
// fill overwrites them.
Listed Entries(int count) {
    Listed out;
    for (int i = 0; i < count; ++i) {
        out.ids.push_back(int{world.game.listEntries[i].id});
        out.states.push_back(world.game.listEntries[i].state);
    }
    // A list shorter than the buffer must be closed by an entry of id -1. A full buffer has no
    // room for it, and the count is tested first so that the entry past the end is not read.
    EXPECT_TRUE(count == kListEntryCount || world.game.listEntries[count].id == -1);
    return out;
}

// Abilities, loyalty and stipend are the same for all, so the rules tell generals apart by the
// arguments and by where they serve. The rows print abilities and loyalty in tens (85 as 8, 87 as
// 8), and soldiers and guns times ten (50 as 500).
void Person(int b, const char* family, const char* given, int status, int age, int soldiers, int guns) {
    fixture::SetGeneral(b, family, given, 85, 70, 60);
    BusyoRecord& r = world.busyo[b];
    r.status = static_cast<uint8_t>(status);
    r.age = static_cast<uint8_t>(age);
    r.soldiers = static_cast<uint16_t>(soldiers);
    r.guns = static_cast<uint16_t>(guns);
    r.loyalty = 87;
    r.stipend = 120;
}

// The player (house 1) holds castles 18, 19, 22 and 23 of province 3; house 2 holds 20 of
// the same province and 26 of the next, which castle 18 leads to; 21 is held by independents.
class ListContents : public ::testing::Test {
protected:
    void SetUp() override {
        fixture::ResetAll();
        fixture::BuildEmptyMap();
        world.game.playerDaimyo = kPlayer;
        world.game.currentKuni = kProvince;
        // The generals below sit on the limits of the rules. Against this cap of 100, general 101
        // is exactly at it and 103 is above it with 300; 102 has as many guns as soldiers, 80;
        // ages 44 and 45 lie on both sides of the limit of command 19.
        world.game.soldierCap = 100;
        Person(100, u8"織田"_sj, u8"信長"_sj, 1, 40, 50, 12);
        Person(101, u8"柴田"_sj, u8"勝家"_sj, 0, 44, 100, 0);
        Person(102, u8"丹羽"_sj, u8"長秀"_sj, 0, 45, 80, 80);
        Person(103, u8"滝川"_sj, u8"一益"_sj, 0, 50, 300, 250);
        Person(104, u8"前田"_sj, u8"利家"_sj, 2, 30, 50, 0);
        Person(105, u8"佐々"_sj, u8"成政"_sj, 0, 33, 40, 0);
        Person(106, u8"池田"_sj, u8"恒興"_sj, 0, 33, 40, 0);
        Person(107, u8"森"_sj, u8"可成"_sj, 0, 33, 40, 0);
        Person(108, u8"金森"_sj, u8"長近"_sj, 0, 33, 40, 0);
        Person(200, u8"斎藤"_sj, u8"義龍"_sj, 1, 33, 40, 0);
        Person(201, u8"稲葉"_sj, u8"一鉄"_sj, 0, 33, 40, 0);
        Person(202, u8"安藤"_sj, u8"守就"_sj, 0, 33, 40, 0);
        Person(300, u8"雑賀"_sj, u8"孫一"_sj, 9, 33, 40, 0);

        // The placing order is the order the lists must show: castle 18 holds corps 64, then 67;
        // castle 19 holds 65, 68 and 69; castle 23 holds 66. Castle 22 gets no corps and serves as
        // the case of an empty garrison.
        fixture::MakeHouse(kPlayer, 100, 18, 64);
        Join(64, {101, 102});
        fixture::PlaceCorps(67, 18, {106});
        fixture::PlaceCorps(65, 19, {103, 104});
        fixture::PlaceCorps(68, 19, {107});
        fixture::PlaceCorps(69, 19, {108});
        fixture::PlaceCorps(66, 23, {105});
        for (int c : {19, 22, 23}) world.siro[c].owner = kPlayer;
        world.gundan[65].flags = 0x80;  // a vassal corps
        world.gundan[67].flags = 0x01;  // has acted

        fixture::MakeHouse(2, 200, 20, 128);
        fixture::PlaceCorps(129, 20, {201});
        world.gundan[129].lender = 5;
        world.siro[26].owner = 2;
        fixture::PlaceCorps(130, 26, {202});
        fixture::PlaceCorps(320, 21, {300});
        // Has to follow the lines that set owners, since the mark is derived from the owner: 0 for
        // the player's castles, 1 for the others.
        for (int c = 0; c < kSiroCount; ++c) world.siro[c].relMark = world.siro[c].owner == kPlayer ? 0 : 1;
        // The roads take the link slots of castle 18 in the order of these calls, so 25 ends up in
        // link[4]. The target lists follow the slots, not the castle numbers, which is why 26
        // comes first there.
        fixture::Link(18, 26, 5);
        fixture::Link(18, 19, 5);
        fixture::Link(18, 20, 5);
        fixture::Link(18, 24, 5);
        fixture::Link(18, 25, 5);
    }

    // Fills the corps from slot 1 on, because slot 0 belongs to the leader whom MakeHouse put
    // there. Slot and general are set together so that both sides name each other. The caller must
    // not pass more generals than there are slots left.
    static void Join(int corps, std::initializer_list<int> generals) {
        int slot = 1;
        for (int b : generals) {
            world.gundan[corps].busyo[slot++] = static_cast<int16_t>(b);
            world.busyo[b].gundan = static_cast<int16_t>(corps);
        }
    }
};

TEST_F(ListContents, GeneralsAreListedCastleByCastleAndRefusedByTheCommandsRules) {
    world.gundan[129].lender = 5;
    // Castles go by number, corps by their place in the castle and generals by their slot: 100,
    // 101 and 102 of corps 64, 106 of corps 67, then castle 19 and last castle 23.
    const std::vector<int> own{100, 101, 102, 106, 103, 104, 107, 108, 105};
    struct Case {
        int command;
        std::vector<int> ids, states;
    };
    // States line up with the ids. In command 19, general 101 is refused at 44 and 102 accepted at
    // 45, while 103 is refused at 50 because his corps is a vassal one. In command 13, 103 is
    // refused for 250 guns although he has 300 soldiers.
    const Case cases[] = {
        {12, own, {0, 1, 0, 0, 1, 0, 0, 0, 0}},  // soldiers at the cap, or above it
        {13, own, {0, 0, 1, 0, 1, 0, 0, 0, 0}},  // guns as many as soldiers, or 250
        {17, own, {1, 0, 0, 0, 0, 1, 0, 0, 0}},  // family and special generals
        {18, own, {1, 0, 0, 0, 1, 1, 0, 0, 0}},  // and the vassal corps
        {19, own, {1, 1, 0, 1, 1, 1, 1, 1, 1}},  // and those under 45
        // Poaching: the foreign castles of the province and those its castles lead to.
        {40, {200, 201, 300, 202}, {1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const int n = FillBusyoList(c.command);
        const Listed got = Entries(n);
        EXPECT_EQ(got.ids, c.ids);
        EXPECT_EQ(got.states, c.states);
        EXPECT_EQ(world.game.listEntries[0].aux, 1);  // the leader of his corps
    }
    // This relies on command 40 being the last case, whose list is still in the buffer. In the
    // player's own lists entry 1 is general 101, who leads nothing.
    EXPECT_EQ(world.game.listEntries[1].aux, 1);  // 201 leads the lent corps
    EXPECT_EQ(world.game.listColours[0], 7);
    EXPECT_EQ(world.game.listColours[1], 6);
    EXPECT_EQ(world.game.listColours[7], 2);
}

TEST_F(ListContents, CastlesTargetCastlesAndProvincesByTheCommandsRules) {
    // Castle 19 carries phaseMarkA and castle 22 phaseMarkB. Command 24 refuses by the first mark
    // and ignores the second, command 25 the other way round, so 19 passes 25 and 22 passes 24.
    world.siro[18].level = 5;
    world.siro[18].levelMax = 5;
    world.siro[18].food = 100;
    world.siro[19].phaseMarkA = 1;
    world.siro[19].food = 99;
    world.siro[22].phaseMarkB = 1;
    world.siro[22].level = 3;
    world.siro[22].levelMax = 8;
    world.siro[23].levelMax = 3;
    world.siro[23].food = 0;
    // Targets 20 and 25 are refused for different reasons: 20 by this mark, 25 by its relMark of
    // 2. Castle 24 has neither but holds no corps, so command 52 accepts it and 54 does not.
    world.siro[20].phaseMarkB = 1;
    world.siro[25].relMark = 2;
    struct Case {
        const char* what;
        std::function<int()> fill;
        std::vector<int> ids, states;
    };
    // The fills are stored as functions and run inside the loop. Run while the table is built,
    // they would all write the same buffer and the last one alone would remain.
    const Case cases[] = {
        {"16: no corps, or one general in all", [] { return FillSiroList(16); }, {18, 19, 22, 23}, {0, 0, 1, 1}},
        {"24: works done, or at the top level", [] { return FillSiroList(24); }, {18, 19, 22, 23}, {1, 1, 0, 0}},
        {"25: provisions added, or full", [] { return FillSiroList(25); }, {18, 19, 22, 23}, {1, 0, 1, 0}},
        // Roads from 18 in order, the player's 19 skipped; sabotaged or not another house's.
        {"52 from castle 18", [] { return FillTargetSiroList(52, 18); }, {26, 20, 24, 25}, {0, 1, 0, 1}},
        {"54 also wants a garrison", [] { return FillTargetSiroList(54, 18); }, {26, 20, 24, 25}, {0, 1, 1, 1}},
        {"a castle of none", [] { return FillTargetSiroList(52, 0xFFFF); }, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Listed got = Entries(c.fill());
        EXPECT_EQ(got.ids, c.ids);
        EXPECT_EQ(got.states, c.states);
    }

    // Provinces that the current one's roads lead to, itself among them; refused with it,
    // and where the people's mood is 30 or less.
    world.kuni[5].people = 30;
    // One above the limit: province 4 is accepted at 31 while province 5 is refused at 30.
    world.kuni[4].people = 31;
    // Castle 20 is held by house 2, so roads from foreign castles of the province count as well. A
    // province k has the castles 6k to 6k + 5, which puts castle 30 in province 5.
    fixture::Link(20, 30, 5);  // to province 5
    const Listed kuni = Entries(FillKuniList(41));
    EXPECT_EQ(kuni.ids, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(kuni.states, (std::vector<int>{1, 0, 1}));
    // A command that does not work on provinces gets an empty list.
    EXPECT_EQ(FillKuniList(12), 0);
}

TEST_F(ListContents, CorpsRulesApplyInOrderAndHavingActedRefusesInEveryList) {
    world.siro[18].town = world.siro[18].townMax = 20;
    world.siro[19].phaseMarkA = 1;  // markets held where the town is at its top as well
    world.siro[19].town = world.siro[19].townMax = 20;
    world.siro[23].town = 5;
    world.siro[23].townMax = 20;
    const std::vector<int> ids{64, 67, 65, 68, 69, 66};
    struct Case {
        int command;
        std::vector<int> states;
    };
    // A later rule overwrites the state of an earlier one. In command 29 corps 67 would have 2 for
    // the full town of castle 18 but ends with 1 for having acted; corps 65, 68 and 69 go from 2
    // to 1 by the markets; corps 64 keeps its 2.
    const Case cases[] = {
        {28, {0, 1, 0, 0, 0, 0}},
        {29, {2, 1, 1, 1, 1, 0}},  // town at its top, then markets held, then acted
        {33, {1, 1, 0, 0, 0, 0}},  // led by the head
        {39, {1, 1, 0, 0, 0, 0}},
        {40, {1, 1, 1, 1, 1, 0}},  // or a castle with three corps
        {44, {0, 1, 1, 1, 1, 1}},  // no road out of the player's castles
        {52, {0, 1, 2, 2, 2, 2}},  // no castle to sabotage along the roads
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const Listed got = Entries(FillGundanList(c.command));
        EXPECT_EQ(got.ids, ids);
        EXPECT_EQ(got.states, c.states);
    }
    // Entry 0 is corps 64, and aux counts its generals 100, 101 and 102. The abilities are
    // compared with the rule helpers, so a change of their formulas needs no new numbers here.
    const ListEntry first = world.game.listEntries[0];
    EXPECT_EQ(first.aux, 3);
    EXPECT_EQ(int{first.value}, GundanMilitary(64));
    EXPECT_EQ(first.extra1, GundanIntellect(64));
    EXPECT_EQ(first.extra2, GundanPolitics(64));
}

TEST_F(ListContents, EveryFillStopsAtTheBuffersLastEntry) {
    // Poaching in a province of foreign castles whose roads lead to more: 36 castles of three
    // full corps, 432 generals.
    world.game.currentKuni = 10;
    // Corps 140 to 247 and generals 400 to 831 get used, clear of the numbers that SetUp gave out.
    int corps = 140, general = 400;
    // Castle 60 leads to 120 to 124, castle 61 to 125 to 129, and so on up to 149. No neighbour is
    // shared, so a castle listed twice cannot hide in the total.
    for (int c = 60; c < 66; ++c)
        for (int k = 0; k < 5; ++k) fixture::Link(c, 120 + 5 * (c - 60) + k, 3);
    for (int c = 60; c < 66; ++c) world.siro[c].owner = 2;
    std::vector<int> castles;
    for (int c = 60; c < 66; ++c) castles.push_back(c);
    for (int c = 120; c < 150; ++c) castles.push_back(c);
    // Numbers are handed out in the order the fill must follow, the province's own castles first
    // and then the neighbours by road, so entry i has to hold general 400 + i.
    for (int c : castles)
        for (int slot = 0; slot < 3; ++slot) {
            fixture::PlaceCorps(corps++, c, {general, general + 1, general + 2, general + 3});
            general += 4;
        }
    // These bytes stand guard: one entry too many, or a closing id of -1 written after a full
    // buffer, would change them.
    std::memset(world.game.message, 'Z', sizeof world.game.message);
    EXPECT_EQ(FillBusyoList(40), kListEntryCount);
    EXPECT_EQ(std::string(world.game.message, 8), "ZZZZZZZZ");  // the field after the buffer
    // Entry 255 is general 655, the last of the first corps in castle 135. The list is cut there
    // and the remaining 176 generals are dropped.
    EXPECT_EQ(int{world.game.listEntries[kListEntryCount - 1].id}, 400 + 255);
}

// --- the texts -----------------------------------------------------------------------------

std::string Row(const ListLine& line) { return line.text; }

TEST_F(ListContents, GeneralsRowsHeadersAndFootersInBothColumnSets) {
    // The fill comes before the changes to entry 0, which it would otherwise overwrite.
    FillBusyoList(12);
    world.game.listEntries[0].value = 3;  // three tens pending
    world.game.listEntries[0].state |= 0x80;
    EXPECT_EQ(BusyoHeader(0), u8"    武将名     軍 知 政 兵士 鉄炮"_sj);
    EXPECT_EQ(BusyoHeader(1), u8"    武将名     齢 忠 俸禄"_sj);
    struct Case {
        int entry, command, page;
        std::string text;
        int colour;
    };
    // Command 12 adds the pending value to the soldiers, (50 + 3) * 10 = 530, command 13 to the
    // guns, (12 + 3) * 10 = 150, and command 17 to neither. Entry 0 has bit 0x80 set and draws in
    // colour 2; state 1 gives 6 and state 0 gives 7.
    const Case cases[] = {
        {0, 12, 0, u8"  織田  信長    8  7  6  530  120"_sj, 2},
        {0, 13, 0, u8"  織田  信長    8  7  6  500  150"_sj, 2},
        {0, 17, 0, u8"  織田  信長    8  7  6  500  120"_sj, 2},
        {1, 12, 0, u8"  柴田  勝家    8  7  6 1000    0"_sj, 6},
        {0, 12, 1, u8"  織田  信長   40 -- 当主 軍団長"_sj, 2},
        {1, 12, 1, u8"  柴田  勝家   44  8  120 ------"_sj, 6},
        {5, 12, 1, u8"  前田  利家   --  8  120 ------"_sj, 7},  // a special general
        {9, 12, 0, "-------------- -- -- -- ---- ----", 7},
        {9, 12, 1, "-------------- -- -- ---- ------", 7},
        {300, 12, 0, "-------------- -- -- -- ---- ----", 7},  // past the buffer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const ListLine line = BusyoLine(c.entry, c.command, c.page);
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.colour, c.colour);
    }
    // A family member who is not the head is an heir.
    world.busyo[101].status = 1;
    // No new fill is needed: the entry names the general by id, and the row takes his status from
    // his record when it is composed.
    EXPECT_EQ(Row(BusyoLine(1, 17, 1)), u8"  柴田  勝家   44 -- 世継 ------"_sj);

    // The two fields change roles with the command. For 12 and 13 listAmount is the stock left, in
    // tens, and listCost the money; for 17 and 40 listCost is the CP and listAmount the money.
    world.game.listAmount = 12;
    world.game.listCost = 30;
    struct Footer {
        int command;
        bool shown;
        std::string left, right;
    };
    // Command 12 shows 30 / 20 = 1, the fraction cut off, and 12 * 10 = 120 soldiers left. Command
    // 13 shows the cost of 30 undivided.
    const Footer footers[] = {
        {12, true, u8" 費用    1"_sj, u8"残兵数 120"_sj},  // the cost in twentieths
        {13, true, u8" 費用   30"_sj, u8"残鉄炮 120"_sj},
        {17, true, u8" ＣＰ   30"_sj, u8" 費用   12"_sj},
        {40, true, u8" ＣＰ   30"_sj, u8" 費用   12"_sj},
        {16, false, "", ""},
    };
    for (const Footer& f : footers) {
        SCOPED_TRACE(f.command);
        const ListFooters got = BusyoFooters(f.command);
        EXPECT_EQ(got.shown, f.shown);
        EXPECT_EQ(got.left, f.left);
        EXPECT_EQ(got.right, f.right);
    }
}

TEST_F(ListContents, CastleCorpsAndProvinceRowsHeadersAndFooters) {
    SiroRecord& s = world.siro[18];
    // Five bytes are two characters of two bytes each in code page 932 and the closing zero.
    std::memcpy(s.name, u8"岐阜"_sj, 5);
    s.level = 12, s.levelMax = 15, s.terrain = 3, s.food = 45, s.town = 30, s.townMax = 120;
    FillSiroList(24);
    // The pending amount of a castle. Command 24 adds it to the level, 12 + 2 = 14, command 25 to
    // the provisions, 45 + 2 = 47, and command 16 shows both as they are.
    world.game.listEntries[0].aux = 2;
    EXPECT_EQ(SiroHeader(0), u8"  城   レベル 地形 兵糧 城下町"_sj);
    EXPECT_EQ(SiroHeader(1), u8"  城   レベル 地形 兵糧  軍  将"_sj);
    EXPECT_EQ(Row(SiroLine(0, 24, 0)), u8"  岐阜  14/15  + 3  45%  30/120"_sj);
    EXPECT_EQ(Row(SiroLine(0, 25, 0)), u8"  岐阜  12/15  + 3  47%  30/120"_sj);
    // The second column set counts the garrison in place of the town: corps 64 with three generals
    // and 67 with one give 2 and 4.
    EXPECT_EQ(Row(SiroLine(0, 16, 1)), u8"  岐阜  12/15  + 3  45%   2   4"_sj);
    // The town's highest value is left-aligned in three places, so a short number leaves blanks at
    // the end and the row keeps its width.
    EXPECT_EQ(Row(SiroLine(1, 16, 0)), "  S019   1/ 5  + 0  50%   0/0  ");
    EXPECT_EQ(Row(SiroLine(4, 16, 0)), "------  -----  ---  ---  -----");
    EXPECT_EQ(Row(SiroLine(4, 16, 1)), "------  -----  ---  ---  --  --");

    FillGundanList(28);
    // Set after the fill and still shown, because the second column set reads the corps' record
    // and not the entry.
    world.gundan[64].morale = 80;
    world.gundan[64].fatigue = 7;
    EXPECT_EQ(GundanHeader(0), u8"    軍団名     武 軍 知 政 行動"_sj);
    EXPECT_EQ(GundanHeader(1), u8"    軍団名     士気 疲労 所在城"_sj);
    const ListEntry e = world.game.listEntries[0];
    char expected[80];
    std::snprintf(expected, sizeof expected, u8"  織田  信長    3 %2d %2d %2d 待機"_sj, e.value, e.extra1, e.extra2);
    EXPECT_EQ(Row(GundanLine(0, 0)), expected);
    // The last four bytes are the two characters of the action column. Corps 67 has acted, so they
    // differ from those of corps 64.
    EXPECT_EQ(Row(GundanLine(1, 0)).substr(Row(GundanLine(1, 0)).size() - 4), u8"済み"_sj);
    EXPECT_EQ(Row(GundanLine(0, 1)), u8"  織田  信長     80    7   岐阜"_sj);
    EXPECT_EQ(Row(GundanLine(6, 0)), "-------------- -- -- -- -- ----");
    EXPECT_EQ(Row(GundanLine(6, 1)), "-------------- ---- ---- ------");

    // The yield is shown as a tenth, cut and not rounded: 345 gives 34.
    world.kuni[4].koku = 345;
    world.kuni[4].people = 77;
    FillKuniList(41);
    EXPECT_EQ(KuniHeader(0), u8"  国   石高 支配 支配状況 感情"_sj);
    EXPECT_EQ(KuniHeader(1), "");
    EXPECT_EQ(Row(KuniLine(1, 0)), u8"   K04   34   0% 勢力混在   77"_sj);
    // With a ruler set, the row names the house by the family name of its head, general 200, in
    // place of the words for divided rule.
    world.kuni[4].ruler = 2;
    EXPECT_EQ(Row(KuniLine(1, 0)), u8"   K04   34   0% 斎藤  家   77"_sj);
    EXPECT_EQ(Row(KuniLine(1, 1)), "");  // one column set only
    EXPECT_EQ(Row(KuniLine(5, 0)), "------ ---- ---- -------- ----");

    world.game.listAmount = 40;
    world.game.listCost = 3;
    for (int command : {16, 24, 25, 52, 53, 54}) {
        EXPECT_EQ(SiroFooters(command).left, u8" ＣＰ    3"_sj) << command;
        EXPECT_EQ(SiroFooters(command).right, u8" 費用   40"_sj) << command;
    }
    // A command that belongs to another kind of list shows no footer here; 16, a castle command,
    // does the same for the corps below.
    EXPECT_FALSE(SiroFooters(12).shown);
    for (int command : {28, 29, 30, 32, 33, 36, 37, 38, 39, 40, 41, 42, 44, 52, 53, 54}) {
        EXPECT_EQ(GundanFooters(command).left, u8" ＣＰ    3"_sj) << command;
        EXPECT_EQ(GundanFooters(command).right, u8" 費用   40"_sj) << command;
    }
    EXPECT_FALSE(GundanFooters(16).shown);
    EXPECT_EQ(KuniFooters().left, u8" ＣＰ    3"_sj);
}

// --- the houses ----------------------------------------------------------------------------

// Houses on their own provinces (all of a province's castles), bordering the player's by the
// roads from his castles 60 and 61, except house 4; house 3 is extinct.
class DaimyoContents : public ::testing::Test {
protected:
    // Each house stands for a rule: 5 and 9 serve the player, 6 serves house 2, 7 and 9 have had
    // their diplomacy, 8 is the player's partner, and 2 has nothing special. House 9 meets two
    // rules at once and so shows which is asked first.
    void SetUp() override {
        fixture::ResetAll();
        fixture::BuildEmptyMap();
        world.game.playerDaimyo = kPlayer;
        House(kPlayer, 10, 2, 100);
        House(2, 11, 0, 40);
        House(4, 13, 1, 10);
        House(5, 12, 0, 20);
        House(6, 14, 0, 10);
        House(7, 15, 0, 10);
        House(8, 16, 0, 60);
        House(9, 17, 0, 5);
        world.daimyo[5].master = kPlayer;
        world.daimyo[9].master = kPlayer;
        world.daimyo[6].master = 2;
        world.daimyo[7].diplomacyDone = 1;
        world.daimyo[9].diplomacyDone = 1;
        DaimyoRecord& p = world.daimyo[kPlayer];
        std::memset(p.partner, kNone8, sizeof p.partner);
        std::memset(p.partnerKind, kNone8, sizeof p.partnerKind);
        p.partner[0] = 8;
        p.partnerKind[0] = 0;
        // These are the first castles of provinces 11, 12, 14, 15 and 16, held by houses 2, 5, 6,
        // 7 and 8; castle 102 belongs to house 9. House 4 holds 78 to 83, which no road reaches.
        for (int to : {66, 72, 84, 90, 96}) fixture::Link(60, to, 3);
        fixture::Link(61, 102, 3);
    }

    // House h with its head 400 + h holding every castle of province k, of rice yield koku.
    static void House(int h, int k, int rank, int koku) {
        const std::string family = "FAM" + std::to_string(h);
        fixture::SetGeneral(400 + h, family.c_str(), "X");
        // Province 13 starts at castle 78, for example. MakeHouse is given this first castle
        // alone, so the loop below hands over the whole province. The corps numbers run from 68
        // for house 1 to 100 for house 9 and do not collide.
        const int first = 6 * k;
        fixture::MakeHouse(h, 400 + h, first, 64 + 4 * h);
        for (int c = first; c < first + 6; ++c) world.siro[c].owner = static_cast<uint8_t>(h);
        world.kuni[k].koku = static_cast<uint16_t>(koku);
        world.daimyo[h].rank = static_cast<uint8_t>(rank);
    }

    // The house list is indexed by house number, unlike the other lists, so an entry is read at h
    // and not at its position in the argument.
    static std::vector<int> States(const std::vector<int>& houses) {
        std::vector<int> out;
        for (int h : houses) out.push_back(world.game.listEntries[h].state);
        return out;
    }
};

TEST_F(DaimyoContents, EachCommandRefusesAHouseByItsFirstRuleThatHolds) {
    const std::vector<int> houses{1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct Case {
        const char* what;
        int command;
        int money;
        std::function<void()> setUp;
        std::vector<int> states;
    };
    // The states reveal the order of the rules. In command 33 house 4 is no subordinate but gets
    // 48 for the missing road, and house 7 gets 47 before its finished diplomacy counts. In
    // command 37 with 79 money house 7 turns from 49 to 2, so the cost is asked before finished
    // diplomacy; without a free partner slot it stays at 49, so the slots are asked later.
    const Case cases[] = {
        {"33: bordering subordinates", 33, 1000, nullptr, {127, 47, 126, 48, 0, 47, 47, 47, 49}},
        {"36: the envoys' cost", 36, 45, nullptr, {127, 0, 126, 2, 0, 0, 49, 0, 49}},
        {"37: subordination", 37, 1000, nullptr, {127, 0, 126, 48, 50, 125, 49, 33, 50}},
        {"37: its cost", 37, 79, nullptr, {127, 2, 126, 48, 50, 125, 2, 33, 50}},
        {"37: no partner slot left", 37, 1000,
         [] { std::memset(world.daimyo[kPlayer].partner, 8, sizeof world.daimyo[kPlayer].partner); },
         {127, 54, 126, 48, 50, 125, 49, 33, 50}},
        {"38: vassalage", 38, 1000, nullptr, {127, 47, 126, 48, 0, 47, 47, 47, 49}},
        {"38: too many corps together", 38, 1000,
         [] {
             // Fills 64 corps slots of the player's house. House 9 then gives 51 instead of 49, so
             // this rule is asked before finished diplomacy.
             for (int i = 0; i < 64; ++i) world.daimyo[kPlayer].gundan[i] = static_cast<int16_t>(i);
         },
         {127, 47, 126, 48, 51, 47, 47, 47, 51}},
        {"39: only a partner", 39, 1000, nullptr, {127, 52, 126, 52, 52, 52, 52, 0, 52}},
        {"39: its cost", 39, 29, nullptr, {127, 52, 126, 52, 52, 52, 52, 2, 52}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the world, because a case may change the partners or the corps. The money and
        // the case's own changes must follow, or the reset would undo them.
        SetUp();
        world.daimyo[kPlayer].money = c.money;
        // Most cases pass nullptr, which makes an empty function; calling that would throw.
        if (c.setUp) c.setUp();
        FillDaimyoList(c.command);
        EXPECT_EQ(States(houses), c.states);
    }
    // The colours: the own house yellow, a refusal red (a diplomacy done yellow), else white.
    SetUp();
    world.daimyo[kPlayer].money = 1000;
    FillDaimyoList(33);
    EXPECT_EQ(world.game.listEntries[1].extra1, 6);
    EXPECT_EQ(world.game.listEntries[2].extra1, 2);
    EXPECT_EQ(world.game.listEntries[3].extra1, 2);
    // An extinct house keeps its place with id -1 and a state of its own, so id -1 does not mark
    // the end of this list.
    EXPECT_EQ(int{world.game.listEntries[3].id}, -1);
    EXPECT_EQ(world.game.listEntries[5].extra1, 7);
    EXPECT_EQ(world.game.listEntries[9].extra1, 6);
    // The id is the general who heads the house, 400 + 5, and not the house number.
    EXPECT_EQ(int{world.game.listEntries[5].id}, 405);
}

TEST_F(DaimyoContents, RelationLevelsWordsAndTheCellsTexts) {
    struct Case {
        int relation, level;
        const char* word;
    };
    // Both ends of each step of twenty: 20 is still level 1 and 21 is level 2. Relation 0 also
    // counts as level 1, so there is no level 0.
    const Case cases[] = {{0, 1, u8"絶交"_sj},  {20, 1, u8"絶交"_sj},  {21, 2, u8"険悪"_sj}, {40, 2, u8"険悪"_sj},
                          {41, 3, u8"平常"_sj}, {60, 3, u8"平常"_sj}, {61, 4, u8"親密"_sj}, {80, 4, u8"親密"_sj},
                          {81, 5, u8"盟友"_sj}, {100, 5, u8"盟友"_sj}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relation);
        world.daimyo[kPlayer].relation[2] = static_cast<uint8_t>(c.relation);
        // The level is stored in the entry by the fill, so a changed relation needs a new one.
        FillDaimyoList(36);
        EXPECT_EQ(world.game.listEntries[2].aux, c.level);
        EXPECT_EQ(DaimyoCell(2).text, std::string("  FAM2  ") + u8"家 "_sj + c.word + u8" －"_sj);
    }
    // The own house has no relation to itself and shows dashes after its name; the extinct house
    // below loses its name as well.
    EXPECT_EQ(DaimyoCell(1).text, std::string("  FAM1  ") + u8"家 ---- --"_sj);
    EXPECT_EQ(DaimyoCell(1).colour, 6);
    EXPECT_EQ(DaimyoCell(3).text, "-------- ---- --");
    EXPECT_EQ(DaimyoCell(3).colour, 2);
}

}  // namespace

namespace {

TEST_F(ListContents, RecordsOutsideTheirTablesReadAsNone) {
    // Entries, corps castles and roads that point past their tables.
    world.game.listEntries[0].id = 5000;
    world.game.listEntries[1].id = -1;
    // Entry 0 is read in turn as a general, a castle, a corps and a province. The number 5000 lies
    // past each table, so each kind falls back to its own empty line.
    EXPECT_EQ(BusyoLine(0, 12, 0).text, "-------------- -- -- -- ---- ----");
    EXPECT_EQ(SiroLine(0, 24, 0).text, "------  -----  ---  ---  -----");
    EXPECT_EQ(GundanLine(0, 0).text, "-------------- -- -- -- -- ----");
    EXPECT_EQ(KuniLine(0, 0).text, "------ ---- ---- -------- ----");
    world.game.listEntries[0].id = 64;
    world.gundan[64].siro = -1;
    // The entry names a real corps again but its castle is -1, so the row is drawn and the six
    // places of the castle name stay blank.
    EXPECT_EQ(GundanLine(0, 1).text.substr(GundanLine(0, 1).text.size() - 6), "      ");  // no castle name
    // A corps without a castle and a number that names no corps both get the answer 1 and not a
    // lookup outside the table.
    EXPECT_EQ(IsGundanInterior(64), 1);
    EXPECT_EQ(IsGundanInterior(9999), 1);
    EXPECT_EQ(IsGundanWithoutTarget(-1), 1);
    world.siro[18].link[4] = 0x1FF;  // castle 511 in place of 25
    // Of the targets 26, 20, 24 and 25 the last is gone and the other three stay listed.
    EXPECT_EQ(FillTargetSiroList(52, 18), 3);
    EXPECT_EQ(CountSiroGundan(431), 0);
    EXPECT_EQ(CountSiroBusyo(-1), 0);
    world.siro[19].gundan[1] = 600;
    // Slot 1 held corps 68. The count passes over the bad number and goes on to slot 2 instead of
    // stopping there.
    EXPECT_EQ(CountSiroGundan(19), 2);  // 65 and 69; the one past the table not counted
}

}  // namespace
