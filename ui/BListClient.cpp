#include "ui/BListClient.h"

#include <algorithm>
#include <cstring>

#include "app/TR5MDIClient.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "platform/Button.h"
#include "platform/DC.h"
#include "platform/MessageBox.h"
#include "platform/ScrollBar.h"
#include "platform/text/Cp932.h"
#include "rules/InfoLists.h"
#include "rules/TableIndex.h"
#include "ui/PatternBrush.h"

namespace {

constexpr int kRowLeft = 4, kRowRight = 612, kRowTop = 52, kRowPitch = 24, kRowHeight = 21;
constexpr int kLineBytes = 160;
constexpr TColor kPlainColour = RGB(192, 192, 192);

struct Header {
    const char* caption;
    int x, width, key;
};
const Header kHeaders[] = {
    {u8"番号"_sj, 8, 32, -1},
    {u8"武将名"_sj, 48, 112, info::kSortName},
    {u8"年齢"_sj, 164, 24, info::kSortAge},
    {u8"忠誠"_sj, 188, 24, info::kSortLoyalty},
    {u8"軍事"_sj, 212, 24, info::kSortMilitary},
    {u8"知謀"_sj, 236, 24, info::kSortIntellect},
    {u8"政治"_sj, 260, 24, info::kSortPolitics},
    {u8"俸禄"_sj, 288, 32, info::kSortStipend},
    {u8"兵士"_sj, 328, 32, info::kSortSoldiers},
    {u8"鉄炮"_sj, 368, 32, info::kSortGuns},
    {u8"国"_sj, 408, 48, info::kSortKuni},
    {u8"城"_sj, 464, 48, info::kSortSiro},
    {u8"軍団"_sj, 520, 48, info::kSortLeader},
    {u8"身上"_sj, 576, 32, info::kSortStatus},
};
// Buttons 103 to 107 take the interface font.
constexpr int kFirstLargeFontId = 103, kLastLargeFontId = 107;

int hoveredRow = -1;
const BListClient* hoverOwner = nullptr;

}  // namespace

BListClient::BListClient() {
    Attr.W = kWidth;
    Attr.H = kHeight;
    scrollBar_ = new TScrollBar(this, 100, 616, 52, 20, 357, false);
    for (size_t i = 0; i < headers_.size(); ++i)
        headers_[i] = new TButton(this, kNumberId + static_cast<int>(i), kHeaders[i].caption, kHeaders[i].x, 4,
                                  kHeaders[i].width, 44);
}

BListClient::~BListClient() {
    if (hoverOwner == this) {
        hoverOwner = nullptr;
        hoveredRow = -1;
    }
}

void BListClient::SetItem(int row, const char* text) {
    if (row < 0 || row >= kRows || !text || std::strlen(text) >= kLineBytes) {
        MessageBox(TopLevel(), "Error : BListClient::SetItem()", "Error", MB_OK);
        return;
    }
    rows_[static_cast<size_t>(row)].text = text;
    if (setUp_) InvalidateRect(RowRect(row), false);
}

void BListClient::SetCount(int n) {
    count_ = std::max(n, 0);
    highest_ = std::max(n - 1, 0);
}

bool BListClient::Reversed() const { return info::generalSortKey & info::kSortReversed; }

void BListClient::Refill(bool reversed) {
    if (TR5MDIClient* main = MainClient()) main->Com11FormatRows(count_, reversed);
}

int BListClient::SortKeyOf(int id) {
    return id >= kNumberId && id <= kLastKeyId ? kHeaders[id - kNumberId].key : -1;
}

TRect BListClient::RowRect(int row) {
    row = std::clamp(row, 0, kRows - 1);
    return {kRowLeft, kRowTop + kRowPitch * row, kRowRight, kRowTop + kRowPitch * row + kRowHeight};
}

int BListClient::HitRow(const TPoint& p) {
    for (int r = 0; r < kRows; ++r) {
        const TRect box = RowRect(r);
        if (p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom) return r;
    }
    return -1;
}

int BListClient::HoveredRow() { return hoveredRow; }

void BListClient::SetupWindow() {
    CanvasWindow<TWindow>::SetupWindow();
    setUp_ = true;
    if (const TFont* font = world.game.largeFont)
        for (int id = kFirstLargeFontId; id <= kLastLargeFontId; ++id) HeaderButton(id).SetWindowFont(*font);
    scrollBar_->LineMagnitude = 1;
    scrollBar_->PageMagnitude = kRows;
    scrollBar_->SetRange(0, highest_);
    scrollBar_->SetPosition(0);
}

bool BListClient::EvEraseBkgnd(TDC& dc) {
    dc.FillRect(GetClientRect(), PatternBrush(4, kPlainColour));
    return true;
}

void BListClient::Paint(TDC& dc, bool, TRect&) {
    RealiseSharedPalette(dc);
    if (const TFont* font = world.game.largeFont) dc.SelectObject(*font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    const TBrush plain = PatternBrush(1, kPlainColour), lit = PatternBrush(3, RGB(255, 255, 255));
    const TBrush black(RGB(0, 0, 0));
    for (int r = 0; r < kRows; ++r) {
        const RowText& row = rows_[static_cast<size_t>(r)];
        const TRect box = RowRect(r);
        dc.FillRect(box, row.hovered ? lit : plain);
        dc.FrameRect(box, black);
        dc.TextOut(box.left + 4, box.top + 2, row.text.c_str());
    }
}

void BListClient::SetHoverRow(int row) {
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

void BListClient::EvMouseMove(uint keys, const TPoint& p) {
    if (!(keys & (MK_LBUTTON | MK_RBUTTON))) SetHoverRow(HitRow(p));
}

void BListClient::EvLButtonUp(uint, const TPoint& p) {
    const int row = HitRow(p);
    if (row < 0) return;
    const int entry = info::BusyoInfoEntry(world.game.listTop + row, count_, Reversed());
    const int general = entry >= 0 ? BusyoAt(world.game.listEntries[entry].id) : -1;
    const int corps = general >= 0 ? CorpsAt(world.busyo[general].gundan) : -1;
    TR5MDIClient* main = MainClient();
    if (corps >= 0 && main) main->SelectKuni(SiroKuni(world.gundan[corps].siro));
    (GetParent() ? GetParent() : this)->ShutDownWindow();
}

void BListClient::EvVScroll(uint code, uint, TWindow* bar) {
    if (bar != scrollBar_ || code == SB_ENDSCROLL) return;
    world.game.listTop = static_cast<uint16_t>(scrollBar_->GetPosition());
    Refill(Reversed());
}

bool BListClient::EvCommand(uint id, int notifyCode, TWindow* control) {
    if (id < static_cast<uint>(kNumberId) || id > static_cast<uint>(kLastKeyId))
        return CanvasWindow<TWindow>::EvCommand(id, notifyCode, control);
    const int key = SortKeyOf(static_cast<int>(id));
    if (key >= 0) Refill(info::PressSortKey(key));
    return true;
}
