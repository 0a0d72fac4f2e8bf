/*
 * Turns host input events into window messages and handler calls. Mouse events pass the non-client
 * tracker, the menus and the capture or hit test; keys pass the application's filter, the menus,
 * the accelerators and dialog navigation before the target's own handler. The held-key table is
 * shared by both paths and supplies the modifier flags. Filters and handlers may destroy windows,
 * so a target's serial is taken beforehand and looked up again before the pointer is used further.
 */
#include "platform/InputRouter.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Application.h"
#include "platform/FrameWindow.h"
#include "platform/MenuTracker.h"
#include "platform/Resources.h"
#include "platform/Window.h"
#include "platform/WindowManager.h"

namespace platform {
namespace {

int32_t Pack(TPoint p) {
    // Going through 16 bits keeps negative coordinates from spilling into the other half: (-1, 2)
    // becomes 0x0002FFFF.
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(p.y)) << 16) | static_cast<uint16_t>(p.x));
}

TWindow* Deepest(TWindow* w, TPoint screen) {
    // The last child is the frontmost, so the walk runs backwards and the first hit wins. Hidden
    // and disabled children are passed over, which lets the point reach a sibling behind them or
    // the parent.
    for (auto it = w->Children().rbegin(); it != w->Children().rend(); ++it) {
        TWindow* c = *it;
        if (!c->IsChild() || !c->IsWindow() || !(c->Attr.Style & WS_VISIBLE) || !c->IsWindowEnabled()) continue;
        if (!c->GetWindowRect().Contains(screen)) continue;
        // A child may extend beyond its parent's client area; the part outside is not hit.
        TPoint p = screen;
        w->ScreenToClient(p);
        if (!w->GetClientRect().Contains(p)) continue;
        return Deepest(c, screen);
    }
    return w;
}

}  // namespace

uint32_t InputRouter::Now() const { return HasBackend() ? GetBackend().Now() : 0; }

bool InputRouter::Filtered(TMsg& msg) { return wm_.App() && wm_.App()->ProcessAppMsg(msg); }

void InputRouter::Handle(const InputEvent& ev) {
    switch (ev.kind) {
        case InputEvent::MouseMove:
        case InputEvent::ButtonDown:
        case InputEvent::ButtonUp: MouseEvent(ev); break;
        case InputEvent::KeyDown:
        case InputEvent::KeyUp: KeyEvent(ev); break;
        case InputEvent::Char: CharEvent(ev); break;
        case InputEvent::AppActivate:
            if (TApplication* app = wm_.App()) app->EvActivateApp(ev.active);
            break;
        case InputEvent::Quit:
            if (TApplication* app = wm_.App()) app->HostClose();
            else wm_.PostQuit(0);
            break;
    }
}

// Characters are dropped while a menu is open. Otherwise they go to the focus, or to the active
// window when nothing has the focus, and only inside the current modal scope.
void InputRouter::CharEvent(const InputEvent& ev) {
    if (wm_.Menus().Active()) return;
    TWindow* target = wm_.Focus();
    if (!target) target = wm_.Active();
    if (!target || !wm_.InModalScope(target)) return;
    TMsg msg{target, WM_CHAR, ev.key, 1, mouse_, Now()};
    const uint64_t ts = SerialOf(target);
    if (Filtered(msg)) return;
    if (wm_.Find(ts) == target) wm_.RunHandler(target, [&] { target->EvChar(ev.key, 1, 0); });
}

TWindow* InputRouter::WindowAt(TPoint screen) const {
    const auto& tops = wm_.TopLevels();
    // The first visible window containing the point ends the search, even if it is disabled;
    // MouseEvent refuses input to a disabled top-level window later.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        TWindow* t = *it;
        if (!t->IsWindow() || !(t->Attr.Style & WS_VISIBLE)) continue;
        if (t->GetWindowRect().Contains(screen)) return Deepest(t, screen);
    }
    return nullptr;
}

HitArea InputRouter::HitTest(TPoint screen, TWindow*& w) const {
    w = WindowAt(screen);
    if (!w) return HitArea::None;
    const TPoint tl = w->GetWindowRect().TopLeft();
    // The part rectangles are relative to the window's own top left corner, not to the screen or
    // the client area.
    const TPoint p{screen.x - tl.x, screen.y - tl.y};
    if (w->ClientInWindow().Contains(p)) return HitArea::Client;
    if (w->CloseBoxRect().Contains(p)) return HitArea::CloseBox;
    const TRect cap = w->CaptionRect();
    if (cap.Contains(p)) {
        // The leftmost 18 pixels of the caption count as the system menu box, but only for a
        // window with a caption icon.
        if (w->CaptionIconId() && p.x < cap.left + 18) return HitArea::SysMenuBox;
        return HitArea::Caption;
    }
    if (w->MenuBarRect().Contains(p)) return HitArea::MenuBar;
    if (w->ScrollBarRect(SB_HORZ).Contains(p)) return HitArea::HScroll;
    if (w->ScrollBarRect(SB_VERT).Contains(p)) return HitArea::VScroll;
    return HitArea::Border;
}

// A press activates the target's top-level window and brings a captioned child (an MDI
// child) in front of its siblings.
void InputRouter::BringToFront(TWindow* target) {
    TWindow* top = target->TopLevel();
    // Raising and activating can destroy the target. The lookup below then gives null and the loop
    // over its ancestors does not run.
    const uint64_t ts = target->serial_;
    if (wm_.Active() != top) {
        wm_.Raise(top);
        wm_.Activate(top);
    }
    target = wm_.Find(ts);
    for (TWindow* a = target; a && a->IsChild() && a->parent_; a = a->parent_) {
        // WS_CAPTION is made of two style bits, so both must be set; a plain border alone does not
        // count as a caption.
        if ((a->Attr.Style & WS_CAPTION) != WS_CAPTION) continue;
        auto& kids = a->parent_->children_;
        if (!kids.empty() && kids.back() != a) {
            // Moving the child to the end of the list makes it frontmost for hit testing. The loop
            // goes on upwards, so nested captioned children are each brought forward among their
            // own siblings.
            std::erase(kids, a);
            kids.push_back(a);
            a->ncDirty_ = true;
            a->InvalidateRect(a->GetClientRect(), true);
        }
    }
}

void InputRouter::MouseEvent(const InputEvent& ev) {
    mouse_ = ev.pos;
    const uint32_t now = Now();
    // Recorded before any early return, so a release taken by a menu or a frame drag does not
    // leave the button marked as held. The flags built next include the button being pressed and
    // leave out the one being released.
    if (ev.kind == InputEvent::ButtonDown) keys_[ev.button == 0 ? VK_LBUTTON : VK_RBUTTON] = true;
    if (ev.kind == InputEvent::ButtonUp) keys_[ev.button == 0 ? VK_LBUTTON : VK_RBUTTON] = false;
    uint flags = 0;
    if (keys_[VK_LBUTTON]) flags |= MK_LBUTTON;
    if (keys_[VK_RBUTTON]) flags |= MK_RBUTTON;
    if (keys_[VK_SHIFT]) flags |= MK_SHIFT;
    if (keys_[VK_CONTROL]) flags |= MK_CONTROL;

    NonClientTracker& nc = wm_.NonClient();
    // While the tracker is active it gets moves and releases; presses are swallowed.
    if (nc.Active()) {
        if (ev.kind == InputEvent::MouseMove) nc.MouseMove(ev.pos);
        else if (ev.kind == InputEvent::ButtonUp) nc.ButtonUp(ev.pos);
        return;
    }
    if (wm_.Menus().Active()) {
        wm_.Menus().Mouse(ev);
        return;
    }
    // A captured window receives everything as client input, wherever the pointer is.
    TWindow* target = wm_.Capture();
    HitArea area = HitArea::Client;
    if (!target) area = HitTest(ev.pos, target);
    int cursor = 0;
    // The nearest window up the parent chain with a cursor of its own decides; 0 means none was
    // found. This comes before the modal test, so the cursor also changes over windows that refuse
    // input.
    for (TWindow* w = target; w && !cursor; w = w->parent_) cursor = w->cursor_;
    if (cursor != cursor_) {
        cursor_ = cursor;
        if (HasBackend()) GetBackend().ShowCursor(cursor);
    }
    if (!target || !wm_.InModalScope(target) || !target->TopLevel()->IsWindowEnabled()) return;
    // A press outside a capture raises and activates before anything is delivered. Both this and
    // the focus change may destroy the target, hence the lookup after each.
    if (ev.kind == InputEvent::ButtonDown && !wm_.Capture()) {
        const uint64_t ts = target->serial_;
        BringToFront(target);
        target = wm_.Find(ts);
        if (!target) return;
        // Presses on the frame, caption, menu bar or scroll bars end here: they reach neither the
        // application's filter nor the button handlers.
        if (area != HitArea::Client) {
            nc.ButtonDown(target, area, ev.pos);
            return;
        }
        if (target->WantsTabFocus() && target->IsWindowEnabled()) wm_.SetFocus(target);
        target = wm_.Find(ts);
        if (!target) return;
    } else if (area != HitArea::Client && !wm_.Capture()) {
        return;  // moves and releases over the non-client area
    }
    TPoint p = ev.pos;
    target->ScreenToClient(p);
    uint message = WM_MOUSEMOVE;
    if (ev.kind == InputEvent::ButtonDown) {
        // Without the host's flag, a double click needs the same button and window, at most 500
        // ms, and at most 4 pixels on each axis. The unsigned time difference stays right when the
        // clock wraps.
        const bool dbl = ev.doubleClick ||
                         (lastDownButton_ == ev.button && lastDownSerial_ == target->serial_ && now - lastDownTime_ <= 500 &&
                          std::abs(ev.pos.x - lastDownPos_.x) <= 4 && std::abs(ev.pos.y - lastDownPos_.y) <= 4);
        // Forgetting the button after a double click makes a third quick press single: presses at
        // 1000, 1300 and 1500 ms give single, double, single, unless the host flags otherwise.
        lastDownButton_ = dbl ? -1 : ev.button;
        lastDownTime_ = now;
        lastDownPos_ = ev.pos;
        lastDownSerial_ = target->serial_;
        message = ev.button == 0 ? (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : (dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN);
    } else if (ev.kind == InputEvent::ButtonUp) {
        message = ev.button == 0 ? WM_LBUTTONUP : WM_RBUTTONUP;
    }
    TMsg msg{target, message, flags, Pack(p), ev.pos, now};
    const uint64_t targetSerial = target->serial_;
    if (Filtered(msg)) return;
    if (wm_.Find(targetSerial) != target) return;
    wm_.RunHandler(target, [&] {
        switch (message) {
            case WM_MOUSEMOVE: target->EvMouseMove(flags, p); break;
            case WM_LBUTTONDOWN: target->EvLButtonDown(flags, p); break;
            case WM_LBUTTONDBLCLK: target->EvLButtonDblClk(flags, p); break;
            case WM_LBUTTONUP: target->EvLButtonUp(flags, p); break;
            case WM_RBUTTONDOWN:
            // The filter sees a right double click as its own message, but the window gets it as
            // an ordinary right press.
            case WM_RBUTTONDBLCLK: target->EvRButtonDown(flags, p); break;
            case WM_RBUTTONUP: target->EvRButtonUp(flags, p); break;
            default: break;
        }
    });
}

void InputRouter::Reset() {
    std::fill(std::begin(keys_), std::end(keys_), false);
    // Otherwise a later Alt release could still open the menu bar.
    altAlone_ = false;
    wm_.NonClient().Cancel();
    wm_.SetCapture(nullptr);
    wm_.Menus().Close();
}

void InputRouter::KeyEvent(const InputEvent& ev) {
    const bool down = ev.kind == InputEvent::KeyDown;
    // The mask keeps the index within the 256 entries of the key table.
    const uint vk = ev.key & 0xFF;
    keys_[vk] = down;
    // Any other key pressed while Alt is held cancels the menu activation that releasing Alt would
    // bring.
    if (down && vk != VK_MENU) altAlone_ = false;
    TWindow* target = wm_.Focus();
    // The target is the focus, then the active window, each only within the modal scope. With no
    // menu open, the innermost modal window and then the main window serve as fallbacks.
    if (!target || !wm_.InModalScope(target)) target = nullptr;
    if (!target) {
        TWindow* a = wm_.Active();
        if (a && wm_.InModalScope(a)) target = a;
    }
    if (!target && !wm_.Menus().Active()) {
        target = wm_.InnermostModal();
        if (!target && wm_.App()) target = wm_.App()->MainWindow;
    }
    // The table already shows Alt as up when its release arrives, so the key itself is tested too.
    const bool sys = keys_[VK_MENU] || vk == VK_MENU || vk == VK_F10;
    TMsg msg{target, down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP), vk,
             keys_[VK_MENU] ? (1 << 29) : 0, mouse_, Now()};
    const uint64_t ts = SerialOf(target);
    if (Filtered(msg)) return;
    // A null target still goes on, because menus and accelerators work without one.
    if (target && wm_.Find(ts) != target) return;
    DeliverKey(target, vk, down);
}

TWindow* InputRouter::MenuFrame() const {
    TWindow* a = wm_.Active();
    if (a && a->MenuBarHeight() > 0 && wm_.InModalScope(a) && a->IsWindowEnabled()) return a;
    return nullptr;
}

void InputRouter::DeliverKey(TWindow* target, uint vk, bool down) {
    MenuTracker& menus = wm_.Menus();
    // An open menu takes every key press, and releases are discarded meanwhile.
    if (menus.Active()) {
        if (down) menus.Key(vk);
        return;
    }
    if (!down) {
        if (vk == VK_MENU && altAlone_) {
            altAlone_ = false;
            if (TWindow* f = MenuFrame()) menus.EnterKeyboard(f);
            return;
        }
        if (target) wm_.RunHandler(target, [&] { target->EvKeyUp(vk, 1, 0); });
        return;
    }
    if (vk == VK_MENU) {
        // The press of Alt only arms the menu; the window gets no EvKeyDown for it.
        altAlone_ = true;
        return;
    }
    const bool alt = keys_[VK_MENU];
    if (vk == VK_F10 && !alt && !keys_[VK_SHIFT]) {
        if (TWindow* f = MenuFrame()) {
            menus.EnterKeyboard(f);
            return;
        }
    }
    // Letter and digit key codes equal their ASCII capitals. A key that opens no menu goes on to
    // the accelerators.
    if (alt && vk != VK_F4 && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))) {
        if (TWindow* f = MenuFrame(); f && menus.OpenByMnemonic(f, vk)) return;
    }
    const uint64_t ts = SerialOf(target);
    // Accelerators come before dialog navigation, and the window's own handler is last. It is
    // skipped if the target has been destroyed or disabled.
    if (AcceleratorKey(vk)) return;
    if (target && DialogKey(target, vk)) return;
    if (target && wm_.Find(ts) == target && target->IsWindowEnabled())
        wm_.RunHandler(target, [&] { target->EvKeyDown(vk, 1, 0); });
}

bool InputRouter::AcceleratorKey(uint vk) {
    TWindow* a = wm_.Active();
    if (!a || !wm_.InModalScope(a)) return false;
    uint mods = 0;
    if (keys_[VK_SHIFT]) mods |= ACCEL_SHIFT;
    if (keys_[VK_CONTROL]) mods |= ACCEL_CONTROL;
    if (keys_[VK_MENU]) mods |= ACCEL_ALT;
    if (const auto* table = a->Accelerators()) {
        for (const TAccelerator& acc : *table)
            if (acc.key == vk && acc.modifiers == mods) {
                wm_.Post(a, WM_COMMAND, acc.id, 0);
                return true;
            }
    }
    // Tested after the table, so a window may give Alt+F4 another meaning.
    if (vk == VK_F4 && mods == ACCEL_ALT) {
        wm_.Post(a, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    return false;
}

bool InputRouter::DialogKey(TWindow* focus, uint vk) {
    // Offers the key to the focus and then to each parent, ending with the first window that is
    // not a child.
    for (TWindow* w = focus; w; w = w->IsChild() ? w->parent_ : nullptr) {
        bool used = false;
        const uint64_t s = w->serial_;
        wm_.RunHandler(w, [&] { used = w->PreProcessKey(vk); });
        // A window destroyed by its own handler counts as having used the key, since its parent
        // pointer can no longer be read.
        if (used || !wm_.Find(s)) return true;
    }
    return false;
}

}  // namespace platform
