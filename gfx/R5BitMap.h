// R5BitMap: the drawing primitives over BitMap. A colour type 0-7 means palette entry 240 + type
// (black, blue, red, pink, green, cyan, yellow, white); any other value is the palette index
// itself (its low byte). Every primitive is clipped to the canvas.
#pragma once

#include <cstdint>

#include "gfx/BitMap.h"

class R5BitMap : public BitMap {
public:
    using BitMap::BitMap;

    // Cells of the fills: 8 × 4 pixels.
    static constexpr int kCellWidth = 8;
    static constexpr int kCellHeight = 4;

    // The palette index that a colour type stands for.
    static uint8_t ColourIndex(int colourType);

    // A line with both end points (Bresenham; the error term moves the minor axis when it is
    // not negative).
    void DrawLine(int x0, int y0, int x1, int y1, int colourType);
    // The outline of the rectangle with corners (x0, y0) and (x1, y1).
    void DrawBox(int x0, int y0, int x1, int y1, int colourType);
    // The rectangle with both corners included, corners in any order.
    void FillBox(int x0, int y0, int x1, int y1, int colourType);
    // Style 0-7: solid in colour type style; 8-15: a checkerboard of colour type style - 8 (blue
    // for style 8) and palette index 0.
    void FillDither(int cellX, int cellY, int cellsWide, int cellsHigh, int style);
    // FillDither, then a black outline one pixel right and down of the panel's edge and a white
    // outline on the edge.
    void DrawShadowPanel(int cellX, int cellY, int cellsWide, int cellsHigh, int style);
    // The cells filled with background pattern 0-5 (a house rank); another index draws nothing.
    void FillPattern(int cellX, int cellY, int cellsWide, int cellsHigh, int pattern);
    // The whole 640 × 400 battle canvas (80 × 100 cells) with the pattern of the player's house
    // rank (the game block's playerFrameColour).
    void FillPlayerPattern(int playerFrameColour);

private:
    // Clips cells to pixel bounds [x0, x1) × [y0, y1); answers false when nothing is left.
    bool CellSpan(int cellX, int cellY, int cellsWide, int cellsHigh, int& x0, int& y0, int& x1, int& y1) const;
};
