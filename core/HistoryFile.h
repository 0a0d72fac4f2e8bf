// The history file KANIME.BIN: a 3-byte header (the first season played), then the season's
// territory frames and the battle records in the order they happened. One codec for the
// writers and the replay; reading never goes past the bytes it is given.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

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

// The 2-bit value of a control percentage: 0 none, 1 for 1 to 79, 2 for 80 or more.
int TerritoryValue(int control);
// Province 4i + k goes into byte i, bits 7-6 for k = 0 down to bits 1-0 for k = 3.
TerritoryFrame EncodeTerritoryFrame(const TerritoryValues& values);
TerritoryValues DecodeTerritoryFrame(const TerritoryFrame& frame);

// Walks the items of a history file held in memory.
class HistoryReader {
public:
    enum class Item { End, Frame, Record };

    explicit HistoryReader(std::vector<uint8_t> bytes);

    // The header; false for a file shorter than one (the history is then empty).
    bool Header(KanimeHeader& header) const;
    // The next item after the header: a territory frame (17 bytes) or a battle record (540
    // bytes, tagged "HISTORY"). A record whose length field is not 540 is skipped whole, by
    // that length; a partly written last item, or a length that leaves no room to move on,
    // ends the file.
    Item Next();
    const TerritoryFrame& Frame() const { return frame_; }
    const std::array<uint8_t, kHistoryRecordSize>& Record() const { return record_; }

private:
    std::vector<uint8_t> bytes_;
    size_t pos_ = kKanimeHeaderSize;
    TerritoryFrame frame_{};
    std::array<uint8_t, kHistoryRecordSize> record_{};
};
