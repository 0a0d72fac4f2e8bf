#include "tools/datagen/Validator.h"

ValidationReport ValidateDataFolder(const std::filesystem::path& dir, const std::array<const uint8_t*, kKuniCount>* masks) {
    ValidationReport r;
    if (!std::filesystem::exists(dir / "MAP000.BMP")) r.errors.push_back("MAP000.BMP missing");
    return r;
}
