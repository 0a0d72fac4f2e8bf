/*
 * Keeps and draws the eight two-line rows of the corps list, while InfoListClient handles the
 * pointer and the scroll bar. Item stores a line, and Paint draws from that store. After a scroll
 * the main client is asked to supply the rows again, and on a click RowKuni turns the row into a
 * province.
 */
#include "ui/GunListClient.h"

#include <algorithm>
#include <cstring>

#include "app/TR5MDIClient.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "platform/DC.h"
#include "platform/MessageBox.h"
#include "rules/TableIndex.h"

namespace {

constexpr int kRowLeft = 4, kRowRight = 644, kRowTop = 4, kRowPitch = 48, kRowHeight = 45;

}  // namespace

GunListClient::GunListClient() : InfoListClient(kRows, &RowRect, {648, 4, 668, 385}) {
    Attr.W = kWidth;
    Attr.H = kHeight;
}

void GunListClient::Item(int row, int line, const char* text, int colourCode) {
    if (row < 0 || row >= kRows || line < 0 || line > 1 || !text || std::strlen(text) >= kLineBytes) {
        MessageBox(TopLevel(), "Error : GundanListWindow::Item()", "Error", MB_OK);
        return;
    }
    GunListItem& item = rows_[static_cast<size_t>(row)];
    item.lines[static_cast<size_t>(line)] = text;
    item.colour = GunListColour(colourCode);
    // Before set-up storing is enough, since Paint draws from rows_. The colour belongs to the
    // row, so the later of its two lines decides it.
    if (SetUp()) InvalidateRect(RowRect(row), false);
}

TRect GunListClient::RowRect(int row) {
    row = std::clamp(row, 0, kRows - 1);
    // Row 7 spans y = 340 to 385. The pitch of 48 against a height of 45 leaves a gap, so no point
    // hits two rows.
    return {kRowLeft, kRowTop + kRowPitch * row, kRowRight, kRowTop + kRowPitch * row + kRowHeight};
}

void GunListClient::Paint(TDC& dc, bool, TRect&) {
    RealiseSharedPalette(dc);
    if (const TFont* font = world.game.largeFont) dc.SelectObject(*font);
    dc.SetBkMode(TRANSPARENT);
    const TBrush white(RGB(255, 255, 255));
    for (int r = 0; r < kRows; ++r) {
        const GunListItem& item = rows_[static_cast<size_t>(r)];
        const TRect box = RowRect(r);
        PaintRow(dc, r, white);
        dc.SetTextColor(item.colour);
        dc.TextOut(box.left + 4, box.top + 4, item.lines[0].c_str());
        dc.TextOut(box.left + 4, box.top + 24, item.lines[1].c_str());
    }
}

int GunListClient::RowKuni(int row) const {
    const int entry = world.game.listTop + row;
    // The bound is tested before the entry is read, because near the list's end listTop + row can
    // pass the buffer.
    const int corps = entry < kListEntryCount ? CorpsAt(world.game.listEntries[entry].id) : -1;
    return corps >= 0 ? SiroKuni(world.gundan[corps].siro) : kNone8;
}

void GunListClient::Scrolled() {
    if (TR5MDIClient* main = MainClient()) main->Com10ScrollRows();
}
