// Display forms of names, digits and era years (CP932 bytes).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text of a fixed-width record field: up to its first NUL, never past the field.
template <size_t N>
std::string_view FieldText(const char (&field)[N]) {
    size_t n = 0;
    while (n < N && field[n] != '\0') ++n;
    return {field, n};
}

// Copies `text` into a field of `size` bytes with its NUL; a text that does not fit is cut
// before the first character that would not fit whole (a double-byte character is never split).
void CopyField(char* field, size_t size, std::string_view text);
template <size_t N>
void CopyField(char (&field)[N], std::string_view text) {
    CopyField(field, N, text);
}

// A general's 12 name bytes (family then given name), never past the record's name field.
std::string BusyoName(int general);
// The family name of a house's head as shown before "家": FormatBusyoName of his first six name
// bytes (8 bytes). Empty for a house without head.
std::string DaimyoName(int house);

// A general's name for display: family names fill 8 bytes (two leading blanks, or the
// four-kanji name of a special code), then the given name. Names shorter than 6 bytes or
// longer than 261 are returned as they are.
std::string FormatBusyoName(std::string_view name);
// The same in place over a NUL-terminated name in a buffer of `size` bytes; left alone when
// the result would not fit.
void FormatBusyoName(char* name, size_t size);

// Whether the first six bytes are one of the two special family codes.
bool IsSpecialFamily(std::string_view name);

// Every ASCII digit replaced by its full-width form.
std::string ToFullWidthDigits(std::string_view digits);

// The year of an era in numerals: " 元 " for 1, else tens (a blank for 0) and units.
std::string FormatEraYear(int eraYear);
