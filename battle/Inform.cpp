/*
 * Measures a line of text, opens a frame of that size and closes it from a timer. Clicks only set
 * a flag, and the timer handler does the actual closing.
 */
#include "battle/Inform.h"

#include "platform/DC.h"

namespace {

constexpr size_t kTextLimit = 159;

// A null text becomes empty. Client and frame both cut the text here, so their sizes agree.
std::string Shown(const char* text) {
    std::string s = text ? text : "";
    if (s.size() > kTextLimit) s.resize(kTextLimit);
    return s;
}

TSize ExtentOf(const std::string& text) {
    if (text.empty()) return {0, 0};
    // The text is measured on the screen because the window doesn't exist yet when the
    // constructors need its size.
    TScreenDC dc;
    return dc.GetTextExtent(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

TColor PopupBackground(int selector) {
    if (selector == 8) return RGB(0, 0, 128);
    if (selector == 10) return RGB(128, 0, 0);
    return RGB(128, 128, 0);
}

InformClient::InformClient(const char* text, TColor textColour, TColor background)
    : TWindow(nullptr, Shown(text).c_str()), textColour_(textColour), background_(background) {
    SetBkgndColor(background);
    const TSize s = TextSize();
    Attr.W = s.cx;
    Attr.H = s.cy;
}

TSize InformClient::TextSize() const { return ExtentOf(Caption()); }

// Must be called before the window is set up to start a timer that was off, since only SetupWindow
// starts it.
void InformClient::SetTimeout(int ticks) {
    countdown_ = ticks;
    countdownOn_ = true;
}

void InformClient::SetupWindow() {
    TWindow::SetupWindow();
    if (countdownOn_) SetTimer(1, 100);
    SetCapture();
}

void InformClient::CleanupWindow() {
    // The capture is released only if this window still holds it.
    if (GetCapture() == this) ReleaseCapture();
    if (countdownOn_) KillTimer(1);
    TWindow::CleanupWindow();
}

void InformClient::Paint(TDC& dc, bool, TRect&) {
    dc.SetTextColor(textColour_);
    dc.SetBkColor(background_);
    dc.SetBkMode(OPAQUE);
    dc.TextOut(0, 0, Caption().c_str());
}

void InformClient::EvLButtonUp(uint, const TPoint&) { closing_ = true; }
void InformClient::EvRButtonUp(uint, const TPoint&) { closing_ = true; }

void InformClient::EvTimer(uint timerId) {
    TWindow::EvTimer(timerId);
    // Once closed_ is set, a late tick can't close the window twice.
    if (timerId != 1 || closed_) return;
    // A count of 10 closes on the tenth tick, after about a second.
    if (closing_ || (countdownOn_ && --countdown_ <= 0)) {
        closed_ = true;
        TopLevel()->CloseWindow(0);
    }
}

Inform::Inform(TWindow* owner, const char* text, TColor textColour, TColor background)
    : BattleFrame(owner, nullptr, nullptr, WS_DLGFRAME | WS_VISIBLE, ExtentOf(Shown(text))),
      client_(new InformClient(text, textColour, background)) {
    SetClientWindow(client_);
    Attr.ExStyle &= ~WS_EX_TOOLWINDOW;
    SetBkgndColor(background);
}
