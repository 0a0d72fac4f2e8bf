#include "core/HistoryFile.h"

#include <cstring>
#include <utility>

namespace {
constexpr char kHistoryTag[kHistoryTagSize] = "HISTORY";
constexpr size_t kRecordLengthOffset = 8;
}  // namespace

void NextSeason(int& year, int& season) {
    if (++season > 3) {
        season = 0;
        ++year;
    }
}

void PreviousSeason(int& year, int& season) {
    if (--season < 0) {
        season = 3;
        --year;
    }
}

KanimeHeaderBytes EncodeKanimeHeader(int year, int season) {
    const uint16_t y = static_cast<uint16_t>(year);
    return {static_cast<uint8_t>(y & 0xFF), static_cast<uint8_t>(y >> 8), static_cast<uint8_t>(season)};
}

bool DecodeKanimeHeader(const uint8_t* data, size_t size, KanimeHeader& header) {
    if (size < kKanimeHeaderSize) return false;
    std::memcpy(&header, data, kKanimeHeaderSize);
    return true;
}

int TerritoryValue(int control) { return control >= 80 ? 2 : control >= 1 ? 1 : 0; }

TerritoryFrame EncodeTerritoryFrame(const TerritoryValues& values) {
    TerritoryFrame frame{};
    for (int p = 0; p < kKuniCount; ++p)
        frame[p / 4] = static_cast<uint8_t>(frame[p / 4] | (values[p] & 3) << (6 - 2 * (p % 4)));
    return frame;
}

TerritoryValues DecodeTerritoryFrame(const TerritoryFrame& frame) {
    TerritoryValues values{};
    for (int p = 0; p < kKuniCount; ++p) values[p] = static_cast<uint8_t>(frame[p / 4] >> (6 - 2 * (p % 4)) & 3);
    return values;
}

HistoryReader::HistoryReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

bool HistoryReader::Header(KanimeHeader& header) const { return DecodeKanimeHeader(bytes_.data(), bytes_.size(), header); }

HistoryReader::Item HistoryReader::Next() {
    for (;;) {
        if (pos_ >= bytes_.size()) return Item::End;
        const size_t left = bytes_.size() - pos_;
        const uint8_t* at = bytes_.data() + pos_;
        if (left >= kHistoryTagSize && std::memcmp(at, kHistoryTag, kHistoryTagSize) == 0) {
            if (left < kHistoryRecordSize) return Item::End;
            const size_t length = at[kRecordLengthOffset] | at[kRecordLengthOffset + 1] << 8;
            if (length == kHistoryRecordSize) {
                std::memcpy(record_.data(), at, kHistoryRecordSize);
                pos_ += kHistoryRecordSize;
                return Item::Record;
            }
            // Skipped by its own length; one that would not move past its tag ends the file.
            if (length <= kHistoryTagSize) return Item::End;
            pos_ += length;
            continue;
        }
        if (left < kTerritoryFrameSize) return Item::End;
        std::memcpy(frame_.data(), at, kTerritoryFrameSize);
        pos_ += kTerritoryFrameSize;
        return Item::Frame;
    }
}
