// CP932 text: compile-time literals, code lookups and conversion at the system boundary.
//
//   constexpr const char* caption = u8"全国地図"_sj;   // 91 53 8D 91 92 6E 90 7D 00
//   static_assert(sizeof(u8"全国地図"_sj) == 9);      // the bytes with the NUL
//
// `_sj` turns a UTF-8 literal into a NUL-terminated `const char` array of CP932 bytes
// while compiling; a character that CP932 lacks stops the build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Cp932Table.h"

namespace platform {

// The Unicode character of a CP932 code (a single byte below 0x100, or lead << 8 | trail);
// nothing for an unassigned or invalid code.
std::optional<char32_t> Cp932ToUnicode(uint16_t code);

// CP932 text as UTF-8, for window titles and diagnostics. A byte or pair that decodes to
// nothing becomes U+FFFD; a lead byte whose next byte cannot trail stands alone.
std::string Cp932ToUtf8(std::string_view text);

// The CP932 bytes of UTF-8 text, by the same table as the _sj literal (the data tool's texts);
// false when the text is not valid UTF-8 or holds a character that CP932 lacks.
bool Utf8ToCp932(std::string_view utf8, std::string& out);

// The JIS X 0208 code (row + 0x20) << 8 | (cell + 0x20) of a double-byte CP932 code, or 0
// when the code lies outside the 94 x 94 JIS square (the lead bytes F0-FC, bad trails).
constexpr uint16_t Cp932ToJis(uint16_t code) {
    const unsigned lead = code >> 8, trail = code & 0xFF;
    if (!((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF))) return 0;
    if (trail < 0x40 || trail > 0xFC || trail == 0x7F) return 0;
    unsigned row = (lead <= 0x9F ? lead - 0x70 : lead - 0xB0) * 2 - 1;  // 0x21, 0x23, ...
    unsigned cell;
    if (trail >= 0x9F) {
        ++row;
        cell = trail - 0x7E;
    } else {
        cell = trail < 0x7F ? trail - 0x1F : trail - 0x20;
    }
    return static_cast<uint16_t>(row << 8 | cell);
}

namespace cp932_detail {

// The code a character encodes to, or -1.
constexpr int EncodeChar(char32_t c) {
    if (c > 0xFFFF) return -1;
    std::size_t lo = cp932_table::kEncodeBlocks[c >> 8], hi = cp932_table::kEncodeBlocks[(c >> 8) + 1];
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        const uint32_t entry = cp932_table::kEncode[mid];
        const char32_t key = entry >> 16;
        if (key == c) return static_cast<int>(entry & 0xFFFF);
        if (key < c) lo = mid + 1; else hi = mid;
    }
    return -1;
}

// The literal as the compiler hands it over: UTF-8 with its NUL.
template <std::size_t N>
struct Utf8Literal {
    char8_t text[N];
    consteval Utf8Literal(const char8_t (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

inline constexpr std::size_t kNone = static_cast<std::size_t>(-1);
inline constexpr char32_t kMalformed = 0xFFFFFFFF;

// CP932 never takes more bytes than UTF-8, so N bytes hold the result.
template <std::size_t N>
struct Encoded {
    char bytes[N] = {};
    std::size_t length = 0;
    std::size_t badOffset = kNone;  // byte offset in the UTF-8 text of the first failure
    char32_t badChar = 0;           // that character, or kMalformed
};

// The UTF-8 character at s[i] (i < n), moving i past it; kMalformed for a bad or overlong
// sequence.
template <class Char>
constexpr char32_t NextUtf8(const Char* s, std::size_t n, std::size_t& i) {
    const unsigned b = static_cast<unsigned char>(s[i++]);
    char32_t c;
    int more;
    if (b < 0x80) { c = b; more = 0; }
    else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; more = 1; }
    else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; more = 2; }
    else if ((b & 0xF8) == 0xF0) { c = b & 0x07; more = 3; }
    else return kMalformed;
    const char32_t least = more == 1 ? 0x80 : more == 2 ? 0x800 : 0x10000;
    for (int k = more; k > 0; --k) {
        if (i >= n || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return kMalformed;
        c = c << 6 | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    if (more > 0 && c < least) return kMalformed;
    return c;
}

template <std::size_t N>
consteval Encoded<N> Encode(const char8_t (&s)[N]) {
    Encoded<N> out;
    std::size_t i = 0;
    while (i + 1 < N) {
        const std::size_t start = i;
        const char32_t c = NextUtf8(s, N - 1, i);
        if (c == kMalformed) { out.badOffset = start; out.badChar = kMalformed; return out; }
        const int code = EncodeChar(c);
        if (code < 0) { out.badOffset = start; out.badChar = c; return out; }
        if (code > 0xFF) out.bytes[out.length++] = static_cast<char>(code >> 8);
        out.bytes[out.length++] = static_cast<char>(code & 0xFF);
    }
    return out;
}

template <Utf8Literal S>
inline constexpr Encoded<sizeof S.text> kEncoded = Encode(S.text);

// Instantiated, and failing, when a literal cannot be encoded; the compiler's message names
// the character (its code point) and its byte offset in the literal.
template <char32_t CodePoint, std::size_t ByteOffset>
struct CharacterLacksCp932Code {
    static_assert(CodePoint != CodePoint, "a u8\"...\"_sj literal holds a character that CP932 lacks");
};
template <std::size_t ByteOffset>
struct MalformedUtf8InLiteral {
    static_assert(ByteOffset != ByteOffset, "a u8\"...\"_sj literal is not valid UTF-8");
};

template <std::size_t M>
struct Bytes {
    char data[M];
};

template <Utf8Literal S>
consteval auto Finish() {
    constexpr const auto& e = kEncoded<S>;
    if constexpr (e.badOffset != kNone) {
        if constexpr (e.badChar == kMalformed) {
            static_assert(sizeof(MalformedUtf8InLiteral<e.badOffset>) != 0);
        } else {
            static_assert(sizeof(CharacterLacksCp932Code<e.badChar, e.badOffset>) != 0);
        }
        return Bytes<1>{};
    } else {
        Bytes<e.length + 1> out{};
        for (std::size_t i = 0; i < e.length; ++i) out.data[i] = e.bytes[i];
        return out;
    }
}

template <Utf8Literal S>
inline constexpr auto kBytes = Finish<S>();

}  // namespace cp932_detail
}  // namespace platform

template <platform::cp932_detail::Utf8Literal S>
consteval const auto& operator""_sj() {
    return platform::cp932_detail::kBytes<S>.data;
}
