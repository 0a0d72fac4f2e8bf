#include "battle/FieldDib.h"

#include <cstring>
#include <string>

#include "battle/BattleArt.h"
#include "core/World.h"
#include "platform/Dib.h"
#include "res/DefaultPalette.h"

namespace {

constexpr TPoint kCorner[8][7] = {
    {{160, 120}, {208, 120}, {256, 120}, {304, 120}, {352, 120}, {400, 120}, {448, 120}},
    {{144, 132}, {192, 132}, {248, 132}, {296, 132}, {352, 132}, {408, 132}, {464, 132}},
    {{128, 146}, {176, 146}, {240, 146}, {296, 146}, {360, 146}, {424, 146}, {488, 146}},
    {{104, 163}, {160, 163}, {224, 163}, {296, 163}, {360, 163}, {432, 163}, {504, 163}},
    {{80, 184}, {144, 184}, {216, 184}, {288, 184}, {360, 184}, {440, 184}, {520, 184}},
    {{64, 210}, {128, 210}, {208, 210}, {288, 210}, {368, 210}, {448, 210}, {536, 210}},
    {{24, 242}, {96, 242}, {184, 242}, {280, 242}, {376, 242}, {464, 242}, {568, 242}},
    {{0, 280}, {64, 280}, {168, 280}, {272, 280}, {376, 280}, {480, 280}, {576, 280}},
};
constexpr int kHitRight[8][7] = {
    {199, 247, 295, 343, 391, 439, 487}, {183, 239, 295, 343, 399, 455, 503}, {175, 231, 295, 351, 415, 479, 535},
    {151, 223, 287, 359, 423, 495, 551}, {135, 215, 287, 359, 431, 511, 575}, {119, 207, 287, 367, 447, 527, 591},
    {87, 183, 271, 367, 463, 559, 631},  {63, 159, 263, 367, 471, 575, 639},
};
constexpr int kHitBottom[8] = {143, 159, 178, 200, 225, 256, 293, 335};
constexpr int kSaveX[7] = {0, 62, 164, 266, 368, 470, 572};
constexpr int kSaveY[2] = {400, 455};

// The columns a sprite kind stands in: front units in 1..5, side 0's detachment in 0,
// side 1's in 6.
void ColumnsOf(int kind, int& first, int& last) {
    first = kind == 1 ? 0 : kind == 3 ? 6 : 1;
    last = kind == 1 ? 0 : kind == 3 ? 6 : 5;
}

}  // namespace

TPoint FieldDib::Corner(int column, int row) { return kCorner[row][column]; }

TRect FieldDib::HitRect(int column, int row) {
    const int left = column == 5 && row == 6 ? 472 : kCorner[row][column].x;
    return {left, kCorner[row][column].y, kHitRight[row][column] + 1, kHitBottom[row] + 1};
}

TPoint FieldDib::SaveArea(int side, int column) { return {kSaveX[column], kSaveY[side]}; }

void FieldDib::CheckSprite(const TDib& sprite, int row, int kind) {
    const int side = kind >> 1;
    const int saveHeight = side == 0 ? kSaveY[1] - kSaveY[0] : kHeight - kSaveY[1];
    int first, last;
    ColumnsOf(kind, first, last);
    bool fits = sprite.Width() > 0 && sprite.Height() > 0 && sprite.Height() <= saveHeight;
    for (int c = first; c <= last && fits; ++c) {
        const int saveWidth = (c + 1 < kColumns ? kSaveX[c + 1] : kWidth) - kSaveX[c];
        const TPoint at = kCorner[row][c];
        fits = sprite.Width() <= saveWidth && at.x + sprite.Width() <= kWidth && at.y + sprite.Height() <= kViewHeight;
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
    std::memset(drawn_, 255, sizeof drawn_);
}

TRect FieldDib::DrawUnit(int column, int row, int code) {
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows || code == 255) return {};
    const int side = code >> 7 & 1;
    // One save area per side and column: whatever holds it goes first.
    for (int r = 0; r < kRows; ++r) {
        const int held = drawn_[column * kRows + r];
        if (held != 255 && (held >> 7 & 1) == side) EraseUnit(column, r, held);
    }
    if (drawn_[column * kRows + row] != 255) EraseUnit(column, row, drawn_[column * kRows + row]);
    const TDib& sprite = SpritePicture(row, KindOf(code));
    const TPoint at = kCorner[row][column];
    const TPoint save = SaveArea(side, column);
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
    const int held = drawn_[column * kRows + row];
    if (held == 255) return {};
    const TDib& sprite = SpritePicture(row, KindOf(held));
    const TPoint at = kCorner[row][column];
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
    for (int r = kRows - 1; r >= 0; --r)
        for (int c = 0; c < kColumns; ++c) {
            const int code = drawn_[c * kRows + r];
            if (code != 255 && HitRect(c, r).Contains({x, y})) return code;
        }
    return 255;
}
