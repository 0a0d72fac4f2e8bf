/*
 * Asks a two-button question in a modal popup. The constructor wraps and measures the text,
 * derives the client size from it, adds the buttons and centres the window; ConfirmBox then runs
 * it with Execute and returns the answer. Clicks arrive in EvCommand and keys in PreProcessKey,
 * and every answer ends in ShutDownWindow with 1 or 2.
 */
#include "platform/ConfirmWindow.h"

#include <algorithm>

#include "platform/Backend.h"
#include "platform/Button.h"
#include "platform/Chrome.h"
#include "platform/DC.h"
#include "platform/TextLayout.h"
#include "platform/WindowManager.h"

namespace chrome = platform::chrome;

namespace {
constexpr int kFont = 12;
constexpr int kLine = 14;
constexpr int kButtonH = 22;
constexpr int kMargin = 16;
}  // namespace

TConfirmWindow::TConfirmWindow(TWindow* owner, const char* caption, const char* question, const char* button1,
                               const char* button2)
    : TWindow(owner, caption ? caption : ""), question_(question ? question : "") {
    Attr.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    Attr.ExStyle = WS_EX_DLGMODALFRAME;
    SetBkgndColor(RGB(192, 192, 192));
    lines_ = platform::WrapText(question_, 420, kFont);
    int textW = 0;
    // Measuring draws nothing, so an empty surface and clip are enough.
    platform::Surface32 none;
    for (const std::string& l : lines_)
        textW = std::max(textW, chrome::MnemonicText(none, {}, 0, 0, l.data(), static_cast<int>(l.size()), 0, true, kFont));
    const char* texts[2] = {button1 ? button1 : "", button2 ? button2 : ""};
    int buttonW = 84;
    for (const char* t : texts)
        buttonW = std::max(buttonW, chrome::MnemonicText(none, {}, 0, 0, t, -1, 0, true, kFont) + 24);
    const int buttonsW = 2 * buttonW + 8;
    const int clientW = std::max(textW + 2 * kMargin, buttonsW + 2 * kMargin);
    // Two lines of text give 14 + 28 + 14 + 22 + 12 = 90. Paint starts at the same 14 and steps by
    // kLine, so the two must change together.
    const int clientH = 14 + static_cast<int>(lines_.size()) * kLine + 14 + kButtonH + 12;
    for (int i = 0; i < 2; ++i) {
        // The pair is centred with a gap of 8: a client width of 300 and buttons of 84 give x = 62
        // and 154. The ids 1 and 2 are also the answers that EvCommand returns.
        const int x = (clientW - buttonsW) / 2 + i * (buttonW + 8);
        buttons_[i] = new TButton(this, i + 1, texts[i], x, clientH - 12 - kButtonH, buttonW, kButtonH, i == 0);
    }
    TRect r{0, 0, clientW, clientH};
    // Grows the wanted client size by the frame and caption, as Attr holds the outer size.
    AdjustWindowRectEx(r, Attr.Style, false, Attr.ExStyle);
    Attr.W = r.Width();
    Attr.H = r.Height();
    const TWindow* o = owner ? owner->TopLevel() : nullptr;
    // Without a visible owner of some width, the box is centred on the desktop.
    const TRect area = o && o->IsWindow() && o->IsWindowVisible() && o->GetWindowRect().Width() > 0
                           ? o->GetWindowRect()
                           : TRect{0, 0, platform::kDesktopWidth, platform::kDesktopHeight};
    Attr.X = area.left + area.Width() / 2 - Attr.W / 2;
    Attr.Y = area.top + area.Height() / 2 - Attr.H / 2;
}

bool TConfirmWindow::EvCommand(uint id, int notify, TWindow*) {
    if (notify != BN_CLICKED || (id != 1 && id != 2)) return false;
    ShutDownWindow(static_cast<int>(id));
    return true;
}

void TConfirmWindow::EvClose() { ShutDownWindow(2); }

TWindow* TConfirmWindow::FocusTarget() { return buttons_[0]; }

bool TConfirmWindow::PreProcessKey(uint key) {
    // Null when the focus is not on a button; Enter and Space then press the first button, and Tab
    // or an arrow key moves to it. With two buttons, both directions do the same.
    auto* focused = dynamic_cast<TButton*>(GetFocus());
    switch (key) {
        case VK_ESCAPE: ShutDownWindow(2); return true;
        case VK_RETURN:
        case VK_SPACE: (focused ? focused : buttons_[0])->Click(); return true;
        case VK_TAB:
        case VK_LEFT:
        case VK_RIGHT: (focused == buttons_[0] ? buttons_[1] : buttons_[0])->SetFocus(); return true;
        default: return false;
    }
}

void TConfirmWindow::Paint(TDC& dc, bool, TRect&) {
    TFont font("", kFont);
    dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    const int width = GetClientRect().Width();
    int y = 14;
    for (const std::string& l : lines_) {
        // Each line is centred by its own width.
        const int w = dc.GetTextExtent(l.data(), static_cast<int>(l.size())).cx;
        dc.TextOut((width - w) / 2, y, l.data(), static_cast<int>(l.size()));
        y += kLine;
    }
}

int ConfirmBox(TWindow* owner, const char* caption, const char* question, const char* button1, const char* button2) {
    TConfirmWindow box(owner, caption, question, button1, button2);
    return box.Execute();
}
