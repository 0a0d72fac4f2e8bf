/*
 * Button releases only set a flag that the next timer tick acts on, so closing starts in the timer
 * handler.
 */
#include "app/WaitPopup.h"

namespace {
constexpr uint kTimer = 1;
constexpr uint kTickMs = 100;
}  // namespace

WaitPopup::WaitPopup(TWindow* owner, int ticks) : TWindow(owner), countdown_(ticks) {
    Attr.Style = WS_POPUP;  // never shown
    Attr.W = Attr.H = 1;
}

void WaitPopup::SetupWindow() {
    TWindow::SetupWindow();
    SetTimer(kTimer, kTickMs);
    SetCapture();
}

void WaitPopup::CleanupWindow() {
    if (GetCapture() == this) ReleaseCapture();
    KillTimer(kTimer);
    TWindow::CleanupWindow();
}

void WaitPopup::EvTimer(uint) {
    // With 3 ticks the count runs 2, 1, 0 and closes on the third.
    if (closing_ || --countdown_ <= 0) ShutDownWindow(0);
}

void WaitPopup::EvLButtonUp(uint, const TPoint&) { closing_ = true; }

void WaitPopup::EvRButtonUp(uint, const TPoint&) { closing_ = true; }
