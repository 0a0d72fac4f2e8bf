/*
 * Converts text between CP932 and UTF-8 one character at a time, with a Unicode value as the
 * middle step. Decoding replaces what it cannot map and goes on, while encoding stops at the first
 * failure.
 */
#include "platform/text/Cp932.h"

#include <algorithm>
#include <iterator>

#include "Cp932DecodeTable.h"
#include "platform/text/GlyphSource.h"

namespace platform {
namespace {

// The length follows from the value: U+5168 takes three bytes, E5 85 A8.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsTrail(uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

}  // namespace

std::optional<char32_t> Cp932ToUnicode(uint16_t code) {
    const auto& table = cp932_table::kDecode;
    // Entries hold the code in the high half and the character in the low half, sorted. A key with
    // a zero low half therefore finds the code's first entry: 0x91530000 leads to 0x91535168.
    const uint32_t key = static_cast<uint32_t>(code) << 16;
    auto it = std::lower_bound(std::begin(table), std::end(table), key);
    if (it == std::end(table) || (*it >> 16) != code) return std::nullopt;
    return static_cast<char32_t>(*it & 0xFFFF);
}

std::string Cp932ToUtf8(std::string_view text) {
    std::string out;
    // Fits double-byte text, where two bytes become three; half-width katakana grow from one to
    // three, and the string then reallocates.
    out.reserve(text.size() * 3 / 2);
    for (size_t i = 0; i < text.size();) {
        const uint8_t lead = static_cast<uint8_t>(text[i]);
        uint16_t code = lead;
        size_t length = 1;
        if (Cp932CharLength(lead) == 2 && i + 1 < text.size() && IsTrail(static_cast<uint8_t>(text[i + 1]))) {
            code = static_cast<uint16_t>(lead << 8 | static_cast<uint8_t>(text[i + 1]));
            length = 2;
        }
        AppendUtf8(out, Cp932ToUnicode(code).value_or(U'\uFFFD'));
        i += length;
    }
    return out;
}

bool Utf8ToCp932(std::string_view utf8, std::string& out) {
    out.clear();
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = cp932_detail::NextUtf8(utf8.data(), utf8.size(), i);
        const int code = c == cp932_detail::kMalformed ? -1 : cp932_detail::EncodeChar(c);
        // `out` keeps the characters converted so far, so callers must go by the result.
        if (code < 0) return false;
        if (code > 0xFF) out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
    }
    return true;
}

}  // namespace platform
