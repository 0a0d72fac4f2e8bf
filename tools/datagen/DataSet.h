// Writes the whole data folder of the game and the hit-mask source of the program.
#pragma once

#include <filesystem>

struct DataSetPaths {
    std::filesystem::path dataDir;     // the game's data folder
    std::filesystem::path maskSource;  // the generated C++ source of the hit masks
    std::filesystem::path resourceSource;  // the generated C++ source of the program's pictures
};

// Generates everything; files whose bytes did not change are left untouched, and the save
// slots D0-D4 are only created when missing. Throws on any failure.
void WriteDataSet(const DataSetPaths& paths);
