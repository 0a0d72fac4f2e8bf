// The endings' texts as CP932 bytes: the year in kanji, the player's house on the doors (a
// special family by its four-kanji name, blanks removed), the epilogue's dated first line and
// its named lines, and the closing lines.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/World.h"
#include "ending/EndingTexts.h"
#include "platform/text/Cp932.h"
#include "tests/ending/EndingFixture.h"
#include "tests/support/FixtureWorld.h"

namespace {

// Every test starts from the same small world, dated 1582. The head of the player's house is
// general 0, so Head changes the names in the texts by renaming that one general.
class EndingTextsTest : public ::testing::Test {
protected:
    void SetUp() override { BuildEndingWorld(); }
    // The name of the head of the player's house.
    static void Head(const char* family, const char* given) { fixture::SetGeneral(0, family, given); }
};

// The year is written digit by digit, not as a number in words: zeros appear as 〇, both inside
// (1509) and at the end (1600).
TEST_F(EndingTextsTest, TheYearInKanjiDigits) {
    struct Case {
        int year;
        const char* text;
    } cases[] = {{1582, u8"一五八二年"_sj}, {1600, u8"一六〇〇年"_sj}, {1509, u8"一五〇九年"_sj}};
    for (const Case& c : cases) EXPECT_EQ(KanjiYear(c.year), c.text) << c.year;
}

// The two families given as raw bytes differ only in their first two bytes, yet each must come out
// as its own four-kanji name, both as the house and before the given name.
TEST_F(EndingTextsTest, TheDoorsNameTheHouseWithoutBlanks) {
    struct Case {
        const char* family;
        const char* given;
        int type;
        std::array<std::string, 3> lines;
    } cases[] = {
        {u8"織田"_sj, u8"信長"_sj, 0, {u8"一五八二年"_sj, u8"織田家の織田信長が"_sj, u8"関白に任命されました"_sj}},
        {"\xEB\x9F\xEB\xA0\xEB\xA1", u8"元親"_sj, 1,
         {u8"一五八二年"_sj, u8"長宗我部家の長宗我部元親が"_sj, u8"全国を統一しました"_sj}},
        {"\xEB\xA2\xEB\xA0\xEB\xA1", u8"治長"_sj, 1,
         {u8"一五八二年"_sj, u8"五十公野家の五十公野治長が"_sj, u8"全国を統一しました"_sj}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines[1]);
        Head(c.family, c.given);
        EXPECT_EQ(DoorLines(c.type), c.lines);
    }
}

// Unlike the doors, the epilogue keeps the blanks that pad a two-kanji name. Argument 0 gives the
// regent's text, 1 the shogun's.
TEST_F(EndingTextsTest, TheEpilogueIsDatedAndNamesTheHead) {
    Head(u8"織田"_sj, u8"信長"_sj);
    const auto regent = EpilogueLines(0);
    EXPECT_EQ(regent[0], u8"天正―〇年（１５８２）夏、織田  信長  公、"_sj);
    EXPECT_EQ(regent[4], u8"織田  家の御威勢、飛ぶ鳥落とさんばかりの有り"_sj);
    EXPECT_EQ(regent[6], u8"  されど、信長  公武略優れたる大将なれば、御"_sj);
    EXPECT_EQ(regent[9], u8"にて、遠からず天下を一統なされるは必定に候。"_sj);
    const auto shogun = EpilogueLines(1);
    EXPECT_EQ(shogun[3], u8"  信長  公、武家の棟梁たる候征夷大将軍の御位"_sj);
    EXPECT_EQ(shogun[8], u8"事果たされ候事、初代信長  公の武略優れたる由"_sj);

    // The first year of an era is written 元, with a blank on each side: four bytes, as many as the
    // two full-width characters it replaces, so the rest of the line stays in place.
    world.game.eraYear = 1;
    Head("\xEB\x9F\xEB\xA0\xEB\xA1", u8"元親"_sj);
    EXPECT_EQ(EpilogueLines(0)[0], u8"天正 元 年（１５８２）夏、長宗我部元親  公、"_sj);
    EXPECT_EQ(EpilogueLines(0)[4], u8"長宗我部家の御威勢、飛ぶ鳥落とさんばかりの有り"_sj);
}

// Seasons count from 0 for spring to 3 for winter. The blanks around the year and the season
// differ between the three functions and are part of what is compared.
TEST_F(EndingTextsTest, ClosingLines) {
    Head(u8"織田"_sj, u8"信長"_sj);
    EXPECT_EQ(ClosingLine(1, 1590, 3), u8"1590年冬、織田  信長  は征夷大将軍に任命されました"_sj);
    EXPECT_EQ(ClosingLine(4, 1590, 0), u8"1590年春、織田  信長  は関白に任命されました"_sj);
    EXPECT_EQ(TimeLimitLine(1600), u8"1600年 春、長すぎた戦国の世は暮れていきます"_sj);
    EXPECT_EQ(ChronicleDateLine(1561, 2), u8" 1561年  秋"_sj);
}

}  // namespace
