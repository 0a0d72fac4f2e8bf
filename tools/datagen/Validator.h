// Checks of a whole data folder: every file the game opens, with its size and format, every
// index in range, the invariants and cross references of the tables, masks against overlays,
// icons against castles and the indices that the rules name.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Records.h"

struct ValidationReport {
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

// Checks the folder. With masks given (the program's compiled table), they are checked against
// the overlays too; without, the masks are rebuilt from the overlays and tested the same way.
ValidationReport ValidateDataFolder(const std::filesystem::path& dir,
                                    const std::array<const uint8_t*, kKuniCount>* masks = nullptr);
