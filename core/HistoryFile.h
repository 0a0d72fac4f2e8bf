// The history file KANIME.BIN: a 3-byte header (the first season played), then the season's
// territory frames and the battle records in the order they happened. One codec for the
// writers and the replay; reading never goes past the bytes it is given.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/HistoryRecord.h"
#include "core/Records.h"

constexpr size_t kKanimeHeaderSize = sizeof(KanimeHeader);
constexpr int kHistoryTagSize = 8;  // "HISTORY" and a NUL open a kept battle record

using KanimeHeaderBytes = std::array<uint8_t, kKanimeHeaderSize>;
using TerritoryFrame = std::array<uint8_t, kTerritoryFrameSize>;
using TerritoryValues = std::array<uint8_t, kKuniCount>;  // 0..3 per province

// The season after (year, season): season 3 is followed by season 0 of the next year.
void NextSeason(int& year, int& season);
void PreviousSeason(int& year, int& season);

KanimeHeaderBytes EncodeKanimeHeader(int year, int season);
// False when fewer than 3 bytes are given.
bool DecodeKanimeHeader(const uint8_t* data, size_t size, KanimeHeader& header);
// Whether a header's season names a season (0..3).
bool KanimeHeaderValid(const KanimeHeader& header);

// The 2-bit value of a control percentage: 0 none, 1 for 1 to 79, 2 for 80 or more.
int TerritoryValue(int control);
// Province 4i + k goes into byte i, bits 7-6 for k = 0 down to bits 1-0 for k = 3.
TerritoryFrame EncodeTerritoryFrame(const TerritoryValues& values);
TerritoryValues DecodeTerritoryFrame(const TerritoryFrame& frame);

using HistoryRecordBytes = HistoryBytes;

// The battle record as the replay shows it: texts end at their NUL and never run past their
// fields.
struct HistoryBattleSide {
    std::string name;  // the side's name
    int soldiers = 0;  // at the start, in tens
    int fallenCount = 0;
    std::array<std::string, kHistoryFallenMax> fallen;
};
struct HistoryBattle {
    int year = 0;
    int era = 0;
    int eraYear = 0;
    int season = 0;
    bool fieldWon = false;  // the attacker won the field battle
    HistoryBattleSide attacker, defender;
    int castle = 0;
    std::string castleName;
    int level = 0;
    bool fell = false;
};
// Decodes a record of length 540 through the record's codec; false when a value lies outside its range (season 0..3, era
// below 16, era year below 100, at most 12 fallen a side): such a record cannot be shown.
bool DecodeHistoryRecord(const HistoryRecordBytes& record, HistoryBattle& battle);

// Walks the items of a history file held in memory.
class HistoryReader {
public:
    // Skipped: a record whose length is not 540, passed over whole.
    enum class Item { End, Frame, Record, Skipped };

    explicit HistoryReader(std::vector<uint8_t> bytes);

    // The header; false for a file shorter than one (the history is then empty).
    bool Header(KanimeHeader& header) const;
    // The next item after the header: a territory frame (17 bytes) or a battle record (540
    // bytes, tagged "HISTORY"). A record longer than 540 is skipped whole, by its length, and
    // answers Skipped; a partly written last item, or a length below 540 (which would move back
    // into the record), ends the file.
    Item Next();
    const TerritoryFrame& Frame() const { return frame_; }
    const HistoryRecordBytes& Record() const { return record_; }

private:
    std::vector<uint8_t> bytes_;
    size_t pos_ = kKanimeHeaderSize;
    TerritoryFrame frame_{};
    HistoryRecordBytes record_{};
};
