/*
 * Checks how names, digits and era years become display text, and that fixed-width name fields are
 * read no further than their end. Lengths here count bytes, and a full-width character takes two
 * of them. House names are looked up through the world: DaimyoName goes from the house to its head
 * general and formats that general's family name. A last test covers the program directory, which
 * is put in front of relative file paths.
 */
#include "core/NameFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/ProgramDir.h"
#include "core/Texts.h"
#include "core/World.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/TempFolder.h"

namespace {

const std::string kCode1 = "\xEB\x9F\xEB\xA0\xEB\xA1";
const std::string kCode2 = "\xEB\xA2\xEB\xA0\xEB\xA1";

TEST(NameFormat, FormatBusyoName) {
    struct Case {
        std::string name, shown;
    } cases[] = {
        {"Oda   Nobuna", "  Oda   Nobuna"},
        {"Oda   ", "  Oda   "},  // a family name alone
        {kCode1 + "Motoch", std::string(kFamilyChosokabe) + "Motoch"},
        {kCode2 + "Haruna", std::string(kFamilyIjimino) + "Haruna"},
        {"Short", "Short"},  // shorter than six bytes: left alone
        {"", ""},
        {std::string(262, 'x'), std::string(262, 'x')},  // longer than 261: left alone
        {std::string(261, 'x'), "  " + std::string(261, 'x')},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatBusyoName(c.name), c.shown) << c.name;
}

TEST(NameFormat, FormatBusyoNameInPlaceNeedsRoomForTwoMoreBytes) {
    // Twelve characters, two leading spaces and the terminator make exactly 15 bytes. With 14 the
    // name has to stay as it was rather than lose its last character.
    char fits[15] = "Oda   Nobuna";
    FormatBusyoName(fits, sizeof fits);
    EXPECT_STREQ(fits, "  Oda   Nobuna");
    char tight[14] = "Oda   Nobuna";
    FormatBusyoName(tight, sizeof tight);
    EXPECT_STREQ(tight, "Oda   Nobuna");
}

TEST(NameFormat, IsSpecialFamily) {
    EXPECT_TRUE(IsSpecialFamily(kCode1 + "Motoch"));
    EXPECT_TRUE(IsSpecialFamily(kCode2));
    EXPECT_FALSE(IsSpecialFamily("Oda   Nobuna"));
    // The whole six-byte code has to match: four bytes of it, or six with a different last byte,
    // are an ordinary name.
    EXPECT_FALSE(IsSpecialFamily(kCode1.substr(0, 4)));
    EXPECT_FALSE(IsSpecialFamily("\xEB\x9F\xEB\xA0\xEB\xA2"));
}

TEST(NameFormat, DigitsAndEraYears) {
    EXPECT_EQ(ToFullWidthDigits(" 1560"), " \x82\x50\x82\x54\x82\x55\x82\x4F");  // １５６０
    EXPECT_EQ(ToFullWidthDigits("a-9"), "a-\x82\x58");  // ９
    struct Case {
        int year;
        std::string shown;
    } cases[] = {
        {1, kEraFirstYear},
        {2, std::string(" ") + kEraNumerals[2]},
        {5, std::string(" ") + kEraNumerals[5]},
        {10, std::string(kEraNumerals[1]) + kEraNumerals[0]},
        {11, std::string(kEraNumerals[1]) + kEraNumerals[1]},
        {23, std::string(kEraNumerals[2]) + kEraNumerals[3]},
    };
    // From year 10 on, tens and units take one numeral each: 23 gives kEraNumerals[2] then
    // kEraNumerals[3], and 10 keeps its zero. Below ten a space fills the place of the tens, and
    // year 1 has a text of its own.
    for (const auto& c : cases) EXPECT_EQ(FormatEraYear(c.year), c.shown) << c.year;
}

TEST(NameFormat, NamesFromRecordsStayInsideTheirFields) {
    fixture::ResetAll();
    std::memset(&world.busyo[3], 'A', 32);  // no terminator anywhere in the record
    EXPECT_EQ(BusyoName(3), std::string(12, 'A'));
    std::memset(world.kuni[0].name, 'K', sizeof world.kuni[0].name);
    EXPECT_EQ(FieldText(world.kuni[0].name), std::string(7, 'K'));
    EXPECT_EQ(BusyoName(-1), "");
    EXPECT_EQ(BusyoName(1024), "");

    fixture::BuildEmptyMap();
    fixture::SetGeneral(7, kCode1.c_str(), "Motoch");
    fixture::MakeHouse(4, 7, 30, 70);
    EXPECT_EQ(DaimyoName(4), kFamilyChosokabe);
    // The house still has general 7 as its head, so renaming him has to show in the house name at
    // once; the short family name is padded to six bytes.
    fixture::SetGeneral(7, "Oda", "Nobuna");
    EXPECT_EQ(DaimyoName(4), "  Oda   ");
    EXPECT_EQ(DaimyoName(5), "");  // extinct
}

TEST(NameFormat, TextTablesKeepTheirWidths) {
    for (const auto& rank : kRankFields) EXPECT_EQ(std::strlen(rank), 8u);
    for (const auto& title : kCourtTitleNames) EXPECT_LT(std::strlen(title), 12u);
    for (const auto& season : kSeasonNames) EXPECT_EQ(std::strlen(season), 2u);
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(std::strlen(kPhaseNames[p]), 4u);
}

TEST(ProgramDirTest, CurrentDirectoryWithBackslash) {
    TempFolder folder;
    // Has to run after the TempFolder is set up, because that folder is the directory it is
    // expected to pick up.
    InitProgramDir();
    EXPECT_EQ(ProgramDir(), folder.Path() + "\\");
    EXPECT_EQ(PrependProgramDir("SOUND\\KOUSHIN.MID"), folder.Path() + "\\SOUND\\KOUSHIN.MID");
}

}  // namespace
