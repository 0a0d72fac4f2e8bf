// KANIME.BIN: the history's items walked, and the chronicle replay run to its end over them.
#include <cstring>

#include "core/HistoryFile.h"
#include "core/Records.h"
#include "core/World.h"
#include "tests/fuzz/ChronicleCheck.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Done once and kept between inputs: this target does not call BeginInput, which would reset
    // the world each time.
    static bool once = [] {
        // Castle ranges for the blink: six castles a province.
        for (int p = 0; p < kKuniCount; ++p) {
            // Both ends belong to the range: province 2 gets castles 12 to 17.
            world.kuni[p].firstSiro = static_cast<uint16_t>(6 * p);
            world.kuni[p].lastSiro = static_cast<uint16_t>(6 * p + 5);
        }
        world.game.season = 1;
        return true;
    }();
    (void)once;
    const Bytes bytes(data, data + size);
    HistoryReader reader(bytes);
    size_t items = 0;
    for (HistoryReader::Item item; (item = reader.Next()) != HistoryReader::Item::End;) {
        // Each item has to use up at least one byte, so the count can't pass the input's size
        // unless the reader stands still.
        fuzz::Check(++items <= size, "the history never ends");
        HistoryBattle battle;
        if (item == HistoryReader::Item::Record && DecodeHistoryRecord(reader.Record(), battle))
            fuzz::Check(battle.attacker.fallenCount <= 12 && battle.defender.fallenCount <= 12 && battle.castleName.size() <= 10,
                        "a record decoded past its fields");
    }
    const std::string fault = chronicle_check::Run(bytes);
    if (!fault.empty()) fuzz::Fail(fault);
    return 0;
}

namespace {
// Overwrites bytes in place and never grows the buffer: at + n must lie within b.
void Put(Bytes& b, size_t at, const void* p, size_t n) { std::memcpy(b.data() + at, p, n); }
}  // namespace

// A history of a few seasons over the first scenario's date, with a battle between them.
std::vector<Bytes> FuzzSeeds(const std::string& dataDir) {
    const Bytes system = fuzz::ReadFile(dataDir + "/DA/SYSTEM.BIN").value_or(Bytes(3, 0));
    // The size tests cover a SYSTEM.BIN that exists but holds fewer than two bytes.
    Bytes file = {system.size() > 0 ? system[0] : uint8_t{0}, system.size() > 1 ? system[1] : uint8_t{0}, 0};
    TerritoryValues values{};
    for (int season = 0; season < 8; ++season) {
        // The values carry over from season to season, so each frame adds one change to the last:
        // province 0 becomes 1, then province 7 becomes 2, then province 14 becomes 1.
        values[static_cast<size_t>(season * 7 % kKuniCount)] = static_cast<uint8_t>(1 + season % 2);
        const TerritoryFrame frame = EncodeTerritoryFrame(values);
        file.insert(file.end(), frame.begin(), frame.end());
        // Seasons 1, 4 and 7 get a battle, so records stand between frames and also at the very
        // end of the file.
        if (season % 3 == 1) {
            Bytes r(kHistoryRecordSize, 0);
            // Eight bytes take the seven letters and their closing NUL.
            Put(r, 0, "HISTORY", 8);
            // The length goes low byte first: 540 is stored as 28, then 2.
            r[8] = kHistoryRecordSize & 0xFF;
            r[9] = kHistoryRecordSize >> 8;
            r[12] = 7;
            r[13] = 3;
            r[14] = static_cast<uint8_t>(season % 4);
            Put(r, 16, "Attacker", 8);
            r[28] = 200;
            r[30] = 2;
            Put(r, 31, "Fallen one", 10);
            Put(r, 51, "Fallen two", 10);
            Put(r, 271, "Defender", 8);
            r[283] = 100;
            r[526] = static_cast<uint8_t>(season * 11);
            Put(r, 528, "Castle", 6);
            r[539] = season % 2;
            file.insert(file.end(), r.begin(), r.end());
        }
    }
    // The second seed is the three header bytes alone, a history without a frame.
    return {file, Bytes(file.begin(), file.begin() + 3)};
}
