// The event loop: timers, modal runs, input confinement and deferred destruction.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/PostTask.h"
#include "platform/Resources.h"
#include "platform/Chrome.h"
#include "platform/Window.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"

namespace {

// A popup that counts what reaches it.
class Probe : public TWindow {
public:
    // The default rectangle is 200 by 150 at (100, 100), so the point (150, 200) used by several
    // tests lies in the client, well below the caption.
    explicit Probe(TWindow* owner = nullptr, TRect r = {100, 100, 300, 250}) : TWindow(owner, "probe") {
        Attr.Style = WS_POPUP | WS_VISIBLE | WS_CAPTION;
        Attr.X = r.left, Attr.Y = r.top, Attr.W = r.Width(), Attr.H = r.Height();
    }
    // Stores the time before calling the callback, so inside it ticks.size() already counts the
    // current tick and is 1 on the first.
    void EvTimer(uint id) override {
        ticks.push_back(platform::GetTickCount());
        if (onTimer) onTimer(id);
    }
    void EvLButtonDown(uint, const TPoint&) override { ++clicks; }
    std::vector<uint32_t> ticks;
    int clicks = 0;
    std::function<void(uint)> onTimer;
};

// Resets the headless platform on both sides of a test, so timers, responders and windows of one
// test are not carried into the next.
class LoopTest : public ::testing::Test {
protected:
    void SetUp() override { headless::Reset(); }
    void TearDown() override { headless::Reset(); }
};

TEST_F(LoopTest, TimerFiresAtItsPeriodAndALateTimerFiresOnce) {
    Probe p;
    ASSERT_TRUE(p.Create());
    const uint32_t start = headless::Now();
    p.SetTimer(1, 100);
    // 350 ms hold the ticks at 100, 200 and 300; the next would be due at 400.
    headless::RunFor(350);
    ASSERT_EQ(p.ticks.size(), 3u);
    EXPECT_EQ(p.ticks[0] - start, 100u);
    EXPECT_EQ(p.ticks[2] - start, 300u);

    // A handler that takes longer than the period gets no burst of ticks afterwards.
    p.ticks.clear();
    // The first tick after the clear stays in its handler for 450 ms, longer than four periods,
    // while running the loop itself. Later ticks return at once.
    p.onTimer = [&](uint) {
        if (p.ticks.size() == 1) platform::PumpMessagesUntil(platform::GetTickCount() + 450);
    };
    headless::RunFor(1000);
    // Ticks missed during the long handler would show as gaps of less than 100 ms if they were
    // made up for.
    for (size_t i = 1; i < p.ticks.size(); ++i) EXPECT_GE(p.ticks[i] - p.ticks[i - 1], 100u) << i;
    p.KillTimer(1);
    const size_t n = p.ticks.size();
    headless::RunFor(500);
    EXPECT_EQ(p.ticks.size(), n);
}

TEST_F(LoopTest, AnIdleTickCostsOneReadOfTheHostsInput) {
    Probe p;
    ASSERT_TRUE(p.Create());
    p.onTimer = [&](uint) { p.Invalidate(true); };  // every tick repaints
    p.SetTimer(1, 100);
    // Moves the measured second off the tick times: it runs from 50 to 1050 ms after the timer was
    // set and holds the ticks at 100 to 1000, ten in all, with none on its edges.
    headless::RunFor(50);
    const size_t ticks = p.ticks.size();
    const unsigned reads = headless::InputReads();
    platform::PumpMessagesUntil(platform::GetTickCount() + 1000);  // the program's own waits
    EXPECT_EQ(p.ticks.size() - ticks, 10u);
    // Ten reads for ten ticks, although each tick also repaints: the paint must not cost a read of
    // its own.
    EXPECT_EQ(headless::InputReads() - reads, 10u);

    // Input that arrives is read at once all the same.
    headless::QueueClick({150, 200});
    // The clock is at 1050 and the next tick is due at 1100, so these 10 ms contain no tick that
    // could have fetched the click.
    platform::PumpMessagesUntil(platform::GetTickCount() + 10);
    EXPECT_EQ(p.clicks, 1);
}

// A host whose clock runs 4 ms at each reading: a 10 ms timer is always due, as when its
// handler takes longer than its period. It keeps the middle pixel of the probe as presented.
class SlowHost : public platform::Backend {
public:
    // Takes the time to go on from, so that timers see no jump when this host replaces the
    // headless one.
    explicit SlowHost(uint32_t start) : now_(start) {}
    // Time moves only by being read. Three readings add 12 ms, more than the 10 ms period, so the
    // timer falls due again while the loop is still checking.
    uint32_t Now() override { return now_ += 4; }
    int64_t CalendarTime() override { return 0; }
    void ReadInput(std::deque<platform::InputEvent>&) override {}
    // Returns at once and reports no input; waiting does not move this clock.
    bool Wait(int) override { return false; }
    void Wake() override {}
    // Samples column 200 of row 175, the centre of the probe's default rectangle from (100, 100)
    // to (300, 250).
    void Present(const platform::Surface32& screen, const TRect&) override {
        ++presents;
        shown = screen.Row(175)[200];
    }
    void SetTitle(const char*) override {}

    int presents = 0;
    uint32_t shown = 0;

private:
    uint32_t now_;
};

TEST_F(LoopTest, EachPaintReachesTheScreenWhileATimerIsAlwaysDue) {
    Probe p;
    ASSERT_TRUE(p.Create());
    // Lets the first paint finish on the headless host, so that the presents counted later belong
    // to the ticks.
    headless::RunFor(10);
    SlowHost host(headless::Now());
    // The host is a local that the platform now points to. It has to be replaced before the test
    // returns, which is why Install comes ahead of the first assertion that can leave early.
    platform::SetBackend(&host);
    const TColor colours[2] = {RGB(200, 0, 0), RGB(0, 0, 200)};
    // Changes the colour on each tick, by the parity of the tick count, so a paint that was
    // skipped can be told from one that was shown.
    p.onTimer = [&](uint) {
        p.SetBkgndColor(colours[p.ticks.size() % 2]);
        p.Invalidate(true);
    };
    p.SetTimer(1, 10);
    platform::PumpMessagesUntil(platform::GetTickCount() + 400);
    // Stopped before the last pump, so that no further tick changes the count from which the
    // expected colour is worked out.
    p.KillTimer(1);
    // The last tick's paint may still wait for the loop.
    platform::WindowManager::Get().PumpWaiting();
    headless::Install();
    ASSERT_GE(p.ticks.size(), 10u);
    // At least one present for each tick: a timer that is always due must not push painting back.
    EXPECT_GE(host.presents, static_cast<int>(p.ticks.size()));
    const TColor last = colours[p.ticks.size() % 2];
    EXPECT_EQ(host.shown, platform::Rgb32(GetRValue(last), GetGValue(last), GetBValue(last)));
}

TEST_F(LoopTest, PostedTasksRunOnTheLoop) {
    int ran = 0;
    platform::PostTask([&] { ++ran; });
    // Posting only queues the task; it runs when the loop does.
    EXPECT_EQ(ran, 0);
    headless::RunPending();
    EXPECT_EQ(ran, 1);
}

TEST_F(LoopTest, AWindowClosedInItsOwnTimerHandlerIsDestroyedAfterIt) {
    bool destroyed = false;
    struct Closing : Probe {
        // Points to a local of the test, because the window's own fields are gone by the time the
        // result is checked.
        bool* flag;
        explicit Closing(bool* f) : flag(f) {}
        ~Closing() override { *flag = true; }
        void EvTimer(uint) override {
            // Only marks the window for destruction. The object has to live until the handler
            // returns, as the next two statements still use it.
            CloseWindow();
            EXPECT_FALSE(*flag);  // still alive inside its handler
            Attr.Id = 7;          // and may still touch itself
        }
    };
    auto* w = new Closing(&destroyed);
    ASSERT_TRUE(w->Create());
    w->SetTimer(1, 100);
    // The tick at 100 closes the window. Running on past 200 also covers the moment at which its
    // next tick would have come.
    headless::RunFor(250);  // the sanitizer catches any later touch
    EXPECT_TRUE(destroyed);
}

TEST_F(LoopTest, AWindowDeletedInItsOwnHandlerIsNotTouchedAfterwards) {
    struct SelfDeleting : Probe {
        bool* flag;
        explicit SelfDeleting(bool* f) : flag(f) {}
        ~SelfDeleting() override { *flag = true; }
        // Destroys the object at once, in the middle of the mouse dispatch, unlike CloseWindow,
        // which waits for the handler to end.
        void EvLButtonDown(uint, const TPoint&) override { delete this; }
    };
    bool deleted = false;
    auto* w = new SelfDeleting(&deleted);
    ASSERT_TRUE(w->Create());
    // Read while the window is alive. After the click the pointer must not be used, and the serial
    // is the way left to ask for it.
    const uint64_t serial = platform::SerialOf(w);
    headless::Click({150, 200});  // the sanitizer catches any touch after the delete
    EXPECT_TRUE(deleted);
    EXPECT_EQ(platform::WindowManager::Get().Find(serial), nullptr);
    // The window must be gone from hit testing and from the screen too, so the second click at the
    // same point finds nothing.
    EXPECT_EQ(platform::WindowManager::Get().Input().WindowAt({150, 200}), nullptr);
    EXPECT_EQ(headless::ScreenPixel(150, 200), platform::chrome::kDesktop);
    headless::Click({150, 200});
    headless::RunFor(10);
}

// A fatal file error may leave a handler inside nested modal runs: the runs' brackets unwind.
TEST_F(LoopTest, AThrowThroughNestedModalRunsLeavesNoOwnerDisabledAndNoWindowUndestroyable) {
    Probe owner(nullptr, {0, 0, 300, 200});
    ASSERT_TRUE(owner.Create());
    // Owned by the first window, so running it modally disables that owner, which the throw must
    // undo.
    Probe outer(&owner, {320, 0, 620, 200});
    bool destroyed = false;
    struct Ticking : Probe {
        bool* flag;
        explicit Ticking(bool* f) : Probe(nullptr, {0, 400, 200, 500}), flag(f) {}
        ~Ticking() override { *flag = true; }
    };
    auto* ticking = new Ticking(&destroyed);
    ASSERT_TRUE(ticking->Create());
    // The first tick comes during the outer run and opens a box, a second run inside the handler.
    // The second tick comes during the box's run and throws, so the exception passes through the
    // box, the first tick's handler and the outer run.
    ticking->onTimer = [&](uint) {
        if (ticking->ticks.size() == 1) {
            MessageBox(&outer, "nested", "box", MB_OK);
        } else {
            ticking->CloseWindow();  // inside its own handler: destroyed once the handler is left
            throw std::runtime_error("unreadable file");
        }
    };
    headless::AnswerWindow([&](TWindow& w) { return &w == &outer; },
                           [&](TWindow&) {
                               ticking->SetTimer(1, 100);
                               headless::RunFor(200);
                           });
    // Does not answer the box. It only lets time pass until the second tick throws.
    headless::AnswerWindow([](TWindow& w) { return w.Caption() == "box"; }, [](TWindow&) { headless::RunFor(200); });
    EXPECT_THROW(outer.Execute(), std::runtime_error);

    platform::WindowManager& wm = platform::WindowManager::Get();
    // The unwinding alone must have restored these: no run left, both windows enabled, no handler
    // marked as current.
    EXPECT_EQ(wm.ModalDepth(), 0);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_TRUE(outer.IsWindowEnabled());
    EXPECT_EQ(wm.CurrentHandlerWindow(), nullptr);
    // The window was closed inside a handler that ended by the throw. Its destruction is still
    // owed and is done by the next pass of the loop.
    headless::RunPending();
    EXPECT_TRUE(destroyed);
    headless::Click({150, 100});  // input is no longer held for a run that has gone
    EXPECT_EQ(owner.clicks, 1);
}

// The nesting: a modal window runs a dialog, which runs a message box.
TEST_F(LoopTest, ModalRunsNestAndInputReachesOnlyTheInnermost) {
    TDialogTemplate t;
    t.id = 901;
    t.caption = "nested";
    t.cx = 100, t.cy = 40;
    t.controls.push_back({TDialogControl::PushButton, 101, "go", 4, 4, 40, 14});
    platform::Resources::Get().AddDialog(t);

    // Takes the clicks that should be dropped, while its timer shows that ticks are not held back.
    Probe side(nullptr, {700, 500, 900, 700});  // in no modal run
    ASSERT_TRUE(side.Create());
    side.SetTimer(6, 100);
    Probe modal(nullptr, {300, 300, 600, 500});

    // Its button opens the message box from inside the command handler, which makes the third
    // level. The dialog ends with 55 only after the box has been answered.
    struct Runner : TDialog {
        using TDialog::TDialog;
        int answer = 0;
        bool EvCommand(uint id, int n, TWindow* c) override {
            if (id != 101) return TDialog::EvCommand(id, n, c);
            answer = MessageBox(this, "inner", "box", MB_OKCANCEL);
            EndDialog(55);
            return true;
        }
    };
    std::vector<std::string> order;
    int dialogResult = 0, boxAnswer = 0;
    headless::AnswerWindow([&](TWindow& w) { return &w == &modal; },
                           [&](TWindow& w) {
                               order.push_back("modal");
                               // The point is inside the side window, which is enabled but is not
                               // part of the run.
                               headless::Click({750, 550});  // outside: dropped
                               EXPECT_EQ(side.clicks, 0);
                               headless::Click({400, 400});
                               EXPECT_EQ(modal.clicks, 1);
                               // Owned by the modal window, so that window is disabled for as long
                               // as the dialog runs.
                               Runner d(&modal, 901);
                               dialogResult = d.Execute();
                               boxAnswer = d.answer;
                               w.EndModal(9);
                           });
    headless::AnswerDialog(901, [&](TDialog& d) {
        order.push_back("dialog");
        headless::ClickWindow(modal, {50, 50});  // its owner is disabled while it runs
        EXPECT_EQ(modal.clicks, 1);
        EXPECT_FALSE(modal.IsWindowEnabled());
        EXPECT_TRUE(headless::PressButton(d, 101));
    });
    headless::AnswerWindow([](TWindow& w) { return w.Caption() == "box"; },
                           [&](TWindow& box) {
                               order.push_back("box");
                               const size_t ticks = side.ticks.size();
                               headless::RunFor(300);  // timers still reach everyone
                               // 300 ms at a period of 100 give three more ticks.
                               EXPECT_EQ(side.ticks.size(), ticks + 3);
                               headless::Click({750, 550});
                               headless::ClickWindow(modal, {50, 50});
                               // The 1 is the click the modal window took before the dialog
                               // opened; neither of the two clicks just made may add to it.
                               EXPECT_EQ(side.clicks + modal.clicks, 1);
                               EXPECT_TRUE(headless::PressButton(box, IDCANCEL));
                           });
    EXPECT_EQ(modal.Execute(), 9);
    EXPECT_EQ(dialogResult, 55);
    EXPECT_EQ(boxAnswer, IDCANCEL);
    // The order in which the responders began, from the outermost run to the innermost.
    EXPECT_EQ(order, (std::vector<std::string>{"modal", "dialog", "box"}));
    EXPECT_TRUE(modal.IsWindowEnabled());
    ASSERT_EQ(headless::MessageBoxLog().size(), 1u);
    EXPECT_EQ(headless::MessageBoxLog()[0].answer, IDCANCEL);
}

TEST_F(LoopTest, TimersReachEveryWindowDuringAModalRun) {
    Probe outer(nullptr, {0, 0, 200, 150});
    ASSERT_TRUE(outer.Create());
    outer.SetTimer(1, 100);
    Probe modal(nullptr, {300, 300, 600, 500});
    modal.onTimer = [&](uint) {
        // Ends the run from the window's own timer, on the fifth tick.
        if (modal.ticks.size() == 5) modal.EndModal(1);
    };
    // Starts the timer from the responder, because the modal window exists only once Execute has
    // created it.
    headless::AnswerWindow([&](TWindow& w) { return &w == &modal; }, [&](TWindow& w) { w.SetTimer(2, 100); });
    const size_t before = outer.ticks.size();
    int result = 0;
    // Posted and not called directly, so that the modal run starts inside the loop that RunFor
    // drives; the run's five ticks fit into the 600 ms.
    platform::PostTask([&] { result = modal.Execute(); });
    headless::RunFor(600);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(modal.ticks.size(), 5u);
    EXPECT_GE(outer.ticks.size() - before, 5u);
}

TEST_F(LoopTest, TimedPauseLetsTheClockRunAndPaintsGoOn) {
    Probe p;
    ASSERT_TRUE(p.Create());
    p.SetTimer(1, 100);
    const uint32_t start = platform::GetTickCount();
    platform::PumpMessagesUntil(start + 1000);
    EXPECT_EQ(platform::GetTickCount() - start, 1000u);
    // Ticks come at 100 to 900. The one due at 1000 falls on the deadline itself and is not
    // delivered, which makes nine and not ten.
    EXPECT_EQ(p.ticks.size(), 9u);  // those due before the deadline
}

TEST_F(LoopTest, APressBegunBeforeAModalRunDoesNotClickLater) {
    // Keeps the id of each command it gets, so a click that comes too late shows as an extra
    // entry.
    struct Host : Probe {
        using Probe::Probe;
        bool EvCommand(uint id, int, TWindow*) override {
            clicked.push_back(id);
            return true;
        }
        std::vector<uint> clicked;
    } host(nullptr, {0, 0, 300, 200});
    auto* button = new TButton(&host, 7, "b", 10, 10, 80, 24);
    ASSERT_TRUE(host.Create());
    Probe modal(nullptr, {400, 400, 600, 500});
    // Starts at -1, so a responder that never ran can be told from a modal window that got no
    // click.
    int modalClicks = -1;
    host.onTimer = [&](uint) {
        // Stops the timer before the modal run, during which it would otherwise fire again and
        // start another run.
        host.KillTimer(1);
        headless::AnswerWindow([&](TWindow& w) { return &w == &modal; },
                               [&](TWindow& w) {
                                   // The release lands on the button while input is confined to
                                   // the modal window, so it must not complete the press begun
                                   // before the run.
                                   headless::MouseUp(headless::ScreenPoint(*button, {5, 5}));
                                   headless::Click({450, 450});  // the pointer works in the run
                                   modalClicks = modal.clicks;
                                   w.EndModal(0);
                               });
        modal.Execute();
    };
    // The button is held down before the timer is set, so the modal run at the first tick starts
    // in the middle of a press.
    headless::MouseDown(headless::ScreenPoint(*button, {5, 5}));
    host.SetTimer(1, 100);
    headless::RunFor(150);
    EXPECT_EQ(modalClicks, 1);
    // A second release, after the run, must find no press left to complete. The full click that
    // follows shows that the button still works and gives the only 7.
    headless::MouseUp(headless::ScreenPoint(*button, {5, 5}));
    EXPECT_TRUE(host.clicked.empty());
    headless::Click(headless::ScreenPoint(*button, {5, 5}));
    EXPECT_EQ(host.clicked, std::vector<uint>{7});
}

using LoopDeathTest = LoopTest;

// GoogleTest runs suites whose names end in DeathTest ahead of the others. The statement runs in a
// child process, so its end does not stop this one, and the text is matched as a pattern against
// the child's error output.
TEST_F(LoopDeathTest, ADialogWithoutResponderEndsTheTestNamingIt) {
    TDialogTemplate t;
    t.id = 902;
    t.caption = "lonely";
    t.cx = 60, t.cy = 30;
    platform::Resources::Get().AddDialog(t);
    EXPECT_DEATH(
        {
            TDialog d(nullptr, 902);
            d.Execute();
        },
        "no responder: dialog 902 \"lonely\"");
}

TEST_F(LoopDeathTest, AModalRunWaitingForInputThatNeverComesEndsTheTest) {
    // The responder accepts any window but neither ends it nor sets a timer, so nothing can ever
    // finish the run.
    EXPECT_DEATH(
        {
            Probe p;
            headless::AnswerWindow([](TWindow&) { return true; }, [](TWindow&) {});
            p.Execute();
        },
        "modal run of window \"probe\" waits for input");
}

}  // namespace

namespace {

// The wait popup: unseen, it holds the program until its countdown ends or a click.
TEST(WaitPopupTest, AnInvisibleModalWindowCapturesTheMouseAndChangesNothingOnScreen) {
    headless::Reset();
    struct Wait : TWindow {
        Wait() : TWindow(nullptr) {
            Attr.Style = WS_POPUP;  // not visible
            Attr.X = 300, Attr.Y = 300, Attr.W = 0, Attr.H = 0;
        }
        // Sets up the base first, as the timer and the capture need a window that exists. The
        // capture brings clicks to a popup that has no area of its own.
        void SetupWindow() override {
            TWindow::SetupWindow();
            SetTimer(1, 100);
            SetCapture();
        }
        // Gives the mouse back when the window goes; the last check of the test looks for this.
        void CleanupWindow() override { ReleaseCapture(); }
        void EvLButtonUp(uint, const TPoint&) override { closing = true; }
        void EvTimer(uint) override {
            // A click only sets the flag, and the next tick does the closing. Without a click the
            // countdown from 10 reaches 0 on the tenth tick.
            if (closing || --countdown == 0) {
                // Keeps the time of the first closing tick, should another one still arrive.
                if (!closedAt) closedAt = headless::Now();
                CloseWindow();
            }
        }
        int countdown = 10;
        bool closing = false;
        uint32_t closedAt = 0;
    };
    Probe under(nullptr, {0, 0, 200, 200});
    ASSERT_TRUE(under.Create());
    headless::RunPending();
    const uint32_t pixel = headless::ScreenPixel(100, 100);
    uint32_t start = 0;
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<Wait*>(&w) != nullptr; },
                           [&](TWindow&) {
                               EXPECT_EQ(headless::ScreenPixel(100, 100), pixel);
                               // Passes the ticks at 100 and 200, so the click comes at 250 and
                               // the tick at 300 closes the popup, within the 200 ms that follow.
                               headless::RunFor(250);
                               headless::Click({100, 100});  // reaches the popup, not the window under it
                               EXPECT_EQ(under.clicks, 0);
                               headless::RunFor(200);
                           });
    // Read just before Execute, because the popup's timer starts while it is being set up.
    start = headless::Now();
    Wait w;
    w.Execute();
    EXPECT_EQ(w.closedAt - start, 300u);  // the first tick after the click, not the tenth
    // Without a click it ends on its tenth tick.
    headless::AnswerWindow([](TWindow& x) { return dynamic_cast<Wait*>(&x) != nullptr; },
                           [&](TWindow&) { headless::RunFor(2000); });
    Wait quiet;
    start = headless::Now();
    quiet.Execute();
    EXPECT_EQ(quiet.closedAt - start, 1000u);
    EXPECT_EQ(TWindow::GetCapture(), nullptr);
}

}  // namespace
