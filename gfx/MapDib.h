// MapDib: the 352 x 352 picture of the current province with an icon on each of its castles,
// placed by the province's SENZYUTU.BIN record.
#pragma once

#include "gfx/BitMap.h"

// The icon a castle shows and how it is drawn.
struct SiroIcon {
    int row = 0;         // sheet row of the icon's top
    int column = 0;      // sheet column
    bool badge = false;  // the attack badge drawn over it
    int style = 0;       // 0 plain, 1 out of reach (black and white), 2 start of a move (framed)

    bool operator==(const SiroIcon&) const = default;
};

// By the castle's first attacker and garrison slots, relation mark, level and reach mark.
SiroIcon SiroIconOf(int castle);

class MapDib : public BitMap {
public:
    static constexpr int kSize = 352;
    // Icon corners are stored in units of 8 pixels; the 24-pixel box must lie inside the picture.
    static constexpr int kMaxIconCell = (kSize - 24) / 8;

    // The canvas, its colour table a copy of the shared palette.
    MapDib();

    // Loads ".\SMAP\SMAPnn.BMP" of the current province and shows its 64 colours in entries
    // 128-191 of this table and of the shared palette (TXBitmapLoad naming the file on failure).
    // Nothing without a current province.
    void LoadKuniMap();
    // The icons of every used entry of the icon table, in order. Entries naming no castle, or
    // whose box would leave the picture, are skipped.
    void DrawSiroIcons();
    // The top-left corner of the castle's icon and 0, or -1 when it has none here.
    int GetSiroPos(int castle, TPoint& corner) const;
    // The castle whose icon box holds the point; the first entry that holds it answers, an empty
    // entry with -1.
    int SiroAt(int x, int y) const;

    // Whether an icon entry names a castle and lies inside the picture.
    static bool IconDrawable(int entry);

private:
    void DrawIcon(int x, int y, const SiroIcon& icon);
};
