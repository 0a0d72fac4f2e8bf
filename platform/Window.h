// TWindow: a window of the window layer. Top-level windows (popups and frames) live on the
// desktop; child windows (WS_CHILD) inside their parent's client area. A window closed or
// deleted inside one of its own handlers is destroyed after the handler returns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Messages.h"
#include "platform/Surface.h"

class TApplication;
class TCommandEnabler;
class TDC;
class TPalette;
class TScroller;
struct TAccelerator;
struct TMenuItem;

namespace platform {
class Compositor;
class InputRouter;
class MenuTracker;
class NonClientTracker;
class WindowManager;
struct PaletteSnapshot;
template <class Pixel>
struct Surface;
bool WindowSurface(TWindow* w, bool client, Surface<uint32_t>*& surface, TPoint& origin, TRect& clip,
                   TPoint& screenOffset);
uint64_t SerialOf(const TWindow* w);
}

// A background colour that means "do not erase".
constexpr TColor kNoErase = 0xFF000000u;

// State of one window scroll bar (WS_HSCROLL / WS_VSCROLL).
struct TScrollBarState {
    int min = 0, max = 0, pos = 0;
    bool shown = false;
};

class TWindow {
public:
    struct TWindowAttr {
        uint32_t Style = 0;
        uint32_t ExStyle = 0;
        int X = 0, Y = 0, W = 0, H = 0;  // child: in the parent's client; top-level: screen
        int Id = 0;
    } Attr;
    TScroller* Scroller = nullptr;  // owned

    // A child (WS_CHILD | WS_VISIBLE) when `parent` is given, else an overlapped window.
    explicit TWindow(TWindow* parent = nullptr, const char* title = nullptr);
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;
    virtual ~TWindow();

    // Lifetime.
    virtual bool Create();
    virtual void SetupWindow();    // after creation; creates the children not yet created
    virtual void CleanupWindow();  // before destruction
    virtual void Destroy(int retVal = 0);
    bool IsWindow() const { return created_; }
    // Runs the window modally: creates it if needed, pumps messages until EndModal, then
    // destroys the window (the object stays the caller's) and returns the result. It shows
    // as its style says: a window made without WS_VISIBLE runs unseen (the wait popup).
    virtual int Execute();
    void EndModal(int result);
    bool IsModal() const { return modal_; }
    virtual bool CanClose();  // every child can close
    // Asks CanClose; if it agrees, ShutDownWindow.
    virtual void CloseWindow(int retVal = 0);
    // Ends a modal run with `retVal`, or destroys and deletes the window (after the running
    // handler returns); the main window ends the application.
    void ShutDownWindow(int retVal = 0);

    // Tree.
    TWindow* GetParent() const { return parent_; }
    TWindow* ChildWithId(int id) const;
    const std::vector<TWindow*>& Children() const { return children_; }
    TApplication* GetApplication() const;
    int GetId() const { return Attr.Id; }
    bool IsChild() const { return (Attr.Style & WS_CHILD) != 0; }
    TWindow* TopLevel();  // this window, or the top-level window that contains it

    // Geometry.
    TRect GetClientRect() const;  // (0, 0, width, height)
    TRect GetWindowRect() const;  // screen coordinates
    void MoveWindow(int x, int y, int w, int h, bool repaint = true);
    void MoveWindow(const TRect& r, bool repaint = true) { MoveWindow(r.left, r.top, r.Width(), r.Height(), repaint); }
    bool SetWindowPos(TWindow* insertAfter, int x, int y, int w, int h, uint flags);
    bool SetWindowPos(TWindow* insertAfter, const TRect& r, uint flags) {
        return SetWindowPos(insertAfter, r.left, r.top, r.Width(), r.Height(), flags);
    }
    void ClientToScreen(TPoint& p) const;
    void ScreenToClient(TPoint& p) const;
    TPoint ClientOriginOnScreen() const;

    // State.
    bool ShowWindow(int cmdShow);
    bool IsWindowVisible() const;  // this window and all its parents are visible
    bool EnableWindow(bool enable);
    bool IsWindowEnabled() const { return (Attr.Style & WS_DISABLED) == 0; }
    void SetCaption(const char* title);
    const char* GetCaption() const { return caption_.c_str(); }
    const std::string& Caption() const { return caption_; }
    void SetWindowText(const char* text) { SetCaption(text); }
    int GetWindowText(char* buffer, int size) const;
    TWindow* SetFocus();
    static TWindow* GetFocus();
    void SetCapture();
    static void ReleaseCapture();
    static TWindow* GetCapture();
    void SetCursor(int cursorResourceId);  // 0: the arrow
    int GetCursorId() const { return cursor_; }
    void SetBkgndColor(TColor color);
    TColor GetBkgndColor() const { return bkgnd_; }
    bool IsActive() const;

    // Painting.
    void Invalidate(bool erase = true);
    void InvalidateRect(const TRect& rect, bool erase = true);
    void UpdateWindow();
    void PostMessage(uint message, uint32_t wParam = 0, int32_t lParam = 0);

    // Timers: EvTimer(id) every `ms` milliseconds on the window thread; a late timer fires
    // once, never in a burst.
    bool SetTimer(uint id, uint ms);
    bool KillTimer(uint id);

    // Window scroll bars (WS_HSCROLL / WS_VSCROLL): a bar shows while its range is not empty.
    void SetScrollRange(int bar, int minPos, int maxPos, bool redraw = true);
    void GetScrollRange(int bar, int& minPos, int& maxPos) const;
    int SetScrollPos(int bar, int pos, bool redraw = true);
    int GetScrollPos(int bar) const;

    // Handlers.
    virtual void Paint(TDC& dc, bool erase, TRect& rect);
    virtual bool EvEraseBkgnd(TDC& dc);  // true: erased
    virtual void EvLButtonDown(uint modKeys, const TPoint& point);
    virtual void EvLButtonUp(uint modKeys, const TPoint& point);
    virtual void EvLButtonDblClk(uint modKeys, const TPoint& point);
    virtual void EvRButtonDown(uint modKeys, const TPoint& point);
    virtual void EvRButtonUp(uint modKeys, const TPoint& point);
    virtual void EvMouseMove(uint modKeys, const TPoint& point);
    virtual void EvKeyDown(uint key, uint repeatCount, uint flags);
    virtual void EvKeyUp(uint key, uint repeatCount, uint flags);
    virtual void EvChar(uint key, uint repeatCount, uint flags);
    virtual void EvTimer(uint timerId);
    virtual void EvSize(uint sizeType, const TSize& size);
    virtual void EvMove(const TPoint& topLeft);  // the window's top-left, screen coordinates
    virtual void EvActivate(uint active, bool minimized, TWindow* other);
    virtual void EvSetFocus(TWindow* lost);
    virtual void EvKillFocus(TWindow* gets);
    // The mouse capture was taken from this window (by another window or a modal run).
    virtual void EvCaptureLost() {}
    virtual void EvPaletteChanged(TWindow* changer);
    virtual bool EvQueryNewPalette();
    // A command: menu items, accelerators and control notices. True when handled.
    virtual bool EvCommand(uint id, int notifyCode, TWindow* control);
    virtual void EvCommandEnable(TCommandEnabler& enabler);
    virtual void EvSysCommand(uint cmdType, const TPoint& point);
    virtual void EvGetMinMaxInfo(MINMAXINFO& info);
    virtual void EvHScroll(uint scrollCode, uint thumbPos, TWindow* scrollBar);
    virtual void EvVScroll(uint scrollCode, uint thumbPos, TWindow* scrollBar);
    virtual void EvClose();
    virtual void EvDestroy();

    // Whether the window takes the keyboard focus by Tab (controls answer true).
    virtual bool WantsTabFocus() const { return false; }
    // The client size the window asks of a frame that shrinks to it.
    virtual TSize PreferredSize() { return {Attr.W, Attr.H}; }
    // The window that takes the focus when this one is activated.
    virtual TWindow* FocusTarget() { return this; }
    // A key seen by the window that contains the focus before the focus gets it (dialog
    // navigation); true when used.
    virtual bool PreProcessKey(uint key) { return false; }
    // Frames: the accelerator table, and the window that sees commands first.
    virtual const std::vector<TAccelerator>* Accelerators() const { return nullptr; }
    virtual TWindow* CommandClient() const { return nullptr; }
    // The frame's menu bar and the caption's system menu, when the window has them.
    virtual std::vector<TMenuItem>* MenuBarItems() { return nullptr; }
    virtual std::vector<TMenuItem>* SystemMenuItems() { return nullptr; }
    // Extra height of the non-client area above the client (a frame's menu bar).
    virtual int MenuBarHeight() const { return 0; }

protected:
    // Draws the non-client area (frame, caption, menu bar, scroll bars); `window` is the
    // window's rectangle in the surface.
    virtual void PaintNonClient(platform::Surface32& s, const TRect& window, const TRect& clip);
    // Whether the caption's close box can be pressed.
    virtual bool CloseBoxEnabled() const { return true; }
    // A small icon drawn at the left of the caption (resource id, 0 for none).
    virtual int CaptionIconId() const { return 0; }
    // The frame's menu bar, drawn into `bar` (window coordinates within the surface).
    virtual void PaintMenuBar(platform::Surface32& s, const TRect& bar, const TRect& clip) {}

    // Makes `child` a child of this window (taking it from its old parent).
    void AdoptChild(TWindow* child);
    // A child window was destroyed (a frame closes when its client goes), or deleted.
    virtual void ChildDestroyed(TWindow* child);
    virtual void ChildDeleted(TWindow* child) {}

public:
    // Parts of the non-client area, in window coordinates.
    TRect CaptionRect() const;
    TRect CloseBoxRect() const;
    TRect MenuBarRect() const;
    TRect ScrollBarRect(int bar) const;

private:
    friend class platform::Compositor;
    friend class platform::InputRouter;
    friend class platform::MenuTracker;
    friend class platform::NonClientTracker;
    friend class platform::WindowManager;
    friend class TFrameWindow;
    friend bool platform::WindowSurface(TWindow*, bool, platform::Surface<uint32_t>*&, TPoint&, TRect&, TPoint&);
    friend uint64_t platform::SerialOf(const TWindow*);
    friend class TDC;
    friend class TScroller;

    void DestroyNow(int retVal);
    TRect ClientInWindow() const;  // the client rectangle in window coordinates
    void InvalidateTree(const TRect& windowRect, bool erase);
    void UpdateScrollBarsShown();

    uint64_t serial_ = 0;
    TWindow* parent_ = nullptr;
    std::vector<TWindow*> children_;  // bottom of the z-order first
    std::string caption_;
    bool created_ = false;
    bool destroying_ = false;
    bool modal_ = false;
    bool modalDone_ = false;
    int modalResult_ = 0;
    int cursor_ = 0;
    TColor bkgnd_ = RGB(255, 255, 255);
    TRect invalid_;  // client coordinates
    bool erase_ = false;
    bool ncDirty_ = false;
    int sizeDepth_ = 0;
    TScrollBarState hbar_, vbar_;
    std::unique_ptr<platform::Surface32> surface_;  // top-level windows only
    std::vector<platform::PaletteSnapshot>* realised_ = nullptr;  // owned
};

// Window size for a client size with the given styles (scroll bars not included).
bool AdjustWindowRect(TRect& rect, uint32_t style, bool menu);
bool AdjustWindowRectEx(TRect& rect, uint32_t style, bool menu, uint32_t exStyle);

// Key state: the high bit (0x8000) is set while the key is down.
short GetKeyState(uint virtualKey);

// The desktop's size (SM_CXSCREEN, SM_CYSCREEN) and the other metrics the layer uses.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CYMENU = 15;
constexpr int SM_CYSMCAPTION = 51;
int GetSystemMetrics(int index);
