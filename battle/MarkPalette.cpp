/*
 * Paints the target map from two copies: map_ keeps the original values, while shown_ differs from
 * it just in a selectable cell under the pointer. Mouse moves update shown_ and repaint; releasing
 * the button on a selectable cell stores its index and closes the top-level window.
 */
#include "battle/MarkPalette.h"

#include <cstring>

#include "battle/BattleArt.h"
#include "battle/BattleFonts.h"
#include "core/World.h"
#include "gfx/CanvasWindow.h"
#include "platform/DC.h"
#include "platform/text/Cp932.h"

namespace {

bool Selectable(int v) { return v == 4 || v == 10; }

}  // namespace

MarkClient::MarkClient(const uint8_t (&map)[6][8]) : TWindow(nullptr) {
    std::memcpy(map_, map, sizeof map_);
    std::memcpy(shown_, map, sizeof shown_);
    Attr.W = kWidth;
    Attr.H = kHeight;
    SetBkgndColor(RGB(128, 128, 128));
    world.selection = -1;
}

int MarkClient::CellAt(const TPoint& p) {
    // Tested before dividing, because division truncates towards zero and a point just left of the
    // map would land in column 0.
    if (p.x < kLeft || p.y < kTop) return -1;
    const int column = (p.x - kLeft) / kMapTile, row = (p.y - kTop) / kMapTile;
    if (column >= 6 || row >= 8) return -1;
    return row * 6 + column;
}

void MarkClient::Paint(TDC& dc, bool, TRect&) {
    RealiseSharedPalette(dc);
    dc.SelectObject(LargeFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.TextOut(16, 4, u8"どの部隊を攻撃しますか？"_sj);
    const TDib& tiles = MapTiles();
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 6; ++column) {
            const int v = shown_[column][row];
            const TRect dst{kLeft + kMapTile * column, kTop + kMapTile * row, kLeft + kMapTile * (column + 1), kTop + kMapTile * (row + 1)};
            // The value picks its tile by horizontal offset, so value + 1 is the neighbouring
            // tile.
            dc.SetDIBitsToDevice(dst, {v * kMapTile, 0}, tiles);
        }
}

void MarkClient::EvMouseMove(uint, const TPoint& point) {
    const int cell = CellAt(point);
    if (cell == hover_) return;
    // The arrays are indexed [column][row] but the cell counts along rows: cell 20 is column 2,
    // row 3.
    if (hover_ >= 0) shown_[hover_ % 6][hover_ / 6] = map_[hover_ % 6][hover_ / 6];
    if (cell >= 0 && Selectable(map_[cell % 6][cell / 6])) shown_[cell % 6][cell / 6] = static_cast<uint8_t>(map_[cell % 6][cell / 6] + 1);
    hover_ = cell;
    Invalidate(false);
}

void MarkClient::EvLButtonUp(uint, const TPoint& point) {
    const int cell = CellAt(point);
    // Asks map_, since shown_ holds 5 or 11 under the pointer and neither is Selectable.
    if (cell < 0 || !Selectable(map_[cell % 6][cell / 6])) return;
    world.selection = cell;
    TopLevel()->CloseWindow(0);
}

void MarkClient::EvPaletteChanged(TWindow* changer) {
    if (changer != this) RefreshSharedPalette(*this);
}

bool MarkClient::EvQueryNewPalette() { return RefreshSharedPalette(*this); }

MarkPalette::MarkPalette(TWindow* owner, const uint8_t (&map)[6][8])
    : BattleFrame(owner, u8"攻撃目標"_sj, nullptr, WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {MarkClient::kWidth, MarkClient::kHeight}),
      client_(new MarkClient(map)) {
    SetClientWindow(client_);
}
