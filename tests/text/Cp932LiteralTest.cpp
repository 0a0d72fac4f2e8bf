/*
 * Checks the _sj suffix, which turns a u8 literal into CP932 bytes at compile time. The
 * static_asserts fix the type and size of the result, so a break there stops the build. The tests
 * compare the bytes at run time, mainly for characters where several codes or none might be
 * expected, and copy a literal into a fixed-width field.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string_view>
#include <type_traits>

#include "platform/text/Cp932.h"

namespace {

// The bytes of a literal without its NUL, embedded NULs included.
template <std::size_t M>
constexpr std::string_view Bytes(const char (&s)[M]) {
    // For "ab\0ｶ" M is 5 and the view has 4 bytes, where strlen would have stopped at 2.
    return {s, M - 1};
}

// Made while compiling, usable as const char*, sized like a char array with its NUL.
constexpr const char* kCaption = u8"全国地図"_sj;
// Four kanji of two bytes each and the NUL.
static_assert(sizeof(u8"全国地図"_sj) == 9);
// Half-width katakana take one byte each, the mark ﾟ counting on its own: five, the digit and the
// NUL.
static_assert(sizeof(u8"ﾊﾟﾀｰﾝ1"_sj) == 7);
// The array's length is part of the type; a plain pointer would make sizeof useless for the copy
// below.
static_assert(std::is_same_v<decltype(u8"ab"_sj), const char (&)[3]>);
static_assert(u8"全国地図"_sj[8] == '\0');

struct LiteralCase {
    const char* what;
    std::string_view got;
    std::string_view want;
};

TEST(Cp932Literal, GivesTheCp932Bytes) {
    const LiteralCase cases[] = {
        {"kanji", Bytes(u8"全国地図"_sj), "\x91\x53\x8D\x91\x92\x6E\x90\x7D"},
        {"half-width katakana and a digit", Bytes(u8"ﾊﾟﾀｰﾝ1"_sj), "\xCA\xDF\xC0\xB0\xDD" "1"},
        {"horizontal bar U+2015", Bytes(u8"―"_sj), "\x81\x5C"},
        {"fullwidth tilde U+FF5E", Bytes(u8"～"_sj), "\x81\x60"},
        {"fullwidth hyphen-minus U+FF0D", Bytes(u8"－"_sj), "\x81\x7C"},
        {"parallel to U+2225", Bytes(u8"∥"_sj), "\x81\x61"},
        {"fullwidth not sign U+FFE2: JIS before NEC-selected and IBM", Bytes(u8"￢"_sj), "\x81\xCA"},
        {"circled one: NEC row 13", Bytes(u8"①"_sj), "\x87\x40"},
        {"roman one: NEC row 13 before IBM", Bytes(u8"Ⅰ"_sj), "\x87\x54"},
        {"small roman one: IBM before NEC-selected", Bytes(u8"ⅰ"_sj), "\xFA\x40"},
        {"because: JIS before NEC and IBM", Bytes(u8"∵"_sj), "\x81\xE6"},
        {"kanji of the IBM extensions only", Bytes(u8"髙"_sj), "\xFB\xFC"},
        {"section sign from Latin-1", Bytes(u8"§"_sj), "\x81\x98"},
        {"face name with its blank", Bytes(u8"ＭＳ ゴシック"_sj),
         "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E"},
        {"rank name padded with blanks", Bytes(u8"  豪族  "_sj), "  \x8D\x8B\x91\xB0  "},
        {"format with ASCII, backslash and tilde", Bytes(u8"%8s家\\~\n"_sj), "%8s\x89\xC6\\~\n"},
        {"empty", Bytes(u8""_sj), ""},
        {"embedded NUL kept", Bytes(u8"ab\0ｶ"_sj), std::string_view("ab\0\xB6", 4)},
    };
    for (const LiteralCase& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(Cp932Literal, FillsAFixedWidthField) {
    EXPECT_EQ(std::strlen(kCaption), 8u);
    char field[14] = {};
    // Four kanji and the NUL are 9 bytes, which fit in 14. A longer text would stop the build
    // instead of overrunning the field.
    static_assert(sizeof(u8"大名情報"_sj) <= sizeof field);
    std::memcpy(field, u8"大名情報"_sj, sizeof(u8"大名情報"_sj));
    EXPECT_STREQ(field, "\x91\xE5\x96\xBC\x8F\xEE\x95\xF1");
}

}  // namespace
