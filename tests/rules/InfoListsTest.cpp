// The corps list and the generals list on a small fixture: their fills, their rows byte for
// byte, the thirteen sorts against the exchange sort they stand for on a full list of 256
// generals with ties, and the header buttons' toggling of the sort key.
#include "rules/InfoLists.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/RuleHelpers.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "tests/support/FixtureWorld.h"

namespace {

// Fills the shared list buffer world.game.listEntries with a house's corps or generals, then
// checks the order of the entries and the text built from them. A fill has to come first, because
// the row functions take a position in that buffer and the sorts rearrange it in place. The larger
// fixture builds 256 generals whose values repeat often, so that the order among equals is tested
// as well. Reversal does not move entries: it changes which entry a display position reads.
constexpr int kPlayer = 1;

class InfoLists : public ::testing::Test {
protected:
    void SetUp() override {
        fixture::ResetAll();
        fixture::BuildEmptyMap();
        world.game.playerDaimyo = kPlayer;
        fixture::SetGeneral(10, "Takeda", "Shin  ");
        fixture::MakeHouse(kPlayer, 10, 12, 0);  // corps 0 in castle 12 of province 2
        // The sort key is a global that PressSortKey changes, so it is put back here; a key left
        // by another test would turn a first press into a reversal.
        info::generalSortKey = info::kSortLoyalty;
    }

    // Asking for one entry more than the fill returned shows the -1 that ends the list.
    static std::vector<int> Ids(int n) {
        std::vector<int> ids;
        for (int i = 0; i < n; ++i) ids.push_back(world.game.listEntries[i].id);
        return ids;
    }
};

// Castles 6, 7 and 12 give corps 3, 1 and then 0 and 2, the last two in the order in which they
// were placed. The house's own list has them as 0, 1, 2, 3, so the fill cannot simply copy it.
TEST_F(InfoLists, TheCorpsListTakesTheHousesCorpsInCastleOrderAndShowsTwoLinesEach) {
    // Corps 1 stands in castle 7, corps 2 in castle 12 after corps 0, corps 3 in castle 6.
    fixture::PlaceCorps(1, 7, {11});
    fixture::PlaceCorps(2, 12, {12, 13, 14, 15});
    fixture::PlaceCorps(3, 6, {16});
    for (int c : {1, 2, 3}) fixture::ListCorps(kPlayer, c);
    EXPECT_EQ(info::FillGundanInfoList(), 4);
    EXPECT_EQ(Ids(5), (std::vector<int>{3, 1, 0, 2, -1}));

    GundanRecord& g = world.gundan[2];
    g.morale = 87;
    g.fatigue = 5;
    g.target = 30;  // castle 30 of province 5
    fixture::SetGeneral(12, "Baba  ", "Nobu  ", 80, 60, 45);
    // Soldiers and guns are stored in tens: 120 + 30 = 150 is shown as 1500, and 12 guns as 120.
    // The four members are spread over both lines, two names on each.
    world.busyo[12].soldiers = 120;
    world.busyo[13].soldiers = 30;
    world.busyo[14].guns = 12;
    const auto lines = info::GundanInfoLines(2);
    const std::string rating = std::to_string(GundanPolitics(2));
    EXPECT_EQ(lines[0], u8"  Baba  Nobu  軍団 政"_sj + std::string(rating.size() < 2 ? " " : "") + rating +
                            u8" 兵 1500 現地   K02   S012   Baba  Nobu     Fam   Given "_sj);
    const std::string military = std::to_string(GundanMilitary(2)), intellect = std::to_string(GundanIntellect(2));
    EXPECT_EQ(lines[1], u8"  士 87 疲  5 軍"_sj + std::string(military.size() < 2 ? " " : "") + military + u8" 知"_sj +
                            std::string(intellect.size() < 2 ? " " : "") + intellect +
                            u8" 鉄  120 目標   K05   S030   Fam   Given    Fam   Given "_sj);
    // Without a target and with empty member slots.
    const auto alone = info::GundanInfoLines(1);
    EXPECT_NE(alone[1].find(u8"目標------ ------ -------------- --------------"_sj), std::string::npos) << alone[1];
    EXPECT_NE(alone[0].find("--------------"), std::string::npos);
    EXPECT_EQ(info::GundanInfoColour(1), 7);
    // Bit 0 of the flags changes the colour from 7 to 6; it is the bit an attack order or a scheme
    // sets on its corps.
    world.gundan[1].flags = 1;
    EXPECT_EQ(info::GundanInfoColour(1), 6);
    EXPECT_EQ(info::GundanInfoMessage(4), u8"  Takeda家  軍団総数  4軍団"_sj);
}

// Unlike the corps list, this one does not follow the castles: general 10 in castle 12 comes
// before those in castle 7. Loyalty and abilities are shown as tens, so 87 becomes 8 and 9 becomes
// 0. The head and the heir show dashes for loyalty, and the 0x80 flag of the corps makes general
// 12 a 臣従.
TEST_F(InfoLists, TheGeneralsListTakesEveryMemberWithHisSlotAndShowsHisRow) {
    fixture::PlaceCorps(1, 7, {11, 12});
    fixture::ListCorps(kPlayer, 1);
    world.daimyo[kPlayer].heir[0] = 11;
    world.busyo[11].status = 1;
    world.gundan[1].flags = 0x80;  // a vassal corps
    EXPECT_EQ(info::FillBusyoInfoList(), 3);
    EXPECT_EQ(Ids(4), (std::vector<int>{10, 11, 12, -1}));
    EXPECT_EQ(world.game.listEntries[2].aux, 1);  // member slot 1

    BusyoRecord& b = world.busyo[12];
    b.age = 34, b.loyalty = 87, b.military = 72, b.intellect = 55, b.politics = 9, b.stipend = 120;
    b.soldiers = 45, b.guns = 3;
    EXPECT_EQ(info::BusyoInfoLine(2, 3, false),
              u8"   3   Fam   Given  34  8  7  5  0  120  450   30    K01   S007  ----  臣従"_sj);
    EXPECT_EQ(info::BusyoInfoLine(0, 3, false),
              u8"   1   TakedaShin   30 --  5  5  5 ----    0    0    K02   S012 軍団長 当主"_sj);
    EXPECT_EQ(info::BusyoInfoLine(1, 3, false).substr(0, 26), u8"   2   Fam   Given  30 -- "_sj);
    EXPECT_NE(info::BusyoInfoLine(1, 3, false).find(u8"世継"_sj), std::string::npos);
    // Reversed, the numbers still count the display positions.
    EXPECT_EQ(info::BusyoInfoLine(0, 3, true).substr(0, 20), u8"   1   Fam   Given  "_sj);
    EXPECT_EQ(info::BusyoInfoLine(2, 3, true).substr(0, 20), u8"   3   TakedaShin   "_sj);
    EXPECT_EQ(info::BusyoInfoMessage(3), u8"  Takeda家　武将総数 3人"_sj);
}

// With a count of 1, position 2 counted from the end would be 1 - 1 - 2 = -2, yet the result must
// be -1 as for each position outside the list. Positions 255, 256 and 300 test the edge of the 256
// entry buffer and beyond it.
TEST_F(InfoLists, PositionsFromTheCountOnShowDashesInEitherOrder) {
    const std::string dashes = "---- -------------- -- -- -- -- -- ---- ---- ----  ----   ----   ----  ----";
    EXPECT_EQ(info::FillBusyoInfoList(), 1);
    for (bool reversed : {false, true}) {
        EXPECT_NE(info::BusyoInfoLine(0, 1, reversed), dashes);
        for (int p : {1, 2, 14, 255, 256, 300}) {
            EXPECT_EQ(info::BusyoInfoEntry(p, 1, reversed), -1) << p;
            EXPECT_EQ(info::BusyoInfoLine(p, 1, reversed), dashes) << p;
        }
    }
    EXPECT_EQ(info::BusyoInfoEntry(0, 0, true), -1);  // no generals: nothing to count back from
    // A full buffer: the last position is the last entry, nothing past it is read.
    EXPECT_EQ(info::BusyoInfoEntry(255, 256, false), 255);
    EXPECT_EQ(info::BusyoInfoEntry(255, 256, true), 0);
    EXPECT_EQ(info::BusyoInfoEntry(256 + 14, 256, false), -1);
}

// 64 corps of four generals in castles 6..69: 256 generals with many equal values.
class FullLists : public InfoLists {
protected:
    // The base fixture has already put corps 0 in castle 12. It is taken out of the house, the
    // corps and the castle before the loop places it in castle 6; otherwise castle 12 would go on
    // listing it.
    void SetUp() override {
        InfoLists::SetUp();
        world.daimyo[kPlayer].gundan[0] = -1;
        world.gundan[0].busyo[0] = -1;
        world.siro[12].gundan[0] = -1;
        for (int c = 0; c < 64; ++c) {
            // 7 and 64 share no factor, so each castle from 6 to 69 receives exactly one corps,
            // but out of corps order: corps 1 stands in 13 and corps 10 in 12. The castle and
            // province sorts thus have real work to do.
            const int castle = 6 + (c * 7) % 64;
            world.siro[castle].owner = kPlayer;
            std::vector<int> members;
            for (int m = 0; m < 4; ++m) members.push_back(100 + 4 * c + m);
            fixture::PlaceCorps(c, castle, {members[0], members[1], members[2], members[3]});
            fixture::ListCorps(kPlayer, c);
            if (c % 5 == 0) world.gundan[c].flags = 0x80;
        }
        // General 137 is the second member of corps 9, so the head is neither first in the list
        // nor a corps leader.
        world.daimyo[kPlayer].head = 137;
        for (int i = 0; i < 256; ++i) {
            BusyoRecord& b = world.busyo[100 + i];
            const char* families[] = {"Aso   ", "Oda   ", "  Imai", "Ueda  ", "Oda   "};
            fixture::SetGeneral(100 + i, families[i % 5], "G     ", (i * 37) % 100, (i * 53) % 100, (i * 71) % 100);
            b.age = static_cast<uint8_t>(20 + i % 7);
            b.loyalty = static_cast<uint8_t>((i * 13) % 100);
            b.soldiers = static_cast<uint16_t>((i % 9) * 10);
            b.guns = static_cast<uint16_t>(i % 4);
            b.stipend = static_cast<uint8_t>((i * 11) % 50);
            b.status = i % 23 == 0 ? 1 : i % 31 == 0 ? 2 : 0;
        }
        world.busyo[137].status = 1;
    }
};

// Repeated passes over neighbouring pairs, swapping only when the second comes strictly first.
void ExchangeSort(std::vector<ListEntry>& v, const std::function<bool(const ListEntry&, const ListEntry&)>& first) {
    // Each pass carries the entry that belongs last to the end of the range, so the range shrinks
    // by one. Equal entries are not swapped and keep their order, which is the part of the result
    // a plain std::sort would not guarantee.
    for (size_t end = v.size(); end > 1; --end)
        for (size_t i = 0; i + 1 < end; ++i)
            if (first(v[i + 1], v[i])) std::swap(v[i], v[i + 1]);
}

TEST_F(FullLists, EverySortIsTheExchangeSortOverTheWholeFullList) {
    const auto B = [](const ListEntry& e) -> const BusyoRecord& { return world.busyo[e.id]; };
    const auto castleOf = [&](const ListEntry& e) { return static_cast<int>(world.gundan[B(e).gundan].siro); };
    const auto family = [&](const ListEntry& e) { return e.id == 137 ? 0 : B(e).status == 1 ? 1 : 2; };
    // The key counts only among generals of class 2. Two family members compare as equal whatever
    // their loyalty or stipend, and so stay in their previous order behind the head.
    const auto byFamilyThen = [&](auto key) {
        return [=](const ListEntry& a, const ListEntry& b) {
            if (family(a) != family(b)) return family(a) < family(b);
            return family(a) == 2 && key(a) > key(b);
        };
    };
    // The name sort looks at just two bytes, the first after any leading blanks and the one behind
    // it: Oda gives 79 * 256 + 100 = 20324, and the indented Imai starts at its I. Larger codes
    // come first, so Ueda leads and Aso ends the list.
    const auto code = [&](const ListEntry& e) {
        const std::string n(B(e).family, 12);
        size_t i = 0;
        while (i < 12 && n[i] == ' ') ++i;
        return static_cast<unsigned char>(n[i]) * 256 + static_cast<unsigned char>(i + 1 < 12 ? n[i + 1] : 0);
    };
    // Status 2 has no class of its own; such a general is placed by the flag of his corps, 2 with
    // 0x80 and 3 without.
    const auto rank = [&](const ListEntry& e) {
        if (e.id == 137) return 0;
        if (B(e).status == 1) return 1;
        return world.gundan[B(e).gundan].flags & 0x80 ? 2 : 3;
    };
    struct Case {
        int key;
        std::function<bool(const ListEntry&, const ListEntry&)> first;
    };
    const Case cases[] = {
        {info::kSortAge, [&](auto& a, auto& b) { return B(a).age > B(b).age; }},
        {info::kSortLoyalty, byFamilyThen([&](const ListEntry& e) { return B(e).loyalty / 10; })},
        {info::kSortMilitary, [&](auto& a, auto& b) { return B(a).military / 10 > B(b).military / 10; }},
        {info::kSortIntellect, [&](auto& a, auto& b) { return B(a).intellect / 10 > B(b).intellect / 10; }},
        {info::kSortPolitics, [&](auto& a, auto& b) { return B(a).politics / 10 > B(b).politics / 10; }},
        {info::kSortSoldiers, [&](auto& a, auto& b) { return B(a).soldiers > B(b).soldiers; }},
        {info::kSortGuns, [&](auto& a, auto& b) { return B(a).guns > B(b).guns; }},
        {info::kSortStipend, byFamilyThen([&](const ListEntry& e) { return static_cast<int>(B(e).stipend); })},
        {info::kSortKuni, [&](auto& a, auto& b) { return SiroKuni(castleOf(a)) < SiroKuni(castleOf(b)); }},
        {info::kSortSiro, [&](auto& a, auto& b) { return castleOf(a) < castleOf(b); }},
        {info::kSortName, [&](auto& a, auto& b) { return code(a) > code(b); }},
        {info::kSortLeader, [&](auto& a, auto& b) { return a.aux == 0 && b.aux != 0; }},
        {info::kSortStatus, [&](auto& a, auto& b) { return rank(a) < rank(b); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(info::FillBusyoInfoList(), 256);
        // A sort already applied, so that each starts from a mixed order.
        info::SortBusyoList(info::kSortGuns);
        // The copy is taken after the preparatory sort, so both sorts start from the same order
        // and their ties can be compared.
        std::vector<ListEntry> expected(world.game.listEntries, world.game.listEntries + 256);
        ExchangeSort(expected, c.first);
        info::SortBusyoList(c.key);
        for (int i = 0; i < 256; ++i) {
            // The member slot in aux has to travel with the general's id; the leader sort reads
            // it.
            ASSERT_EQ(int{world.game.listEntries[i].id}, int{expected[static_cast<size_t>(i)].id}) << i;
            ASSERT_EQ(int{world.game.listEntries[i].aux}, int{expected[static_cast<size_t>(i)].aux}) << i;
        }
    }
    // The loyalty sort puts the house head first, then the family in their previous order.
    info::FillBusyoInfoList();
    info::SortBusyoByLoyalty();
    EXPECT_EQ(int{world.game.listEntries[0].id}, 137);
    EXPECT_EQ(int{world.game.listEntries[1].id}, 100);
    EXPECT_EQ(int{world.game.listEntries[2].id}, 123);
}

// Pressing the current key flips bit 0x80 of the stored key and leaves the entries where they are,
// so the order stays 11, 12, 10 in all three age steps. The leader sort then starts from that
// order and only moves 12, who is in slot 1, behind the two leaders 11 and 10.
TEST_F(InfoLists, AHeaderButtonSortsByANewKeyAndTurnsTheCurrentOneAround) {
    fixture::PlaceCorps(1, 7, {11, 12});
    fixture::ListCorps(kPlayer, 1);
    world.busyo[10].age = 50, world.busyo[11].age = 70, world.busyo[12].age = 60;
    info::FillBusyoInfoList();
    struct Step {
        int key;
        bool reversed;
        uint8_t sortKey;
        std::vector<int> order;
    };
    const Step steps[] = {
        {info::kSortAge, false, 0, {11, 12, 10}},      // a new key sorts
        {info::kSortAge, true, 0x80, {11, 12, 10}},    // the same key: reversed, not sorted again
        {info::kSortAge, false, 0, {11, 12, 10}},      // and back
        {info::kSortSiro, false, 9, {11, 12, 10}},     // castle 7 before 12, equal ones kept
        {info::kSortLeader, false, 12, {11, 10, 12}},  // leaders first
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        EXPECT_EQ(info::PressSortKey(s.key), s.reversed);
        EXPECT_EQ(info::generalSortKey, s.sortKey);
        EXPECT_EQ(Ids(3), s.order);
    }
    // The list opens sorted only by the keys of the plain sorts.
    for (int key : {0, 1, 2, 3, 4, 5, 6, 7, 9}) EXPECT_TRUE(info::SortsAtOpening(key)) << key;
    for (int key : {8, 11, 12, 13}) EXPECT_FALSE(info::SortsAtOpening(key)) << key;
}

}  // namespace
