/*
 * Gives the information lists their shared behaviour: hit testing, hover marking, scrolling and
 * closing on a click. The derived list supplies its row rectangles as a function, and RowKuni and
 * Scrolled as overrides. SetCount has to come before SetupWindow, which is where the range reaches
 * the scroll bar.
 */
#include "ui/InfoListClient.h"

#include <algorithm>

#include "app/TR5MDIClient.h"
#include "core/World.h"
#include "platform/DC.h"
#include "platform/ScrollBar.h"
#include "ui/PatternBrush.h"

namespace {

constexpr int kPlainBrushId = 1, kLitBrushId = 3, kBackgroundBrushId = 4;
constexpr TColor kWithoutPicture = RGB(192, 192, 192);

}  // namespace

InfoListClient::InfoListClient(int rows, RowRectOf rowRect, const TRect& bar) : rows_(rows), rowRect_(rowRect) {
    scrollBar_ = new TScrollBar(this, 100, bar.left, bar.top, bar.Width(), bar.Height(), false);
}

int InfoListClient::HitRow(const TPoint& p) const {
    for (int r = 0; r < rows_; ++r) {
        const TRect box = rowRect_(r);
        if (p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom) return r;
    }
    return -1;
}

void InfoListClient::SetCount(int n) {
    count_ = std::max(n, 0);
    // 20 entries give the range 0 to 19; an empty list gives 0 to 0.
    highest_ = std::max(n - 1, 0);
}

void InfoListClient::SetupWindow() {
    CanvasWindow<TWindow>::SetupWindow();
    setUp_ = true;
    scrollBar_->LineMagnitude = 1;
    scrollBar_->PageMagnitude = rows_;
    scrollBar_->SetRange(0, highest_);
    scrollBar_->SetPosition(0);
}

bool InfoListClient::EvEraseBkgnd(TDC& dc) {
    dc.FillRect(GetClientRect(), PatternBrush(kBackgroundBrushId, kWithoutPicture));
    return true;
}

void InfoListClient::PaintRow(TDC& dc, int row, const TBrush& frame) const {
    const TRect box = rowRect_(row);
    dc.FillRect(box, Hovered(row) ? PatternBrush(kLitBrushId, RGB(255, 255, 255)) : PatternBrush(kPlainBrushId, kWithoutPicture));
    dc.FrameRect(box, frame);
}

void InfoListClient::SetHoverRow(int row) {
    // Mouse moves arrive constantly; without this test the row under the pointer would be
    // repainted on each one.
    if (row == hovered_) return;
    if (hovered_ >= 0) InvalidateRect(rowRect_(hovered_), false);
    if (row >= 0) InvalidateRect(rowRect_(row), false);
    hovered_ = row;
}

void InfoListClient::EvMouseMove(uint keys, const TPoint& p) {
    if (!(keys & (MK_LBUTTON | MK_RBUTTON))) SetHoverRow(HitRow(p));
}

void InfoListClient::EvLButtonUp(uint, const TPoint& p) {
    const int row = HitRow(p);
    if (row < 0) return;
    // The province is looked up before the window shuts down. A row without a record passes on
    // 255, and the list closes all the same.
    if (TR5MDIClient* main = MainClient()) main->SelectKuni(RowKuni(row));
    (GetParent() ? GetParent() : this)->ShutDownWindow();
}

void InfoListClient::EvVScroll(uint code, uint, TWindow* bar) {
    // SB_ENDSCROLL only reports that scrolling has ended, so it needs no further redraw.
    if (bar != scrollBar_ || code == SB_ENDSCROLL) return;
    // listTop is set before Scrolled, so that the refilled rows and a later click count from the
    // same entry.
    world.game.listTop = static_cast<uint16_t>(scrollBar_->GetPosition());
    Scrolled();
}
