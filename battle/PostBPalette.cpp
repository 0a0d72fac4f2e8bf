/*
 * Fills a formation with pairs of clicks: the first selects a roster card, the second lets Place
 * write that unit into the engine's state. The column being filled moves right through the places
 * marked in the formation's preview. When NextColumn finds no more, it becomes -1 and the window
 * closes.
 */
#include "battle/PostBPalette.h"

#include "battle/BattleArt.h"
#include "battle/BattleEngine.h"
#include "battle/BattleFonts.h"
#include "battle/BattleRoster.h"
#include "core/Sprintf.h"
#include "gfx/CanvasWindow.h"
#include "platform/Brush.h"
#include "platform/DC.h"
#include "platform/text/Cp932.h"

PostBClient::PostBClient(BattleEngine& engine, int side, int formation)
    : TWindow(nullptr), engine_(engine), side_(side), formation_(formation) {
    Attr.W = kWidth;
    Attr.H = kHeight;
    SetBkgndColor(RGB(0, 0, 128));
    // NextColumn reads the side and formation, so both must be set by now; -1 starts the search at
    // column 0.
    column_ = NextColumn(-1);
}

// Computed here each time: the state's preview belongs to the engine.
void PostBClient::Preview(uint8_t (&preview)[5][3]) const {
    BattleEngine::ComputeZinPreview(formation_, engine_.State().sides[side_].unitCount, preview);
}

// Only preview cells with the value 1 count as places. A column counts once, however many it has.
int PostBClient::NextColumn(int after) const {
    uint8_t preview[5][3];
    Preview(preview);
    for (int c = after + 1; c < 5; ++c)
        for (int r = 0; r < 3; ++r)
            if (preview[c][r] == 1) return c;
    return -1;
}

void PostBClient::Paint(TDC& dc, bool, TRect&) {
    RealiseSharedPalette(dc);
    dc.SelectObject(SmallFont());
    DrawSideRoster(dc, engine_, kRosterX, kRosterY, side_, false);
    uint8_t preview[5][3];
    Preview(preview);
    const TDib& tiles = MapTiles();
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 3; ++r) {
            // Tile 2 highlights the place being filled; the other cells use their preview value as
            // the tile number.
            const int tile = c == column_ && preview[c][r] == 1 ? 2 : preview[c][r];
            const TPoint at{kPreviewX + kMapTile * c, kPreviewY + kMapTile * r};
            dc.SetDIBitsToDevice({at, TSize{kMapTile, kMapTile}}, {kMapTile * tile, 0}, tiles);
        }
    if (column_ >= 0) {
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(RGB(0, 0, 128));
        dc.SetTextColor(RGB(255, 255, 255));
        dc.TextOut(kPreviewX, 4, Sprintf(u8"第%2s部隊は誰にしますか？"_sj, UnitMarkWord(column_)).c_str());
    }
    if (chosen_ >= 0) {
        // Cards lie four to a row, so unit 6 is in card column 2, row 1. The two nested frames
        // make a border two pixels wide.
        const int x = 8 * (kRosterX + 1) + kRosterCardWidth * (chosen_ % 4), y = 4 * (kRosterY + 7) + kRosterCardHeight * (chosen_ / 4);
        dc.FrameRect({x, y, x + kRosterCardWidth, y + kRosterCardHeight}, TBrush(RGB(255, 255, 0)));
        dc.FrameRect({x + 1, y + 1, x + kRosterCardWidth - 1, y + kRosterCardHeight - 1}, TBrush(RGB(255, 255, 0)));
        DrawBusyoCard(dc, engine_, side_, chosen_, 2, 6);
    }
}

// Needs a chosen unit and an open column, which EvLButtonUp ensures. Unit, slot and grid cell are
// written together, and the column moves on last because the writes use it.
void PostBClient::Place() {
    KassenState& k = engine_.State();
    KassenUnit& u = k.units[side_][chosen_];
    uint8_t preview[5][3];
    Preview(preview);
    int r = 0;
    while (r < 2 && preview[column_][r] != 1) ++r;
    // Preview row 0 is the one nearest the enemy, so the sides mirror each other: row 0 becomes
    // grid row 5 for side 0 and 2 for side 1.
    const int row = side_ == 0 ? r + 5 : 2 - r;
    u.position = static_cast<uint8_t>(column_);
    u.acted = 1;
    k.positions[side_][column_] = KassenSlot{static_cast<uint8_t>(chosen_), static_cast<uint8_t>(column_ + 1), static_cast<uint8_t>(row), 0};
    k.Cell(column_ + 1, row) = static_cast<uint8_t>(side_ * 128 + column_);
    engine_.DrawPanel(side_, column_);
    column_ = NextColumn(column_);
}

void PostBClient::EvLButtonUp(uint, const TPoint& point) {
    const int card = RosterCardAt(kRosterX, kRosterY, point.x, point.y);
    if (card < 0 || column_ < 0) return;
    const KassenState& k = engine_.State();
    if (chosen_ < 0) {
        if (HasGeneral(k.units[side_][card])) chosen_ = card;
        Invalidate(true);
        return;
    }
    // The second click may land on any card; it confirms the one already chosen. A unit placed
    // earlier is no longer in reserve, so it is only deselected.
    if (k.units[side_][chosen_].position == kReserve) Place();
    chosen_ = -1;
    Invalidate(true);
    if (column_ < 0) TopLevel()->CloseWindow(0);
}

void PostBClient::EvRButtonUp(uint, const TPoint&) {
    chosen_ = -1;
    Invalidate(true);
}

void PostBClient::EvPaletteChanged(TWindow* changer) {
    // Painting realises the palette, so answering this window's own change would start another
    // repaint.
    if (changer != this) Invalidate(false);
}

bool PostBClient::EvQueryNewPalette() {
    Invalidate(false);
    return true;
}

PostBPalette::PostBPalette(TWindow* owner, BattleEngine& engine, int side, int formation)
    : BattleFrame(owner, nullptr, nullptr, WS_DLGFRAME | WS_VISIBLE, {PostBClient::kWidth, PostBClient::kHeight}),
      client_(new PostBClient(engine, side, formation)) {
    SetClientWindow(client_);
}
