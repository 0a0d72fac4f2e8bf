/*
 * Builds a message box sized from its text and buttons, runs it and hands back the id of the
 * button that ended it. The constructor wraps the text, creates the buttons and fixes size and
 * position; Paint works out the vertical placement again from the same lines and constants, so the
 * two must change together. Clicks, keys and the close box all lead to Answer, which shuts the
 * window down with the result. answers_ and buttons_ run in parallel, left to right.
 */
#include "platform/MessageBoxWindow.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Chrome.h"
#include "platform/DC.h"
#include "platform/FrameWindow.h"
#include "platform/MessageBox.h"
#include "platform/MenuTracker.h"
#include "platform/TextLayout.h"
#include "platform/WindowManager.h"
#include "platform/text/Cp932.h"

namespace chrome = platform::chrome;

namespace {
// Used for wrapping, measuring and painting alike; differing sizes would let the text outgrow the
// box.
constexpr int kFont = 12;
constexpr int kLine = 14;
constexpr int kButtonW = 84;
constexpr int kButtonH = 22;
constexpr int kIcon = 32;
platform::MessageBoxHook hook = nullptr;

// Button captions.
const char* const kOk = "OK";
const char* const kCancel = u8"キャンセル"_sj;
// The '&' marks the key that PreProcessKey matches, here Y.
const char* const kYes = u8"はい(&Y)"_sj;
const char* const kNo = u8"いいえ(&N)"_sj;
// The caption of a box that names none.
const char* const kError = u8"エラー"_sj;
}  // namespace

// Holds a single hook: a new one replaces the last, and null turns the calls off.
void platform::SetMessageBoxHook(MessageBoxHook h) { hook = h; }

TMessageBoxWindow::TMessageBoxWindow(TWindow* owner, const char* text, const char* caption, unsigned type)
    : TWindow(owner, caption ? caption : kError), text_(text ? text : ""), type_(type) {
    Attr.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    Attr.ExStyle = WS_EX_DLGMODALFRAME;
    SetBkgndColor(RGB(192, 192, 192));
    std::vector<const char*> captions;
    // The low four bits choose the buttons and the next four the icon: MB_YESNO | MB_ICONQUESTION
    // is 0x24, giving 4 and 0x20. An unlisted button set falls back to OK alone.
    switch (type & 0x0F) {
        case MB_OKCANCEL:
            answers_ = {IDOK, IDCANCEL};
            captions = {kOk, kCancel};
            break;
        case MB_YESNOCANCEL:
            answers_ = {IDYES, IDNO, IDCANCEL};
            captions = {kYes, kNo, kCancel};
            break;
        case MB_YESNO:
            answers_ = {IDYES, IDNO};
            captions = {kYes, kNo};
            break;
        default:
            answers_ = {IDOK};
            captions = {kOk};
            break;
    }
    const bool icon = (type & 0xF0) != 0;
    textLeft_ = icon ? 12 + kIcon + 12 : 16;
    lines_ = platform::WrapText(text_, 420, kFont);
    int textW = 0;
    for (const std::string& l : lines_) {
        platform::Surface32 none;
        textW = std::max(textW, chrome::MnemonicText(none, {}, 0, 0, l.data(), static_cast<int>(l.size()), 0, true, kFont));
    }
    const int textH = static_cast<int>(lines_.size()) * kLine;
    const int buttonsW = static_cast<int>(answers_.size()) * kButtonW + (static_cast<int>(answers_.size()) - 1) * 8;
    // The wider of text and button row decides. With an icon, text 200 wide and two buttons: 56 +
    // 200 + 16 = 272 against 176 + 32 = 208, so 272, and the buttons start at x 48 and 140.
    const int clientW = std::max(textLeft_ + textW + 16, buttonsW + 32);
    const int bodyH = std::max(textH, icon ? kIcon : 0);
    // One line beside an icon gives 14 + 32 + 14 + 22 + 12 = 94, which puts the buttons at y 60.
    const int clientH = 14 + bodyH + 14 + kButtonH + 12;
    for (size_t i = 0; i < answers_.size(); ++i) {
        const int x = (clientW - buttonsW) / 2 + static_cast<int>(i) * (kButtonW + 8);
        auto* b = new TButton(this, answers_[i], captions[i], x, clientH - 12 - kButtonH, kButtonW, kButtonH, i == 0);
        buttons_.push_back(b);
    }
    TRect r{0, 0, clientW, clientH};
    // The layout above is in client coordinates; this widens it by the frame and caption to get
    // the outer size.
    AdjustWindowRectEx(r, Attr.Style, false, Attr.ExStyle);
    Attr.W = r.Width();
    Attr.H = r.Height();
    TWindow* o = owner ? owner->TopLevel() : nullptr;
    // Centres on the owner's top-level window while that is visible, otherwise on the desktop.
    const TRect area = o && o->IsWindow() && o->IsWindowVisible() ? o->GetWindowRect()
                                                                  : TRect{0, 0, platform::kDesktopWidth, platform::kDesktopHeight};
    Attr.X = area.left + area.Width() / 2 - Attr.W / 2;
    Attr.Y = area.top + area.Height() / 2 - Attr.H / 2;
}

// 0 can stand for no answer because the button ids start at 1. The close box, EvClose and Esc all
// go by this result.
int TMessageBoxWindow::CancelAnswer() const {
    if (std::find(answers_.begin(), answers_.end(), IDCANCEL) != answers_.end()) return IDCANCEL;
    if (answers_.size() == 1) return IDOK;
    return 0;
}

void TMessageBoxWindow::Answer(int answer) { ShutDownWindow(answer); }

// Each button was created with its answer as its id, so the id is the result. Other notifications
// are left unhandled.
bool TMessageBoxWindow::EvCommand(uint id, int notify, TWindow*) {
    if (notify != BN_CLICKED) return false;
    Answer(static_cast<int>(id));
    return true;
}

void TMessageBoxWindow::EvClose() {
    if (const int a = CancelAnswer()) Answer(a);
}

TWindow* TMessageBoxWindow::FocusTarget() {
    if (buttons_.empty()) return this;
    return buttons_.front();
}

bool TMessageBoxWindow::PreProcessKey(uint key) {
    auto* focused = dynamic_cast<TButton*>(GetFocus());
    switch (key) {
        case VK_ESCAPE:
            // The key counts as handled even when the box has no cancel answer, so Esc goes no
            // further.
            if (const int a = CancelAnswer()) Answer(a);
            return true;
        case VK_RETURN:
        case VK_SPACE:
            // Enter and Space press the focused button, and the first one only when no button has
            // the focus.
            if (focused) focused->Click();
            else if (!buttons_.empty()) buttons_.front()->Click();
            return true;
        case VK_TAB:
        case VK_LEFT:
        case VK_RIGHT: {
            auto it = std::find(buttons_.begin(), buttons_.end(), focused);
            // Focus outside the row counts as the first button. Going back adds size() - 1 to
            // wrap: with three buttons, left from 0 gives 2. The constructor makes at least one
            // button, so the remainder is defined.
            size_t i = it == buttons_.end() ? 0 : static_cast<size_t>(it - buttons_.begin());
            const bool back = key == VK_LEFT || (key == VK_TAB && GetKeyState(VK_SHIFT) < 0);
            i = back ? (i + buttons_.size() - 1) % buttons_.size() : (i + 1) % buttons_.size();
            buttons_[i]->SetFocus();
            return true;
        }
        default:
            break;
    }
    for (TButton* b : buttons_)
        if (platform::MenuTracker::Mnemonic(b->Caption()) == key) {
            b->Click();
            return true;
        }
    return false;
}

void TMessageBoxWindow::Paint(TDC& dc, bool, TRect&) {
    const int bodyH = std::max(static_cast<int>(lines_.size()) * kLine, (type_ & 0xF0) ? kIcon : 0);
    // Text and icon are each centred in the taller of the two: one line beside an icon starts at
    // 14 + (32 - 14) / 2 = 23.
    const int textTop = 14 + (bodyH - static_cast<int>(lines_.size()) * kLine) / 2;
    const unsigned icon = type_ & 0xF0;
    if (icon) {
        const int ix = 12, iy = 14 + (bodyH - kIcon) / 2;
        // These defaults draw the information badge, and also serve icon bits not tested below.
        TColor fill = RGB(255, 255, 255), mark = RGB(0, 0, 255);
        const char* glyph = "i";
        if (icon == MB_ICONSTOP) fill = RGB(255, 0, 0), mark = RGB(255, 255, 255), glyph = "X";
        else if (icon == MB_ICONQUESTION) fill = RGB(255, 255, 255), mark = RGB(0, 0, 128), glyph = "?";
        else if (icon == MB_ICONEXCLAMATION) fill = RGB(255, 255, 0), mark = RGB(0, 0, 0), glyph = "!";
        // A round badge: rows of a circle.
        for (int y = 0; y < kIcon; ++y) {
            const int d = y - kIcon / 2;
            // Finds the largest half width with half² + d² within 16²: 16 at d = 0 and 13 at d =
            // 8, as 169 + 64 = 233 fits and 196 + 64 = 260 does not.
            int half = 0;
            while ((half + 1) * (half + 1) + d * d <= (kIcon / 2) * (kIcon / 2)) ++half;
            // The row is drawn black first and then filled one pixel in from both ends, which
            // leaves a dark outline.
            dc.FillRect(TRect{ix + kIcon / 2 - half, iy + y, ix + kIcon / 2 + half, iy + y + 1}, TBrush(RGB(0, 0, 0)));
            if (half > 1)
                dc.FillRect(TRect{ix + kIcon / 2 - half + 1, iy + y, ix + kIcon / 2 + half - 1, iy + y + 1}, TBrush(fill));
        }
        TFont big("", 16, 0, 0, 0, FW_BOLD);
        dc.SelectObject(big);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(mark);
        dc.TextOut(ix + kIcon / 2 - 4, iy + kIcon / 2 - 8, glyph, 1);
    }
    TFont font("", kFont);
    dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    int y = textTop;
    for (const std::string& l : lines_) {
        dc.TextOut(textLeft_, y, l.data(), static_cast<int>(l.size()));
        y += kLine;
    }
}

int MessageBox(TWindow* owner, const char* text, const char* caption, unsigned type) {
    if (!owner)
        if (TApplication* app = TApplication::Current(); app && app->MainWindow && app->MainWindow->IsWindow())
            owner = app->MainWindow;
    auto* box = new TMessageBoxWindow(owner, text, caption, type);
    // The box may be destroyed while it runs, so it is deleted only if its serial still finds it;
    // the old pointer is compared, not followed.
    const uint64_t serial = platform::SerialOf(box);
    const int answer = box->Execute();
    if (platform::WindowManager::Get().Find(serial) == box) delete box;
    if (hook) hook(text ? text : "", caption ? caption : kError, type, answer);
    return answer;
}
