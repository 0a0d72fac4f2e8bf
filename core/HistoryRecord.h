// The battle record of the history file (".\KANIME.BIN"): 540 bytes, little-endian, no
// padding. Battles fill the program's one record; the history replay reads into it. The
// byte image is written and read here only, field by field.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/Records.h"

constexpr int kHistoryFallenMax = 12;

// One side of the battle: its name, its soldiers at the start (tens) and its fallen generals
// (12 name bytes and a NUL each).
struct HistorySide {
    char name[12];
    uint16_t soldiers;
    uint8_t fallenCount;
    char fallen[kHistoryFallenMax][20];
};

struct HistoryRecord {
    char tag[8];         // "HISTORY" when the record is kept, else seven blanks
    uint16_t length;     // always 540
    int16_t year;
    uint8_t era;
    uint8_t eraYear;
    uint8_t season;
    uint8_t fieldWon;    // 1: a displayed field battle ended with result 3 or 5
    HistorySide attacker;
    HistorySide defender;
    uint16_t castle;
    char castleName[10];
    uint8_t level;       // the castle's level at the start
    uint8_t fell;        // 1: a displayed siege ended with another result than 2

    bool IsKept() const;  // the tag reads "HISTORY"
};

using HistoryBytes = std::array<uint8_t, kHistoryRecordSize>;

// Byte offsets of the file image.
namespace history {
constexpr size_t kTag = 0, kLength = 8, kYear = 10, kEra = 12, kEraYear = 13, kSeason = 14, kFieldWon = 15;
constexpr size_t kAttacker = 16, kDefender = 271;  // name, then soldiers +12, count +14, names +15
constexpr size_t kCastle = 526, kCastleName = 528, kLevel = 538, kFell = 539;
}  // namespace history

HistoryBytes EncodeHistoryRecord(const HistoryRecord& record);
HistoryRecord DecodeHistoryRecord(const uint8_t* bytes);  // kHistoryRecordSize bytes

// Sets the tag: "HISTORY" and a NUL when `kept`, else seven blanks and a NUL.
void SetHistoryTag(HistoryRecord& record, bool kept);

// The program's one record, kept between battles.
extern HistoryRecord historyRecord;
