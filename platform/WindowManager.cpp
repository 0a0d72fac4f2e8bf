#include "platform/WindowManager.h"

#include <algorithm>
#include <cctype>

#include "platform/Application.h"
#include "platform/Chrome.h"
#include "platform/CommandEnabler.h"
#include "platform/DC.h"
#include "platform/FrameWindow.h"
#include "platform/MenuTracker.h"
#include "platform/Palette.h"
#include "platform/PostTask.h"
#include "platform/Resources.h"
#include "platform/Scroller.h"
#include "platform/Window.h"

namespace platform {
namespace {

Backend* backend = nullptr;
WindowManager* instance = nullptr;
bool textRecording = false;
std::vector<TextRecord> textRecords;

void WakeLoop() {
    if (backend) backend->Wake();
}

bool IsInputMessage(uint m) {
    return (m >= WM_KEYDOWN && m <= WM_SYSCHAR) || m == WM_COMMAND || (m >= WM_MOUSEMOVE && m <= WM_RBUTTONDBLCLK);
}

TPoint Unpack(int32_t l) { return {static_cast<int16_t>(l & 0xFFFF), static_cast<int16_t>((l >> 16) & 0xFFFF)}; }
int32_t Pack(TPoint p) {
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(p.y)) << 16) | static_cast<uint16_t>(p.x));
}

}  // namespace

void SetBackend(Backend* b) {
    backend = b;
    SetPostTaskWaker(b ? &WakeLoop : nullptr);
}
Backend& GetBackend() { return *backend; }
bool HasBackend() { return backend != nullptr; }

uint64_t SerialOf(const TWindow* w) { return w ? w->serial_ : 0; }

WindowManager& WindowManager::Get() {
    if (!instance) instance = new WindowManager();
    return *instance;
}

namespace {
void PaletteHook(const TPalette& p) { WindowManager::Get().PaletteWritten(p); }
}  // namespace

WindowManager::WindowManager()
    : screen_(kDesktopWidth, kDesktopHeight, chrome::kDesktop), menus_(std::make_unique<MenuTracker>(*this)) {
    TPalette::SetChangeHook(&PaletteHook);
}

WindowManager::~WindowManager() = default;

TApplication* WindowManager::App() const { return app_; }

// --- registry ---------------------------------------------------------------------------

uint64_t WindowManager::Register(TWindow* w) {
    if (w->serial_) return w->serial_;
    const uint64_t s = nextSerial_++;
    live_[s] = w;
    return s;
}

void WindowManager::Unregister(TWindow* w) {
    live_.erase(w->serial_);
    RemoveTopLevel(w);
}

TWindow* WindowManager::Find(uint64_t serial) const {
    if (!serial) return nullptr;
    auto it = live_.find(serial);
    return it == live_.end() ? nullptr : it->second;
}

bool WindowManager::Alive(const TWindow* w) const {
    if (!w) return false;
    for (const auto& [serial, live] : live_)
        if (live == w) return true;
    return false;
}

TWindow* CurrentHandlerWindow() {
    WindowManager& wm = WindowManager::Get();
    for (auto it = wm.handlerStack_.rbegin(); it != wm.handlerStack_.rend(); ++it)
        if (TWindow* w = wm.Find(*it)) return w;
    return nullptr;
}

// --- z-order, activation, focus, capture -------------------------------------------------

void WindowManager::AddTopLevel(TWindow* w) {
    if (std::find(topLevels_.begin(), topLevels_.end(), w) == topLevels_.end()) topLevels_.push_back(w);
    Raise(w);
}

void WindowManager::RemoveTopLevel(TWindow* w) {
    auto it = std::find(topLevels_.begin(), topLevels_.end(), w);
    if (it == topLevels_.end()) return;
    ScreenChanged(w->GetWindowRect());
    topLevels_.erase(it);
}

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
    capture_ = SerialOf(w);
    if (old && old != w) Call(old, [&] { old->EvCaptureLost(); });
}

void WindowManager::Activate(TWindow* w) {
    if (w) w = w->TopLevel();
    TWindow* old = Active();
    if (old == w) return;
    active_ = SerialOf(w);
    if (old) {
        old->ncDirty_ = true;
        for (TWindow* c : old->children_) c->ncDirty_ = true;
        ScreenChanged(old->GetWindowRect());
        const uint64_t s = old->serial_;
        Call(old, [&] { old->EvActivate(WA_INACTIVE, false, w); });
        if (!Find(s)) old = nullptr;
    }
    if (!w || Find(active_) != w) return;
    w->ncDirty_ = true;
    for (TWindow* c : w->children_) c->ncDirty_ = true;
    ScreenChanged(w->GetWindowRect());
    const uint64_t ws = w->serial_;
    Call(w, [&] { w->EvActivate(WA_ACTIVE, false, old); });
    if (!Find(ws)) return;
    Call(w, [&] { w->EvQueryNewPalette(); });
    if (!Find(ws)) return;
    TWindow* f = Focus();
    bool inside = false;
    for (TWindow* p = f; p; p = p->IsChild() ? p->parent_ : nullptr)
        if (p == w) inside = true;
    if (!inside) SetFocus(w->FocusTarget());
}

void WindowManager::SetFocus(TWindow* w) {
    TWindow* old = Focus();
    if (old == w) return;
    focus_ = SerialOf(w);
    const uint64_t os = SerialOf(old), ws = SerialOf(w);
    if (old) {
        Call(old, [&] { old->EvKillFocus(w); });
        if (Find(os) == old) old->Invalidate(true);
        else old = nullptr;
    }
    if (w && Find(ws) == w) {
        Call(w, [&] { w->EvSetFocus(old); });
        if (Find(ws) == w && w->WantsTabFocus()) w->Invalidate(true);
    }
}

// --- the loop ---------------------------------------------------------------------------

bool WindowManager::PumpOne(bool mayWait, int maxWaitMs) {
    ProcessCondemned();
    if (RunPostedTasks()) return true;
    if (!posted_.empty()) {
        Posted p = posted_.front();
        posted_.pop_front();
        DeliverPosted(p);
        ProcessCondemned();
        return true;
    }
    InputEvent ev;
    if (backend && backend->PollInput(ev)) {
        HandleInput(ev);
        ProcessCondemned();
        return true;
    }
    if (paletteChanged_) {
        BroadcastPalette();
        return true;
    }
    if (PaintAll()) return true;
    if (FireDueTimer()) {
        ProcessCondemned();
        return true;
    }
    Compose();
    if (!mayWait || !backend) return false;
    int timeout = MsUntilNextTimer();
    if (maxWaitMs >= 0 && (timeout < 0 || timeout > maxWaitMs)) timeout = maxWaitMs;
    backend->Wait(timeout);
    return true;
}

void WindowManager::PumpWaiting() {
    for (int i = 0; i < 100000 && !quit_; ++i)
        if (!PumpOne(false)) break;
}

int WindowManager::RunModal(TWindow* w) {
    const uint64_t serial = w->serial_;
    Modal m{serial, {}};
    if (TWindow* owner = w->parent_ ? w->parent_->TopLevel() : nullptr; owner && owner != w && owner->IsWindowEnabled()) {
        owner->EnableWindow(false);
        m.disabled.push_back(owner->serial_);
    }
    menus_->Close();
    // Presses and drags begun outside the run end here.
    if (nc_.repeat) RemoveInternalTimer(nc_.repeat);
    nc_ = {};
    drag_ = {};
    modal_.push_back(m);
    if (TWindow* c = Capture(); c && !InModalScope(c)) SetCapture(nullptr);
    w->modal_ = true;
    w->modalDone_ = false;
    w->modalResult_ = 0;
    if (!IsChild(w) && w->IsWindowVisible()) Activate(w);
    if (backend) backend->ModalStarted(w);
    while (true) {
        TWindow* x = Find(serial);
        if (!x || x->modalDone_ || quit_) break;
        PumpOne(true);
    }
    int result = 0;
    if (TWindow* x = Find(serial)) {
        result = x->modalResult_;
        x->modal_ = false;
    }
    Modal done = modal_.back();
    modal_.pop_back();
    for (uint64_t s : done.disabled)
        if (TWindow* o = Find(s)) o->EnableWindow(true);
    return result;
}

bool WindowManager::IsChild(const TWindow* w) { return w->IsChild(); }

void WindowManager::EndModal(TWindow* w, int result) {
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

void WindowManager::Post(TWindow* target, uint message, uint32_t wParam, int32_t lParam) {
    Posted p{SerialOf(target), {}};
    p.msg.hwnd = target;
    p.msg.message = message;
    p.msg.wParam = wParam;
    p.msg.lParam = lParam;
    p.msg.pt = mouse_;
    p.msg.time = backend ? backend->Now() : 0;
    posted_.push_back(p);
}

bool WindowManager::Filter(TMsg& msg) {
    if (!app_) return false;
    return app_->ProcessAppMsg(msg);
}

void WindowManager::RouteCommand(TWindow* frame, uint id) {
    const uint64_t fs = SerialOf(frame);
    bool handled = false;
    if (TWindow* client = frame ? frame->CommandClient() : nullptr) {
        Call(client, [&] { handled = client->EvCommand(id, 0, nullptr); });
        if (handled) return;
    }
    if (TWindow* f = Find(fs)) {
        Call(f, [&] { handled = f->EvCommand(id, 0, nullptr); });
        if (handled) return;
    }
    if (app_) app_->EvCommand(id, 0, nullptr);
}

void WindowManager::DeliverPosted(Posted& p) {
    TWindow* w = Find(p.serial);
    if (!w) return;
    p.msg.hwnd = w;
    if (IsInputMessage(p.msg.message) && Filter(p.msg)) return;
    w = Find(p.serial);
    if (!w) return;
    const TMsg& m = p.msg;
    switch (m.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP:
            DeliverKey(w, m.wParam, m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN);
            break;
        case WM_CHAR:
        case WM_SYSCHAR:
            Call(w, [&] { w->EvChar(m.wParam, 1, 0); });
            break;
        case WM_COMMAND:
            if (w->CommandClient() || w == (app_ ? static_cast<TWindow*>(app_->MainWindow) : nullptr)) {
                RouteCommand(w, m.wParam);
            } else {
                Call(w, [&] { w->EvCommand(m.wParam, static_cast<int>(m.lParam), nullptr); });
            }
            break;
        case WM_SYSCOMMAND:
            Call(w, [&] { w->EvSysCommand(m.wParam, Unpack(m.lParam)); });
            break;
        case WM_CLOSE:
            Call(w, [&] { w->EvClose(); });
            break;
        case WM_TIMER:
            Call(w, [&] { w->EvTimer(m.wParam); });
            break;
        case WM_MOUSEMOVE: Call(w, [&] { w->EvMouseMove(m.wParam, Unpack(m.lParam)); }); break;
        case WM_LBUTTONDOWN: Call(w, [&] { w->EvLButtonDown(m.wParam, Unpack(m.lParam)); }); break;
        case WM_LBUTTONUP: Call(w, [&] { w->EvLButtonUp(m.wParam, Unpack(m.lParam)); }); break;
        case WM_RBUTTONDOWN: Call(w, [&] { w->EvRButtonDown(m.wParam, Unpack(m.lParam)); }); break;
        case WM_RBUTTONUP: Call(w, [&] { w->EvRButtonUp(m.wParam, Unpack(m.lParam)); }); break;
        default: break;
    }
}

// --- timers -----------------------------------------------------------------------------

bool WindowManager::SetTimer(TWindow* w, uint id, uint ms) {
    if (!w || !w->created_) return false;
    const uint32_t now = backend ? backend->Now() : 0;
    if (ms == 0) ms = 1;
    for (Timer& t : timers_)
        if (t.serial == w->serial_ && t.id == id) {
            t.period = ms;
            t.due = now + ms;
            return true;
        }
    timers_.push_back({w->serial_, id, ms, now + ms, nextTimerHandle_++, {}});
    return true;
}

bool WindowManager::KillTimer(TWindow* w, uint id) {
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.serial == SerialOf(w) && t.id == id; });
    if (it == timers_.end()) return false;
    timers_.erase(it);
    return true;
}

void WindowManager::KillTimers(TWindow* w) {
    const uint64_t s = SerialOf(w);
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.serial == s && s != 0; }),
                  timers_.end());
}

uint64_t WindowManager::AddInternalTimer(uint ms, std::function<void()> fn) {
    const uint32_t now = backend ? backend->Now() : 0;
    if (ms == 0) ms = 1;
    const uint64_t h = nextTimerHandle_++;
    timers_.push_back({0, 0, ms, now + ms, h, std::move(fn)});
    return h;
}

void WindowManager::RemoveInternalTimer(uint64_t handle) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.handle == handle; }),
                  timers_.end());
}

bool WindowManager::NextTimerDue(uint32_t& due) const {
    if (timers_.empty()) return false;
    const uint32_t now = backend ? backend->Now() : 0;
    int32_t best = INT32_MAX;
    for (const Timer& t : timers_) best = std::min(best, static_cast<int32_t>(t.due - now));
    due = now + static_cast<uint32_t>(best);
    return true;
}

int WindowManager::MsUntilNextTimer() const {
    uint32_t due;
    if (!NextTimerDue(due)) return -1;
    const int32_t d = static_cast<int32_t>(due - (backend ? backend->Now() : 0));
    return d < 0 ? 0 : d;
}

bool WindowManager::FireDueTimer() {
    if (timers_.empty()) return false;
    const uint32_t now = backend ? backend->Now() : 0;
    size_t best = timers_.size();
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (static_cast<int32_t>(timers_[i].due - now) > 0) continue;
        if (best == timers_.size() || static_cast<int32_t>(timers_[i].due - timers_[best].due) < 0) best = i;
    }
    if (best == timers_.size()) return false;
    Timer& t = timers_[best];
    t.due = now + t.period;  // a late timer fires once
    if (t.serial == 0) {
        auto fn = t.fn;
        fn();
        return true;
    }
    TWindow* w = Find(t.serial);
    if (!w) {
        timers_.erase(timers_.begin() + static_cast<long>(best));
        return true;
    }
    const uint id = t.id;
    Call(w, [&] { w->EvTimer(id); });
    return true;
}

// --- deferred destruction -----------------------------------------------------------------

void WindowManager::Condemn(TWindow* w) {
    if (std::find(condemned_.begin(), condemned_.end(), w->serial_) == condemned_.end()) condemned_.push_back(w->serial_);
    ProcessCondemned();
}

bool WindowManager::HandlerRunning(const TWindow* w) const {
    for (uint64_t s : handlerStack_)
        for (TWindow* x = Find(s); x; x = x->parent_)
            if (x == w) return true;
    return false;
}

void WindowManager::ProcessCondemned() {
    if (processingCondemned_) return;  // the running pass picks up what is condemned meanwhile
    processingCondemned_ = true;
    bool again = true;
    while (again) {
        again = false;
        for (size_t i = 0; i < condemned_.size(); ++i) {
            TWindow* w = Find(condemned_[i]);
            if (!w) {
                condemned_.erase(condemned_.begin() + static_cast<long>(i));
                again = true;
                break;
            }
            if (HandlerRunning(w)) continue;
            const uint64_t serial = condemned_[i];
            condemned_.erase(condemned_.begin() + static_cast<long>(i));
            if (app_ && static_cast<TWindow*>(app_->MainWindow) == w) {
                const int code = w->modalResult_;
                if (w->created_) w->DestroyNow(code);
                PostQuit(code);
            } else {
                if (w->created_) w->DestroyNow(w->modalResult_);
                if (Find(serial) == w) delete w;
            }
            again = true;
            break;
        }
    }
    processingCondemned_ = false;
}

// --- painting -----------------------------------------------------------------------------

bool WindowSurface(TWindow* w, bool client, Surface32*& surface, TPoint& origin, TRect& clip, TPoint& screenOffset) {
    if (!w || !w->created_) return false;
    TWindow* top = w->TopLevel();
    if (!top->surface_) return false;
    surface = top->surface_.get();
    screenOffset = top->GetWindowRect().TopLeft();
    // w's window rectangle in the top-level surface.
    const TRect wr = w->GetWindowRect().Offset(-screenOffset.x, -screenOffset.y);
    const TRect cw = w->ClientInWindow();
    if (client) {
        origin = {wr.left + cw.left, wr.top + cw.top};
        clip = TRect{origin, TSize{cw.Width(), cw.Height()}};
    } else {
        origin = wr.TopLeft();
        clip = wr;
    }
    for (TWindow* p = w; p->IsChild() && p->parent_; p = p->parent_) {
        TWindow* par = p->parent_;
        const TRect pr = par->GetWindowRect().Offset(-screenOffset.x, -screenOffset.y);
        const TRect pc = par->ClientInWindow().Offset(pr.left, pr.top);
        clip = clip.Intersect(pc);
    }
    clip = clip.Intersect(surface->Bounds());
    return true;
}

void WindowManager::ScreenChanged(const TRect& r) {
    composeNeeded_ = true;
    screenDirty_ = screenDirty_.Union(r.Intersect({0, 0, kDesktopWidth, kDesktopHeight}));
}

void WindowManager::PaintWindow(TWindow* w) {
    if (!w->IsWindowVisible()) return;
    const uint64_t serial = w->serial_;
    Surface32* s = nullptr;
    TPoint origin, screenOffset;
    TRect clip;
    if (w->ncDirty_) {
        w->ncDirty_ = false;
        if (WindowSurface(w, false, s, origin, clip, screenOffset)) {
            // The non-client area of a child lies within its parent's client.
            w->PaintNonClient(*s, TRect{origin, TSize{w->Attr.W, w->Attr.H}}, clip);
            ScreenChanged(clip.Offset(screenOffset.x, screenOffset.y));
        }
    }
    if (w->invalid_.IsEmpty()) return;
    const TRect r = w->invalid_;
    const bool erase = w->erase_;
    w->invalid_ = {};
    w->erase_ = false;
    ForgetTexts(serial, r);
    if (erase) {
        TPaintDC dc(*w, r);
        Call(w, [&] { w->EvEraseBkgnd(dc); });
        if (!Find(serial)) return;
    }
    TPaintDC dc(*w, r);
    TRect rect = r;
    if (w->Scroller) {
        w->Scroller->BeginView(dc);
        if (w->Scroller->AutoOrg)
            rect = r.Offset(static_cast<int>(w->Scroller->XPos * w->Scroller->XUnit),
                            static_cast<int>(w->Scroller->YPos * w->Scroller->YUnit));
    }
    Call(w, [&] { w->Paint(dc, erase, rect); });
}

void WindowManager::VisitTree(TWindow* w, const std::function<void(TWindow*)>& visit) {
    const uint64_t s = w->serial_;
    visit(w);
    w = Find(s);  // the visit may have destroyed it, or its children
    if (!w) return;
    std::vector<uint64_t> kids;
    for (TWindow* c : w->children_)
        if (c->IsChild() && c->created_) kids.push_back(c->serial_);
    for (uint64_t k : kids)
        if (TWindow* c = Find(k)) VisitTree(c, visit);
}

void WindowManager::PaintTree(TWindow* w) {
    VisitTree(w, [this](TWindow* v) { PaintWindow(v); });
}

bool WindowManager::PaintAll() {
    bool any = false;
    std::vector<uint64_t> tops;
    for (TWindow* t : topLevels_) tops.push_back(t->serial_);
    std::function<bool(TWindow*)> needs = [&](TWindow* w) {
        if (!w->created_ || !(w->Attr.Style & WS_VISIBLE)) return false;
        if (w->ncDirty_ || !w->invalid_.IsEmpty()) return true;
        for (TWindow* c : w->children_)
            if (c->IsChild() && needs(c)) return true;
        return false;
    };
    for (uint64_t s : tops) {
        TWindow* t = Find(s);
        if (!t || !needs(t)) continue;
        any = true;
        PaintTree(t);
    }
    return any;
}

void WindowManager::Compose() {
    if (!composeNeeded_) return;
    composeNeeded_ = false;
    screen_.Fill(screen_.Bounds(), chrome::kDesktop);
    for (TWindow* t : topLevels_) {
        if (!t->created_ || !(t->Attr.Style & WS_VISIBLE) || !t->surface_) continue;
        const TRect wr = t->GetWindowRect();
        const TRect vis = wr.Intersect(screen_.Bounds());
        for (int y = vis.top; y < vis.bottom; ++y) {
            const uint32_t* src = t->surface_->Row(y - wr.top) + (vis.left - wr.left);
            std::copy(src, src + vis.Width(), screen_.Row(y) + vis.left);
        }
    }
    menus_->Draw(screen_);
    TRect dirty = screenDirty_.IsEmpty() ? screen_.Bounds() : screenDirty_;
    screenDirty_ = {};
    if (backend) backend->Present(screen_, dirty);
}

const Surface32& WindowManager::ComposedScreen() {
    PaintAll();
    composeNeeded_ = true;
    Compose();
    return screen_;
}

void WindowManager::SetTitle(const std::string& cp932) {
    title_ = cp932;
    if (backend) backend->SetTitle(cp932.c_str());
}

// --- palette --------------------------------------------------------------------------------

void WindowManager::PaletteWritten(const TPalette&) {
    const uint64_t changer = SerialOf(CurrentHandlerWindow());
    if (paletteChanged_ && paletteChanger_ != changer) paletteChanger_ = 0;
    else if (!paletteChanged_) paletteChanger_ = changer;
    paletteChanged_ = true;
}

void WindowManager::BroadcastPaletteTo(TWindow* w, TWindow* changer) {
    bool first = true;
    VisitTree(w, [&](TWindow* v) {
        // Below the first window the changer is looked up again: a handler may have destroyed it.
        TWindow* from = first ? changer : Find(paletteChanger_);
        first = false;
        Call(v, [&] { v->EvPaletteChanged(from); });
    });
}

void WindowManager::BroadcastPalette() {
    paletteChanged_ = false;
    const uint64_t changerSerial = paletteChanger_;
    std::vector<uint64_t> tops;
    for (TWindow* t : topLevels_) tops.push_back(t->serial_);
    for (uint64_t s : tops)
        if (TWindow* t = Find(s)) {
            paletteChanger_ = changerSerial;
            BroadcastPaletteTo(t, Find(changerSerial));
        }
}

// --- hit testing --------------------------------------------------------------------------

namespace {
TWindow* Deepest(TWindow* w, TPoint screen) {
    for (auto it = w->Children().rbegin(); it != w->Children().rend(); ++it) {
        TWindow* c = *it;
        if (!c->IsChild() || !c->IsWindow() || !(c->Attr.Style & WS_VISIBLE) || !c->IsWindowEnabled()) continue;
        if (!c->GetWindowRect().Contains(screen)) continue;
        TPoint p = screen;
        w->ScreenToClient(p);
        if (!w->GetClientRect().Contains(p)) continue;
        return Deepest(c, screen);
    }
    return w;
}
}  // namespace

TWindow* WindowManager::WindowAt(TPoint screen) const {
    for (auto it = topLevels_.rbegin(); it != topLevels_.rend(); ++it) {
        TWindow* t = *it;
        if (!t->created_ || !(t->Attr.Style & WS_VISIBLE)) continue;
        if (t->GetWindowRect().Contains(screen)) return Deepest(t, screen);
    }
    return nullptr;
}

HitArea WindowManager::HitTest(TPoint screen, TWindow*& w) const {
    w = WindowAt(screen);
    if (!w) return HitArea::None;
    const TPoint tl = w->GetWindowRect().TopLeft();
    const TPoint p{screen.x - tl.x, screen.y - tl.y};
    if (w->ClientInWindow().Contains(p)) return HitArea::Client;
    if (w->CloseBoxRect().Contains(p)) return HitArea::CloseBox;
    const TRect cap = w->CaptionRect();
    if (cap.Contains(p)) {
        if (w->CaptionIconId() && p.x < cap.left + 18) return HitArea::SysMenuBox;
        return HitArea::Caption;
    }
    if (w->MenuBarRect().Contains(p)) return HitArea::MenuBar;
    if (w->ScrollBarRect(SB_HORZ).Contains(p)) return HitArea::HScroll;
    if (w->ScrollBarRect(SB_VERT).Contains(p)) return HitArea::VScroll;
    return HitArea::Border;
}

bool CloseBoxPressed(const TWindow* w) {
    const WindowManager& wm = WindowManager::Get();
    return wm.nc_.serial == SerialOf(w) && wm.nc_.area == HitArea::CloseBox && wm.nc_.inside;
}

int ScrollPartPressed(const TWindow* w, int bar) {
    const WindowManager& wm = WindowManager::Get();
    const HitArea a = bar == SB_VERT ? HitArea::VScroll : HitArea::HScroll;
    if (wm.nc_.serial != SerialOf(w) || wm.nc_.area != a || !wm.nc_.inside) return 0;
    return wm.nc_.part == chrome::kThumb ? 0 : wm.nc_.part;
}

// --- input ----------------------------------------------------------------------------------

void WindowManager::HandleInput(const InputEvent& ev) {
    switch (ev.kind) {
        case InputEvent::MouseMove:
        case InputEvent::ButtonDown:
        case InputEvent::ButtonUp:
            MouseEvent(ev);
            break;
        case InputEvent::KeyDown:
        case InputEvent::KeyUp:
            KeyEvent(ev);
            break;
        case InputEvent::Char: {
            if (menus_->Active()) break;
            TWindow* target = Focus();
            if (!target) target = Active();
            if (!target || !InModalScope(target)) break;
            TMsg msg{target, WM_CHAR, ev.key, 1, mouse_, backend ? backend->Now() : 0};
            const uint64_t ts = SerialOf(target);
            if (Filter(msg)) break;
            if (Find(ts) == target) Call(target, [&] { target->EvChar(ev.key, 1, 0); });
            break;
        }
        case InputEvent::AppActivate:
            if (app_) app_->EvActivateApp(ev.active);
            break;
        case InputEvent::Quit:
            if (app_ && app_->MainWindow) Post(static_cast<TWindow*>(app_->MainWindow), WM_SYSCOMMAND, SC_CLOSE, 0);
            else PostQuit(0);
            break;
    }
}

void WindowManager::MouseEvent(const InputEvent& ev) {
    mouse_ = ev.pos;
    const uint32_t now = backend ? backend->Now() : 0;
    if (ev.kind == InputEvent::ButtonDown) keys_[ev.button == 0 ? 1 : 2] = true;
    if (ev.kind == InputEvent::ButtonUp) keys_[ev.button == 0 ? 1 : 2] = false;
    uint flags = 0;
    if (keys_[1]) flags |= MK_LBUTTON;
    if (keys_[2]) flags |= MK_RBUTTON;
    if (keys_[VK_SHIFT]) flags |= MK_SHIFT;
    if (keys_[VK_CONTROL]) flags |= MK_CONTROL;

    if (drag_.serial || nc_.serial) {
        if (ev.kind == InputEvent::MouseMove) NcMouseMove(ev.pos);
        else if (ev.kind == InputEvent::ButtonUp) NcButtonUp(ev.pos);
        return;
    }
    if (menus_->Active()) {
        menus_->Mouse(ev);
        return;
    }
    TWindow* target = Capture();
    HitArea area = HitArea::Client;
    if (!target) area = HitTest(ev.pos, target);
    int cursor = 0;
    for (TWindow* w = target; w && !cursor; w = w->parent_) cursor = w->cursor_;
    if (cursor != cursor_) {
        cursor_ = cursor;
        if (backend) backend->ShowCursor(cursor);
    }
    if (!target) return;
    if (!InModalScope(target)) return;
    if (!target->TopLevel()->IsWindowEnabled()) return;
    if (ev.kind == InputEvent::ButtonDown && !Capture()) {
        TWindow* top = target->TopLevel();
        const uint64_t ts = target->serial_;
        if (Active() != top) {
            Raise(top);
            Activate(top);
        }
        target = Find(ts);
        if (!target) return;
        // A captioned child (an MDI child) comes to the front of its siblings.
        for (TWindow* a = target; a && a->IsChild() && a->parent_; a = a->parent_) {
            if ((a->Attr.Style & WS_CAPTION) != WS_CAPTION) continue;
            auto& kids = a->parent_->children_;
            if (!kids.empty() && kids.back() != a) {
                kids.erase(std::remove(kids.begin(), kids.end(), a), kids.end());
                kids.push_back(a);
                a->ncDirty_ = true;
                a->InvalidateRect(a->GetClientRect(), true);
            }
        }
        if (area != HitArea::Client) {
            NcButtonDown(target, area, ev.pos);
            return;
        }
        if (target->WantsTabFocus() && target->IsWindowEnabled()) SetFocus(target);
        target = Find(ts);
        if (!target) return;
    } else if (area != HitArea::Client && !Capture()) {
        return;  // moves and releases over the non-client area
    }
    TPoint p = ev.pos;
    target->ScreenToClient(p);
    uint message = WM_MOUSEMOVE;
    bool dbl = false;
    if (ev.kind == InputEvent::ButtonDown) {
        dbl = ev.doubleClick ||
              (lastDownButton_ == ev.button && lastDownSerial_ == target->serial_ && now - lastDownTime_ <= 500 &&
               std::abs(ev.pos.x - lastDownPos_.x) <= 4 && std::abs(ev.pos.y - lastDownPos_.y) <= 4);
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
    if (Filter(msg)) return;
    if (Find(targetSerial) != target) return;
    Call(target, [&] {
        switch (message) {
            case WM_MOUSEMOVE: target->EvMouseMove(flags, p); break;
            case WM_LBUTTONDOWN: target->EvLButtonDown(flags, p); break;
            case WM_LBUTTONDBLCLK: target->EvLButtonDblClk(flags, p); break;
            case WM_LBUTTONUP: target->EvLButtonUp(flags, p); break;
            case WM_RBUTTONDOWN: target->EvRButtonDown(flags, p); break;
            case WM_RBUTTONDBLCLK: target->EvRButtonDown(flags, p); break;
            case WM_RBUTTONUP: target->EvRButtonUp(flags, p); break;
            default: break;
        }
    });
}

void WindowManager::NcButtonDown(TWindow* w, HitArea area, TPoint screen) {
    switch (area) {
        case HitArea::Caption: {
            const TRect wr = w->GetWindowRect();
            drag_ = {w->serial_, {screen.x - wr.left, screen.y - wr.top}, 0, {}, {}};
            break;
        }
        case HitArea::Border: {
            if (!(w->Attr.Style & WS_THICKFRAME)) break;
            const TRect wr = w->GetWindowRect();
            const TPoint p{screen.x - wr.left, screen.y - wr.top};
            const int f = chrome::FrameThickness(w->Attr.Style, w->Attr.ExStyle);
            constexpr int corner = 16;
            int edges = 0;
            if (p.x < f) edges |= 1;
            if (p.x >= wr.Width() - f) edges |= 2;
            if (p.y < f) edges |= 4;
            if (p.y >= wr.Height() - f) edges |= 8;
            if (edges & 3) {
                if (p.y < corner) edges |= 4;
                if (p.y >= wr.Height() - corner) edges |= 8;
            }
            if (edges & 12) {
                if (p.x < corner) edges |= 1;
                if (p.x >= wr.Width() - corner) edges |= 2;
            }
            if (!edges) break;
            drag_ = {w->serial_, {}, edges, TRect{w->Attr.X, w->Attr.Y, w->Attr.X + w->Attr.W, w->Attr.Y + w->Attr.H}, screen};
            break;
        }
        case HitArea::CloseBox:
            if (w->CloseBoxEnabled()) {
                nc_ = {w->serial_, HitArea::CloseBox, 0, 0, 0, true};
                w->ncDirty_ = true;
                ScreenChanged(w->GetWindowRect());
            }
            break;
        case HitArea::MenuBar:
            menus_->BarPress(w, screen);
            break;
        case HitArea::SysMenuBox:
            menus_->OpenSystemMenu(w, screen);
            break;
        case HitArea::HScroll:
        case HitArea::VScroll:
            if (w->IsWindowEnabled()) ScrollBarPress(w, area == HitArea::VScroll ? SB_VERT : SB_HORZ, screen);
            break;
        default:
            break;
    }
}

namespace {
chrome::ScrollLayout WindowBarLayout(TWindow* w, int bar) {
    int mn, mx;
    w->GetScrollRange(bar, mn, mx);
    const TPoint tl = w->GetWindowRect().TopLeft();
    return chrome::LayoutScrollBar(w->ScrollBarRect(bar).Offset(tl.x, tl.y), bar == SB_VERT, mn, mx, w->GetScrollPos(bar));
}
}  // namespace

void WindowManager::SendScroll(TWindow* w, int bar, uint code, int pos) {
    Call(w, [&] {
        if (bar == SB_VERT) w->EvVScroll(code, static_cast<uint>(pos), nullptr);
        else w->EvHScroll(code, static_cast<uint>(pos), nullptr);
    });
}

void WindowManager::ScrollBarPress(TWindow* w, int bar, TPoint screen) {
    const auto l = WindowBarLayout(w, bar);
    const int part = chrome::ScrollPartAt(l, screen);
    if (part == chrome::kNone) return;
    const HitArea area = bar == SB_VERT ? HitArea::VScroll : HitArea::HScroll;
    nc_ = {w->serial_, area, part, 0, 0, true};
    if (part == chrome::kThumb) {
        nc_.thumbGrab = bar == SB_VERT ? screen.y - l.thumb.top : screen.x - l.thumb.left;
        return;
    }
    w->ncDirty_ = true;
    SendScroll(w, bar, chrome::ScrollCodeForPart(part), w->GetScrollPos(bar));
    nc_.repeat = AddInternalTimer(400, [this] { ScrollBarRepeat(); });
}

void WindowManager::ScrollBarRepeat() {
    TWindow* w = Find(nc_.serial);
    if (!w) return;
    if (nc_.repeat) {
        RemoveInternalTimer(nc_.repeat);
        nc_.repeat = AddInternalTimer(50, [this] { ScrollBarRepeat(); });
    }
    const int bar = nc_.area == HitArea::VScroll ? SB_VERT : SB_HORZ;
    const auto l = WindowBarLayout(w, bar);
    if (chrome::ScrollPartAt(l, mouse_) != nc_.part) return;
    SendScroll(w, bar, chrome::ScrollCodeForPart(nc_.part), w->GetScrollPos(bar));
}

void WindowManager::NcMouseMove(TPoint screen) {
    if (TWindow* w = Find(drag_.serial); w && drag_.edges) {
        MINMAXINFO info{};
        info.ptMinTrackSize = {112, 27};
        info.ptMaxTrackSize = {kDesktopWidth + 12, kDesktopHeight + 12};
        const uint64_t ws = w->serial_;
        Call(w, [&] { w->EvGetMinMaxInfo(info); });
        if (Find(ws) != w) return;
        const int dx = screen.x - drag_.pointer.x, dy = screen.y - drag_.pointer.y;
        TRect r = drag_.start;
        if (drag_.edges & 1) r.left += dx;
        if (drag_.edges & 2) r.right += dx;
        if (drag_.edges & 4) r.top += dy;
        if (drag_.edges & 8) r.bottom += dy;
        const int wMin = info.ptMinTrackSize.x, wMax = std::max(wMin, info.ptMaxTrackSize.x);
        const int hMin = info.ptMinTrackSize.y, hMax = std::max(hMin, info.ptMaxTrackSize.y);
        const int width = std::clamp(r.Width(), wMin, wMax), height = std::clamp(r.Height(), hMin, hMax);
        if (drag_.edges & 1) r.left = r.right - width; else r.right = r.left + width;
        if (drag_.edges & 4) r.top = r.bottom - height; else r.bottom = r.top + height;
        w->MoveWindow(r, true);
        return;
    }
    if (TWindow* w = Find(drag_.serial)) {
        TPoint tl{screen.x - drag_.grab.x, screen.y - drag_.grab.y};
        if (w->IsChild() && w->parent_) {
            const TPoint o = w->parent_->ClientOriginOnScreen();
            tl = {tl.x - o.x, tl.y - o.y};
        }
        w->MoveWindow(tl.x, tl.y, w->Attr.W, w->Attr.H, true);
        return;
    }
    TWindow* w = Find(nc_.serial);
    if (!w) {
        nc_ = {};
        return;
    }
    if (nc_.area == HitArea::CloseBox) {
        const TPoint tl = w->GetWindowRect().TopLeft();
        const bool inside = w->CloseBoxRect().Offset(tl.x, tl.y).Contains(screen);
        if (inside != nc_.inside) {
            nc_.inside = inside;
            w->ncDirty_ = true;
            ScreenChanged(w->GetWindowRect());
        }
    } else if (nc_.part == chrome::kThumb) {
        const int bar = nc_.area == HitArea::VScroll ? SB_VERT : SB_HORZ;
        const auto l = WindowBarLayout(w, bar);
        int mn, mx;
        w->GetScrollRange(bar, mn, mx);
        const int edge = (bar == SB_VERT ? screen.y : screen.x) - nc_.thumbGrab;
        SendScroll(w, bar, SB_THUMBTRACK, chrome::ScrollPosForThumb(l, edge, mn, mx));
    } else {
        const int bar = nc_.area == HitArea::VScroll ? SB_VERT : SB_HORZ;
        nc_.inside = chrome::ScrollPartAt(WindowBarLayout(w, bar), screen) == nc_.part;
        w->ncDirty_ = true;
        ScreenChanged(w->GetWindowRect());
    }
}

void WindowManager::NcButtonUp(TPoint screen) {
    if (drag_.serial) {
        drag_ = {};
        return;
    }
    const NcPress press = nc_;
    nc_ = {};
    if (press.repeat) RemoveInternalTimer(press.repeat);
    TWindow* w = Find(press.serial);
    if (!w) return;
    w->ncDirty_ = true;
    ScreenChanged(w->GetWindowRect());
    if (press.area == HitArea::CloseBox) {
        const TPoint tl = w->GetWindowRect().TopLeft();
        if (w->CloseBoxRect().Offset(tl.x, tl.y).Contains(screen) && w->CloseBoxEnabled())
            Call(w, [&] { w->EvSysCommand(SC_CLOSE, screen); });
        return;
    }
    const int bar = press.area == HitArea::VScroll ? SB_VERT : SB_HORZ;
    if (press.part == chrome::kThumb) {
        const auto l = WindowBarLayout(w, bar);
        int mn, mx;
        w->GetScrollRange(bar, mn, mx);
        const int edge = (bar == SB_VERT ? screen.y : screen.x) - press.thumbGrab;
        const uint64_t s = w->serial_;
        SendScroll(w, bar, SB_THUMBPOSITION, chrome::ScrollPosForThumb(l, edge, mn, mx));
        w = Find(s);
        if (!w) return;
    }
    SendScroll(w, bar, SB_ENDSCROLL, w->GetScrollPos(bar));
}

void WindowManager::ResetInput() {
    std::fill(std::begin(keys_), std::end(keys_), false);
    altAlone_ = false;
    if (nc_.repeat) RemoveInternalTimer(nc_.repeat);
    nc_ = {};
    drag_ = {};
    capture_ = 0;
    menus_->Close();
}

void WindowManager::KeyEvent(const InputEvent& ev) {
    const bool down = ev.kind == InputEvent::KeyDown;
    const uint vk = ev.key & 0xFF;
    keys_[vk] = down;
    if (down && vk != VK_MENU) altAlone_ = false;
    TWindow* target = Focus();
    if (!target || !InModalScope(target)) target = nullptr;
    if (!target) {
        TWindow* a = Active();
        if (a && InModalScope(a)) target = a;
    }
    if (!target && !menus_->Active()) {
        TWindow* m = InnermostModal();
        target = m;
        if (!target && app_) target = static_cast<TWindow*>(app_->MainWindow);
    }
    const bool sys = keys_[VK_MENU] || vk == VK_MENU || vk == VK_F10;
    TMsg msg{target, down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP), vk,
             keys_[VK_MENU] ? (1 << 29) : 0, mouse_, backend ? backend->Now() : 0};
    const uint64_t ts = SerialOf(target);
    if (Filter(msg)) return;
    if (target && Find(ts) != target) return;
    DeliverKey(target, vk, down);
}

TWindow* WindowManager::MenuFrame() const {
    TWindow* a = Active();
    if (a && a->MenuBarHeight() > 0 && InModalScope(a) && a->IsWindowEnabled()) return a;
    return nullptr;
}

void WindowManager::DeliverKey(TWindow* target, uint vk, bool down) {
    if (menus_->Active()) {
        if (down) menus_->Key(vk);
        return;
    }
    if (!down) {
        if (vk == VK_MENU && altAlone_) {
            altAlone_ = false;
            if (TWindow* f = MenuFrame()) menus_->EnterKeyboard(f);
            return;
        }
        if (target) Call(target, [&] { target->EvKeyUp(vk, 1, 0); });
        return;
    }
    if (vk == VK_MENU) {
        altAlone_ = true;
        return;
    }
    const bool alt = keys_[VK_MENU];
    if (vk == VK_F10 && !alt && !keys_[VK_SHIFT]) {
        if (TWindow* f = MenuFrame()) {
            menus_->EnterKeyboard(f);
            return;
        }
    }
    if (alt && vk != VK_F4 && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))) {
        if (TWindow* f = MenuFrame(); f && menus_->OpenByMnemonic(f, vk)) return;
    }
    const uint64_t ts = SerialOf(target);
    if (AcceleratorKey(vk)) return;
    if (target && DialogKey(target, vk)) return;
    if (target && Find(ts) == target && target->IsWindowEnabled()) Call(target, [&] { target->EvKeyDown(vk, 1, 0); });
}

bool WindowManager::AcceleratorKey(uint vk) {
    TWindow* a = Active();
    if (!a || !InModalScope(a)) return false;
    uint mods = 0;
    if (keys_[VK_SHIFT]) mods |= ACCEL_SHIFT;
    if (keys_[VK_CONTROL]) mods |= ACCEL_CONTROL;
    if (keys_[VK_MENU]) mods |= ACCEL_ALT;
    if (const auto* table = a->Accelerators()) {
        for (const TAccelerator& acc : *table)
            if (acc.key == vk && acc.modifiers == mods) {
                Post(a, WM_COMMAND, acc.id, 0);
                return true;
            }
    }
    if (vk == VK_F4 && mods == ACCEL_ALT) {
        Post(a, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    return false;
}

bool WindowManager::DialogKey(TWindow* focus, uint vk) {
    for (TWindow* w = focus; w; w = w->IsChild() ? w->parent_ : nullptr) {
        bool used = false;
        const uint64_t s = w->serial_;
        Call(w, [&] { used = w->PreProcessKey(vk); });
        if (used) return true;
        if (!Find(s)) return true;
    }
    return false;
}

// --- text records ---------------------------------------------------------------------------

void SetTextRecording(bool on) {
    textRecording = on;
    if (!on) textRecords.clear();
}
bool TextRecordingOn() { return textRecording; }

void RecordText(TWindow* w, TPoint pos, TColor colour, const char* text, int len, const TRect& box) {
    textRecords.push_back({SerialOf(w), pos, colour, std::string(text, static_cast<size_t>(len)), box});
}

void ForgetTexts(uint64_t window, const TRect& r) {
    if (!textRecording) return;
    textRecords.erase(std::remove_if(textRecords.begin(), textRecords.end(),
                                     [&](const TextRecord& t) {
                                         if (t.window != window) return false;
                                         if (r.IsEmpty()) return true;
                                         const TRect b = t.box.IsEmpty() ? TRect{t.pos, TSize{1, 1}} : t.box;
                                         return !b.Intersect(r).IsEmpty();
                                     }),
                      textRecords.end());
}

std::vector<TextRecord>& TextRecords() { return textRecords; }

}  // namespace platform
