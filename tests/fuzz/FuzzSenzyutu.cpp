// SENZYUTU.BIN: every province's record read and checked, and the loader on the last record
// the file holds (whole or cut); its fatal path, whose box takes most of a run, on one input
// in 32.
#include <algorithm>
#include <cstring>

#include "core/DataFile.h"
#include "core/GameFiles.h"
#include "core/World.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
void CheckRecord(const SenzyutuRecord& record, const uint8_t* data, size_t size, int p) {
    const size_t at = static_cast<size_t>(p) * kSenzyutuRecordSize;
    fuzz::Check(at + kSenzyutuRecordSize <= size && std::memcmp(&record, data + at, kSenzyutuRecordSize) == 0,
                "a record read is not the file's");
    for (const SenzyutuIcon& icon : record.icon)
        fuzz::Check(icon.siro == kNone16 || (icon.siro < kSiroCount && icon.x8 * 8 + 24 <= 352 && icon.y8 * 8 + 24 <= 352),
                    "an icon outside its castles or its picture");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BeginInput();
    fuzz::WriteFile("SENZYUTU.BIN", Bytes(data, data + size));
    const int last = std::min<int>(kKuniCount - 1, static_cast<int>(size / kSenzyutuRecordSize));
    bool lastReadable = false;
    for (int p = 0; p < kKuniCount; ++p) {
        SenzyutuRecord record;
        const bool ok = ReadSenzyutuRecord(nullptr, p, record).ok;
        if (ok) CheckRecord(record, data, size, p);
        if (p == last) lastReadable = ok;
    }
    if (!lastReadable && size % 32 != 0) return 0;
    const SenzyutuRecord before = world.senzyutu;
    try {
        LoadSenzyutu(nullptr, last);
        CheckRecord(world.senzyutu, data, size, last);
    } catch (const FatalFileError&) {
        fuzz::Check(std::memcmp(&before, &world.senzyutu, sizeof before) == 0, "a failed read changed the record");
    }
    return 0;
}

std::vector<Bytes> FuzzSeeds(const std::string& dataDir) {
    return {fuzz::ReadFile(dataDir + "/SENZYUTU.BIN").value_or(Bytes{})};
}
