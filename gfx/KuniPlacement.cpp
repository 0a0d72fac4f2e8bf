/*
 * Holds the map position and mask size of each province and finds the province under a point. The
 * hit test first compares coarse 8 by 4 pixel cells with a province's box, then reads one bit of
 * its mask. Table order matters twice: it is the province index, and it decides which province
 * wins where masks overlap.
 */
#include "gfx/KuniPlacement.h"

const std::array<KuniPlacement, kKuniCount> kKuniPlacement = {{
    {541, 88, 12, 30}, {511, 178, 12, 20}, {459, 230, 11, 16}, {495, 168, 11, 19},
    {458, 278, 8, 17},  {448, 295, 5, 13},  {437, 331, 6, 7},   {428, 344, 5, 4},
    {449, 260, 7, 11},  {417, 250, 6, 12},  {416, 283, 6, 14},  {408, 310, 4, 9},
    {388, 326, 4, 7},   {372, 292, 6, 10},  {346, 301, 5, 10},  {329, 286, 6, 9},
    {327, 275, 4, 9},   {326, 250, 7, 12},  {287, 275, 7, 12},  {309, 309, 3, 4},
    {388, 281, 6, 10},  {389, 234, 7, 15},  {362, 255, 7, 14},  {356, 236, 5, 9},
    {405, 187, 15, 19}, {362, 214, 7, 10},  {370, 194, 6, 8},   {344, 217, 4, 8},
    {319, 227, 6, 9},   {296, 242, 4, 5},   {305, 250, 4, 7},   {296, 262, 4, 7},
    {296, 281, 2, 5},   {286, 258, 4, 8},   {270, 237, 6, 8},   {266, 257, 4, 7},
    {270, 271, 4, 7},   {256, 280, 3, 3},   {264, 282, 5, 10},  {244, 285, 8, 13},
    {280, 226, 3, 7},   {260, 217, 4, 9},   {244, 212, 4, 6},   {208, 199, 5, 7},
    {190, 188, 6, 7},   {144, 192, 7, 7},   {240, 232, 5, 11},  {224, 212, 4, 8},
    {214, 229, 5, 9},   {204, 214, 4, 10},  {186, 207, 4, 11},  {152, 204, 5, 10},
    {120, 212, 5, 8},   {107, 192, 6, 7},   {239, 269, 4, 4},   {194, 265, 6, 9},
    {195, 253, 5, 6},   {129, 247, 10, 12}, {133, 265, 10, 11}, {90, 209, 4, 9},
    {82, 229, 6, 13},   {66, 203, 5, 9},    {63, 221, 5, 6},    {32, 202, 7, 13},
    {28, 235, 9, 13},   {47, 260, 9, 16},   {20, 279, 5, 12},   {10, 267, 6, 12},
}};

// Province 0 at (541, 88) gives column 67 and row 22 - 20 = 2, so its box starts at (536, 8) and
// measures 96 by 120. The left edge is rounded down to a byte boundary.
KuniMaskBox MaskBoxOf(int kuni) {
    const KuniPlacement& p = kKuniPlacement[kuni];
    const int col = p.x / 8;
    const int row = p.y / 4 - kKuniPlacementYOffset / 4;
    return {col * 8, row * 4, p.maskBytes * 8, p.maskRows4 * 4};
}

int MaskSizeOf(int kuni) {
    // Province 0 needs 12 * 4 * 30 = 1440 bytes.
    const KuniPlacement& p = kKuniPlacement[kuni];
    return p.maskBytes * 4 * p.maskRows4;
}

int KuniHitTest(const std::array<const uint8_t*, kKuniCount>& masks, int x, int y) {
    // Negative values must go first, because division rounds towards zero and would put -1 in cell
    // 0.
    if (x < 0 || y < 0) return -1;
    x &= ~1;
    y &= ~1;
    const int cx = x / 8, ry = y / 4;
    for (int k = 0; k < kKuniCount; ++k) {
        const KuniPlacement& p = kKuniPlacement[k];
        const int c = p.x / 8, r = p.y / 4 - kKuniPlacementYOffset / 4;
        if (cx < c || cx >= c + p.maskBytes || ry < r || ry >= r + p.maskRows4) continue;
        const uint8_t* mask = masks[k];
        // A province without a mask cannot be hit, but the search goes on to later ones.
        if (!mask) continue;
        // For (541, 89), tested as (540, 88), province 0 reads row 80, byte 80 * 12 + 0 = 960, and
        // bit 0x80 >> 4 = 0x08.
        const uint8_t byte = mask[(y - 4 * r) * p.maskBytes + (cx - c)];
        if (byte & (0x80 >> (x % 8))) return k;
    }
    return -1;
}
