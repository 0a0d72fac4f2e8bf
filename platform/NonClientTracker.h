// The pointer on the non-client parts of a window, from the press to the release: moving by
// the caption, sizing by the border, the close box, and the window scroll bars with their
// auto-repeat. The menu bar and the system menu go to the MenuTracker.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"

class TWindow;

namespace platform {

class WindowManager;

// Which part of a window a screen point falls on.
enum class HitArea { None, Client, Caption, CloseBox, Border, MenuBar, HScroll, VScroll, SysMenuBox };

class NonClientTracker {
public:
    explicit NonClientTracker(WindowManager& wm) : wm_(wm) {}

    // A press or a drag is under way: the pointer's moves and its release come here.
    bool Active() const { return drag_.serial || press_.serial; }
    void ButtonDown(TWindow* w, HitArea area, TPoint screen);
    void MouseMove(TPoint screen);
    void ButtonUp(TPoint screen);
    // Ends a press or drag without acting (a modal run begins, the input is reset).
    void Cancel();

    // Pressed states, for drawing.
    bool CloseBoxPressed(const TWindow* w) const;
    int ScrollPartPressed(const TWindow* w, int bar) const;  // 0: none

private:
    struct Drag {
        uint64_t serial = 0;
        TPoint grab;    // pointer minus the window's top-left (moving)
        int edges = 0;  // sizing: 1 left, 2 right, 4 top, 8 bottom; 0 moving
        TRect start;    // the window's rectangle in its parent's coordinates (sizing)
        TPoint pointer; // where the sizing began
    };
    struct Press {
        uint64_t serial = 0;
        HitArea area = HitArea::None;
        int part = 0;         // scroll bar part
        uint64_t repeat = 0;  // auto-repeat timer
        int thumbGrab = 0;
        bool inside = false;
        TPoint pointer;       // the pointer's last place
    };

    void ScrollBarPress(TWindow* w, int bar, TPoint screen);
    void ScrollBarRepeat();
    void SendScroll(TWindow* w, int bar, unsigned code, int pos);
    void Size(TWindow* w, TPoint screen);
    void Redraw(TWindow* w);

    WindowManager& wm_;
    Drag drag_;
    Press press_;
};

}  // namespace platform
