/*
 * A scroll bar control that keeps its own range and position and reports each scroll request to
 * its parent. A press captures the pointer and records the part hit; arrows and page areas then
 * repeat by timer, while the thumb follows the pointer. All of these go through Request, which
 * moves the bar first and then calls the parent's handler. That handler may delete the bar, so
 * members are not used after Request without a new lookup by serial number.
 */
#include "platform/ScrollBar.h"

#include <algorithm>

#include "platform/Chrome.h"
#include "platform/DC.h"
#include "platform/WindowManager.h"

namespace chrome = platform::chrome;

TScrollBar::TScrollBar(TWindow* parent, int id, int x, int y, int w, int h, bool isH)
    : TControl(parent, id, nullptr, x, y, w, h), horizontal_(isH) {}

TScrollBar::TScrollBar(TWindow* parent, int resourceId) : TControl(parent, resourceId) {}

TScrollBar::~TScrollBar() { StopRepeat(); }

void TScrollBar::CleanupWindow() { StopRepeat(); }

// Losing the capture in mid-press drops the press without sending SB_ENDSCROLL.
void TScrollBar::EvCaptureLost() {
    if (part_ == platform::chrome::kNone) return;
    part_ = platform::chrome::kNone;
    over_ = false;
    StopRepeat();
    Invalidate(false);
}

void TScrollBar::SetRange(int mn, int mx) {
    min_ = mn;
    // A maximum below the minimum collapses the range to one value. The position is pulled inside
    // without telling the parent: 80 becomes 50 when the range shrinks to 0..50.
    max_ = std::max(mn, mx);
    pos_ = std::clamp(pos_, min_, max_);
    if (IsWindow()) Invalidate(false);
}

void TScrollBar::GetRange(int& mn, int& mx) const {
    mn = min_;
    mx = max_;
}

void TScrollBar::SetPosition(int pos) {
    const int p = std::clamp(pos, min_, max_);
    if (p == pos_) return;
    pos_ = p;
    if (IsWindow()) Invalidate(false);
}

void TScrollBar::Paint(TDC& dc, bool, TRect&) {
    PaintSurface(dc, [&](platform::Surface32& s, const TRect& client, const TRect& clip) {
        const auto l = chrome::LayoutScrollBar(client, !horizontal_, min_, max_, pos_);
        chrome::DrawScrollBar(s, clip, l, over_ && part_ != chrome::kThumb ? part_ : 0, IsWindowEnabled());
    });
}

// The position is clamped before the parent hears of it: at 95 with a page of 10 and a maximum of
// 100, it is told 100. The call is made even when the position did not change.
void TScrollBar::Request(uint code, int thumbPos) {
    switch (code) {
        case SB_LINEUP: SetPosition(pos_ - LineMagnitude); break;
        case SB_LINEDOWN: SetPosition(pos_ + LineMagnitude); break;
        case SB_PAGEUP: SetPosition(pos_ - PageMagnitude); break;
        case SB_PAGEDOWN: SetPosition(pos_ + PageMagnitude); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: SetPosition(thumbPos); break;
        case SB_TOP: SetPosition(min_); break;
        case SB_BOTTOM: SetPosition(max_); break;
        default: break;
    }
    TWindow* parent = GetParent();
    if (!parent) return;
    const int pos = pos_;
    platform::WindowManager::Get().RunHandler(parent, [&] {
        if (horizontal_) parent->EvHScroll(code, static_cast<uint>(pos), this);
        else parent->EvVScroll(code, static_cast<uint>(pos), this);
    });
}

void TScrollBar::EvLButtonDown(uint, const TPoint& p) {
    const auto l = chrome::LayoutScrollBar(GetClientRect(), !horizontal_, min_, max_, pos_);
    part_ = chrome::ScrollPartAt(l, p);
    pointer_ = p;
    if (part_ == chrome::kNone) return;
    SetCapture();
    over_ = true;
    if (part_ == chrome::kThumb) {
        // Stores how far into the thumb the press fell: a thumb starting at 40 and pressed at 46
        // gives 6, so a pointer at 70 later puts its edge at 64.
        thumbGrab_ = horizontal_ ? p.x - l.thumb.left : p.y - l.thumb.top;
        return;
    }
    Invalidate(false);
    const uint64_t me = platform::SerialOf(this);
    StopRepeat();
    // The timer is set up before Request, because the bar may be gone afterwards. It holds the
    // serial number, so a late callback finds no bar instead of a dangling pointer.
    repeat_ = platform::WindowManager::Get().Timers().AddCallback(400, [me] {
        if (auto* self = dynamic_cast<TScrollBar*>(platform::WindowManager::Get().Find(me))) self->Repeat();
    });
    Request(chrome::ScrollCodeForPart(part_), pos_);  // may delete this bar
}

void TScrollBar::Repeat() {
    auto& wm = platform::WindowManager::Get();
    if (repeat_) {
        // Replaces the first, longer delay with 50 for the repeats that follow.
        wm.Timers().RemoveCallback(repeat_);
        const uint64_t me = platform::SerialOf(this);
        repeat_ = wm.Timers().AddCallback(50, [me] {
            if (auto* self = dynamic_cast<TScrollBar*>(platform::WindowManager::Get().Find(me))) self->Repeat();
        });
    }
    const auto l = chrome::LayoutScrollBar(GetClientRect(), !horizontal_, min_, max_, pos_);
    if (chrome::ScrollPartAt(l, pointer_) != part_) return;  // the page part ends under the pointer
    Request(chrome::ScrollCodeForPart(part_), pos_);
}

void TScrollBar::StopRepeat() {
    if (repeat_) platform::WindowManager::Get().Timers().RemoveCallback(repeat_);
    // Clearing the id makes a second call harmless, as when CleanupWindow is followed by the
    // destructor.
    repeat_ = 0;
}

void TScrollBar::EvMouseMove(uint, const TPoint& p) {
    if (part_ == chrome::kNone) return;
    pointer_ = p;
    const auto l = chrome::LayoutScrollBar(GetClientRect(), !horizontal_, min_, max_, pos_);
    if (part_ == chrome::kThumb) {
        const int edge = (horizontal_ ? p.x : p.y) - thumbGrab_;
        Request(SB_THUMBTRACK, chrome::ScrollPosForThumb(l, edge, min_, max_));
        return;
    }
    const bool over = chrome::ScrollPartAt(l, p) == part_;
    // Only the pressed look depends on over_; Repeat does its own hit test with pointer_.
    if (over != over_) {
        over_ = over;
        Invalidate(false);
    }
}

void TScrollBar::EvLButtonUp(uint, const TPoint& p) {
    if (part_ == chrome::kNone) return;
    const int part = part_;
    // The press is cleared before the capture is released, so EvCaptureLost would find nothing to
    // undo.
    part_ = chrome::kNone;
    over_ = false;
    StopRepeat();
    if (GetCapture() == this) ReleaseCapture();
    Invalidate(false);
    const uint64_t me = platform::SerialOf(this);
    if (part == chrome::kThumb) {
        const auto l = chrome::LayoutScrollBar(GetClientRect(), !horizontal_, min_, max_, pos_);
        const int edge = (horizontal_ ? p.x : p.y) - thumbGrab_;
        Request(SB_THUMBPOSITION, chrome::ScrollPosForThumb(l, edge, min_, max_));
        // The parent may have deleted the bar while handling the final thumb position.
        if (!platform::WindowManager::Get().Find(me)) return;
    }
    Request(SB_ENDSCROLL, pos_);
}
