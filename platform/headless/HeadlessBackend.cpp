// The headless backend: virtual clock, scripted input and the answers to modal runs.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/CommandEnabler.h"
#include "platform/CommandRoute.h"
#include "platform/Dialog.h"
#include "platform/MenuTracker.h"
#include "platform/MessageBoxWindow.h"
#include "platform/PostTask.h"
#include "platform/ProgramEnd.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"
#include "platform/headless/HeadlessState.h"
#include "platform/headless/TextRecorder.h"

using platform::InputEvent;
using platform::WindowManager;

namespace headless {

HeadlessState& State() {
    static HeadlessState s;
    return s;
}

namespace {

// Takes null because Wait passes the innermost modal window, which can already be gone while its
// run is still on the stack.
std::string Describe(TWindow* w) {
    if (!w) return "a window";
    if (auto* d = dynamic_cast<TDialog*>(w)) return "dialog " + std::to_string(d->GetResId()) + " \"" + d->Caption() + "\"";
    if (auto* b = dynamic_cast<TMessageBoxWindow*>(w)) return "message box \"" + b->Text() + "\"";
    return "window \"" + w->Caption() + "\"";
}

// Leaves at once without running destructors or exit handlers, so the line is flushed by hand
// first.
[[noreturn]] void Fail(const std::string& line) {
    std::fprintf(stderr, "headless: %s\n", line.c_str());
    std::fflush(stderr);
    std::_Exit(3);
}

void LogBox(const char* text, const char* caption, unsigned type, int answer) {
    State().boxLog.push_back({text, caption, type, answer});
}

class HeadlessBackend final : public platform::Backend {
public:
    uint32_t Now() override { return State().now; }
    int64_t CalendarTime() override { return State().calendar; }

    // Hands over the whole script at once, behind events the loop still holds. Reads that bring
    // nothing are counted too.
    void ReadInput(std::deque<InputEvent>& out) override {
        auto& q = State().input;
        out.insert(out.end(), q.begin(), q.end());
        q.clear();
        ++State().reads;
    }

    // Does not block: it reports scripted input, moves the virtual clock, or ends the process when
    // neither can get the loop further.
    bool Wait(int timeoutMs) override {
        HeadlessState& s = State();
        if (!s.input.empty()) return true;
        WindowManager& wm = WindowManager::Get();
        const bool due = timeoutMs >= 0;
        const uint32_t target = s.now + static_cast<uint32_t>(timeoutMs < 0 ? 0 : timeoutMs);
        // During a jump the clock goes to the next timer whatever the deadline says.
        if (s.jumping && due) {
            s.now = target;
            return false;
        }
        // The signed difference keeps the comparison right when the 32-bit clock wraps. With now
        // 1000 and deadline 1100, a timeout of 100 gives target 1100 and is taken; 150 gives 1150
        // and falls through.
        if (s.running && due && static_cast<int32_t>(target - s.deadline) <= 0) {
            s.now = target;
            return false;
        }
        // Nothing more is due within the allowance, so the clock stops at the deadline. A modal
        // run begun since the allowance started is excluded: it would wait for ever for an answer,
        // so it fails below.
        if (s.running && wm.ModalDepth() <= s.runDepth) {
            if (static_cast<int32_t>(s.deadline - s.now) > 0) s.now = s.deadline;
            return false;
        }
        if (wm.ModalDepth() > 0)
            Fail("the modal run of " + Describe(wm.InnermostModal()) + " waits for input the test did not give");
        Fail("the program waits for input the test did not give");
    }

    // Wait returns at once here, so there is nobody to wake.
    void Wake() override {}

    void Present(const platform::Surface32& screen, const TRect& dirty) override {
        platform::Surface32& host = State().host;
        // Only the changed part is copied, clipped to the host picture so no row outside it is
        // touched.
        const TRect r = dirty.Intersect(host.Bounds());
        for (int y = r.top; y < r.bottom; ++y)
            std::copy(screen.Row(y) + r.left, screen.Row(y) + r.right, host.Row(y) + r.left);
    }
    void SetTitle(const char* t) override { title = t ? t : ""; }

    // Called before the run's first unit of work. The answer is therefore posted, not given here,
    // and the run's own loop carries it out; the serial covers a window that is gone by then.
    void ModalStarted(TWindow* w) override {
        HeadlessState& s = State();
        const uint64_t serial = platform::SerialOf(w);
        if (auto* box = dynamic_cast<TMessageBoxWindow*>(w)) {
            for (auto it = s.boxResponders.rbegin(); it != s.boxResponders.rend(); ++it) {
                if (it->times == 0 || box->Text().find(it->match) == std::string::npos) continue;
                // Counts down to 0, where the check above skips it; a negative count is left alone
                // and so does not run out. With times = 2 the third box goes to an older
                // responder.
                if (it->times > 0) --it->times;
                const int answer = it->answer;
                platform::PostTask([serial, answer] {
                    if (auto* b = dynamic_cast<TMessageBoxWindow*>(WindowManager::Get().Find(serial))) b->Answer(answer);
                });
                return;
            }
        }
        // Reached by message boxes as well when no box responder matched.
        for (auto it = s.windowResponders.rbegin(); it != s.windowResponders.rend(); ++it) {
            if (it->times == 0 || !it->match(*w)) continue;
            if (it->times > 0) --it->times;
            // Copied into the task, because the responder list may have changed by the time it
            // runs.
            auto respond = it->respond;
            platform::PostTask([serial, respond] {
                if (TWindow* x = WindowManager::Get().Find(serial)) respond(*x);
            });
            return;
        }
        if (!s.input.empty() || WindowManager::Get().InputPending()) return;  // scripted input answers it
        Fail("a modal run has no responder: " + Describe(w));
    }

    // Allowances nest: the current one is saved, and an active deadline is only moved later. With
    // 500 running, a request for 300 keeps 500 and one for 800 sets 800.
    uint32_t AllowUntil(uint32_t deadline) override {
        HeadlessState& s = State();
        s.allowances.push_back({s.running, s.deadline, s.runDepth});
        if (!s.running || static_cast<int32_t>(deadline - s.deadline) > 0) s.deadline = deadline;
        s.running = true;
        s.runDepth = WindowManager::Get().ModalDepth();
        return deadline;
    }

    // Undoes the latest AllowUntil from the saved stack, so calls must pair up in reverse order.
    // The argument is not used, and a call with nothing saved has no effect.
    void RestoreAllowance(uint32_t) override {
        HeadlessState& s = State();
        if (s.allowances.empty()) return;
        const auto a = s.allowances.back();
        s.allowances.pop_back();
        s.running = a.running;
        s.deadline = a.deadline;
        s.runDepth = a.runDepth;
    }

    std::string title;
};

// Static, since the window layer keeps the pointer Install gives it; the text recorder below is
// held the same way.
HeadlessBackend& Backend() {
    static HeadlessBackend b;
    return b;
}

void Queue(InputEvent ev) { State().input.push_back(ev); }

InputEvent Mouse(InputEvent::Kind kind, TPoint p, int button) {
    InputEvent ev;
    ev.kind = kind;
    ev.pos = p;
    ev.button = button;
    return ev;
}

InputEvent Key(InputEvent::Kind kind, unsigned vk) {
    InputEvent ev;
    ev.kind = kind;
    ev.key = vk;
    return ev;
}

TextRecorder& Texts() {
    static TextRecorder recorder;
    return recorder;
}

}  // namespace

void Install() {
    platform::SetBackend(&Backend());
    platform::SetTextObserver(&Texts());
    platform::SetMessageBoxHook(&LogBox);
}

// The clock, the calendar time, the read count and any running allowance stay as they are.
void Reset() {
    HeadlessState& s = State();
    s.boxResponders.clear();
    s.boxLog.clear();
    s.windowResponders.clear();
    s.input.clear();
    // Events the loop has already read are no longer in the script and must be dropped there.
    WindowManager::Get().ForgetInput();
}

uint32_t Now() { return State().now; }
void SetCalendarTime(int64_t t) { State().calendar = t; }

// PumpOne(false) does not wait, so the clock stands still here; only a modal run started inside
// can move it. The bound stops a program that keeps making work.
void RunPending() {
    WindowManager& wm = WindowManager::Get();
    for (int i = 0; i < 1000000 && !wm.QuitRequested(); ++i)
        if (!wm.PumpOne(false)) break;
}

void RunFor(uint32_t ms) {
    HeadlessState& s = State();
    WindowManager& wm = WindowManager::Get();
    // The allowance of the run that called this one comes back however this one ends.
    struct Restore {
        HeadlessState& s;
        HeadlessState::Allowance saved;
        ~Restore() {
            s.running = saved.running;
            s.deadline = saved.deadline;
            s.runDepth = saved.runDepth;
        }
    } restore{s, {s.running, s.deadline, s.runDepth}};
    s.running = true;
    s.deadline = s.now + ms;
    // Modal runs already open at the call belong to this depth, so letting time pass inside them
    // is no failure.
    s.runDepth = wm.ModalDepth();
    while (!wm.QuitRequested()) {
        // The deadline is tested only once no work is left, so timers due exactly then still fire.
        // For RunFor(250) from 0 with timers due at 100, 200 and 300, the clock stops at 100, 200
        // and 250, and the third does not fire.
        if (wm.PumpOne(false)) continue;
        if (static_cast<int32_t>(s.now - s.deadline) >= 0) break;
        Backend().Wait(wm.Timers().MsUntilNext());
    }
}

void RunTicks(int n, uint32_t tickMs) {
    // A negative count cast to unsigned would become a huge span, so it is ignored.
    if (n > 0) RunFor(static_cast<uint32_t>(n) * tickMs);
}

// Advances from timer to timer and asks `done` after each step, so the clock stops soon after the
// condition holds. The condition is tested before the time limit, so success at the very end
// counts.
bool RunUntil(const std::function<bool()>& done, uint32_t maxMs) {
    const uint32_t end = State().now + maxMs;
    RunPending();
    while (!done()) {
        if (static_cast<int32_t>(State().now - end) >= 0 || WindowManager::Get().QuitRequested()) return false;
        // With no timer set the clock creeps 1 ms at a time. An overdue timer also gives at least
        // 1, and the last step is cut to the time left: due in 40 with 25 left gives 25.
        uint32_t step = 1;
        if (const auto due = WindowManager::Get().Timers().NextDue())
            step = std::max<int32_t>(1, static_cast<int32_t>(*due - State().now));
        step = std::min<uint32_t>(step, end - State().now);
        RunFor(step);
    }
    return true;
}

bool JumpToNextTimer() {
    WindowManager& wm = WindowManager::Get();
    // Clears what is already due, so the timer found next is normally a future one.
    RunPending();
    const auto due = wm.Timers().NextDue();
    if (!due) return false;
    HeadlessState& s = State();
    if (static_cast<int32_t>(*due - s.now) > 0) s.now = *due;
    struct Jump {
        bool& jumping;
        ~Jump() { jumping = false; }
    } jump{s.jumping};
    // Matters for modal runs started by that timer: their loop may wait, and Wait then jumps ahead
    // for them as well.
    s.jumping = true;
    RunPending();
    return true;
}

void MoveMouse(TPoint p) {
    Queue(Mouse(InputEvent::MouseMove, p, 0));
    RunPending();
}
void MouseDown(TPoint p, int button) {
    // The move comes first so the pointer is already at the point when the button event is
    // handled.
    Queue(Mouse(InputEvent::MouseMove, p, 0));
    Queue(Mouse(InputEvent::ButtonDown, p, button));
    RunPending();
}
void MouseUp(TPoint p, int button) {
    Queue(Mouse(InputEvent::MouseMove, p, 0));
    Queue(Mouse(InputEvent::ButtonUp, p, button));
    RunPending();
}
void Click(TPoint p, int button) {
    QueueClick(p, button);
    RunPending();
}
void QueueClick(TPoint p, int button) {
    Queue(Mouse(InputEvent::MouseMove, p, 0));
    Queue(Mouse(InputEvent::ButtonDown, p, button));
    Queue(Mouse(InputEvent::ButtonUp, p, button));
}
void Drag(TPoint from, TPoint to, int button) {
    Queue(Mouse(InputEvent::MouseMove, from, 0));
    Queue(Mouse(InputEvent::ButtonDown, from, button));
    const int steps = 4;
    // Multiplying before dividing makes the last step land exactly on `to`: from 0 to 10 the moves
    // are at 2, 5, 7 and 10.
    for (int i = 1; i <= steps; ++i)
        Queue(Mouse(InputEvent::MouseMove, {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps}, 0));
    Queue(Mouse(InputEvent::ButtonUp, to, button));
    RunPending();
}

TPoint ScreenPoint(const TWindow& w, TPoint client) {
    // Converts the by-value parameter in place, so the caller's point is unchanged.
    w.ClientToScreen(client);
    return client;
}
void ClickWindow(const TWindow& w, TPoint client, int button) { Click(ScreenPoint(w, client), button); }

void KeyDown(unsigned vk) {
    Queue(Key(InputEvent::KeyDown, vk));
    RunPending();
}
void KeyUp(unsigned vk) {
    Queue(Key(InputEvent::KeyUp, vk));
    RunPending();
}
void ActivateApp(bool active) {
    InputEvent ev;
    ev.kind = InputEvent::AppActivate;
    ev.active = active;
    Queue(ev);
    RunPending();
}
void QueueKey(unsigned vk) {
    Queue(Key(InputEvent::KeyDown, vk));
    Queue(Key(InputEvent::KeyUp, vk));
}
void PressKey(unsigned vk, std::vector<unsigned> modifiers) {
    // Modifiers go down in the order given and come up in reverse around the key. All is queued
    // before anything runs, so the loop gets the whole chord together.
    for (unsigned m : modifiers) Queue(Key(InputEvent::KeyDown, m));
    Queue(Key(InputEvent::KeyDown, vk));
    Queue(Key(InputEvent::KeyUp, vk));
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) Queue(Key(InputEvent::KeyUp, *it));
    RunPending();
}
void HostClose() {
    InputEvent ev;
    ev.kind = InputEvent::Quit;
    Queue(ev);
    RunPending();
}

void Signal(int signal) { platform::NoteQuitSignal(signal); }

unsigned InputReads() { return State().reads; }

const platform::Surface32& HostPicture() { return State().host; }

void TypeChar(unsigned ch) {
    InputEvent ev;
    ev.kind = InputEvent::Char;
    ev.key = ch;
    Queue(ev);
    RunPending();
}

// Clicks the button object directly, without mouse events, so its place on screen and windows over
// it play no part. A child with this id that is not a button gives false.
bool PressButton(TWindow& w, int id) {
    auto* b = dynamic_cast<TButton*>(w.ChildWithId(id));
    if (!b || !b->IsWindowVisible() || !b->IsWindowEnabled()) return false;
    b->Click();
    RunPending();
    return true;
}

namespace {
// Searches the items directly under each bar entry, not deeper ones. `popup` is the index of the
// bar entry and is written only on a match.
bool FindMenuItem(std::vector<TMenuItem>& items, unsigned id, int& popup) {
    for (size_t p = 0; p < items.size(); ++p)
        for (const TMenuItem& it : items[p].items)
            if (it.kind == TMenuItem::Command && it.id == id) {
                popup = static_cast<int>(p);
                return true;
            }
    return false;
}
}  // namespace

// Asks the enablers through the command route without opening the menu. An unknown id returns the
// defaults: not found, disabled, unchecked.
MenuItemState MenuState(TWindow& frame, unsigned id) {
    MenuItemState st;
    auto* items = frame.MenuBarItems();
    int popup = -1;
    if (!items || !FindMenuItem(*items, id, popup)) return st;
    TCommandEnabler ce(id);
    platform::RouteCommandEnable(&frame, ce);
    st.found = true;
    st.enabled = ce.Enabled();
    st.check = ce.Check();
    return st;
}

bool PickMenu(TWindow& frame, unsigned id) {
    auto* items = frame.MenuBarItems();
    int popup = -1;
    if (!items || !FindMenuItem(*items, id, popup)) return false;
    // Open the popup by its bar item as the user does, then choose the item.
    const TPoint tl = frame.GetWindowRect().TopLeft();
    const auto rects = platform::MenuTracker::BarLayout(*items, frame.MenuBarRect().Offset(tl.x, tl.y));
    const TRect bar = rects[static_cast<size_t>(popup)];
    Click({bar.left + 3, bar.top + 3});
    uint highlighted = 0;
    const auto& popupItems = (*items)[static_cast<size_t>(popup)].items;
    // One Down per item that is not a separator is the most needed to reach the wanted one; the
    // loop stops as soon as its id is highlighted.
    for (size_t i = 0; i < popupItems.size(); ++i) {
        if (popupItems[i].kind == TMenuItem::Separator) continue;
        KeyDown(VK_DOWN);
        KeyUp(VK_DOWN);
        if (platform::GetMenuHighlight(highlighted) && highlighted == id) break;
    }
    // A greyed item can be highlighted yet not chosen, so its state is asked before Return is
    // pressed. Otherwise Escape backs out of the menu.
    if (!platform::GetMenuHighlight(highlighted) || highlighted != id || !MenuState(frame, id).enabled) {
        PressKey(VK_ESCAPE);
        PressKey(VK_ESCAPE);
        return false;
    }
    PressKey(VK_RETURN);
    return true;
}

// Stored as a window responder. The cast in the second function relies on the first having
// accepted only a TDialog.
void AnswerDialog(int resId, std::function<void(TDialog&)> respond, int times) {
    State().windowResponders.push_back(
        {[resId](TWindow& w) {
             auto* d = dynamic_cast<TDialog*>(&w);
             return d && d->GetResId() == resId;
         },
         [respond](TWindow& w) { respond(static_cast<TDialog&>(w)); }, times});
}

void AnswerDialogWith(int resId, int result, int times) {
    AnswerDialog(resId, [result](TDialog& d) { d.EndDialog(result); }, times);
}

void AnswerWindow(std::function<bool(TWindow&)> match, std::function<void(TWindow&)> respond, int times) {
    State().windowResponders.push_back({std::move(match), std::move(respond), times});
}

std::vector<DrawnText> TextsOf(const TWindow& w) {
    // Paints pending changes first, so the records match what the windows show now.
    WindowManager::Get().PaintAll();
    std::vector<DrawnText> out;
    const uint64_t serial = platform::SerialOf(&w);
    for (const auto& t : Texts().Records())
        if (t.window == serial) out.push_back({t.pos, t.colour, t.text});
    return out;
}

bool ShowsText(const TWindow& w, const std::string& text) {
    // Looks within one drawn text at a time; a phrase drawn in two pieces is not found.
    for (const auto& t : TextsOf(w))
        if (t.text.find(text) != std::string::npos) return true;
    return false;
}

uint32_t ScreenPixel(int x, int y) {
    const auto& s = WindowManager::Get().ComposedScreen();
    // A point off the screen reads as 0, the same value as a black pixel.
    if (!s.Bounds().Contains({x, y})) return 0;
    return s.At(x, y);
}

}  // namespace headless
