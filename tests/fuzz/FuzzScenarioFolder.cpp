// A scenario folder: its slot line (SYSTEM.BIN, TITLE.BIN) and its load, a new game included.
#include "tests/fuzz/FolderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BeginInput();
    CheckFolderLoad(5, kScenarioFiles, fuzz::SplitFiles(data, size, kScenarioFiles.size()));
    return 0;
}

std::vector<Bytes> FuzzSeeds(const std::string& dataDir) {
    std::vector<Bytes> seeds;
    for (const char* f : {"DA", "DB", "DC"}) seeds.push_back(PackFolder(dataDir + "/" + f, kScenarioFiles));
    return seeds;
}
