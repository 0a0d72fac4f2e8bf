#include <gtest/gtest.h>
#include <iconv.h>

#include <iterator>
#include <string>
#include <string_view>

#include "Cp932DecodeTable.h"
#include "platform/text/Cp932.h"

namespace {

using platform::Cp932ToJis;
using platform::Cp932ToUnicode;
using platform::Cp932ToUtf8;
namespace table = platform::cp932_table;

TEST(Cp932Table, EveryCodeDecodesAndItsCharacterEncodesBack) {
    int ascii = 0, kana = 0, jis = 0, necRow13 = 0, necSelected = 0, ibm = 0;
    for (uint32_t entry : table::kDecode) {
        const uint16_t code = entry >> 16;
        const char32_t unicode = entry & 0xFFFF;
        ASSERT_EQ(Cp932ToUnicode(code), unicode) << std::hex << code;
        const int back = platform::cp932_detail::EncodeChar(unicode);
        ASSERT_GE(back, 0) << std::hex << code;
        ASSERT_EQ(Cp932ToUnicode(static_cast<uint16_t>(back)), unicode) << std::hex << code;
        if (code < 0x80) ++ascii;
        else if (code <= 0xFF) ++kana;
        else if (code >> 8 == 0x87) ++necRow13;
        else if (code >> 8 == 0xED || code >> 8 == 0xEE) ++necSelected;
        else if (code >> 8 >= 0xFA) ++ibm;
        else ++jis;
    }
    EXPECT_EQ(ascii, 128);
    EXPECT_EQ(kana, 63);
    EXPECT_EQ(jis, 6879);
    EXPECT_EQ(necRow13, 83);
    EXPECT_EQ(necSelected, 374);
    EXPECT_EQ(ibm, 388);
    for (uint32_t entry : table::kEncode)
        ASSERT_EQ(Cp932ToUnicode(entry & 0xFFFF), static_cast<char32_t>(entry >> 16)) << std::hex << entry;
}

TEST(Cp932Table, CodesWithoutACharacter) {
    const uint16_t codes[] = {
        0x80, 0xA0, 0xFD, 0xFF,  // single bytes outside ASCII and katakana
        0x81,                    // a lead byte alone
        0x817F, 0x81AD,          // trail 7F; a gap in row 2
        0x8540, 0x889E,          // rows 9-15 and the end of row 16 before its first kanji
        0xEB9F, 0xEBA0, 0xEBA1, 0xEBA2,  // the special family codes
        0xF040, 0xF9FC,          // the user-defined area
        0xFC4C, 0xFCFC,          // past the IBM extensions
        0xA040,                  // not a lead byte
    };
    for (uint16_t code : codes) EXPECT_FALSE(Cp932ToUnicode(code)) << std::hex << code;
    EXPECT_EQ(platform::cp932_detail::EncodeChar(U'\u301C'), -1);  // iconv's one-way wave dash
    EXPECT_EQ(platform::cp932_detail::EncodeChar(U'\u20AC'), -1);
    EXPECT_EQ(platform::cp932_detail::EncodeChar(U'\U0001F600'), -1);
}

TEST(Cp932Table, JisCodeAtTheBoundaries) {
    const struct {
        uint16_t code, jis;
    } cases[] = {
        {0x8140, 0x2121}, {0x817E, 0x215F}, {0x8180, 0x2160},  // the trail gap at 7F
        {0x819E, 0x217E}, {0x819F, 0x2221}, {0x81FC, 0x227E},  // 9E ends the odd row, 9F starts the even
        {0x8740, 0x2D21},                                      // NEC row 13
        {0x9F40, 0x5D21}, {0x9FFC, 0x5E7E},                    // the last lead before the gap
        {0xE040, 0x5F21}, {0xEAA4, 0x7426}, {0xEFFC, 0x7E7E},  // after it, up to row 94
        {0x817F, 0}, {0x813F, 0}, {0x81FD, 0},                 // bad trails
        {0xA040, 0}, {0xDF40, 0}, {0xF040, 0}, {0xFA40, 0},    // no JIS row
    };
    for (const auto& c : cases) EXPECT_EQ(Cp932ToJis(c.code), c.jis) << std::hex << c.code;
}

// glibc's own Shift_JIS -> EUC-JP conversion gives the JIS code of every JIS X 0208 character.
TEST(Cp932Table, JisCodeAgreesWithIconvForEveryJisCharacter) {
    iconv_t cd = iconv_open("EUC-JP", "SHIFT_JIS");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    int compared = 0;
    for (uint32_t entry : table::kDecode) {
        const uint16_t code = entry >> 16;
        if (code <= 0xFF || code >= 0xF000 || code >> 8 == 0x87 || code >> 8 == 0xED || code >> 8 == 0xEE) continue;
        char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        char out[8];
        char* ip = in;
        char* op = out;
        size_t il = 2, ol = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || op - out != 2) continue;
        const uint16_t jis = static_cast<uint16_t>((static_cast<uint8_t>(out[0]) & 0x7F) << 8 |
                                                   (static_cast<uint8_t>(out[1]) & 0x7F));
        ASSERT_EQ(Cp932ToJis(code), jis) << std::hex << code;
        ++compared;
    }
    iconv_close(cd);
    EXPECT_GT(compared, 6800);
}

TEST(Cp932ToUtf8, DecodesAndMarksWhatItCannot) {
    const struct {
        std::string_view in;
        std::string_view want;
    } cases[] = {
        {"\x91\x53\x8D\x91\x92\x6E\x90\x7D", "全国地図"},
        {"\xB6\xC5 A1", "ｶﾅ A1"},
        {"\x87\x40\xFA\x40\xFB\xFC\x81\x5C\x81\x60", "①ⅰ髙―～"},
        {"\\~", "\\~"},
        {"A\x81", "A\uFFFD"},                       // a lead byte at the end
        {"\x81 A", "\uFFFD A"},                     // a lead byte before a byte that cannot trail
        {"\xEB\x9F\xEB\xA0\xEB\xA1", "\uFFFD\uFFFD\uFFFD"},  // a special family code: three pairs
        {"\x80\xA0\xFD", "\uFFFD\uFFFD\uFFFD"},
        {"\xF0\x40", "\uFFFD"},                     // user-defined
        {std::string_view("a\0b", 3), std::string_view("a\0b", 3)},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Cp932ToUtf8(c.in), c.want) << Cp932ToUtf8(c.in);
}

// The data tool's texts go through the same table as the literals: every character of the
// encoding table, written in UTF-8, gives its code; what the table lacks is refused.
TEST(Utf8ToCp932, EncodesByTheLiteralsTableAndRefusesWhatItLacks) {
    std::string out;
    for (uint32_t entry : table::kEncode) {
        const uint16_t code = entry & 0xFFFF;
        const std::string bytes = code > 0xFF ? std::string{static_cast<char>(code >> 8), static_cast<char>(code)}
                                              : std::string(1, static_cast<char>(code));
        ASSERT_TRUE(platform::Utf8ToCp932(Cp932ToUtf8(bytes), out)) << std::hex << entry;
        ASSERT_EQ(out, bytes) << std::hex << entry;
    }
    ASSERT_TRUE(platform::Utf8ToCp932("全国地図 ﾊﾟﾀｰﾝ1", out));
    EXPECT_EQ(out, std::string(u8"全国地図 ﾊﾟﾀｰﾝ1"_sj));
    for (const char* bad : {"価格€", "〜", "\xFF", "\xC1\x81", "\xE5\x85"}) {
        EXPECT_FALSE(platform::Utf8ToCp932(bad, out)) << bad;
    }
}

}  // namespace
