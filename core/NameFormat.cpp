/*
 * Turns names, digits and era years from the records into CP932 text for display. BusyoName reads
 * the raw bytes, FormatBusyoName widens the family part, and DaimyoName joins the two for a
 * house's head. Formatting must be applied once only: a second pass would put two more blanks in
 * front.
 */
#include "core/NameFormat.h"

#include <cstddef>
#include <cstring>

#include "core/Texts.h"
#include "core/World.h"

namespace {
constexpr char kSpecialFamily1[] = "\xEB\x9F\xEB\xA0\xEB\xA1";
constexpr char kSpecialFamily2[] = "\xEB\xA2\xEB\xA0\xEB\xA1";
constexpr size_t kFamilyBytes = 6;
constexpr size_t kLongestName = 261;
}  // namespace

void CopyField(char* field, size_t size, std::string_view text) {
    if (size == 0) return;
    size_t n = 0;
    while (n < text.size() && text[n] != '\0') {
        const auto c = static_cast<unsigned char>(text[n]);
        // These ranges are the lead bytes of double-byte characters in CP932.
        const size_t width = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
        // One byte stays free for the NUL: with size 5 and three double-byte characters, n goes 2,
        // 4 and stops, as 6 exceeds 4. A lead byte without its second byte is dropped too.
        if (n + width > size - 1 || n + width > text.size()) break;
        n += width;
    }
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

std::string BusyoName(int general) {
    // The cast turns -1 into 65535, so one upper test rejects both missing and too large numbers.
    const int b = static_cast<uint16_t>(general);
    if (b >= kBusyoCount) return {};
    // A family name of six bytes has no NUL and runs on into the given name, hence one copy over
    // both.
    char name[12];  // family[6] and given[6] lie side by side at the start of the record
    static_assert(offsetof(BusyoRecord, given) == sizeof name / 2);
    std::memcpy(name, &world.busyo[b], sizeof name);
    return std::string(name, strnlen(name, sizeof name));
}

std::string DaimyoName(int house) {
    if (house < 0 || house >= kDaimyoCount) return {};
    const int head = static_cast<uint16_t>(world.daimyo[house].head);
    if (head >= kBusyoCount) return {};
    return FormatBusyoName(BusyoName(head).substr(0, kFamilyBytes));
}

bool IsSpecialFamily(std::string_view name) {
    if (name.size() < kFamilyBytes) return false;
    const std::string_view family = name.substr(0, kFamilyBytes);
    return family == kSpecialFamily1 || family == kSpecialFamily2;
}

std::string FormatBusyoName(std::string_view name) {
    if (name.size() < kFamilyBytes || name.size() > kLongestName) return std::string(name);
    const std::string_view family = name.substr(0, kFamilyBytes);
    std::string out;
    if (family == kSpecialFamily1) out = kFamilyChosokabe;
    else if (family == kSpecialFamily2) out = kFamilyIjimino;
    else out = std::string("  ").append(family);
    out.append(name.substr(kFamilyBytes));
    return out;
}

void FormatBusyoName(char* name, size_t size) {
    if (!name || size == 0) return;
    const std::string shown = FormatBusyoName(std::string_view(name, strnlen(name, size)));
    // The result can be longer than the input, so the room is tested before anything is written,
    // the NUL included.
    if (shown.size() + 1 > size) return;
    std::memcpy(name, shown.c_str(), shown.size() + 1);
}

std::string ToFullWidthDigits(std::string_view digits) {
    std::string out;
    for (char c : digits) {
        // Going byte by byte is fine for mixed text: second bytes in CP932 start at 0x40, above
        // the digits.
        if (c >= '0' && c <= '9') out += kFullWidthDigits[c - '0'];
        else out += c;
    }
    return out;
}

std::string FormatEraYear(int eraYear) {
    if (eraYear == 1) return kEraFirstYear;
    // Hundreds are dropped: 112 shows the numerals for 1 and 2.
    const int tens = (eraYear / 10) % 10, units = eraYear % 10;
    std::string out = tens == 0 ? std::string(" ") : std::string(kEraNumerals[tens]);
    return out + kEraNumerals[units];
}
