/*
 * Converts the history file between bytes and values and walks its items in order. A caller checks
 * Header, then calls Next until it answers End; after Frame or Record the item's bytes wait in the
 * reader's own buffer, overwritten by a later item of the same kind. Those bytes go on to
 * DecodeTerritoryFrame or DecodeHistoryRecord, which give what the replay shows.
 */
#include "core/HistoryFile.h"

#include <cstring>
#include <utility>

namespace {
constexpr char kHistoryTag[kHistoryTagSize] = "HISTORY";

constexpr int kEraCount = 16;
constexpr int kEraYearLimit = 100;

int U16At(const uint8_t* p) { return p[0] | p[1] << 8; }

// The text of a field: up to its NUL, never past the field.
template <size_t N>
std::string FieldAt(const char (&field)[N]) {
    size_t n = 0;
    while (n < N && field[n] != 0) ++n;
    return std::string(field, n);
}

bool ShowSide(const HistorySide& from, HistoryBattleSide& side) {
    side.name = FieldAt(from.name);
    side.soldiers = from.soldiers;
    side.fallenCount = from.fallenCount;
    // The count is one raw byte, so up to 255 may arrive; a refusal leaves the fallen names of
    // this side unfilled.
    if (side.fallenCount > kHistoryFallenMax) return false;
    for (int i = 0; i < kHistoryFallenMax; ++i) side.fallen[i] = FieldAt(from.fallen[i]);
    return true;
}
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
    // Going through uint16_t gives defined bytes for any int: 1560 is 0x0618, stored as 0x18,
    // 0x06.
    const uint16_t y = static_cast<uint16_t>(year);
    return {static_cast<uint8_t>(y & 0xFF), static_cast<uint8_t>(y >> 8), static_cast<uint8_t>(season)};
}

bool DecodeKanimeHeader(const uint8_t* data, size_t size, KanimeHeader& header) {
    if (size < kKanimeHeaderSize) return false;
    std::memcpy(&header, data, kKanimeHeaderSize);
    return true;
}

bool KanimeHeaderValid(const KanimeHeader& header) { return header.season <= 3; }

bool DecodeHistoryRecord(const HistoryRecordBytes& bytes, HistoryBattle& battle) {
    const HistoryRecord r = DecodeHistoryRecord(bytes.data());
    battle.year = r.year;
    battle.era = r.era;
    battle.eraYear = r.eraYear;
    battle.season = r.season;
    battle.fieldWon = r.fieldWon != 0;
    battle.castle = r.castle;
    battle.castleName = FieldAt(r.castleName);
    battle.level = r.level;
    battle.fell = r.fell != 0;
    // A bad attacker stops the evaluation, so the defender is then not filled; after false the
    // battle holds only part of the record.
    const bool sides = ShowSide(r.attacker, battle.attacker) && ShowSide(r.defender, battle.defender);
    return sides && battle.season <= 3 && battle.era < kEraCount && battle.eraYear < kEraYearLimit;
}

int TerritoryValue(int control) { return control >= 80 ? 2 : control >= 1 ? 1 : 0; }

// Value 2 for province 5 lands in byte 1, shifted by 4, as 0x20; the mask keeps a larger value
// from spilling into its neighbours.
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
    // This test must precede the subtraction: pos_ may lie past the end, after a short file or a
    // record length that overshoots, and the unsigned difference would wrap.
    if (pos_ >= bytes_.size()) return Item::End;
    const size_t left = bytes_.size() - pos_;
    const uint8_t* at = bytes_.data() + pos_;
    // Frames carry no tag, so the tag is tried first. A frame made from TerritoryValue results
    // cannot match it: the letter S (0x53) holds a 3, and those values stop at 2.
    if (left >= kHistoryTagSize && std::memcmp(at, kHistoryTag, kHistoryTagSize) == 0) {
        if (left < kHistoryRecordSize) return Item::End;
        const size_t length = U16At(at + history::kLength);
        // A shorter length would move back into the record (0: onto its own tag, for ever).
        if (length < kHistoryRecordSize) {
            pos_ = bytes_.size();
            return Item::End;
        }
        std::memcpy(record_.data(), at, kHistoryRecordSize);
        pos_ += length;
        return length == kHistoryRecordSize ? Item::Record : Item::Skipped;
    }
    if (left < kTerritoryFrameSize) return Item::End;
    std::memcpy(frame_.data(), at, kTerritoryFrameSize);
    pos_ += kTerritoryFrameSize;
    return Item::Frame;
}
