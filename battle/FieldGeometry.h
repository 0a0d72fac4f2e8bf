// The fixed perspective of the battle field picture: seven columns by eight rows of cells, the
// far row 0 small at the top and the near row 7 large at the bottom. The sprites' sizes, the
// corner where each cell's sprite is drawn, the cells' hit rectangles and the save areas under
// the sprites. The data generator draws the field's grid and the sprites from the same tables.
#pragma once

constexpr int kFieldColumns = 7;
constexpr int kFieldRows = 8;
constexpr int kSpriteKinds = 4;  // 0 a unit of side 0, 1 its detachment, 2 a unit of side 1, 3 its detachment
constexpr int kSpriteResourceFirst = 10;  // resource id = 10 + 4 × row + kind

constexpr int kFieldWidth = 640, kFieldHeight = 520;  // the top 400 rows are shown
constexpr int kFieldShownHeight = 400;

struct FieldSize {
    int width, height;
};
struct FieldPoint {
    int x, y;
};
struct FieldRect {
    int left, top, right, bottom;  // inclusive
};

// sprite[row][kind]
extern const FieldSize kSpriteSize[kFieldRows][kSpriteKinds];
// The top-left corner of the sprite of cell (column, row): kCellCorner[row][column].
extern const FieldPoint kCellCorner[kFieldRows][kFieldColumns];
// The hit rectangle of cell (column, row): kCellHit[row][column].
extern const FieldRect kCellHit[kFieldRows][kFieldColumns];
// The save area of a side's sprite in a column: x by column, y by side.
extern const int kSaveAreaX[kFieldColumns];
extern const int kSaveAreaY[2];
// The widest sprite a column's save area holds (up to the next area or the edge).
int SaveAreaWidth(int column);
// The tallest sprite a side's save area holds (up to the other side's or the bottom).
int SaveAreaHeight(int side);
// The columns a sprite kind stands in: units in 1..5, side 0's detachment in 0, side 1's in 6.
void SpriteColumns(int kind, int& first, int& last);
