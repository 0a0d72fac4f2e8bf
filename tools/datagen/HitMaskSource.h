// The hit masks of the national map, taken from the label map, and the C++ source that
// compiles them into the program.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/NationalMap.h"

// One mask per province, in the layout of the placement table (see gfx/KuniPlacement.h).
std::array<std::vector<uint8_t>, kKuniCount> BuildHitMasks(const NationalMap& map);

std::string HitMaskSource(const std::array<std::vector<uint8_t>, kKuniCount>& masks);
