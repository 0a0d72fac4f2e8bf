// SENZYUTU.BIN: every province's record, read as the province map reads it.
#include <cstring>

#include "core/DataFile.h"
#include "core/GameFiles.h"
#include "core/World.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BeginInput();
    fuzz::WriteFile("SENZYUTU.BIN", Bytes(data, data + size));
    for (int p = 0; p < kKuniCount; ++p) {
        const SenzyutuRecord before = world.senzyutu;
        try {
            LoadSenzyutu(nullptr, p);
            const size_t at = static_cast<size_t>(p) * kSenzyutuRecordSize;
            fuzz::Check(at + kSenzyutuRecordSize <= size && std::memcmp(&world.senzyutu, data + at, kSenzyutuRecordSize) == 0,
                        "a record read is not the file's");
            for (const SenzyutuIcon& icon : world.senzyutu.icon)
                fuzz::Check(icon.siro == kNone16 || (icon.siro < kSiroCount && icon.x8 * 8 + 24 <= 352 && icon.y8 * 8 + 24 <= 352),
                            "an icon outside its castles or its picture");
        } catch (const FatalFileError&) {
            fuzz::Check(std::memcmp(&before, &world.senzyutu, sizeof before) == 0, "a failed read changed the record");
        }
    }
    return 0;
}

std::vector<Bytes> FuzzSeeds(const std::string& dataDir) {
    return {fuzz::ReadFile(dataDir + "/SENZYUTU.BIN").value_or(Bytes{})};
}
