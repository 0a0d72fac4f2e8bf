/*
 * Runs the window in which a command shows its list, passing clicks and buttons to virtual hooks
 * that a subclass fills. Texts come in through Item and the setters and are kept until Paint draws
 * them. A mouse point becomes a row through HitRow and then an entry by adding listTop, which
 * EvVScroll keeps in step with the scroll bar. With auto-repeat the press acts and RepeatTick
 * carries on; otherwise the release acts. Once CloseList has set closing_, later presses and
 * button commands are ignored.
 */
#include "ui/ListClient.h"

#include <algorithm>
#include <cstring>

#include "app/TR5MDIClient.h"
#include "core/World.h"
#include "gfx/SenClient.h"
#include "gfx/SenPalette.h"
#include "platform/Button.h"
#include "platform/DC.h"
#include "platform/MessageBox.h"
#include "platform/ScrollBar.h"
#include "platform/text/Cp932.h"

namespace {

constexpr TColor kNavy = RGB(0, 0, 128);
constexpr TColor kWhite = RGB(255, 255, 255);
constexpr int kRowLeft = 4, kRowRight = 276, kRowTop = 22, kRowPitch = 20;
constexpr int kTextX = 8, kHeaderY = 4, kFooterY = 224;
constexpr TRect kLeftFooter{88, 222, 168, 242};
constexpr TRect kRightFooter{192, 222, 272, 242};
// Counted in calls of RepeatTick: after a press four ticks count down from 4 to 0 and the fifth
// repeats the click.
constexpr int kRepeatDelay = 4;

// Shared by all lists, with hoverOwner telling whose row it is. The destructor resets both only
// for the owner, so closing one list does not wipe the hover of another.
int hoveredRow = -1;
const ListClient* hoverOwner = nullptr;

bool ShortEnough(const char* text, size_t limit) { return text && std::strlen(text) < limit; }

}  // namespace

int MapClickMode(int kind) {
    switch (kind) {
        case kMapBusyo: return kSenListBusyo;
        case kMapSiro: return kSenListSiro;
        case kMapGundan: return kSenListGundan;
        case kMapPick: return kSenPickSiro;
        default: return kSenIgnore;
    }
}

int MapKindOf(ListRows rows) {
    switch (rows) {
        case ListRows::Busyo: return kMapBusyo;
        case ListRows::Siro:
        case ListRows::TargetSiro: return kMapSiro;
        case ListRows::Gundan: return kMapGundan;
        default: return kMapOther;
    }
}

ListClient::ListClient(ListRows rows) : rows_(rows), singleCaption_(u8"終了"_sj) {
    Attr.W = kWidth;
    Attr.H = kHeight;
    SetBkgndColor(kNavy);
    scrollBar_ = new TScrollBar(this, kScrollBarId, 280, 24, 20, 200, false);
    scrollBar_->LineMagnitude = 1;
    scrollBar_->PageMagnitude = kRows;
    pageButton_ = new TButton(this, kPageId, u8"[頁切替]"_sj, 4, 224, 80, 24);
    decideButton_ = new TButton(this, kDecideId, u8"決定"_sj, 4, 252, 144, 24);
    cancelButton_ = new TButton(this, kCancelId, u8"中止"_sj, 156, 252, 144, 24);
    // This button spans x = 84 to 228 and overlaps the two before it, so ApplyButtons shows either
    // this one or that pair.
    finishButton_ = new TButton(this, kFinishId, singleCaption_.c_str(), 84, 252, 144, 24);
}

ListClient::~ListClient() {
    if (hoverOwner == this) {
        hoverOwner = nullptr;
        hoveredRow = -1;
    }
}

TButton& ListClient::Button(int id) const {
    switch (id) {
        case kPageId: return *pageButton_;
        case kDecideId: return *decideButton_;
        case kCancelId: return *cancelButton_;
        default: return *finishButton_;
    }
}

// Null when the map is closed, there is no main client or its palette is not a SenPalette, so
// callers test the result before use.
SenClient* ListClient::MapView() {
    TR5MDIClient* client = MainClient();
    if (!world.ui.senOpen || !client) return nullptr;
    auto* palette = dynamic_cast<SenPalette*>(client->senPalette);
    return palette ? &palette->View() : nullptr;
}

// --- contents ------------------------------------------------------------------------------

void ListClient::SetHeader(const char* text) {
    if (ShortEnough(text, kListHeaderBytes)) header_ = text;
}

void ListClient::SetLeftFooter(const char* text) {
    if (!ShortEnough(text, kListHeaderBytes)) return;
    leftFooter_ = text;
    if (setUp_) InvalidateRect(kLeftFooter, false);
}

void ListClient::SetRightFooter(const char* text) {
    if (!ShortEnough(text, kListHeaderBytes)) return;
    rightFooter_ = text;
    if (setUp_) InvalidateRect(kRightFooter, false);
}

void ListClient::Item(int row, const char* text, int colourCode) {
    if (row < 0 || row >= kRows || !ShortEnough(text, kListTextBytes)) {
        MessageBox(TopLevel(), "Error : ListClient::Item()", "Error", MB_OK);
        return;
    }
    ListItem& item = items_[static_cast<size_t>(row)];
    item.text = text;
    item.colour = ListColour(colourCode);
    if (setUp_) InvalidateRow(row);
}

void ListClient::SetCount(int n) {
    // 25 entries give 0 to 24, none gives 0 to 0. Before set-up only this limit is kept, and
    // SetupWindow hands it to the scroll bar.
    highest_ = std::max(n - 1, 0);
    if (!setUp_) return;
    scrollPos_ = 0;
    scrollBar_->SetRange(0, highest_);
    scrollBar_->SetPosition(0);
}

void ListClient::ScrollTo(int entry) {
    SetScrollPosition(entry);
    // Forced because row 0 may already be the hovered one while it now stands for another entry;
    // without it the map would not be told again.
    SetHoverRow(0, true);
}

void ListClient::SetScrollPosition(int entry) {
    scrollPos_ = entry;
    scrollBar_->SetPosition(entry);
}

// --- modes ---------------------------------------------------------------------------------

void ListClient::EnablePageButton(bool on) {
    pageEnabled_ = on;
    if (setUp_) pageButton_->EnableWindow(on);
}

void ListClient::SetSingleButton(bool on, const char* caption) {
    singleButton_ = on;
    if (caption) singleCaption_ = caption;
}

void ListClient::SetMapMode(int kind) {
    // The kind is remembered even while the map is closed, when there is no click mode to set.
    mapKind_ = kind;
    if (SenClient* map = MapView()) map->SetClickMode(MapClickMode(kind));
}

void ListClient::SetMapHighlight(bool on) {
    mapHighlight_ = on;
    if (!on)
        if (SenClient* map = MapView()) map->HighlightRow(-1);
}

// Once the countdown has reached 0 it stays there, so each further tick repeats the click. The
// hook's result is not looked at here: a refusal does not end the repeat, but a release, leaving
// the rows, losing the capture or closing the list does.
void ListClient::RepeatTick() {
    if (!autoRepeat_ || countdown_ == -1 || repeat_ == kNoRepeat) return;
    if (countdown_ > 0) {
        --countdown_;
        return;
    }
    const int entry = pressed_;
    // Tested on every tick, because the hook run by an earlier tick may have changed the list. An
    // id of -1 marks an unused entry.
    if (entry < 0 || entry >= kListEntryCount || world.game.listEntries[entry].id == -1) return StopRepeat();
    if (repeat_ == kRepeatLeft) SelectRow(entry);
    else UnselectRow(entry);
}

// --- geometry and hover --------------------------------------------------------------------

int ListClient::HitRow(const TPoint& p) {
    for (int r = 0; r < kRows; ++r) {
        const TRect box = RowRect(r);
        // Neighbouring rows share an edge: row 0 covers y = 22 to 42 and row 1 starts at 42, so y
        // = 42 counts as row 0.
        if (p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom) return r;
    }
    return -1;
}

TRect ListClient::RowRect(int row) {
    if (row < 0) return {kRowLeft, kRowTop, kRowRight, kRowTop + kRowPitch * kRows};
    row = std::min(row, kRows - 1);
    return {kRowLeft, kRowTop + kRowPitch * row, kRowRight, kRowTop + kRowPitch * (row + 1)};
}

int ListClient::HoveredRow() { return hoveredRow; }

void ListClient::InvalidateRow(int row) { InvalidateRect(RowRect(row), false); }

void ListClient::SetHoverRow(int row, bool force) {
    // The shared index belongs to the list that set it; another list starts from none.
    const int previous = hoverOwner == this ? hoveredRow : -1;
    if (row == previous && !force) return;
    if (row >= 0) {
        items_[static_cast<size_t>(std::min(row, kRows - 1))].hovered = true;
        InvalidateRow(row);
        if (SenClient* map = MapView()) map->HighlightRow(mapHighlight_ ? row : -1);
    }
    // The old row is unmarked after the new one is marked. A forced call on the same row skips
    // this, or it would clear the mark just set.
    if (previous >= 0 && previous != row) {
        items_[static_cast<size_t>(previous)].hovered = false;
        InvalidateRow(previous);
    }
    hoveredRow = row;
    hoverOwner = this;
}

// --- set-up and painting -------------------------------------------------------------------

void ListClient::SetupWindow() {
    TWindow::SetupWindow();
    setUp_ = true;
    scrollBar_->LineMagnitude = 1;
    scrollBar_->PageMagnitude = kRows;
    // Applies what SetCount, EnablePageButton and SetSingleButton stored while there was no window
    // yet.
    scrollBar_->SetRange(0, highest_);
    scrollBar_->SetPosition(0);
    pageButton_->EnableWindow(pageEnabled_);
    ApplyButtons();
}

void ListClient::ApplyButtons() {
    decideButton_->ShowWindow(singleButton_ ? SW_HIDE : SW_SHOW);
    cancelButton_->ShowWindow(singleButton_ ? SW_HIDE : SW_SHOW);
    finishButton_->SetCaption(singleCaption_.c_str());
    finishButton_->ShowWindow(singleButton_ ? SW_SHOW : SW_HIDE);
}

void ListClient::Paint(TDC& dc, bool, TRect&) {
    if (const TFont* font = world.game.largeFont) dc.SelectObject(*font);
    const TBrush navy(kNavy), white(kWhite);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(kNavy);
    dc.SetTextColor(kWhite);
    dc.TextOut(kTextX, kHeaderY, header_.c_str());
    // Footers and rows are cleared first: they are redrawn without erasing, and a shorter
    // text would leave the tail of the old one.
    dc.FillRect(kLeftFooter, navy);
    dc.FillRect(kRightFooter, navy);
    dc.TextOut(kLeftFooter.left, kFooterY, leftFooter_.c_str());
    dc.TextOut(kRightFooter.left, kFooterY, rightFooter_.c_str());
    for (int r = 0; r < kRows; ++r) {
        const ListItem& item = items_[static_cast<size_t>(r)];
        const TRect box = RowRect(r);
        dc.FillRect(box, navy);
        dc.SetTextColor(item.colour);
        dc.TextOut(kTextX, box.top + 2, item.text.c_str());
        // Drawn after the text, whose opaque background could otherwise cover part of the frame.
        dc.FrameRect(box, item.hovered ? white : navy);
    }
}

// --- the mouse -----------------------------------------------------------------------------

int ListClient::EntryAt(const TPoint& p) const {
    const int row = HitRow(p);
    if (row < 0) return -1;
    // With listTop at 12, a click on row 3 means entry 15. Rows below the end of a short list show
    // no entry and give -1.
    const int entry = world.game.listTop + row;
    if (entry >= kListEntryCount || world.game.listEntries[entry].id == -1) return -1;
    return entry;
}

// Acts at once in auto-repeat mode; in the other mode the click waits for Release. Only a click
// the hook accepts with 0 starts the repeat.
void ListClient::Press(bool left, const TPoint& p) {
    if (!autoRepeat_ || closing_) return;
    const int entry = EntryAt(p);
    if (entry < 0) return;
    const int result = left ? SelectRow(entry) : UnselectRow(entry);
    // closing_ is tested again because the hook may itself have closed the list, and a closing
    // window must not take the capture.
    if (result != 0 || closing_) return;
    repeat_ = left ? kRepeatLeft : kRepeatRight;
    countdown_ = kRepeatDelay;
    // The entry is kept rather than the row, so the repeat stays with it even if the list scrolls
    // meanwhile.
    pressed_ = entry;
    // The release must come here wherever the pointer is, or the repeat would run on.
    SetCapture();
}

void ListClient::Release(bool left, const TPoint& p) {
    // Comes before the tests, so that a held press ends and the capture is given back even when
    // the release itself does nothing.
    StopRepeat();
    if (autoRepeat_ || closing_) return;
    // The entry under the pointer at release counts, not the one where the button went down.
    const int entry = EntryAt(p);
    if (entry < 0) return;
    if (left) SelectRow(entry);
    else UnselectRow(entry);
}

void ListClient::StopRepeat() {
    // Cleared first, since ReleaseCapture leads to EvCaptureLost. countdown_ and pressed_ may keep
    // old values, as repeat_ alone stops RepeatTick.
    repeat_ = kNoRepeat;
    if (GetCapture() == this) ReleaseCapture();
}

void ListClient::EvLButtonDown(uint, const TPoint& p) { Press(true, p); }
void ListClient::EvRButtonDown(uint, const TPoint& p) { Press(false, p); }
void ListClient::EvLButtonUp(uint, const TPoint& p) { Release(true, p); }
void ListClient::EvRButtonUp(uint, const TPoint& p) { Release(false, p); }

void ListClient::EvMouseMove(uint keys, const TPoint& p) {
    if (!(keys & (MK_LBUTTON | MK_RBUTTON))) {
        SetHoverRow(HitRow(p));
        return;
    }
    // While a button is held the hover mark stays put. Moving to another row keeps repeating the
    // first entry; leaving the row area ends the repeat for good, even if the pointer comes back.
    if (repeat_ != kNoRepeat && HitRow(p) < 0) StopRepeat();
}

// The capture is already gone here, so only the state is cleared.
void ListClient::EvCaptureLost() { repeat_ = kNoRepeat; }

// --- scrolling and buttons -----------------------------------------------------------------

void ListClient::EvVScroll(uint code, uint, TWindow* bar) {
    if (bar != scrollBar_ || code == SB_ENDSCROLL) return;
    scrollPos_ = scrollBar_->GetPosition();
    // Written before DrawRows, so that the rows it fills in and the entries EntryAt computes start
    // from the same place.
    world.game.listTop = static_cast<uint16_t>(scrollPos_);
    DrawRows();
}

bool ListClient::EvCommand(uint id, int notifyCode, TWindow* control) {
    switch (id) {
        case kPageId: CmPage(); return true;
        case kDecideId: CmDecide(); return true;
        case kCancelId: CmCancel(); return true;
        case kFinishId: CmFinish(); return true;
        default: return TWindow::EvCommand(id, notifyCode, control);
    }
}

// Unlike the other three buttons this one leaves the list open and repaints the whole window,
// since the hook may change any of its texts.
void ListClient::CmPage() {
    if (closing_) return;
    TogglePage();
    Invalidate(true);
}

void ListClient::CmDecide() {
    if (closing_) return;
    // The hook runs while the list is still fully open. If it calls CloseList itself, the call
    // below returns at once.
    Decide();
    CloseList();
}

void ListClient::CmCancel() {
    if (closing_) return;
    Cancel();
    CloseList();
}

void ListClient::CmFinish() {
    if (closing_) return;
    Finish();
    CloseList();
}

void ListClient::CloseList() {
    if (closing_) return;
    // Set before the shutdown, so that a call arriving during it finds the list closing and does
    // not shut the frame down twice.
    closing_ = true;
    StopRepeat();
    // The frame goes down together with the list; a list without a parent shuts down itself.
    TWindow* frame = GetParent() ? GetParent() : this;
    frame->ShutDownWindow();
}
