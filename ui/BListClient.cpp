/*
 * Shows one page of the generals list and re-sorts it from its header buttons. A header click or a
 * scroll leads to Refill, which has the main window format the rows; SetItem stores a row's text
 * and invalidates its rectangle, and Paint draws the stored texts. The sort direction isn't kept
 * here but read from the shared `info::generalSortKey`, and the scroll position from
 * `world.game.listTop`.
 */
#include "ui/BListClient.h"

#include <algorithm>
#include <cstring>

#include "app/TR5MDIClient.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "platform/Button.h"
#include "platform/DC.h"
#include "platform/MessageBox.h"
#include "platform/text/Cp932.h"
#include "rules/InfoLists.h"
#include "rules/TableIndex.h"

namespace {

// A pitch of 24 and a height of 21 leave 3 pixels between rows. The fifteenth row ends at 52 + 14
// * 24 + 21 = 409, level with the bottom of the rectangle given to the base in the constructor.
constexpr int kRowLeft = 4, kRowRight = 612, kRowTop = 52, kRowPitch = 24, kRowHeight = 21;
constexpr int kLineBytes = 160;

struct Header {
    const char* caption;
    int x, width, key;
};
// The order sets the button ids: entry i belongs to button kNumberId + i, so 番号 is 101 and 身上 is
// 114. A new column also needs a larger `headers_` and a new kLastKeyId.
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

}  // namespace

BListClient::BListClient() : InfoListClient(kRows, &RowRect, {616, 52, 636, 409}) {
    Attr.W = kWidth;
    Attr.H = kHeight;
    for (size_t i = 0; i < headers_.size(); ++i)
        headers_[i] = new TButton(this, kNumberId + static_cast<int>(i), kHeaders[i].caption, kHeaders[i].x, 4,
                                  kHeaders[i].width, 44);
}

// The longest text accepted has 159 bytes; a refused call leaves the row as it was.
void BListClient::SetItem(int row, const char* text) {
    if (row < 0 || row >= kRows || !text || std::strlen(text) >= kLineBytes) {
        MessageBox(TopLevel(), "Error : BListClient::SetItem()", "Error", MB_OK);
        return;
    }
    rows_[static_cast<size_t>(row)] = text;
    // The text is kept even when SetUp() is false; only the repaint is skipped.
    if (SetUp()) InvalidateRect(RowRect(row), false);
}

bool BListClient::Reversed() { return info::generalSortKey & info::kSortReversed; }

// Without a main window the old rows stay.
void BListClient::Refill(bool reversed) {
    if (TR5MDIClient* main = MainClient()) main->Com11FormatRows(Count(), reversed);
}

// Ids outside the header range also give -1, so the table is never indexed out of bounds.
int BListClient::SortKeyOf(int id) {
    return id >= kNumberId && id <= kLastKeyId ? kHeaders[id - kNumberId].key : -1;
}

// Rows out of range are clamped: row 2 spans 100 to 121 vertically, and row 20 gives the rectangle
// of row 14.
TRect BListClient::RowRect(int row) {
    row = std::clamp(row, 0, kRows - 1);
    return {kRowLeft, kRowTop + kRowPitch * row, kRowRight, kRowTop + kRowPitch * row + kRowHeight};
}

// Buttons 103 to 107 are the five 24-pixel columns from 年齢 to 政治; without a large font they keep
// the font they have.
void BListClient::SetupWindow() {
    InfoListClient::SetupWindow();
    if (const TFont* font = world.game.largeFont)
        for (int id = kFirstLargeFontId; id <= kLastLargeFontId; ++id) HeaderButton(id).SetWindowFont(*font);
}

void BListClient::Paint(TDC& dc, bool, TRect&) {
    RealiseSharedPalette(dc);
    if (const TFont* font = world.game.largeFont) dc.SelectObject(*font);
    // Transparent text lets what PaintRow has just drawn show behind the letters.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    const TBrush black(RGB(0, 0, 0));
    for (int r = 0; r < kRows; ++r) {
        PaintRow(dc, r, black);
        dc.TextOut(RowRect(r).left + 4, RowRect(r).top + 2, rows_[static_cast<size_t>(r)].c_str());
    }
}

// Follows row to list entry, general, corps, the corps's castle and that castle's province. A
// negative index at any step makes the result kNone8. The direction must be the one the rows were
// filled with, or a click would find another general than the one shown.
int BListClient::RowKuni(int row) const {
    const int entry = info::BusyoInfoEntry(world.game.listTop + row, Count(), Reversed());
    const int general = entry >= 0 ? BusyoAt(world.game.listEntries[entry].id) : -1;
    const int corps = general >= 0 ? CorpsAt(world.busyo[general].gundan) : -1;
    return corps >= 0 ? SiroKuni(world.gundan[corps].siro) : kNone8;
}

// Scrolling keeps the current direction and must not go through PressSortKey, which is for header
// clicks.
void BListClient::Scrolled() { Refill(Reversed()); }

bool BListClient::EvCommand(uint id, int notifyCode, TWindow* control) {
    if (id < static_cast<uint>(kNumberId) || id > static_cast<uint>(kLastKeyId))
        return CanvasWindow<TWindow>::EvCommand(id, notifyCode, control);
    const int key = SortKeyOf(static_cast<int>(id));
    // 番号 has no key, so its click is consumed without sorting.
    if (key >= 0) Refill(info::PressSortKey(key));
    return true;
}
