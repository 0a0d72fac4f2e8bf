// The window manager: the registry of live windows, the desktop's z-order, activation, focus
// and capture, and the one event loop with its modal runs and deferred destruction. It owns
// the parts that do the rest: the timers, the compositor, the input router, the non-client
// tracker and the menus. Internal to the window layer; game code uses TWindow and
// TApplication.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Backend.h"
#include "platform/Compositor.h"
#include "platform/InputRouter.h"
#include "platform/Messages.h"
#include "platform/NonClientTracker.h"
#include "platform/TimerQueue.h"

class TApplication;
class TWindow;

namespace platform {

class MenuTracker;
uint64_t SerialOf(const TWindow* w);

class WindowManager {
public:
    static WindowManager& Get();
    WindowManager();
    ~WindowManager();

    // Registry of live windows: a serial number stays unique for the whole run.
    uint64_t Register(TWindow* w);
    void Unregister(TWindow* w);
    TWindow* Find(uint64_t serial) const;

    // Desktop z-order of top-level windows, bottom first.
    void AddTopLevel(TWindow* w);
    void RemoveTopLevel(TWindow* w);
    void Raise(TWindow* w);  // with the windows it owns above it
    const std::vector<TWindow*>& TopLevels() const { return topLevels_; }

    TWindow* Active() const;
    void Activate(TWindow* w);  // a top-level window
    // `leaving` hides or goes: its owner becomes active, else the highest visible window.
    void ActivateNext(TWindow* leaving);
    TWindow* Focus() const;
    void SetFocus(TWindow* w);
    TWindow* Capture() const;
    void SetCapture(TWindow* w);

    // The loop. PumpOne does one unit of work; when there is none it presents the screen
    // and, if `mayWait`, waits for input or the next due timer. False when nothing was done.
    // Host input is read once a pass: when the work runs out, and again after a timer fired.
    bool PumpOne(bool mayWait, int maxWaitMs = -1);
    void PumpWaiting();
    // Host input read but not yet handled.
    bool InputPending() const { return !input_.empty(); }
    // Drops that input and forgets keys held, presses, drags and open menus (the headless
    // backend's reset).
    void ForgetInput();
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

    // Window timers: only a created window has them.
    bool SetTimer(TWindow* w, uint id, uint ms);
    bool KillTimer(TWindow* w, uint id);
    TimerQueue& Timers() { return timers_; }

    // Deferred destruction.
    void Condemn(TWindow* w);
    bool HandlerRunning(const TWindow* w) const;  // in w or any window inside it
    void ProcessCondemned();

    // Runs a handler of `w`: while it runs, `w` is not destroyed (a close or delete inside
    // waits until it returns, or until an exception leaves it).
    template <class F>
    void RunHandler(TWindow* w, F&& f);
    // The window whose handler is running (the innermost), or null.
    TWindow* CurrentHandlerWindow() const;

    // The parts.
    Compositor& Screen() { return compositor_; }
    InputRouter& Input() { return router_; }
    NonClientTracker& NonClient() { return nonClient_; }
    MenuTracker& Menus() { return *menus_; }
    void ScreenChanged(const TRect& screenRect) { compositor_.Changed(screenRect); }
    void ScreenChangedAll() { compositor_.Changed({0, 0, kDesktopWidth, kDesktopHeight}); }
    bool PaintAll() { return compositor_.PaintAll(); }
    const Surface32& ComposedScreen() { return compositor_.ComposedScreen(); }
    bool KeyDown(uint vk) const { return router_.KeyDown(vk); }
    // The host window's caption (CP932).
    void SetTitle(const std::string& cp932);

    TApplication* App() const { return app_; }
    void SetApp(TApplication* app) { app_ = app; }

private:
    struct Posted {
        uint64_t serial;
        TMsg msg;
    };
    struct Modal {
        uint64_t serial;
        std::vector<uint64_t> disabled;
    };
    class HandlerScope;
    class ModalScope;

    bool FireDueTimer();
    void ReadInput();
    void DeliverPosted(Posted& p);

    std::unordered_map<uint64_t, TWindow*> live_;
    uint64_t nextSerial_ = 1;
    std::vector<TWindow*> topLevels_;
    uint64_t active_ = 0, focus_ = 0, capture_ = 0;
    std::vector<Modal> modal_;
    std::deque<Posted> posted_;
    std::deque<InputEvent> input_;
    bool inputRead_ = false;  // the host's input was read in this pass
    std::vector<uint64_t> condemned_;
    bool processingCondemned_ = false;
    bool quit_ = false;
    int quitCode_ = 0;
    std::vector<uint64_t> handlerStack_;
    TApplication* app_ = nullptr;
    TimerQueue timers_;
    Compositor compositor_;
    InputRouter router_;
    NonClientTracker nonClient_;
    std::unique_ptr<MenuTracker> menus_;
};

class WindowManager::HandlerScope {
public:
    HandlerScope(std::vector<uint64_t>& stack, uint64_t serial) : stack_(stack) { stack_.push_back(serial); }
    ~HandlerScope() { stack_.pop_back(); }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    std::vector<uint64_t>& stack_;
};

template <class F>
void WindowManager::RunHandler(TWindow* w, F&& f) {
    HandlerScope scope(handlerStack_, SerialOf(w));
    f();
}

}  // namespace platform
