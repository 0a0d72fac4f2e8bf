// A save slot: its slot line, whether it is loadable, its load and its history.
#include <filesystem>

#include "core/GameFiles.h"
#include "core/World.h"
#include "tests/fuzz/FolderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BeginInput();
    CheckFolderLoad(1, kSlotFiles, fuzz::SplitFiles(data, size, kSlotFiles.size()));
    return 0;
}

std::vector<Bytes> FuzzSeeds(const std::string& dataDir) {
    // A game begun in each scenario and saved in the policy phase, and an empty slot.
    std::vector<Bytes> seeds;
    for (const char* scenario : {"DA", "DB", "DC"}) {
        fuzz::BeginInput();
        std::filesystem::remove_all("DA");
        std::filesystem::copy(dataDir + "/" + scenario, "DA");
        LoadGameFolder(nullptr, 5);
        world.game.phase = 3;
        SaveGameSlot(nullptr, 1);
        seeds.push_back(PackFolder("D1", kSlotFiles));
    }
    seeds.push_back(PackFolder(dataDir + "/D0", kSlotFiles));
    return seeds;
}
