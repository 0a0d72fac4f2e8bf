/*
 * Plays a history file as a small state machine driven by repeated calls to ReplayChronicle. Each
 * call either continues the battle record in progress or takes the next item from the reader.
 * recordStage and recordStep say where a record stands, and ShowHistoryRecord draws that step and
 * advances them. Click only moves these two on, so its effect shows at the next step.
 */
#include "ending/ChronicleReplay.h"

#include <utility>

#include "core/DataFile.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "ending/EndingTexts.h"

int ChronicleReplay::blinkCounter = 0;

namespace {

// Where the lines of a record go.
constexpr int kHeadlineTop = 320, kSideTop = 336, kCastleTop = 352;
constexpr int kTextX = 16, kHeadlineY = 320, kSideY = 352, kCastleY = 352;
constexpr int kFallenY = 368, kFallenColumns = 5, kFallenColumnWidth = 128, kLineHeight = 16;
constexpr int kHeadlineSteps = 4;  // steps a stage waits after its lines
constexpr int kSideSteps = 5;
constexpr int kCastleSteps = 5;
constexpr uint8_t kMarked = 3;

void TrimSide(HistoryBattleSide& side) {
    side.name = TrimBlanks(side.name);
    for (std::string& name : side.fallen) name = TrimBlanks(name);
}

}  // namespace

bool ChronicleReplay::Open(std::string_view fileName) {
    std::vector<char> bytes;
    if (!TryReadWholeDataFile(nullptr, fileName, kMaxCopySize, bytes).ok) {
        Close();
        return false;
    }
    Open(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return true;
}

void ChronicleReplay::Open(std::vector<uint8_t> bytes) {
    reader_ = HistoryReader(std::move(bytes));
    open_ = true;
    territory = {};
    recordStage = 0;
    recordStep = 0;
    KanimeHeader header{};
    // A bad header still leaves the replay open, but the first ReplayChronicle then answers false.
    ended_ = !reader_.Header(header) || !KanimeHeaderValid(header);
    if (ended_) {
        replayYear = world.game.year;
        replaySeason = world.game.season;
        return;
    }
    replayYear = header.year;
    replaySeason = header.season;
    // ReadTerritoryFrame advances the date before it draws, so a header of season 2 is stored as 1
    // and the first frame is labelled 2.
    PreviousSeason(replayYear, replaySeason);
}

void ChronicleReplay::Close() {
    reader_ = HistoryReader({});
    open_ = false;
    ended_ = true;
    recordStage = 0;
}

bool ChronicleReplay::ReplayChronicle() {
    // A record in progress goes first; the reader is not touched until its stages are done.
    if (recordStage > 0) {
        ShowHistoryRecord();
        return true;
    }
    if (ended_) return false;
    switch (reader_.Next()) {
        case HistoryReader::Item::Frame: return ReadTerritoryFrame();
        case HistoryReader::Item::Record: return ReadHistoryRecord();
        case HistoryReader::Item::Skipped: return true;  // passed over whole, nothing shown
        case HistoryReader::Item::End: break;
    }
    // Remembered, so later calls answer false without asking the reader again.
    ended_ = true;
    return false;
}

bool ChronicleReplay::ReadTerritoryFrame() {
    NextSeason(replayYear, replaySeason);
    territory = reader_.Frame();
    DrawTerritoryFrame();
    return true;
}

bool ChronicleReplay::ReadHistoryRecord() {
    // A record with a value out of its range is passed over like one of another length.
    if (!DecodeHistoryRecord(reader_.Record(), record)) return true;
    record.castleName = TrimBlanks(record.castleName);
    TrimSide(record.attacker);
    TrimSide(record.defender);
    // Shown at once, so the headline appears in the same step that read the record.
    recordStage = 1;
    recordStep = 0;
    ShowHistoryRecord();
    return true;
}

void ChronicleReplay::DrawTerritoryFrame() { view_.DrawTerritoryFrame(territory, replayYear, replaySeason); }

void ChronicleReplay::ShowHistoryRecord() {
    const int province = SiroKuni(record.castle);
    // A castle that belongs to no province gives 255: the map is not redrawn and the blink does
    // not advance.
    if (province < kKuniCount) {
        // The mark is written into the territory itself for one drawing, then undone from this
        // copy, so that it does not stay on the map.
        const TerritoryFrame own = territory;
        if (blinkCounter % 2 != 0) {
            // Four provinces share a byte, the first in the top bits: province 5 lies in byte 1 at
            // shift 4, so its mask is 0x30.
            const int shift = 6 - 2 * (province % 4);
            territory[province / 4] = static_cast<uint8_t>((territory[province / 4] & ~(3 << shift)) | kMarked << shift);
        }
        DrawTerritoryFrame();
        ++blinkCounter;
        territory = own;
    }
    const int step = recordStep;
    switch (recordStage) {
        case 1:
            if (step == 0) {
                view_.FillBelow(kHeadlineTop);
                view_.DrawRecordText(kTextX, kHeadlineY, BattleHeadline(record));
            }
            // The headline is drawn at step 0 and the stage ends at step 5.
            if (step > kHeadlineSteps) {
                recordStage = 2;
                // The increment at the end of the function makes this 0, so the next stage starts
                // with its own first step.
                recordStep = -1;
            }
            break;
        case 2:
        case 3: {
            const HistoryBattleSide& side = recordStage == 2 ? record.attacker : record.defender;
            const int n = side.fallenCount;
            // Places names from step 1 on, five to a row: step 1 at (0, 368), step 5 at (512,
            // 368), step 6 at (0, 384).
            const auto at = [](int s) { return std::pair{((s - 1) % kFallenColumns) * kFallenColumnWidth, kFallenY + ((s - 1) / kFallenColumns) * kLineHeight}; };
            if (step == 0) {
                view_.FillBelow(kSideTop);
                view_.DrawRecordText(kTextX, kSideY, BattleSideLine(side));
            } else if (step <= n) {
                const auto [x, y] = at(step);
                view_.DrawRecordText(x, y, side.fallen[step - 1]);
            } else if (step == n + 1 && n > 0) {
                // The closing mark takes the cell after the last name; a side with nobody fallen
                // gets none.
                const auto [x, y] = at(step);
                view_.DrawRecordText(x, y, kFallenMark);
            }
            // The wait grows with the list: with two fallen, the names come at steps 1 and 2, the
            // mark at 3, and the stage ends at step 8.
            if (step > n + kSideSteps) {
                ++recordStage;
                recordStep = -1;
            }
            break;
        }
        case 4:
            // A castle that held ends the record at step 0 without a line; one that fell keeps its
            // line until step 6.
            if (!record.fell || step > kCastleSteps) {
                view_.FillBelow(kHeadlineTop);
                // Stage 0 lets the next ReplayChronicle read on in the file.
                recordStage = 0;
                recordStep = -1;
            } else if (step == 0) {
                view_.FillBelow(kCastleTop);
                view_.DrawRecordText(kTextX, kCastleY, CastleFellLine(record));
            }
            break;
        default:
            // A click past the castle's line: the record's lines go all the same.
            view_.FillBelow(kHeadlineTop);
            recordStage = 0;
            break;
    }
    ++recordStep;
}

void ChronicleReplay::Click() {
    // With no record being shown, a click must not start a stage, or the lines of an old record
    // would appear.
    if (recordStage <= 0) return;
    // From stage 4 this gives 5, which ShowHistoryRecord handles in its default case by clearing
    // the lines.
    ++recordStage;
    recordStep = 0;
}
