#include "ui/GunListClient.h"

#include <algorithm>
#include <cstring>

#include "app/TR5MDIClient.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "platform/DC.h"
#include "platform/MessageBox.h"
#include "platform/ScrollBar.h"
#include "rules/TableIndex.h"
#include "ui/PatternBrush.h"

namespace {

constexpr int kRowLeft = 4, kRowRight = 644, kRowTop = 4, kRowPitch = 48, kRowHeight = 45;
constexpr TColor kPlainColour = RGB(192, 192, 192);

int hoveredRow = -1;
const GunListClient* hoverOwner = nullptr;

}  // namespace

GunListClient::GunListClient() {
    Attr.W = kWidth;
    Attr.H = kHeight;
    scrollBar_ = new TScrollBar(this, 100, 648, 4, 20, 381, false);
}

GunListClient::~GunListClient() {
    if (hoverOwner == this) {
        hoverOwner = nullptr;
        hoveredRow = -1;
    }
}

void GunListClient::Item(int row, int line, const char* text, int colourCode) {
    if (row < 0 || row >= kRows || line < 0 || line > 1 || !text || std::strlen(text) >= kLineBytes) {
        MessageBox(TopLevel(), "Error : GundanListWindow::Item()", "Error", MB_OK);
        return;
    }
    GunListItem& item = rows_[static_cast<size_t>(row)];
    item.lines[static_cast<size_t>(line)] = text;
    item.colour = GunListColour(colourCode);
    if (setUp_) InvalidateRect(RowRect(row), false);
}

TRect GunListClient::RowRect(int row) {
    row = std::clamp(row, 0, kRows - 1);
    return {kRowLeft, kRowTop + kRowPitch * row, kRowRight, kRowTop + kRowPitch * row + kRowHeight};
}

int GunListClient::HitRow(const TPoint& p) {
    for (int r = 0; r < kRows; ++r) {
        const TRect box = RowRect(r);
        if (p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom) return r;
    }
    return -1;
}

int GunListClient::HoveredRow() { return hoveredRow; }

void GunListClient::SetupWindow() {
    CanvasWindow<TWindow>::SetupWindow();
    setUp_ = true;
    scrollBar_->LineMagnitude = 1;
    scrollBar_->PageMagnitude = kRows;
    scrollBar_->SetRange(0, highest_);
    scrollBar_->SetPosition(0);
}

bool GunListClient::EvEraseBkgnd(TDC& dc) {
    dc.FillRect(GetClientRect(), PatternBrush(4, kPlainColour));
    return true;
}

void GunListClient::Paint(TDC& dc, bool, TRect&) {
    RealiseSharedPalette(dc);
    if (const TFont* font = world.game.largeFont) dc.SelectObject(*font);
    dc.SetBkMode(TRANSPARENT);
    const TBrush plain = PatternBrush(1, kPlainColour), lit = PatternBrush(3, RGB(255, 255, 255));
    const TBrush white(RGB(255, 255, 255));
    for (int r = 0; r < kRows; ++r) {
        const GunListItem& item = rows_[static_cast<size_t>(r)];
        const TRect box = RowRect(r);
        dc.FillRect(box, item.hovered ? lit : plain);
        dc.FrameRect(box, white);
        dc.SetTextColor(item.colour);
        dc.TextOut(box.left + 4, box.top + 4, item.lines[0].c_str());
        dc.TextOut(box.left + 4, box.top + 24, item.lines[1].c_str());
    }
}

void GunListClient::SetHoverRow(int row) {
    const int previous = hoverOwner == this ? hoveredRow : -1;
    if (row == previous) return;
    if (previous >= 0) {
        rows_[static_cast<size_t>(previous)].hovered = false;
        InvalidateRect(RowRect(previous), false);
    }
    if (row >= 0) {
        rows_[static_cast<size_t>(row)].hovered = true;
        InvalidateRect(RowRect(row), false);
    }
    hoveredRow = row;
    hoverOwner = this;
}

void GunListClient::EvMouseMove(uint keys, const TPoint& p) {
    if (!(keys & (MK_LBUTTON | MK_RBUTTON))) SetHoverRow(HitRow(p));
}

void GunListClient::EvLButtonUp(uint, const TPoint& p) {
    const int row = HitRow(p);
    if (row < 0) return;
    const int entry = world.game.listTop + row;
    const int corps = entry < kListEntryCount ? CorpsAt(world.game.listEntries[entry].id) : -1;
    TR5MDIClient* main = MainClient();
    if (corps >= 0 && main) main->SelectKuni(SiroKuni(world.gundan[corps].siro));
    (GetParent() ? GetParent() : this)->ShutDownWindow();
}

void GunListClient::EvVScroll(uint code, uint, TWindow* bar) {
    if (bar != scrollBar_ || code == SB_ENDSCROLL) return;
    world.game.listTop = static_cast<uint16_t>(scrollBar_->GetPosition());
    if (TR5MDIClient* main = MainClient()) main->Com10ScrollRows();
}
