/*
 * Turns the battle record into its byte image and back, field by field at fixed offsets, so that
 * neither the compiler's padding nor the machine's byte order reaches the file. Encode and Decode
 * mirror each other through the Put and Get helpers, and a layout change must be made in both.
 * Values pass unchecked; range tests belong to the caller.
 */
#include "core/HistoryRecord.h"

#include <cstring>

HistoryRecord historyRecord{};

namespace {

constexpr char kKeptTag[8] = {'H', 'I', 'S', 'T', 'O', 'R', 'Y', '\0'};
constexpr char kBlankTag[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', '\0'};

void Put16(uint8_t* at, uint16_t v) {
    at[0] = static_cast<uint8_t>(v & 0xFF);
    at[1] = static_cast<uint8_t>(v >> 8);
}

uint16_t Get16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

// Copies the whole field, including bytes after a NUL, so its length comes from the array type and
// must match the offsets.
template <size_t N>
void PutText(uint8_t* at, const char (&text)[N]) {
    std::memcpy(at, text, N);
}

template <size_t N>
void GetText(char (&text)[N], const uint8_t* at) {
    std::memcpy(text, at, N);
}

// A side takes 15 + 12 * 20 = 255 bytes; all twelve name slots are written whatever fallenCount
// says.
void PutSide(uint8_t* at, const HistorySide& side) {
    PutText(at, side.name);
    Put16(at + 12, side.soldiers);
    at[14] = side.fallenCount;
    for (int i = 0; i < kHistoryFallenMax; ++i) PutText(at + 15 + 20 * i, side.fallen[i]);
}

void GetSide(HistorySide& side, const uint8_t* at) {
    GetText(side.name, at);
    side.soldiers = Get16(at + 12);
    side.fallenCount = at[14];
    for (int i = 0; i < kHistoryFallenMax; ++i) GetText(side.fallen[i], at + 15 + 20 * i);
}

}  // namespace

// With 255 bytes a side, 16 + 255 = 271 and 271 + 255 = 526; changing the number of fallen breaks
// the build here until the offsets follow.
static_assert(history::kAttacker + 15 + 20 * kHistoryFallenMax == history::kDefender);
static_assert(history::kDefender + 15 + 20 * kHistoryFallenMax == history::kCastle);

bool HistoryRecord::IsKept() const { return std::memcmp(tag, kKeptTag, sizeof kKeptTag) == 0; }

void SetHistoryTag(HistoryRecord& record, bool kept) {
    std::memcpy(record.tag, kept ? kKeptTag : kBlankTag, sizeof record.tag);
}

HistoryBytes EncodeHistoryRecord(const HistoryRecord& r) {
    using namespace history;
    HistoryBytes b{};
    PutText(&b[kTag], r.tag);
    // Written as the record holds it, so it must be set before encoding: HistoryReader advances by
    // this number.
    Put16(&b[kLength], r.length);
    Put16(&b[kYear], static_cast<uint16_t>(r.year));
    b[kEra] = r.era;
    b[kEraYear] = r.eraYear;
    b[kSeason] = r.season;
    b[kFieldWon] = r.fieldWon;
    PutSide(&b[kAttacker], r.attacker);
    PutSide(&b[kDefender], r.defender);
    Put16(&b[kCastle], r.castle);
    PutText(&b[kCastleName], r.castleName);
    b[kLevel] = r.level;
    b[kFell] = r.fell;
    return b;
}

HistoryRecord DecodeHistoryRecord(const uint8_t* b) {
    using namespace history;
    HistoryRecord r{};
    GetText(r.tag, b + kTag);
    r.length = Get16(b + kLength);
    // The cast restores the sign: bytes FF FF give -1, not 65535.
    r.year = static_cast<int16_t>(Get16(b + kYear));
    r.era = b[kEra];
    r.eraYear = b[kEraYear];
    r.season = b[kSeason];
    r.fieldWon = b[kFieldWon];
    GetSide(r.attacker, b + kAttacker);
    GetSide(r.defender, b + kDefender);
    r.castle = Get16(b + kCastle);
    GetText(r.castleName, b + kCastleName);
    r.level = b[kLevel];
    r.fell = b[kFell];
    return r;
}
