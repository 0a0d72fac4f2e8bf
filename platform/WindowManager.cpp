/*
 * Runs the event loop and keeps the state it shares: live windows, stacking order, activation,
 * focus, capture, open modal runs and windows waiting to be deleted. Most of that state holds
 * serial numbers, which Find turns back into pointers, because a handler may destroy windows while
 * it runs. PumpOne does one unit of work by priority, and RunModal nests the same loop until its
 * window is done. Handlers called through RunHandler are on a stack, and ProcessCondemned deletes
 * a window only when no handler on that stack belongs to it or to a window inside it.
 */
#include "platform/WindowManager.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/CommandRoute.h"
#include "platform/FrameWindow.h"
#include "platform/MenuTracker.h"
#include "platform/Palette.h"
#include "platform/PostTask.h"
#include "platform/ProgramEnd.h"
#include "platform/Window.h"

namespace platform {
namespace {

Backend* backend = nullptr;
WindowManager* instance = nullptr;

// The check is needed because PostQuit calls this directly, even with no backend set.
void WakeLoop() {
    if (backend) backend->Wake();
}

uint32_t Now() { return backend ? backend->Now() : 0; }

// Posted messages in these ranges pass through the router's filter before delivery; the others
// skip it.
bool IsInputMessage(uint m) {
    return (m >= WM_KEYDOWN && m <= WM_SYSCHAR) || m == WM_COMMAND || (m >= WM_MOUSEMOVE && m <= WM_RBUTTONDBLCLK);
}

// Low 16 bits are x, high 16 bits are y, both signed, so points left of or above the origin
// survive: 0xFFFE0005 gives x = 5, y = -2.
TPoint Unpack(int32_t l) { return {static_cast<int16_t>(l & 0xFFFF), static_cast<int16_t>((l >> 16) & 0xFFFF)}; }

void PaletteHook(const TPalette&) { WindowManager::Get().Screen().PaletteWritten(); }

}  // namespace

void SetBackend(Backend* b) {
    backend = b;
    SetPostTaskWaker(b ? &WakeLoop : nullptr);
}
// Needs a backend to be set; where there may be none, ask HasBackend first.
Backend& GetBackend() { return *backend; }
bool HasBackend() { return backend != nullptr; }

// Null maps to 0, a number no window gets since serials start at 1, and Find turns 0 back into
// null.
uint64_t SerialOf(const TWindow* w) { return w ? w->serial_ : 0; }

WindowManager& WindowManager::Get() {
    if (!instance) instance = new WindowManager();
    return *instance;
}

// The timers take their time from Now, so they follow whichever backend is set and read 0 while
// there is none.
WindowManager::WindowManager()
    : timers_(&Now), compositor_(*this), router_(*this), nonClient_(*this), menus_(std::make_unique<MenuTracker>(*this)) {
    TPalette::SetChangeHook(&PaletteHook);
}

WindowManager::~WindowManager() = default;

void WindowManager::SetTitle(const std::string& cp932) {
    if (backend) backend->SetTitle(cp932.c_str());
}

// --- registry ---------------------------------------------------------------------------

uint64_t WindowManager::Register(TWindow* w) {
    // Registering twice keeps the first serial. A new one is only returned, not written into the
    // window here.
    if (w->serial_) return w->serial_;
    const uint64_t s = nextSerial_++;
    live_[s] = w;
    return s;
}

// Once the serial is erased, Find answers null for it, so focus, capture, queued messages and
// timers that still hold it need no clearing here. The window must still be able to give its
// rectangle, which RemoveTopLevel reads.
void WindowManager::Unregister(TWindow* w) {
    live_.erase(w->serial_);
    RemoveTopLevel(w);
}

TWindow* WindowManager::Find(uint64_t serial) const {
    if (!serial) return nullptr;
    auto it = live_.find(serial);
    return it == live_.end() ? nullptr : it->second;
}

TWindow* WindowManager::CurrentHandlerWindow() const {
    for (auto it = handlerStack_.rbegin(); it != handlerStack_.rend(); ++it)
        if (TWindow* w = Find(*it)) return w;
    return nullptr;
}

// --- z-order, activation, focus, capture -------------------------------------------------

void WindowManager::AddTopLevel(TWindow* w) {
    // A window already in the list is not added twice, only raised.
    if (std::find(topLevels_.begin(), topLevels_.end(), w) == topLevels_.end()) topLevels_.push_back(w);
    Raise(w);
}

void WindowManager::RemoveTopLevel(TWindow* w) {
    auto it = std::find(topLevels_.begin(), topLevels_.end(), w);
    if (it == topLevels_.end()) return;
    // The area is marked while the rectangle is at hand, so that what lay under the window gets
    // drawn.
    ScreenChanged(w->GetWindowRect());
    topLevels_.erase(it);
}

// Keeps the topmost windows together at the end of the list. With [A, B, T] and T topmost, raising
// A takes it out and puts it back before T: [B, A, T]. A topmost window goes to the very end.
void WindowManager::Raise(TWindow* w) {
    auto it = std::find(topLevels_.begin(), topLevels_.end(), w);
    if (it == topLevels_.end()) return;
    topLevels_.erase(it);
    const bool topmost = (w->Attr.ExStyle & WS_EX_TOPMOST) != 0;
    auto pos = topLevels_.end();
    if (!topmost)
        pos = std::find_if(topLevels_.begin(), topLevels_.end(), [](TWindow* t) { return (t->Attr.ExStyle & WS_EX_TOPMOST) != 0; });
    topLevels_.insert(pos, w);
    // The windows it owns stay above it.
    std::vector<TWindow*> owned;
    // Collected first, since each nested Raise reorders topLevels_ and would upset a loop over it.
    // The recursion also lifts windows owned by the owned ones.
    for (TWindow* t : topLevels_)
        if (t != w && t->parent_ && t->parent_->TopLevel() == w) owned.push_back(t);
    for (TWindow* t : owned) Raise(t);
    ScreenChanged(w->GetWindowRect());
}

TWindow* WindowManager::Active() const { return Find(active_); }
TWindow* WindowManager::Focus() const { return Find(focus_); }
TWindow* WindowManager::Capture() const { return Find(capture_); }

void WindowManager::SetCapture(TWindow* w) {
    TWindow* old = Capture();
    // Set before the old holder is told, so its handler already sees the new capture. A window
    // that captures again gets no loss notice.
    capture_ = SerialOf(w);
    if (old && old != w) RunHandler(old, [&] { old->EvCaptureLost(); });
}

void WindowManager::Activate(TWindow* w) {
    // A child stands for its top-level window; null leaves no window active.
    if (w) w = w->TopLevel();
    TWindow* old = Active();
    if (old == w) return;
    // Recorded before any handler runs, so a nested Activate compares against the new state and
    // the check further down can tell that a handler changed it.
    active_ = SerialOf(w);
    const auto redrawFrames = [this](TWindow* t) {
        t->ncDirty_ = true;
        for (TWindow* c : t->children_) c->ncDirty_ = true;
        ScreenChanged(t->GetWindowRect());
    };
    if (old) {
        redrawFrames(old);
        const uint64_t s = old->serial_;
        RunHandler(old, [&] { old->EvActivate(WA_INACTIVE, false, w); });
        // The old window may have been destroyed by its own handler; the new one is then told null
        // instead of a dead pointer.
        if (!Find(s)) old = nullptr;
    }
    // The deactivation handler may have destroyed w or activated another window. Going on would
    // announce an activation that no longer holds.
    if (!w || Find(active_) != w) return;
    redrawFrames(w);
    const uint64_t ws = w->serial_;
    RunHandler(w, [&] { w->EvActivate(WA_ACTIVE, false, old); });
    if (!Find(ws)) return;
    RunHandler(w, [&] { w->EvQueryNewPalette(); });
    if (!Find(ws)) return;
    // Focus already within w is left alone. The walk climbs through child windows only, so focus
    // in a separate window owned by w does not count as inside.
    bool inside = false;
    for (TWindow* p = Focus(); p; p = p->IsChild() ? p->parent_ : nullptr)
        if (p == w) inside = true;
    if (!inside) SetFocus(w->FocusTarget());
}

void WindowManager::ActivateNext(TWindow* leaving) {
    TWindow* next = nullptr;
    // The owner is preferred only while it is created and visible; otherwise the list is searched
    // from the top down.
    if (TWindow* owner = leaving->parent_; owner && owner->created_ && owner->TopLevel()->IsWindowVisible())
        next = owner->TopLevel();
    for (auto it = topLevels_.rbegin(); !next && it != topLevels_.rend(); ++it)
        if (*it != leaving && (*it)->IsWindowVisible()) next = *it;
    // A candidate shut out by a modal run is not activated; nobody is active then, and the end of
    // the run may activate the owner.
    Activate(next && InModalScope(next) ? next : nullptr);
}

void WindowManager::SetFocus(TWindow* w) {
    TWindow* old = Focus();
    if (old == w) return;
    focus_ = SerialOf(w);
    // Serials are taken before the handlers run, because afterwards either pointer may be dead and
    // could not be asked for its own.
    const uint64_t os = SerialOf(old), ws = SerialOf(w);
    if (old) {
        RunHandler(old, [&] { old->EvKillFocus(w); });
        if (Find(os) == old) old->Invalidate(true);
        else old = nullptr;
    }
    if (w && Find(ws) == w) {
        RunHandler(w, [&] { w->EvSetFocus(old); });
        if (Find(ws) == w && w->WantsTabFocus()) w->Invalidate(true);
    }
}

// --- the loop ---------------------------------------------------------------------------

bool WindowManager::PumpOne(bool mayWait, int maxWaitMs) {
    if (const int signal = QuitSignal()) EndProgram(128 + signal);
    ProcessCondemned();
    if (RunPostedTasks()) return true;
    if (!posted_.empty()) {
        // Copied and removed before delivery, because the handler may post more or start a modal
        // run that takes from the same queue.
        Posted p = posted_.front();
        posted_.pop_front();
        DeliverPosted(p);
        ProcessCondemned();
        return true;
    }
    if (!input_.empty()) {
        const InputEvent ev = input_.front();
        input_.pop_front();
        router_.Handle(ev);
        ProcessCondemned();
        return true;
    }
    if (compositor_.BroadcastPalette()) return true;
    if (compositor_.PaintAll()) return true;
    // A loop that may wait reads once and then relies on Wait or a fired timer to ask for another
    // read. One that may not wait reads whenever it runs out of work.
    if (!inputRead_ || !mayWait) {
        ReadInput();
        if (!input_.empty()) return true;
    }
    // What was painted reaches the screen before the next timer runs: a timer that is always
    // due (its handler slower than its period) would otherwise keep it off the screen.
    compositor_.Compose();
    if (FireDueTimer()) {
        ProcessCondemned();
        return true;
    }
    if (!mayWait || !backend) return false;
    // A negative timeout means no timer is set. With 80 ms to the next timer, a limit of 50 gives
    // 50 and a limit of -1 leaves 80; with no timer, the limit alone counts.
    int timeout = timers_.MsUntilNext();
    if (maxWaitMs >= 0 && (timeout < 0 || timeout > maxWaitMs)) timeout = maxWaitMs;
    // A wait that ends on its timeout brings no input: the next read is due after the timer.
    inputRead_ = !backend->Wait(timeout);
    return true;
}

void WindowManager::ReadInput() {
    inputRead_ = true;
    if (backend) backend->ReadInput(input_);
}

void WindowManager::ForgetInput() {
    input_.clear();
    router_.Reset();
}

void WindowManager::PumpWaiting() {
    // The bound gets the caller back even when handlers keep making new work.
    for (int i = 0; i < 100000 && !quit_; ++i)
        if (!PumpOne(false)) break;
}

// The brackets of a modal run: the owner disabled and the run on the stack until the run ends,
// however it ends.
class WindowManager::ModalScope {
public:
    ModalScope(WindowManager& wm, TWindow* w) : wm_(wm), serial_(w->serial_) {
        Modal m{serial_, {}};
        // Only an owner that is enabled now is disabled and noted. One already disabled by an
        // outer run is left out, so the inner run's end does not enable it too early.
        if (TWindow* owner = w->parent_ ? w->parent_->TopLevel() : nullptr; owner && owner != w && owner->IsWindowEnabled()) {
            owner->EnableWindow(false);
            m.disabled.push_back(owner->serial_);
        }
        wm_.modal_.push_back(std::move(m));
        w->modal_ = true;
        w->modalDone_ = false;
        w->modalResult_ = 0;
    }
    ~ModalScope() {
        if (TWindow* w = wm_.Find(serial_)) w->modal_ = false;
        // Taken off the stack before the owner is enabled and activated, so InModalScope judges by
        // the outer runs that remain.
        const Modal done = std::move(wm_.modal_.back());
        wm_.modal_.pop_back();
        for (uint64_t s : done.disabled)
            if (TWindow* o = wm_.Find(s)) o->EnableWindow(true);
        // The run left nobody active (its owner was disabled when it went): the owner is.
        if (!wm_.Active() && !done.disabled.empty())
            if (TWindow* o = wm_.Find(done.disabled.front()); o && o->IsWindowVisible() && wm_.InModalScope(o)) wm_.Activate(o);
    }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    WindowManager& wm_;
    uint64_t serial_;
};

int WindowManager::RunModal(TWindow* w) {
    const uint64_t serial = w->serial_;
    menus_->Close();
    nonClient_.Cancel();  // presses and drags begun outside the run end here
    ModalScope scope(*this, w);
    // Must follow the scope above: InModalScope can only see this run once it is on the stack.
    if (TWindow* c = Capture(); c && !InModalScope(c)) SetCapture(nullptr);
    if (!w->IsChild() && w->IsWindowVisible()) Activate(w);
    if (backend) backend->ModalStarted(w);
    while (true) {
        // Looked up anew each round, since any unit of work may have deleted the window. A quit
        // request ends the run too.
        TWindow* x = Find(serial);
        if (!x || x->modalDone_ || quit_) break;
        PumpOne(true);
    }
    TWindow* x = Find(serial);
    return x ? x->modalResult_ : 0;
}

void WindowManager::EndModal(TWindow* w, int result) {
    // The first result stands; later calls do nothing. The window is only hidden here, and
    // RunModal's loop leaves when it sees modalDone_.
    if (!w->modal_ || w->modalDone_) return;
    w->modalDone_ = true;
    w->modalResult_ = result;
    if (w->created_) w->ShowWindow(SW_HIDE);
}

TWindow* WindowManager::InnermostModal() const {
    for (auto it = modal_.rbegin(); it != modal_.rend(); ++it)
        if (TWindow* w = Find(it->serial)) return w;
    return nullptr;
}

// With no modal run everything is in scope. Otherwise the parent chain must reach the modal
// window, so its children and the windows it owns qualify.
bool WindowManager::InModalScope(const TWindow* w) const {
    const TWindow* m = InnermostModal();
    if (!m) return true;
    for (const TWindow* x = w; x; x = x->parent_)
        if (x == m) return true;
    return false;
}

void WindowManager::PostQuit(int code) {
    quit_ = true;
    quitCode_ = code;
    WakeLoop();
}

// The target is kept by serial, so a message to a window that dies before delivery is dropped.
// Mouse position and time are those of posting, not of delivery.
void WindowManager::Post(TWindow* target, uint message, uint32_t wParam, int32_t lParam) {
    Posted p{SerialOf(target), {}};
    p.msg.hwnd = target;
    p.msg.message = message;
    p.msg.wParam = wParam;
    p.msg.lParam = lParam;
    p.msg.pt = router_.MousePos();
    p.msg.time = Now();
    posted_.push_back(p);
}

void WindowManager::DeliverPosted(Posted& p) {
    TWindow* w = Find(p.serial);
    if (!w) return;
    p.msg.hwnd = w;
    if (IsInputMessage(p.msg.message) && router_.Filtered(p.msg)) return;
    // The filter may have run code that destroyed the window, so the earlier pointer cannot be
    // used.
    w = Find(p.serial);
    if (!w) return;
    const TMsg& m = p.msg;
    switch (m.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP:
            router_.DeliverKey(w, m.wParam, m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN);
            break;
        case WM_CHAR:
        case WM_SYSCHAR:
            RunHandler(w, [&] { w->EvChar(m.wParam, 1, 0); });
            break;
        case WM_COMMAND:
            // Command clients and the main window send the id along the command route; other
            // windows get it directly, with lParam as the notification code.
            if (w->CommandClient() || (app_ && w == app_->MainWindow)) {
                RouteCommand(w, m.wParam);
            } else {
                RunHandler(w, [&] { w->EvCommand(m.wParam, static_cast<int>(m.lParam), nullptr); });
            }
            break;
        case WM_SYSCOMMAND: RunHandler(w, [&] { w->EvSysCommand(m.wParam, Unpack(m.lParam)); }); break;
        case WM_CLOSE: RunHandler(w, [&] { w->EvClose(); }); break;
        case WM_TIMER: RunHandler(w, [&] { w->EvTimer(m.wParam); }); break;
        case WM_MOUSEMOVE: RunHandler(w, [&] { w->EvMouseMove(m.wParam, Unpack(m.lParam)); }); break;
        case WM_LBUTTONDOWN: RunHandler(w, [&] { w->EvLButtonDown(m.wParam, Unpack(m.lParam)); }); break;
        case WM_LBUTTONUP: RunHandler(w, [&] { w->EvLButtonUp(m.wParam, Unpack(m.lParam)); }); break;
        case WM_RBUTTONDOWN: RunHandler(w, [&] { w->EvRButtonDown(m.wParam, Unpack(m.lParam)); }); break;
        case WM_RBUTTONUP: RunHandler(w, [&] { w->EvRButtonUp(m.wParam, Unpack(m.lParam)); }); break;
        default: break;
    }
}

// --- timers -----------------------------------------------------------------------------

bool WindowManager::SetTimer(TWindow* w, uint id, uint ms) {
    if (!w || !w->created_) return false;
    timers_.Set(w->serial_, id, ms);
    return true;
}

bool WindowManager::KillTimer(TWindow* w, uint id) { return w && timers_.Kill(w->serial_, id); }

bool WindowManager::FireDueTimer() {
    auto fired = timers_.TakeDue();
    if (!fired) return false;
    // Makes the loop read host input again before it waits, so frequent timers cannot starve it.
    inputRead_ = false;
    if (fired->callback) {
        fired->callback();
        return true;
    }
    TWindow* w = Find(fired->window);
    if (!w) {
        // Timers left behind by a dead window are cleared when the first of them comes due.
        timers_.KillAll(fired->window);
        return true;
    }
    RunHandler(w, [&] { w->EvTimer(fired->id); });
    return true;
}

// --- deferred destruction -----------------------------------------------------------------

void WindowManager::Condemn(TWindow* w) {
    if (std::find(condemned_.begin(), condemned_.end(), w->serial_) == condemned_.end()) condemned_.push_back(w->serial_);
    ProcessCondemned();
}

// Climbs from each running handler's window to its parents. A button whose handler closes its
// dialog thus keeps the dialog alive until that handler returns.
bool WindowManager::HandlerRunning(const TWindow* w) const {
    for (uint64_t s : handlerStack_)
        for (TWindow* x = Find(s); x; x = x->parent_)
            if (x == w) return true;
    return false;
}

void WindowManager::ProcessCondemned() {
    if (processingCondemned_) return;  // the running pass picks up what is condemned meanwhile
    struct Pass {
        bool& flag;
        explicit Pass(bool& f) : flag(f) { flag = true; }
        ~Pass() { flag = false; }
    } pass(processingCondemned_);
    bool again = true;
    while (again) {
        again = false;
        for (size_t i = 0; i < condemned_.size(); ++i) {
            TWindow* w = Find(condemned_[i]);
            // Stays in the list for a later pass, when its handler has returned.
            if (w && HandlerRunning(w)) continue;
            const uint64_t serial = condemned_[i];
            // Removed before DestroyNow, whose handlers may condemn more windows and so change the
            // list. For the same reason the scan starts over after each removal instead of keeping
            // the index.
            condemned_.erase(condemned_.begin() + static_cast<long>(i));
            again = true;
            if (!w) break;
            const int code = w->modalResult_;
            if (w->created_) w->DestroyNow(code);
            // The main window is not deleted here; its end requests the quit. For others the
            // second lookup covers a window that was already deleted during DestroyNow.
            if (app_ && app_->MainWindow == w) PostQuit(code);
            else if (Find(serial) == w) delete w;
            break;
        }
    }
}

}  // namespace platform
