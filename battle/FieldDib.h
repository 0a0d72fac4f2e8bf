// FieldDib: the picture of the battle window, 640 × 520. The top 640 × 400 is what the window
// shows; rows 400-519 are the save band that keeps the background under each unit sprite.
// Units stand in seven columns by eight rows in perspective, row 0 far and small at the top,
// row 7 near at the bottom. A unit code is a grid cell value: side × 128 + position, 255
// none. The picture remembers which cells carry a sprite: only those are erased, and only
// those answer a point.
#pragma once

#include <cstdint>

#include "battle/FieldGeometry.h"
#include "gfx/R5BitMap.h"
#include "platform/Geometry.h"

class TDib;

class FieldDib : public R5BitMap {
public:
    static constexpr int kWidth = kFieldWidth;
    static constexpr int kHeight = kFieldHeight;
    static constexpr int kViewHeight = kFieldShownHeight;
    static constexpr int kColumns = kFieldColumns;
    static constexpr int kRows = kFieldRows;

    // Its colour table from the shared palette (the default colours without one); the 32
    // sprites checked against their save areas (TXBitmapLoad naming the one that does not fit).
    FieldDib();

    // Saves the background under the cell's sprite, draws the sprite (colour 255 leaves the
    // background) and answers the rectangle drawn. A sprite already in the cell, or in the
    // same save area, is erased first.
    TRect DrawUnit(int column, int row, int code);
    // Puts back the background saved under the sprite drawn in the cell (opaque) and answers
    // its rectangle; an empty rectangle when the cell holds no sprite.
    TRect EraseUnit(int column, int row, int code);
    // Every sprite still drawn erased, nearest row first.
    void EraseAllUnits();
    // The code of the sprite drawn in the cell, 255 none.
    int DrawnCode(int column, int row) const { return drawn_[column * kRows + row]; }
    // The unit under a point: rows 7 to 0, columns 0 to 6, the first cell with a sprite whose
    // hit rectangle holds the point (edges included); 255 none.
    int UnitAt(int x, int y) const;

    // The geometry: a cell's top-left corner, its hit rectangle (whose last column and row
    // are the table's inclusive right and bottom edges), and the save area of a side's
    // sprite in a column.
    static TPoint Corner(int column, int row);
    static TRect HitRect(int column, int row);
    static TPoint SaveArea(int side, int column);
    // Kind of a code: 2 × side, + 1 for the detachment.
    static int KindOf(int code) { return 2 * (code >> 7 & 1) + ((code & 0x7F) == 5 ? 1 : 0); }
    // Throws TXBitmapLoad when `sprite` (row, kind) would overrun its save area or the view.
    static void CheckSprite(const TDib& sprite, int row, int kind);

private:
    uint8_t drawn_[kColumns * kRows];
};
