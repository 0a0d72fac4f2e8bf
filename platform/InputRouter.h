// The input router: takes the host's input events and delivers them as the era's messages.
// The pointer goes to the window under it (or the capture), a press raises and activates its
// window; keys go to the focus, through the application's filter, the menus, the
// accelerators and dialog navigation. Input reaches only the innermost modal run.
#pragma once

#include <cstdint>

#include "platform/Backend.h"
#include "platform/Geometry.h"
#include "platform/Messages.h"
#include "platform/NonClientTracker.h"

class TWindow;

namespace platform {

class WindowManager;

class InputRouter {
public:
    explicit InputRouter(WindowManager& wm) : wm_(wm) {}

    void Handle(const InputEvent& ev);
    // A key message (typed or posted) for `target`.
    void DeliverKey(TWindow* target, uint vk, bool down);
    // The application's filter saw the message and swallowed it.
    bool Filtered(TMsg& msg);

    bool KeyDown(uint vk) const { return vk < 256 && keys_[vk]; }
    TPoint MousePos() const { return mouse_; }
    HitArea HitTest(TPoint screen, TWindow*& window) const;
    TWindow* WindowAt(TPoint screen) const;  // the deepest enabled window under a point
    // Forgets keys held, presses, drags and open menus.
    void Reset();

private:
    void MouseEvent(const InputEvent& ev);
    void KeyEvent(const InputEvent& ev);
    void CharEvent(const InputEvent& ev);
    void BringToFront(TWindow* target);
    bool DialogKey(TWindow* focus, uint vk);
    bool AcceleratorKey(uint vk);
    TWindow* MenuFrame() const;
    uint32_t Now() const;

    WindowManager& wm_;
    bool keys_[256] = {};
    TPoint mouse_;
    bool altAlone_ = false;
    int cursor_ = 0;
    uint32_t lastDownTime_ = 0;
    TPoint lastDownPos_;
    int lastDownButton_ = -1;
    uint64_t lastDownSerial_ = 0;
};

}  // namespace platform
