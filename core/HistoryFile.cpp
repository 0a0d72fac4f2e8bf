#include "core/HistoryFile.h"

#include <cstring>
#include <utility>

namespace {
constexpr char kHistoryTag[kHistoryTagSize] = "HISTORY";

// Offsets of the battle record.
constexpr size_t kRecordLengthOffset = 8;
constexpr size_t kYearOffset = 10, kEraOffset = 12, kEraYearOffset = 13, kSeasonOffset = 14, kFieldWonOffset = 15;
constexpr size_t kAttackerOffset = 16, kDefenderOffset = 271;  // name[12], u16 soldiers, u8 count, names[12][20]
constexpr size_t kSideNameSize = 12, kSideSoldiersOffset = 12, kSideCountOffset = 14, kSideFallenOffset = 15;
constexpr size_t kFallenSlotSize = 20;
constexpr size_t kCastleOffset = 526, kCastleNameOffset = 528, kCastleNameSize = 10, kLevelOffset = 538, kFellOffset = 539;
static_assert(kAttackerOffset + kSideFallenOffset + kHistoryFallenSlots * kFallenSlotSize == kDefenderOffset);
static_assert(kDefenderOffset + kSideFallenOffset + kHistoryFallenSlots * kFallenSlotSize == kCastleOffset);

constexpr int kEraCount = 16;
constexpr int kEraYearLimit = 100;

int U16At(const uint8_t* p) { return p[0] | p[1] << 8; }

// The text of a field: up to its NUL, never past the field.
std::string FieldAt(const uint8_t* p, size_t size) {
    size_t n = 0;
    while (n < size && p[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(p), n);
}

bool DecodeSide(const uint8_t* p, HistorySide& side) {
    side.name = FieldAt(p, kSideNameSize);
    side.soldiers = U16At(p + kSideSoldiersOffset);
    side.fallenCount = p[kSideCountOffset];
    if (side.fallenCount > kHistoryFallenSlots) return false;
    for (int i = 0; i < kHistoryFallenSlots; ++i)
        side.fallen[i] = FieldAt(p + kSideFallenOffset + i * kFallenSlotSize, kFallenSlotSize);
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
    const uint16_t y = static_cast<uint16_t>(year);
    return {static_cast<uint8_t>(y & 0xFF), static_cast<uint8_t>(y >> 8), static_cast<uint8_t>(season)};
}

bool DecodeKanimeHeader(const uint8_t* data, size_t size, KanimeHeader& header) {
    if (size < kKanimeHeaderSize) return false;
    std::memcpy(&header, data, kKanimeHeaderSize);
    return true;
}

bool KanimeHeaderValid(const KanimeHeader& header) { return header.season <= 3; }

bool DecodeHistoryRecord(const HistoryRecordBytes& record, HistoryBattle& battle) {
    const uint8_t* r = record.data();
    battle.year = static_cast<int16_t>(U16At(r + kYearOffset));
    battle.era = r[kEraOffset];
    battle.eraYear = r[kEraYearOffset];
    battle.season = r[kSeasonOffset];
    battle.fieldWon = r[kFieldWonOffset] != 0;
    battle.castle = U16At(r + kCastleOffset);
    battle.castleName = FieldAt(r + kCastleNameOffset, kCastleNameSize);
    battle.level = r[kLevelOffset];
    battle.fell = r[kFellOffset] != 0;
    const bool sides = DecodeSide(r + kAttackerOffset, battle.attacker) && DecodeSide(r + kDefenderOffset, battle.defender);
    return sides && battle.season <= 3 && battle.era < kEraCount && battle.eraYear < kEraYearLimit;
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
    if (pos_ >= bytes_.size()) return Item::End;
    const size_t left = bytes_.size() - pos_;
    const uint8_t* at = bytes_.data() + pos_;
    if (left >= kHistoryTagSize && std::memcmp(at, kHistoryTag, kHistoryTagSize) == 0) {
        if (left < kHistoryRecordSize) return Item::End;
        const size_t length = U16At(at + kRecordLengthOffset);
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
