// The window manager: the one event loop, the desktop's z-order, activation, focus and
// capture, timers, modal runs, deferred destruction, painting and the screen surface.
// Internal to the window layer; game code uses TWindow and TApplication.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Backend.h"
#include "platform/Color.h"
#include "platform/Messages.h"
#include "platform/Surface.h"

class TApplication;
class TPalette;
class TWindow;

namespace platform {

class MenuTracker;
uint64_t SerialOf(const TWindow* w);

struct PaletteSnapshot {
    const TPalette* palette = nullptr;
    uint64_t version = 0;
    std::vector<TPaletteEntry> entries;
};

// Which part of a window a screen point falls on.
enum class HitArea { None, Client, Caption, CloseBox, Border, MenuBar, HScroll, VScroll, SysMenuBox };

class WindowManager {
public:
    static WindowManager& Get();
    WindowManager();
    ~WindowManager();

    // Registry of live windows: a serial number stays unique for the whole run.
    uint64_t Register(TWindow* w);
    void Unregister(TWindow* w);
    TWindow* Find(uint64_t serial) const;
    bool Alive(const TWindow* w) const;

    // Desktop z-order of top-level windows, bottom first.
    void AddTopLevel(TWindow* w);
    void RemoveTopLevel(TWindow* w);
    void Raise(TWindow* w);  // with the windows it owns above it
    const std::vector<TWindow*>& TopLevels() const { return topLevels_; }

    TWindow* Active() const;
    void Activate(TWindow* w);  // a top-level window
    TWindow* Focus() const;
    void SetFocus(TWindow* w);
    TWindow* Capture() const;
    void SetCapture(TWindow* w);

    // The loop. PumpOne does one unit of work; when there is none it presents the screen
    // and, if `mayWait`, waits for input or the next due timer. False when nothing was done.
    bool PumpOne(bool mayWait, int maxWaitMs = -1);
    void PumpWaiting();
    int RunModal(TWindow* w);
    void EndModal(TWindow* w, int result);
    TWindow* InnermostModal() const;
    int ModalDepth() const { return static_cast<int>(modal_.size()); }
    bool InModalScope(const TWindow* w) const;
    void PostQuit(int code);
    bool QuitRequested() const { return quit_; }
    int QuitCode() const { return quitCode_; }
    void ResetQuit() { quit_ = false; }
    void Post(TWindow* target, uint message, uint32_t wParam, int32_t lParam);
    void RouteCommand(TWindow* frame, uint id);  // client, then frame, then application

    // Timers.
    bool SetTimer(TWindow* w, uint id, uint ms);
    bool KillTimer(TWindow* w, uint id);
    void KillTimers(TWindow* w);
    uint64_t AddInternalTimer(uint ms, std::function<void()> fn);  // repeating
    void RemoveInternalTimer(uint64_t handle);
    int MsUntilNextTimer() const;  // -1: none
    bool NextTimerDue(uint32_t& due) const;

    // Deferred destruction.
    void Condemn(TWindow* w);
    bool HandlerRunning(const TWindow* w) const;  // in w or any window inside it
    void ProcessCondemned();

    // Runs a handler of `w`, keeping count of handlers on the stack.
    template <class F>
    void Call(TWindow* w, F&& f);

    // Painting and the screen.
    void ScreenChanged(const TRect& screenRect);
    void ScreenChangedAll() { ScreenChanged({0, 0, kDesktopWidth, kDesktopHeight}); }
    bool PaintAll();
    void Compose();
    const Surface32& Screen() const { return screen_; }
    const Surface32& ComposedScreen();
    void PaletteWritten(const TPalette& palette);
    void SetTitle(const std::string& cp932);

    // Input.
    void HandleInput(const InputEvent& ev);
    bool KeyDown(uint vk) const { return vk < 256 && keys_[vk]; }
    TPoint MousePos() const { return mouse_; }
    HitArea HitTest(TPoint screen, TWindow*& window) const;
    TWindow* WindowAt(TPoint screen) const;  // the deepest enabled window under a point
    MenuTracker& Menus() { return *menus_; }
    // Forgets keys held, drags and open menus (the headless backend's reset).
    void ResetInput();

    TApplication* App() const;
    void SetApp(TApplication* app) { app_ = app; }

private:
    struct Timer {
        uint64_t serial;  // window, or 0 for an internal timer
        uint id;
        uint period;
        uint32_t due;
        uint64_t handle;
        std::function<void()> fn;
    };
    struct Posted {
        uint64_t serial;
        TMsg msg;
    };
    struct Modal {
        uint64_t serial;
        std::vector<uint64_t> disabled;
    };
    struct Drag {
        uint64_t serial = 0;
        TPoint grab;    // pointer minus the window's top-left (moving)
        int edges = 0;  // sizing: 1 left, 2 right, 4 top, 8 bottom; 0 moving
        TRect start;    // the window's rectangle in its parent's coordinates (sizing)
        TPoint pointer; // where the sizing began
    };
    struct NcPress {
        uint64_t serial = 0;
        HitArea area = HitArea::None;
        int part = 0;           // scroll bar part
        uint64_t repeat = 0;    // auto-repeat timer
        int thumbGrab = 0;
        bool inside = false;
    };

    bool FireDueTimer();
    void DeliverPosted(Posted& p);
    bool Filter(TMsg& msg);
    void MouseEvent(const InputEvent& ev);
    void KeyEvent(const InputEvent& ev);
    void NcButtonDown(TWindow* w, HitArea area, TPoint screen);
    void NcMouseMove(TPoint screen);
    void NcButtonUp(TPoint screen);
    void ScrollBarPress(TWindow* w, int bar, TPoint screen);
    void ScrollBarRepeat();
    void SendScroll(TWindow* w, int bar, uint code, int pos);
    bool DialogKey(TWindow* focus, uint vk);
    void DeliverKey(TWindow* target, uint vk, bool down);
    TWindow* MenuFrame() const;
    static bool IsChild(const TWindow* w);
    friend TWindow* CurrentHandlerWindow();
    friend bool CloseBoxPressed(const TWindow* w);
    friend int ScrollPartPressed(const TWindow* w, int bar);
    bool AcceleratorKey(uint vk);
    // Visits w, then its created child windows depth first; a window destroyed by an
    // earlier visit is skipped.
    void VisitTree(TWindow* w, const std::function<void(TWindow*)>& visit);
    void PaintTree(TWindow* w);
    void PaintWindow(TWindow* w);
    void BroadcastPalette();
    void BroadcastPaletteTo(TWindow* w, TWindow* changer);

    std::unordered_map<uint64_t, TWindow*> live_;
    uint64_t nextSerial_ = 1;
    std::vector<TWindow*> topLevels_;
    uint64_t active_ = 0, focus_ = 0, capture_ = 0;
    std::vector<Modal> modal_;
    std::vector<Timer> timers_;
    uint64_t nextTimerHandle_ = 1;
    std::deque<Posted> posted_;
    std::vector<uint64_t> condemned_;
    bool quit_ = false;
    int quitCode_ = 0;
    Surface32 screen_;
    TRect screenDirty_;
    bool composeNeeded_ = true;
    bool paletteChanged_ = false;
    uint64_t paletteChanger_ = 0;
    std::string title_;
    bool keys_[256] = {};
    TPoint mouse_;
    bool altAlone_ = false;
    int cursor_ = 0;
    bool processingCondemned_ = false;
    uint32_t lastDownTime_ = 0;
    TPoint lastDownPos_;
    int lastDownButton_ = -1;
    uint64_t lastDownSerial_ = 0;
    Drag drag_;
    NcPress nc_;
    std::unique_ptr<MenuTracker> menus_;
    TApplication* app_ = nullptr;
    std::vector<uint64_t> handlerStack_;
};

template <class F>
void WindowManager::Call(TWindow* w, F&& f) {
    const uint64_t serial = SerialOf(w);
    handlerStack_.push_back(serial);
    f();
    handlerStack_.pop_back();
}

// Pressed states of non-client parts, for drawing.
bool CloseBoxPressed(const TWindow* w);
int ScrollPartPressed(const TWindow* w, int bar);

// The window whose handler is running (the innermost), or null.
TWindow* CurrentHandlerWindow();

}  // namespace platform

namespace platform {

// Where a window draws: the surface of its top-level window, the device position of its
// client (or window) origin, the part of the surface it may draw into, and the surface's
// place on the screen. False when the window has nowhere to draw.
bool WindowSurface(TWindow* w, bool client, Surface32*& surface, TPoint& origin, TRect& clip,
                   TPoint& screenOffset);

// Text records (the headless backend turns them on): every text drawn into a window.
struct TextRecord {
    uint64_t window = 0;
    TPoint pos;      // client coordinates
    TColor colour = 0;
    std::string text;  // CP932
    TRect box;       // client coordinates
};
void SetTextRecording(bool on);
bool TextRecordingOn();
void RecordText(TWindow* w, TPoint pos, TColor colour, const char* text, int len, const TRect& box);
void ForgetTexts(uint64_t window, const TRect& clientRect);  // an empty rect: all of them
std::vector<TextRecord>& TextRecords();

}  // namespace platform
