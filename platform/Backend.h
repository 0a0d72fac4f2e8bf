// What the window layer asks of a backend (the SDL screen or the headless test driver):
// the clock, host input, waiting, and showing the finished screen.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/Geometry.h"
#include "platform/Surface.h"

class TWindow;

namespace platform {

// One input event from the host, in desktop coordinates.
struct InputEvent {
    enum Kind { MouseMove, ButtonDown, ButtonUp, KeyDown, KeyUp, Char, AppActivate, Quit };
    Kind kind = MouseMove;
    TPoint pos;           // mouse events
    int button = 0;       // 0 left, 1 right
    bool doubleClick = false;
    unsigned key = 0;     // virtual key (KeyDown/KeyUp) or character (Char)
    bool active = false;  // AppActivate
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual uint32_t Now() = 0;            // milliseconds
    virtual int64_t CalendarTime() = 0;   // seconds since the epoch
    // Appends the input events the host has now: one read, however many there are.
    virtual void ReadInput(std::deque<InputEvent>& events) = 0;
    // Called when the loop has nothing to do: returns after input arrived, a wake, or
    // `timeoutMs` (-1: no timer is due); true unless the time simply ran out. The headless
    // backend moves its virtual clock here.
    virtual bool Wait(int timeoutMs) = 0;
    // Thread-safe: makes a waiting Wait return.
    virtual void Wake() = 0;
    // The screen changed inside `dirty`.
    virtual void Present(const Surface32& screen, const TRect& dirty) = 0;
    // The main window's caption (CP932).
    virtual void SetTitle(const char* cp932) = 0;
    // The pointer's shape: a cursor resource, or 0 for the arrow.
    virtual void ShowCursor(int cursorId) {}
    // A modal run of `window` begins (the headless backend answers it or fails the test).
    virtual void ModalStarted(TWindow* window) {}
    // A timed pause wants the clock to reach `deadline`; returns the previous allowance.
    virtual uint32_t AllowUntil(uint32_t deadline) { return deadline; }
    virtual void RestoreAllowance(uint32_t previous) {}
};

// The backend in use; the program entry or the test main installs one before any window exists.
void SetBackend(Backend* backend);
Backend& GetBackend();
bool HasBackend();

// The desktop's fixed size.
constexpr int kDesktopWidth = 1024;
constexpr int kDesktopHeight = 768;

}  // namespace platform
