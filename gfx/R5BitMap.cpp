/*
 * Draws lines, boxes, dithers and tiled patterns into the 8-bit canvas, writing only pixels that
 * lie on it. Lines and boxes take pixel corners that are included; the cell fills first go through
 * CellSpan, which turns 8 × 4 cells into clipped bounds whose far side is excluded. Colour types
 * become palette indices through ColourIndex, except in FillPattern, which adds the offset itself.
 */
#include "gfx/R5BitMap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gfx/Patterns.h"
#include "res/DefaultPalette.h"

uint8_t R5BitMap::ColourIndex(int colourType) {
    return static_cast<uint8_t>(colourType >= 0 && colourType <= 7 ? kInterfaceColourFirst + colourType : colourType);
}

void R5BitMap::DrawLine(int x0, int y0, int x1, int y1, int colourType) {
    const uint8_t c = ColourIndex(colourType);
    // 64-bit differences, since the distance between two extreme int coordinates does not fit an
    // int.
    const int64_t dx = std::llabs(int64_t{x1} - x0), dy = std::llabs(int64_t{y1} - y0);
    const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    int64_t x = x0, y = y0;
    // From (0, 0) to (4, 2) the error starts at 2 * 2 - 4 = 0, so y moves at once; the pixels are
    // (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
    int64_t error = 2 * minor - major;
    for (int64_t i = 0;; ++i) {
        // Points are tested one by one instead of shortening the line, which keeps the visible
        // pixels those of the whole line.
        if (x >= 0 && y >= 0 && x < width && y < height) PixelRow(static_cast<int>(y))[x] = c;
        if (i == major) break;
        if (error >= 0) {
            if (xMajor) y += sy; else x += sx;
            error -= 2 * major;
        }
        error += 2 * minor;
        if (xMajor) x += sx; else y += sy;
    }
}

void R5BitMap::DrawBox(int x0, int y0, int x1, int y1, int colourType) {
    // The four edges as clipped spans: the same pixels as the four lines.
    const int left = std::min(x0, x1), right = std::max(x0, x1), top = std::min(y0, y1), bottom = std::max(y0, y1);
    FillBox(left, top, right, top, colourType);
    FillBox(left, bottom, right, bottom, colourType);
    FillBox(left, top, left, bottom, colourType);
    FillBox(right, top, right, bottom, colourType);
}

void R5BitMap::FillBox(int x0, int y0, int x1, int y1, int colourType) {
    // Sorting comes before clipping. A box wholly outside ends up reversed: x 700 to 710 at width
    // 640 gives left 700, right 639, and nothing is drawn.
    const int left = std::max(std::min(x0, x1), 0), right = std::min(std::max(x0, x1), width - 1);
    const int top = std::max(std::min(y0, y1), 0), bottom = std::min(std::max(y0, y1), height - 1);
    if (left > right || top > bottom) return;
    const uint8_t c = ColourIndex(colourType);
    for (int y = top; y <= bottom; ++y) std::memset(PixelRow(y) + left, c, static_cast<size_t>(right - left + 1));
}

bool R5BitMap::CellSpan(int cellX, int cellY, int cellsWide, int cellsHigh, int& x0, int& y0, int& x1,
                        int& y1) const {
    if (cellsWide <= 0 || cellsHigh <= 0) return false;
    auto clamp = [](int64_t v, int size) { return static_cast<int>(std::clamp<int64_t>(v, 0, size)); };
    // The products are 64-bit and clamped before narrowing. Cells -1 and 0 (cellX -1, two wide)
    // span -8 to 8 and become 0 to 8.
    x0 = clamp(int64_t{kCellWidth} * cellX, width);
    x1 = clamp(int64_t{kCellWidth} * (int64_t{cellX} + cellsWide), width);
    y0 = clamp(int64_t{kCellHeight} * cellY, height);
    y1 = clamp(int64_t{kCellHeight} * (int64_t{cellY} + cellsHigh), height);
    return x0 < x1 && y0 < y1;
}

void R5BitMap::FillDither(int cellX, int cellY, int cellsWide, int cellsHigh, int style) {
    if (style < 0 || style > 15) return;
    int x0, y0, x1, y1;
    if (!CellSpan(cellX, cellY, cellsWide, cellsHigh, x0, y0, x1, y1)) return;
    // Style 11 gives type 3; style 8 would give type 0 and takes type 1 instead.
    const uint8_t c = ColourIndex(style < 8 ? style : (style == 8 ? 1 : style - 8));
    for (int y = y0; y < y1; ++y) {
        // Stored rows alternate between AA and 55, the even stored rows taking AA.
        const uint8_t bits = style < 8 ? 0xFF : (((height - 1 - y) & 1) == 0 ? 0xAA : 0x55);
        uint8_t* row = PixelRow(y);
        // The mask follows canvas columns, so neighbouring fills join without a seam. At height
        // 400 the top row is stored row 399, takes 55 and colours the odd columns.
        for (int x = x0; x < x1; ++x) row[x] = (bits & (0x80 >> (x % 8))) ? c : 0;
    }
}

void R5BitMap::DrawShadowPanel(int cellX, int cellY, int cellsWide, int cellsHigh, int style) {
    FillDither(cellX, cellY, cellsWide, cellsHigh, style);
    // Kept just outside the canvas where they lie beyond it, which leaves the visible edges alone.
    auto at = [](int64_t v, int size) { return static_cast<int>(std::clamp<int64_t>(v, -2, int64_t{size} + 2)); };
    const int x0 = at(int64_t{kCellWidth} * cellX, width), y0 = at(int64_t{kCellHeight} * cellY, height);
    const int x1 = at(int64_t{kCellWidth} * (int64_t{cellX} + cellsWide) - 1, width);
    const int y1 = at(int64_t{kCellHeight} * (int64_t{cellY} + cellsHigh), height);
    // Black goes first so that white wins where the outlines cross. A 2 × 2 cell panel at the
    // origin gets black (1, 1)-(15, 7) and white (0, 0)-(14, 6).
    DrawBox(x0 + 1, y0 + 1, x1, y1 - 1, 0);
    DrawBox(x0, y0, x1 - 1, y1 - 2, 7);
}

void R5BitMap::FillPattern(int cellX, int cellY, int cellsWide, int cellsHigh, int pattern) {
    if (pattern < 0 || pattern >= kPatternCount) return;
    int x0, y0, x1, y1;
    if (!CellSpan(cellX, cellY, cellsWide, cellsHigh, x0, y0, x1, y1)) return;
    for (int y = y0; y < y1; ++y) {
        uint8_t tileRow[16];
        for (int column = 0; column < 16; ++column)
            tileRow[column] = static_cast<uint8_t>(kInterfaceColourFirst + PatternPixel(pattern, column, y % 16));
        uint8_t* row = PixelRow(y);
        for (int x = x0; x < x1; ++x) {
            // Horizontally the tile starts at the fill's own first cell, vertically at the canvas
            // top. With cellX 3, x 24 gives k 0 and tile column 0, x 32 gives k 1 and column 8.
            const int64_t k = x / kCellWidth - int64_t{cellX};  // cell column within the fill
            row[x] = tileRow[(k & 1) * 8 + x % 8];
        }
    }
}

void R5BitMap::FillPlayerPattern(int playerFrameColour) { FillPattern(0, 0, 80, 100, playerFrameColour); }
