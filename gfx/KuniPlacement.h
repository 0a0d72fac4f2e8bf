// Where each province sits on the national map, and its hit mask.
//
// A province's overlay is drawn at canvas position (x, y - 80). Its hit mask covers the box of
// maskBytes columns of 8 pixels and maskRows4 × 4 pixel rows whose top-left cell is
// (x / 8, y / 4 - 20) in units of 8 × 4 pixels: one bit per pixel, most significant bit
// leftmost, rows top to bottom.
#pragma once

#include <array>
#include <cstdint>

#include "core/Records.h"

struct KuniPlacement {
    int16_t x;
    int16_t y;
    uint8_t maskBytes;   // bytes per mask row
    uint8_t maskRows4;   // mask rows ÷ 4
};

constexpr int kKuniPlacementYOffset = 80;  // the table's frame is 80 pixels taller at the top

extern const std::array<KuniPlacement, kKuniCount> kKuniPlacement;

// The mask box of a province in canvas pixels: [left, left + width) × [top, top + height).
struct KuniMaskBox {
    int left, top, width, height;
};
KuniMaskBox MaskBoxOf(int kuni);

// Bytes of one province's mask (maskBytes × 4 × maskRows4).
int MaskSizeOf(int kuni);

// The 68 hit masks, generated with the data set (one array per province, MaskSizeOf bytes).
extern const std::array<const uint8_t*, kKuniCount> kKuniHitMask;

// The hit test of the national map: the province under canvas point (x, y), or -1. Odd
// coordinates are tested at the even point to their left and above; the first province in index
// order whose mask bit is set answers.
int KuniHitTest(const std::array<const uint8_t*, kKuniCount>& masks, int x, int y);
