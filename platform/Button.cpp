/*
 * Draws a push button and turns a left press and release inside it into a BN_CLICKED command to
 * the parent. tracking_ lasts from the press until the release or the loss of the capture;
 * meanwhile pressed_ follows whether the pointer is inside, and Paint shows it by a sunken face
 * and text moved one pixel.
 */
#include "platform/Button.h"

#include "platform/Chrome.h"
#include "platform/DC.h"
#include "platform/TextLayout.h"
#include "platform/TextObserver.h"
#include "platform/WindowManager.h"

namespace chrome = platform::chrome;

TButton::TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault)
    : TControl(parent, id, text, x, y, w, h), isDefault_(isDefault) {
    Attr.Style |= WS_TABSTOP;
}

TButton::TButton(TWindow* parent, int resourceId) : TControl(parent, resourceId) { Attr.Style |= WS_TABSTOP; }

void TButton::SetDefault(bool d) {
    isDefault_ = d;
    if (IsWindow()) Invalidate(true);
}

void TButton::Click() {
    TWindow* parent = GetParent();
    if (!parent || !IsWindowEnabled()) return;
    const int id = Attr.Id;
    // The handler may delete this button, so no member is used after the call.
    platform::WindowManager::Get().RunHandler(parent, [&] { parent->EvCommand(static_cast<uint>(id), BN_CLICKED, this); });
}

void TButton::Paint(TDC& dc, bool, TRect&) {
    PaintSurface(dc, [&](platform::Surface32& s, const TRect& r, const TRect& clip) {
        chrome::PushButtonFace(s, clip, r, pressed_, isDefault_ || GetFocus() == this);
        const int h = font_.Height();
        // Leaves 8 pixels of margin in total, but never passes a width below 1.
        const auto lines = platform::WrapText(Caption(), std::max(1, r.Width() - 8), h);
        const int total = static_cast<int>(lines.size()) * h;
        // Centres the block of lines: two lines of 12 in a height of 30 start 3 pixels down, or 4
        // when pressed.
        int y = r.top + (r.Height() - total) / 2 + (pressed_ ? 1 : 0);
        for (const std::string& line : lines) {
            platform::Surface32 measure;
            const int len = static_cast<int>(line.size());
            // This call only measures: the width is needed for centring before the line is drawn.
            const int w = chrome::MnemonicText(measure, {}, 0, 0, line.data(), len, 0, true, h);
            const int x = r.left + (r.Width() - w) / 2 + (pressed_ ? 1 : 0);
            if (IsWindowEnabled()) chrome::MnemonicText(s, clip, x, y, line.data(), len, chrome::kDark, false, h);
            else chrome::GrayText(s, clip, x, y, line.data(), len, h);
            // The text is noted relative to the button's corner, not to the surface.
            const TPoint at{x - r.left, y - r.top};
            platform::NoteText(*this, at, IsWindowEnabled() ? RGB(0, 0, 0) : RGB(128, 128, 128), line, TRect{at, TSize{w, h}});
            y += h;
        }
        if (GetFocus() == this) {
            const TRect f{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
            // Every second pixel is set, which gives a dotted focus frame 4 pixels inside the
            // edge.
            for (int x = f.left; x < f.right; x += 2) {
                s.Fill(TRect{x, f.top, x + 1, f.top + 1}.Intersect(clip), chrome::kDark);
                s.Fill(TRect{x, f.bottom - 1, x + 1, f.bottom}.Intersect(clip), chrome::kDark);
            }
            for (int y2 = f.top; y2 < f.bottom; y2 += 2) {
                s.Fill(TRect{f.left, y2, f.left + 1, y2 + 1}.Intersect(clip), chrome::kDark);
                s.Fill(TRect{f.right - 1, y2, f.right, y2 + 1}.Intersect(clip), chrome::kDark);
            }
        }
    });
}

void TButton::EvCaptureLost() {
    if (!tracking_) return;
    tracking_ = false;
    pressed_ = false;
    Invalidate(false);
}

void TButton::EvLButtonDown(uint, const TPoint&) {
    tracking_ = true;
    pressed_ = true;
    // With the capture, moves and the release arrive even when the pointer has left the button.
    SetCapture();
    Invalidate(false);
}

void TButton::EvMouseMove(uint, const TPoint& p) {
    if (!tracking_) return;
    const bool inside = GetClientRect().Contains(p);
    // Repaints only when the pointer crosses the edge.
    if (inside != pressed_) {
        pressed_ = inside;
        Invalidate(false);
    }
}

void TButton::EvLButtonUp(uint, const TPoint& p) {
    if (!tracking_) return;
    // Cleared before the capture is released, so that EvCaptureLost finds nothing left to undo.
    tracking_ = false;
    pressed_ = false;
    if (GetCapture() == this) ReleaseCapture();
    Invalidate(false);
    if (GetClientRect().Contains(p)) Click();  // may delete this button
}
