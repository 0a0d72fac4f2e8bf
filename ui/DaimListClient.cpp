/*
 * Draws the house cells and turns mouse events into house numbers: HitCell and CellRect share one
 * layout, so painting, hovering and clicking agree. Item stores a cell's text and colour, and a
 * left release over a cell calls SelectDaimyo, whose answer is ignored. Hover state is shared by
 * the grids through file variables, while the rank buttons go to the main client's FillDaimList.
 */
#include "ui/DaimListClient.h"

#include <algorithm>
#include <cstring>

#include "app/TR5MDIClient.h"
#include "core/World.h"
#include "platform/Button.h"
#include "platform/DC.h"
#include "platform/text/Cp932.h"
#include "ui/PatternBrush.h"

namespace {

constexpr int kGridLeft = 14, kCellPitchX = 152, kCellPitchY = 20, kCellWidth = 144, kCellHeight = 16;
constexpr int kGridBrushId = 2;
constexpr TColor kGridColour = RGB(192, 192, 192);  // without the brush picture

// One hover serves all grids; hoverOwner tells whose cells the index belongs to, and it is
// compared but never dereferenced.
int hoveredCell = -1;
const DaimListClient* hoverOwner = nullptr;


}  // namespace

DaimListClient::DaimListClient() {
    Attr.W = kWidth;
    Attr.H = kHeight;
    for (ListItem& cell : cells_) {
        cell.text = u8"－－－－－ －－ －"_sj;
        cell.colour = ListColour(7);
    }
    static const char* const kRanks[] = {u8"国人"_sj, u8"豪族"_sj, u8"小大名"_sj, u8"戦国大名"_sj, u8"覇者"_sj, u8"天下人"_sj};
    for (int k = 0; k < 6; ++k) ranks_[static_cast<size_t>(k)] = new TButton(this, kFirstRankId + k, kRanks[k], 4 + 104 * k, 330, 100, 24);
}

DaimListClient::~DaimListClient() {
    // Without this reset, a later grid at the same address would take the old index for its own.
    if (hoverOwner == this) {
        hoverOwner = nullptr;
        hoveredCell = -1;
    }
}

void DaimListClient::SetupWindow() {
    TWindow::SetupWindow();
    setUp_ = true;
    if (hideRanks_)
        for (TButton* b : ranks_) b->ShowWindow(SW_HIDE);
}

void DaimListClient::Item(int house, const char* text, int colourCode) {
    if (house < 0 || house >= kCells || !text || std::strlen(text) >= kListTextBytes) return;
    ListItem& cell = cells_[static_cast<size_t>(house)];
    cell.text = text;
    cell.colour = ListColour(colourCode);
    if (setUp_) InvalidateRect(CellRect(house), false);
}

TRect DaimListClient::CellRect(int cell) {
    if (cell < 0) return {kGridLeft, 0, kGridLeft + 3 * kCellPitchX + kCellWidth, 15 * kCellPitchY + kCellHeight};
    cell = std::min(cell, kCells - 1);
    const int left = kGridLeft + kCellPitchX * (cell % 4), top = kCellPitchY * (cell / 4);
    return {left, top, left + kCellWidth, top + kCellHeight};
}

int DaimListClient::HitCell(const TPoint& p) {
    for (int i = 0; i < kCells; ++i) {
        const TRect r = CellRect(i);
        // The pitch exceeds the cell size, so gaps hit nothing: x 158 still belongs to cell 0, 159
        // to 165 to none, 166 to cell 1.
        if (p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom) return i;
    }
    return -1;
}

int DaimListClient::HoveredCell() { return hoveredCell; }

void DaimListClient::SetHoverCell(int cell) {
    // An index set by another grid counts as no hover here, so only this grid's own cell is
    // cleared.
    const int previous = hoverOwner == this ? hoveredCell : -1;
    if (cell == previous) return;
    if (previous >= 0) {
        cells_[static_cast<size_t>(previous)].hovered = false;
        InvalidateRect(CellRect(previous), false);
    }
    if (cell >= 0) {
        cells_[static_cast<size_t>(cell)].hovered = true;
        InvalidateRect(CellRect(cell), false);
    }
    hoveredCell = cell;
    hoverOwner = this;
}

void DaimListClient::Paint(TDC& dc, bool, TRect& rect) {
    RealiseSharedPalette(dc);
    dc.FillRect(rect, PatternBrush(kGridBrushId, kGridColour));
    if (const TFont* font = world.game.largeFont) dc.SelectObject(*font);
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < kCells; ++i) {
        const ListItem& cell = cells_[static_cast<size_t>(i)];
        const TRect box = CellRect(i);
        if (cell.hovered) {
            // The fill above has just laid the plain background; without it a repaint would invert
            // the cell back.
            dc.InvertRect(box);
            dc.SetTextColor(RGB(0, 0, 0));
        } else {
            dc.SetTextColor(cell.colour);
        }
        dc.TextOut(box.left, box.top, cell.text.c_str());
    }
}

void DaimListClient::EvLButtonUp(uint, const TPoint& p) {
    if (const int cell = HitCell(p); cell >= 0) SelectDaimyo(cell);
}

void DaimListClient::EvMouseMove(uint keys, const TPoint& p) {
    if (!(keys & (MK_LBUTTON | MK_RBUTTON))) SetHoverCell(HitCell(p));
}

void DaimListClient::CloseGrid() {
    TWindow* frame = GetParent() ? GetParent() : this;
    frame->ShutDownWindow();
}

bool DaimListClient::EvCommand(uint id, int notifyCode, TWindow* control) {
    const int rank = static_cast<int>(id) - kFirstRankId;
    if (rank < 0 || rank >= 6) return CanvasWindow<TWindow>::EvCommand(id, notifyCode, control);
    CmRank(rank);
    return true;
}

void DaimListClient::CmRank(int rank) {
    TR5MDIClient* main = MainClient();
    if (!main) return;
    // The plain fill comes first in both cases: going from rank 1 to rank 3 runs (0, 0), then (1,
    // 4), and litRank_ ends at 4.
    main->FillDaimList(0, 0);
    if (litRank_ == rank + 1) {
        litRank_ = 0;
        return;
    }
    main->FillDaimList(1, rank + 1);
    litRank_ = rank + 1;
}
