// The province maps: SMAP\SMAP%02d.BMP (352 × 352, 64 colours of the province's own table) and
// the icon places of SENZYUTU.BIN, both from the castle sites of the geography.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/datagen/Bmp8.h"
#include "tools/datagen/Geography.h"

constexpr int kProvinceMapSide = 352;

Bmp8 DrawProvinceMap(const Geography& geo, int kuni);

// The whole of SENZYUTU.BIN: 68 records of 2532 bytes.
std::vector<uint8_t> BuildSenzyutu(const Geography& geo);
