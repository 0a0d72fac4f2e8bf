/*
 * Turns pointer input on a window's frame into moves, sizings, scroll messages and close commands.
 * ButtonDown may fill drag_ or press_, MouseMove acts on whichever is set, drag_ first, and
 * ButtonUp ends it; a held scroll bar part is also driven by a timer. Both records hold the
 * window's serial number, not a pointer, because a handler may destroy the window between two
 * events, so it is looked up again each time. Scroll bars are laid out afresh for each hit test,
 * since handlers can move the thumb under a resting pointer.
 */
#include "platform/NonClientTracker.h"

#include <algorithm>

#include "platform/Backend.h"
#include "platform/Chrome.h"
#include "platform/MenuTracker.h"
#include "platform/Window.h"
#include "platform/WindowManager.h"

namespace platform {
namespace {

chrome::ScrollLayout WindowBarLayout(TWindow* w, int bar) {
    int mn, mx;
    w->GetScrollRange(bar, mn, mx);
    // ScrollBarRect counts from the window's top-left corner; the offset makes the layout
    // comparable with screen points.
    const TPoint tl = w->GetWindowRect().TopLeft();
    return chrome::LayoutScrollBar(w->ScrollBarRect(bar).Offset(tl.x, tl.y), bar == SB_VERT, mn, mx, w->GetScrollPos(bar));
}

int BarOf(HitArea area) { return area == HitArea::VScroll ? SB_VERT : SB_HORZ; }

// The edges a press on the border sizes: 1 left, 2 right, 4 top, 8 bottom; near a corner both.
int EdgesAt(const TWindow& w, TPoint screen) {
    const TRect wr = w.GetWindowRect();
    const TPoint p{screen.x - wr.left, screen.y - wr.top};
    const int f = chrome::FrameThickness(w.Attr.Style, w.Attr.ExStyle);
    constexpr int corner = 16;
    int edges = 0;
    if (p.x < f) edges |= 1;
    if (p.x >= wr.Width() - f) edges |= 2;
    if (p.y < f) edges |= 4;
    if (p.y >= wr.Height() - f) edges |= 8;
    // Within 16 pixels of a corner a second edge joins in. With a frame 4 thick, a press at (2,
    // 10) sets 1 for the left edge, then 4 because 10 < 16, and the result 5 sizes the top-left
    // corner.
    if (edges & 3) {
        if (p.y < corner) edges |= 4;
        if (p.y >= wr.Height() - corner) edges |= 8;
    }
    if (edges & 12) {
        if (p.x < corner) edges |= 1;
        if (p.x >= wr.Width() - corner) edges |= 2;
    }
    return edges;
}

}  // namespace

void NonClientTracker::Redraw(TWindow* w) {
    w->ncDirty_ = true;
    wm_.ScreenChanged(w->GetWindowRect());
}

void NonClientTracker::ButtonDown(TWindow* w, HitArea area, TPoint screen) {
    switch (area) {
        case HitArea::Caption: {
            const TRect wr = w->GetWindowRect();
            // The grab offset keeps the same spot of the caption under the pointer. A window at
            // (100, 50) pressed at (130, 60) stores (30, 10); a pointer at (200, 90) then puts its
            // corner at (170, 80).
            drag_ = {w->serial_, {screen.x - wr.left, screen.y - wr.top}, 0, {}, {}};
            break;
        }
        case HitArea::Border: {
            if (!(w->Attr.Style & WS_THICKFRAME)) break;
            // No drag starts without an edge, because MouseMove takes edges == 0 to mean moving.
            if (const int edges = EdgesAt(*w, screen))
                drag_ = {w->serial_, {}, edges, TRect{w->Attr.X, w->Attr.Y, w->Attr.X + w->Attr.W, w->Attr.Y + w->Attr.H},
                         screen};
            break;
        }
        case HitArea::CloseBox:
            if (w->CloseBoxEnabled()) {
                press_ = {w->serial_, HitArea::CloseBox, 0, 0, 0, true, screen};
                Redraw(w);
            }
            break;
        case HitArea::MenuBar:
            wm_.Menus().BarPress(w, screen);
            break;
        case HitArea::SysMenuBox:
            wm_.Menus().OpenSystemMenu(w);
            break;
        case HitArea::HScroll:
        case HitArea::VScroll:
            if (w->IsWindowEnabled()) ScrollBarPress(w, BarOf(area), screen);
            break;
        default:
            break;
    }
}

// The null last argument marks the window's own bar; a TScrollBar control passes itself there. The
// position is not changed here, that is left to the handler.
void NonClientTracker::SendScroll(TWindow* w, int bar, unsigned code, int pos) {
    wm_.RunHandler(w, [&] {
        if (bar == SB_VERT) w->EvVScroll(code, static_cast<uint>(pos), nullptr);
        else w->EvHScroll(code, static_cast<uint>(pos), nullptr);
    });
}

void NonClientTracker::ScrollBarPress(TWindow* w, int bar, TPoint screen) {
    const auto l = WindowBarLayout(w, bar);
    const int part = chrome::ScrollPartAt(l, screen);
    if (part == chrome::kNone) return;
    press_ = {w->serial_, bar == SB_VERT ? HitArea::VScroll : HitArea::HScroll, part, 0, 0, true, screen};
    // A thumb press sends nothing and starts no timer; the moves and the release do the work from
    // the stored grab offset.
    if (part == chrome::kThumb) {
        press_.thumbGrab = bar == SB_VERT ? screen.y - l.thumb.top : screen.x - l.thumb.left;
        return;
    }
    w->ncDirty_ = true;
    SendScroll(w, bar, chrome::ScrollCodeForPart(part), w->GetScrollPos(bar));
    press_.repeat = wm_.Timers().AddCallback(400, [this] { ScrollBarRepeat(); });
}

void NonClientTracker::ScrollBarRepeat() {
    TWindow* w = wm_.Find(press_.serial);
    if (!w) return;
    // The first delay of 400 gives way to 50 for the following repeats. The new timer's id is
    // stored before the handler runs, so a Cancel from inside it removes the right timer.
    if (press_.repeat) {
        wm_.Timers().RemoveCallback(press_.repeat);
        press_.repeat = wm_.Timers().AddCallback(50, [this] { ScrollBarRepeat(); });
    }
    const int bar = BarOf(press_.area);
    // Paging can bring the thumb under the pointer, and scrolling then pauses. The timer stays, so
    // it resumes once the pointer is on the pressed part again.
    if (chrome::ScrollPartAt(WindowBarLayout(w, bar), press_.pointer) != press_.part) return;
    SendScroll(w, bar, chrome::ScrollCodeForPart(press_.part), w->GetScrollPos(bar));
}

void NonClientTracker::Size(TWindow* w, TPoint screen) {
    MINMAXINFO info{};
    info.ptMinTrackSize = {112, 27};
    info.ptMaxTrackSize = {kDesktopWidth + 12, kDesktopHeight + 12};
    const uint64_t ws = w->serial_;
    wm_.RunHandler(w, [&] { w->EvGetMinMaxInfo(info); });
    // The handler may have destroyed the window, so w is not touched until the lookup confirms it.
    if (wm_.Find(ws) != w) return;
    const int dx = screen.x - drag_.pointer.x, dy = screen.y - drag_.pointer.y;
    TRect r = drag_.start;
    if (drag_.edges & 1) r.left += dx;
    if (drag_.edges & 2) r.right += dx;
    if (drag_.edges & 4) r.top += dy;
    if (drag_.edges & 8) r.bottom += dy;
    // std::clamp needs a lower bound no greater than the upper one, whatever limits the handler
    // filled in.
    const int wMin = info.ptMinTrackSize.x, wMax = std::max(wMin, info.ptMaxTrackSize.x);
    const int hMin = info.ptMinTrackSize.y, hMax = std::max(hMin, info.ptMaxTrackSize.y);
    const int width = std::clamp(r.Width(), wMin, wMax), height = std::clamp(r.Height(), hMin, hMax);
    // The edge opposite the dragged one stays put when the size is clamped. With left 100 and
    // right 300, dragging the left edge by 150 leaves a width of 50; at a minimum of 112 the left
    // edge becomes 300 - 112 = 188.
    if (drag_.edges & 1) r.left = r.right - width; else r.right = r.left + width;
    if (drag_.edges & 4) r.top = r.bottom - height; else r.bottom = r.top + height;
    w->MoveWindow(r, true);
}

void NonClientTracker::MouseMove(TPoint screen) {
    if (TWindow* w = wm_.Find(drag_.serial)) {
        if (drag_.edges) {
            Size(w, screen);
            return;
        }
        TPoint tl{screen.x - drag_.grab.x, screen.y - drag_.grab.y};
        // A child's position is relative to its parent's client area, so the screen point is
        // converted before the move.
        if (w->IsChild() && w->parent_) {
            const TPoint o = w->parent_->ClientOriginOnScreen();
            tl = {tl.x - o.x, tl.y - o.y};
        }
        w->MoveWindow(tl.x, tl.y, w->Attr.W, w->Attr.H, true);
        return;
    }
    TWindow* w = wm_.Find(press_.serial);
    if (!w) {
        press_ = {};
        return;
    }
    press_.pointer = screen;
    if (press_.area == HitArea::CloseBox) {
        const TPoint tl = w->GetWindowRect().TopLeft();
        const bool inside = w->CloseBoxRect().Offset(tl.x, tl.y).Contains(screen);
        if (inside != press_.inside) {
            press_.inside = inside;
            Redraw(w);
        }
        return;
    }
    const int bar = BarOf(press_.area);
    const auto l = WindowBarLayout(w, bar);
    if (press_.part == chrome::kThumb) {
        int mn, mx;
        w->GetScrollRange(bar, mn, mx);
        const int edge = (bar == SB_VERT ? screen.y : screen.x) - press_.thumbGrab;
        SendScroll(w, bar, SB_THUMBTRACK, chrome::ScrollPosForThumb(l, edge, mn, mx));
        return;
    }
    press_.inside = chrome::ScrollPartAt(l, screen) == press_.part;
    Redraw(w);
}

void NonClientTracker::ButtonUp(TPoint screen) {
    if (drag_.serial) {
        drag_ = {};
        return;
    }
    // The press is copied and cleared before any handler runs. Handlers thus find the tracker
    // idle, and the repeat timer is already gone.
    const Press press = press_;
    Cancel();
    TWindow* w = wm_.Find(press.serial);
    if (!w) return;
    Redraw(w);
    if (press.area == HitArea::CloseBox) {
        const TPoint tl = w->GetWindowRect().TopLeft();
        // The release point and the enabled state are tested anew, so letting go outside the box
        // closes nothing.
        if (w->CloseBoxRect().Offset(tl.x, tl.y).Contains(screen) && w->CloseBoxEnabled())
            wm_.RunHandler(w, [&] { w->EvSysCommand(SC_CLOSE, screen); });
        return;
    }
    const int bar = BarOf(press.area);
    if (press.part == chrome::kThumb) {
        const auto l = WindowBarLayout(w, bar);
        int mn, mx;
        w->GetScrollRange(bar, mn, mx);
        const int edge = (bar == SB_VERT ? screen.y : screen.x) - press.thumbGrab;
        const uint64_t s = w->serial_;
        SendScroll(w, bar, SB_THUMBPOSITION, chrome::ScrollPosForThumb(l, edge, mn, mx));
        // The SB_THUMBPOSITION handler may destroy the window; SB_ENDSCROLL goes only to one that
        // still exists.
        w = wm_.Find(s);
        if (!w) return;
    }
    SendScroll(w, bar, SB_ENDSCROLL, w->GetScrollPos(bar));
}

void NonClientTracker::Cancel() {
    // The timer's id lives in press_, so it must be removed before press_ is reset.
    if (press_.repeat) wm_.Timers().RemoveCallback(press_.repeat);
    press_ = {};
    drag_ = {};
}

bool NonClientTracker::CloseBoxPressed(const TWindow* w) const {
    return press_.serial == SerialOf(w) && press_.area == HitArea::CloseBox && press_.inside;
}

int NonClientTracker::ScrollPartPressed(const TWindow* w, int bar) const {
    const HitArea a = bar == SB_VERT ? HitArea::VScroll : HitArea::HScroll;
    if (press_.serial != SerialOf(w) || press_.area != a || !press_.inside) return 0;
    // A held thumb reports 0, so it has no pressed look.
    return press_.part == chrome::kThumb ? 0 : press_.part;
}

}  // namespace platform
