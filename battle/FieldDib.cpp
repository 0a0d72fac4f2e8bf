/*
 * Draws unit sprites over the field picture so that each can be removed again without repainting
 * the rest. DrawUnit copies the background into the save band, blits the sprite and notes its code
 * in drawn_; EraseUnit reads that note, copies the background back and clears it. A save area
 * serves one side in one column, so a side has at most one sprite per column. UnitAt searches the
 * same notes.
 */
#include "battle/FieldDib.h"

#include <cstring>
#include <string>

#include "battle/BattleArt.h"
#include "battle/FieldGeometry.h"
#include "core/World.h"
#include "platform/Dib.h"
#include "res/DefaultPalette.h"

TPoint FieldDib::Corner(int column, int row) {
    const FieldPoint p = kCellCorner[row][column];
    return {p.x, p.y};
}

TRect FieldDib::HitRect(int column, int row) {
    const FieldRect& h = kCellHit[row][column];
    return {h.left, h.top, h.right + 1, h.bottom + 1};
}

TPoint FieldDib::SaveArea(int side, int column) { return {kSaveAreaX[column], kSaveAreaY[side]}; }

void FieldDib::CheckSprite(const TDib& sprite, int row, int kind) {
    int first, last;
    SpriteColumns(kind, first, last);
    // Kinds 0 and 1 belong to side 0, kinds 2 and 3 to side 1, so kind >> 1 is the side.
    bool fits = sprite.Width() > 0 && sprite.Height() > 0 && sprite.Height() <= SaveAreaHeight(kind >> 1);
    for (int c = first; c <= last && fits; ++c) {
        const TPoint at = Corner(c, row);
        // The lower bound is the shown height, 400, not the full 520: a sprite reaching further
        // would paint over the save band.
        fits = sprite.Width() <= SaveAreaWidth(c) && at.x + sprite.Width() <= kWidth && at.y + sprite.Height() <= kViewHeight;
    }
    if (!fits)
        throw TXBitmapLoad("battle sprite " + std::to_string(kSpriteFirstId + 4 * row + kind) + " (" +
                           std::to_string(sprite.Width()) + " x " + std::to_string(sprite.Height()) +
                           ") does not fit its save area");
}

FieldDib::FieldDib() : R5BitMap(kWidth, kHeight) {
    if (world.game.palette) {
        CopyPaletteColors(0, *world.game.palette, 0, 256);
    } else {
        for (int i = 0; i < 256; ++i) Colors()[i] = kDefaultPalette[static_cast<size_t>(i)];
    }
    for (int row = 0; row < kRows; ++row)
        for (int kind = 0; kind < 4; ++kind) CheckSprite(SpritePicture(row, kind), row, kind);
    // Empty has to be 255, because 0 is a real code: side 0, position 0.
    std::memset(drawn_, 255, sizeof drawn_);
}

TRect FieldDib::DrawUnit(int column, int row, int code) {
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows || code == 255) return {};
    const int side = code >> 7 & 1;
    // One save area per side and column: whatever holds it goes first.
    for (int r = 0; r < kRows; ++r) {
        // Cells are stored column by column: column 2, row 3 is entry 2 * 8 + 3 = 19.
        const int held = drawn_[column * kRows + r];
        if (held != 255 && (held >> 7 & 1) == side) EraseUnit(column, r, held);
    }
    // The loop removed only sprites of the same side; the cell may still hold one of the other
    // side.
    if (drawn_[column * kRows + row] != 255) EraseUnit(column, row, drawn_[column * kRows + row]);
    const TDib& sprite = SpritePicture(row, KindOf(code));
    const TPoint at = Corner(column, row);
    const TPoint save = SaveArea(side, column);
    // Transparency is off for the copy, so that background pixels of colour 255 are saved too, and
    // on only for the blit.
    transparent = -1;
    CopyRect(save.x, save.y, at.x, at.y, sprite.Width(), sprite.Height());
    transparent = 255;
    Blit(at.x, at.y, sprite, 0, 0, 0, 0, 0);
    transparent = -1;
    drawn_[column * kRows + row] = static_cast<uint8_t>(code);
    return {at, TSize{sprite.Width(), sprite.Height()}};
}

TRect FieldDib::EraseUnit(int column, int row, int) {
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return {};
    // The noted code decides, not the caller's: size and save area must be those of the sprite
    // that was drawn.
    const int held = drawn_[column * kRows + row];
    if (held == 255) return {};
    const TDib& sprite = SpritePicture(row, KindOf(held));
    const TPoint at = Corner(column, row);
    const TPoint save = SaveArea(held >> 7 & 1, column);
    transparent = -1;
    CopyRect(at.x, at.y, save.x, save.y, sprite.Width(), sprite.Height());
    drawn_[column * kRows + row] = 255;
    return {at, TSize{sprite.Width(), sprite.Height()}};
}

void FieldDib::EraseAllUnits() {
    for (int r = kRows - 1; r >= 0; --r)
        for (int c = 0; c < kColumns; ++c) EraseUnit(c, r, drawn_[c * kRows + r]);
}

int FieldDib::UnitAt(int x, int y) const {
    // Near rows are searched first, so where hit rectangles overlap the nearer unit is answered.
    for (int r = kRows - 1; r >= 0; --r)
        for (int c = 0; c < kColumns; ++c) {
            const int code = drawn_[c * kRows + r];
            if (code != 255 && HitRect(c, r).Contains({x, y})) return code;
        }
    return 255;
}
