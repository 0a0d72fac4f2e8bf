/*
 * Keeps a window's scroll position, counted in units, inside its range and in step with the
 * window's two scroll bars. Unit and range changes go through SetSBarRange, scroll bar requests
 * through ScrollTo; both clamp the position and invalidate the window only if it moved. BeginView
 * later turns the position into a pixel offset for painting.
 */
#include "platform/Scroller.h"

#include <algorithm>

#include "platform/DC.h"
#include "platform/Window.h"

// Units of zero or less become 1, because SetSBarRange divides by them. A negative range is stored
// as given here and counts as 0 wherever it is used.
TScroller::TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange)
    : Window(window), XUnit(xUnit > 0 ? xUnit : 1), YUnit(yUnit > 0 ? yUnit : 1), XRange(xRange), YRange(yRange) {
    SetSBarRange();
}

void TScroller::SetUnits(int xUnit, int yUnit) {
    XUnit = xUnit > 0 ? xUnit : 1;
    YUnit = yUnit > 0 ? yUnit : 1;
    SetSBarRange();
}

void TScroller::SetRange(long xRange, long yRange) {
    XRange = std::max(0L, xRange);
    YRange = std::max(0L, yRange);
    SetSBarRange();
}

void TScroller::Clamp() {
    XPos = std::clamp(XPos, 0L, std::max(0L, XRange));
    YPos = std::clamp(YPos, 0L, std::max(0L, YRange));
}

void TScroller::SetSBarRange() {
    if (!Window) return;
    const long oldX = XPos, oldY = YPos;
    Clamp();
    const TRect c = Window->GetClientRect();
    // A page is the number of whole units in the client area, at least 1: a width of 100 with
    // XUnit 30 gives 3, a width of 20 gives 1.
    XPage = std::max(1, c.Width() / XUnit);
    YPage = std::max(1, c.Height() / YUnit);
    // Setting a range can show or hide a bar, which changes the client size and comes back here
    // through EvSize.
    Window->SetScrollRange(SB_HORZ, 0, static_cast<int>(std::max(0L, XRange)));
    Window->SetScrollRange(SB_VERT, 0, static_cast<int>(std::max(0L, YRange)));
    Window->SetScrollPos(SB_HORZ, static_cast<int>(XPos));
    Window->SetScrollPos(SB_VERT, static_cast<int>(YPos));
    if ((XPos != oldX || YPos != oldY) && Window->IsWindow()) Window->Invalidate(true);
}

void TScroller::ScrollTo(long x, long y) {
    const long oldX = XPos, oldY = YPos;
    XPos = x;
    YPos = y;
    Clamp();
    // Without a window the position is still stored and clamped.
    if (!Window) return;
    Window->SetScrollPos(SB_HORZ, static_cast<int>(XPos));
    Window->SetScrollPos(SB_VERT, static_cast<int>(YPos));
    if (XPos != oldX || YPos != oldY) Window->Invalidate(true);
}

void TScroller::HScroll(unsigned code, int thumbPos) {
    switch (code) {
        case SB_LINEUP: ScrollBy(-XLine, 0); break;
        case SB_LINEDOWN: ScrollBy(XLine, 0); break;
        case SB_PAGEUP: ScrollBy(-XPage, 0); break;
        case SB_PAGEDOWN: ScrollBy(XPage, 0); break;
        case SB_TOP: ScrollTo(0, YPos); break;
        case SB_BOTTOM: ScrollTo(XRange, YPos); break;
        // With TrackMode off, a drag moves nothing until SB_THUMBPOSITION arrives.
        case SB_THUMBTRACK: if (TrackMode) ScrollTo(thumbPos, YPos); break;
        case SB_THUMBPOSITION: ScrollTo(thumbPos, YPos); break;
        default: break;
    }
}

void TScroller::VScroll(unsigned code, int thumbPos) {
    switch (code) {
        case SB_LINEUP: ScrollBy(0, -YLine); break;
        case SB_LINEDOWN: ScrollBy(0, YLine); break;
        case SB_PAGEUP: ScrollBy(0, -YPage); break;
        case SB_PAGEDOWN: ScrollBy(0, YPage); break;
        case SB_TOP: ScrollTo(XPos, 0); break;
        case SB_BOTTOM: ScrollTo(XPos, YRange); break;
        case SB_THUMBTRACK: if (TrackMode) ScrollTo(XPos, thumbPos); break;
        case SB_THUMBPOSITION: ScrollTo(XPos, thumbPos); break;
        default: break;
    }
}

void TScroller::BeginView(TDC& dc) {
    // At XPos 3 with XUnit 8 the origin moves to -24.
    if (AutoOrg) dc.SetViewportOrg({static_cast<int>(-XPos * XUnit), static_cast<int>(-YPos * YUnit)});
}
