// What the list palettes ask of the window layer: a press held with the mouse captured, a
// frame shrunk to nothing that lives on unseen and comes back whole, a frame run modally from
// another window's click handler while a timer ticks on, and an owned frame whose owner goes
// with it after the handlers return.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/FloatingFrame.h"
#include "platform/ScrollBar.h"
#include "platform/Window.h"
#include "platform/InputRouter.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"

namespace {

// A client that logs the mouse and the capture, and takes the capture on a press.
class Pad : public TWindow {
public:
    explicit Pad(TWindow* parent = nullptr) : TWindow(parent, "pad") {
        // NewPalette gives its frame a position but no size, and the tests expect the pad's client
        // area to be 200 by 120. Keep this in step with PreferredSize.
        Attr.W = 200, Attr.H = 120;
        SetBkgndColor(RGB(0, 0, 128));
    }
    TSize PreferredSize() override { return {200, 120}; }
    void EvLButtonDown(uint, const TPoint& p) override {
        log.push_back("down");
        // A handler replaces the capture instead of adding to it. One that wants the capture must
        // call SetCapture itself, and an empty one serves to press without capturing.
        if (onDown) onDown();
        else SetCapture();
    }
    void EvLButtonUp(uint, const TPoint& p) override {
        log.push_back("up " + std::to_string(p.x) + "," + std::to_string(p.y));
        // Released before onUp, so a handler that closes a window or starts a modal run begins
        // without this pad's capture. The comparison keeps the pad from releasing a capture held
        // by another window.
        if (GetCapture() == this) ReleaseCapture();
        if (onUp) onUp();
    }
    void EvMouseMove(uint keys, const TPoint& p) override {
        // Moves without the left button are left out, so the log holds only what belongs to a
        // press.
        if (keys & MK_LBUTTON) log.push_back("drag " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    void EvCaptureLost() override { log.push_back("lost"); }
    void EvTimer(uint) override { ++ticks; }
    std::vector<std::string> log;
    std::function<void()> onDown, onUp;
    int ticks = 0;
};

class PaletteLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override { headless::Reset(); }
    void TearDown() override { headless::Reset(); }
};

// A palette around a pad, at (x, y).
TFloatingFrame* NewPalette(Pad*& pad, int x, int y, TWindow* owner = nullptr) {
    // The new pad goes back through the reference so that the caller can set handlers on it. The
    // frame isn't created yet; callers may add children first and then call Create.
    pad = new Pad;
    auto* frame = new TFloatingFrame(owner, "palette", pad);
    frame->Attr.X = x, frame->Attr.Y = y;
    return frame;
}

TEST_F(PaletteLifetimeTest, AHeldPressSeesMovesAndTheReleaseOutsideAndLosesTheCaptureToAModalRun) {
    Pad* pad = nullptr;
    TFloatingFrame* palette = NewPalette(pad, 100, 100);
    ASSERT_TRUE(palette->Create());
    auto* cover = new TWindow(nullptr, "cover");  // another window under the release point
    cover->Attr.Style = WS_POPUP | WS_VISIBLE;
    cover->Attr.X = 600, cover->Attr.Y = 400, cover->Attr.W = 100, cover->Attr.H = 100;
    ASSERT_TRUE(cover->Create());

    headless::MouseDown(headless::ScreenPoint(*pad, {10, 10}));
    headless::MoveMouse({650, 450});
    headless::MouseUp({650, 450});
    // A captured mouse is reported in the pad's own coordinates even beyond its edges. The
    // expected point is converted, not written out, because it depends on how the frame places its
    // client.
    const TPoint outside = [&] {
        TPoint p{650, 450};
        pad->ScreenToClient(p);
        return p;
    }();
    const std::string at = std::to_string(outside.x) + "," + std::to_string(outside.y);
    // The move and the release at the same point may both report a drag, so equal neighbours in
    // the log are merged before comparing.
    pad->log.erase(std::unique(pad->log.begin(), pad->log.end()), pad->log.end());
    // Releasing the capture tells the window, as any loss of it does.
    EXPECT_EQ(pad->log, (std::vector<std::string>{"down", "drag " + at, "up " + at, "lost"}));
    EXPECT_EQ(TWindow::GetCapture(), nullptr);

    // A modal run that starts while the press is held takes the capture away.
    pad->log.clear();
    TWindow modal(nullptr, "modal");
    modal.Attr.Style = WS_POPUP | WS_VISIBLE;
    modal.Attr.X = 300, modal.Attr.Y = 300, modal.Attr.W = 50, modal.Attr.H = 50;
    // Takes the capture explicitly, since a set handler switches off the pad's own SetCapture. The
    // responder is registered before Execute, which blocks until the responder ends the run. The
    // lambda refers to locals of this test and must not outlive them.
    pad->onDown = [&] {
        pad->SetCapture();
        headless::AnswerWindow([&](TWindow& w) { return &w == &modal; }, [](TWindow& w) { w.EndModal(0); }, 1);
        modal.Execute();
    };
    headless::MouseDown(headless::ScreenPoint(*pad, {10, 10}));
    // The loss is logged while the button is still down, so it comes from the modal run and not
    // from a release.
    EXPECT_EQ(pad->log, (std::vector<std::string>{"down", "lost"}));
    headless::MouseUp(headless::ScreenPoint(*pad, {10, 10}));
    palette->CloseWindow();
    cover->ShutDownWindow();
    headless::RunPending();
}

TEST_F(PaletteLifetimeTest, AHeldScrollArrowRepeatsUntilTheBarsEndAndStopsWhenTheReleaseComesOutside) {
    Pad* pad = nullptr;
    TFloatingFrame* palette = NewPalette(pad, 100, 100);
    // The bar takes the right-hand 20 pixels of the pad, from 180 to 200, over its full height of
    // 120.
    auto* bar = new TScrollBar(pad, 100, 180, 0, 20, 120, false);
    ASSERT_TRUE(palette->Create());
    bar->SetRange(0, 12);
    // Five pixels above the lower end of the bar, which is on its lower arrow.
    const TPoint down = headless::ScreenPoint(*bar, {10, 115});
    headless::MouseDown(down);
    // That is 1400 in all. The 20 intervals of 50 outnumber the range's 12 positions, so the end
    // is reached even if each repeat moves by one.
    headless::RunFor(400 + 50 * 20);
    EXPECT_EQ(bar->GetPosition(), 12);  // clamped at the end of the range
    headless::MoveMouse({900, 700});
    headless::MouseUp({900, 700});
    // Going back to 0 makes a repeat that is still running visible: any further step within the
    // next 1000 would move the position.
    bar->SetPosition(0);
    headless::RunFor(1000);
    EXPECT_EQ(bar->GetPosition(), 0);
    palette->CloseWindow();
    headless::RunPending();
}

TEST_F(PaletteLifetimeTest, AFrameShrunkToNothingStaysUnseenInItsPlaceAndComesBackWhole) {
    Pad* below = nullptr;
    TFloatingFrame* under = NewPalette(below, 40, 40);
    ASSERT_TRUE(under->Create());
    Pad* pad = nullptr;
    TFloatingFrame* palette = NewPalette(pad, 100, 100);
    auto* button = new TButton(pad, 7, "b", 10, 80, 80, 24);
    ASSERT_TRUE(palette->Create());
    headless::RunPending();
    const TRect whole = palette->GetWindowRect();
    const auto& tops = platform::WindowManager::Get().TopLevels();
    // Gives the index among the top-level windows, so comparing two results tells whether the
    // frame moved in the stacking order.
    const auto place = [&](TWindow* w) { return std::find(tops.begin(), tops.end(), w) - tops.begin(); };
    const auto order = place(palette);
    TWindow* active = platform::WindowManager::Get().Active();

    // With SWP_NOZORDER the null window is ignored and the order stays; SWP_NOACTIVATE leaves the
    // active window alone. The position is still applied, which gives the empty rectangle at 300,
    // 200 expected below.
    palette->SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    headless::RunPending();
    EXPECT_TRUE(palette->IsWindow());
    EXPECT_TRUE(pad->IsWindow());
    EXPECT_EQ(palette->GetWindowRect(), TRect(300, 200, 300, 200));
    EXPECT_EQ(place(palette), order);
    EXPECT_EQ(platform::WindowManager::Get().Active(), active);
    // Nothing of it is drawn or hit where it was.
    const TPoint wasButton = headless::ScreenPoint(*button, {5, 5});
    // The old frame began at 100, 100, so this is the point 120, 130. The palette beneath also
    // covers it, so the check asks only that the hit isn't the shrunken frame's pad.
    EXPECT_NE(platform::WindowManager::Get().Input().WindowAt({whole.left + 20, whole.top + 30}), pad);
    headless::Click(wasButton);
    EXPECT_TRUE(pad->log.empty());

    // SWP_NOREDRAW is absent this time, so the restored frame gets painted; the pixel check below
    // relies on it.
    palette->SetWindowPos(nullptr, whole.left, whole.top, whole.Width(), whole.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE);
    headless::RunPending();
    EXPECT_EQ(palette->GetWindowRect(), whole);
    EXPECT_EQ(pad->GetClientRect(), TRect(0, 0, 200, 120));
    const TPoint inside = headless::ScreenPoint(*pad, {150, 10});
    // The pixel is read with red in the high byte, so the pad's RGB(0, 0, 128) appears as
    // 0x000080. The point lies clear of the button, which spans 10 to 90 across and starts at 80
    // down.
    EXPECT_EQ(headless::ScreenPixel(inside.x, inside.y), 0x000080u);  // its client painted again
    headless::Click(headless::ScreenPoint(*pad, {150, 10}));
    EXPECT_EQ(pad->log.front(), "down");
    palette->CloseWindow();
    under->CloseWindow();
    headless::RunPending();
}

TEST_F(PaletteLifetimeTest, AFrameRunModallyFromAClickHandlerLetsTheTimerTickAndReturnsItsResult) {
    Pad* ticker = nullptr;
    TFloatingFrame* main = NewPalette(ticker, 0, 0);
    ASSERT_TRUE(main->Create());
    ticker->SetTimer(1, 100);
    Pad* pad = nullptr;
    TFloatingFrame* palette = NewPalette(pad, 100, 100, main);
    ASSERT_TRUE(palette->Create());

    Pad* gridPad = nullptr;
    TFloatingFrame* grid = nullptr;
    int result = -1, ticksInside = 0;
    // The grid is built and run inside the click handler, so this handler stays on the stack until
    // the modal run ends. The lambdas refer to grid by reference and therefore see the value
    // assigned here.
    pad->onUp = [&] {
        grid = NewPalette(gridPad, 300, 300, main);
        // The shutdown value becomes the result of Execute, which is why 5 is expected at the end.
        gridPad->onUp = [&] { grid->ShutDownWindow(5); };
        headless::AnswerWindow([&](TWindow& w) { return &w == grid; },
                               [&](TWindow&) {
                                   const int before = ticker->ticks;
                                   headless::RunTicks(3);
                                   ticksInside = ticker->ticks - before;
                                   // This palette must get no input during the run. A press that
                                   // came through would make the count of "down" at the end 2, and
                                   // its release would enter this handler again.
                                   headless::Click(headless::ScreenPoint(*pad, {10, 10}));  // not in the run
                                   // This click ends the run through gridPad's onUp, so it has to
                                   // come last in the responder.
                                   headless::Click(headless::ScreenPoint(*gridPad, {10, 10}));
                               },
                               1);
        result = grid->Execute();
        // Execute leaves the frame object to its caller, so it is deleted here, after the run has
        // returned.
        delete grid;
    };
    // An empty handler keeps the press from capturing the mouse, so the modal run starts from a
    // plain click.
    pad->onDown = [] {};
    headless::Click(headless::ScreenPoint(*pad, {10, 10}));
    EXPECT_EQ(result, 5);
    EXPECT_EQ(ticksInside, 3);
    EXPECT_EQ(std::count(pad->log.begin(), pad->log.end(), "down"), 1);
    // The owner must take input again once the modal run is over.
    EXPECT_TRUE(main->IsWindowEnabled());
    main->CloseWindow();
    headless::RunPending();
}

TEST_F(PaletteLifetimeTest, AnOwnedFrameThatClosesItsOwnerFromItsDestructorTakesBothAfterTheHandlers) {
    Pad* firstPad = nullptr;
    TFloatingFrame* first = NewPalette(firstPad, 100, 100);
    ASSERT_TRUE(first->Create());
    // The serial is kept because the pointer can't be used once the frame is gone, while looking
    // up the serial then simply gives null.
    const uint64_t firstSerial = platform::SerialOf(first);

    // The second frame, owned by the first, closes the first when it goes.
    struct Second : TFloatingFrame {
        Second(TWindow* owner, TWindow* client)
            : TFloatingFrame(owner, "second", client), ownerSerial(platform::SerialOf(owner)) {}
        ~Second() override {
            // The owner may already be gone when this runs, as it can be when the owner is closed
            // first. Finding it by serial then gives null and nothing happens, where a stored
            // pointer would dangle.
            if (TWindow* o = platform::WindowManager::Get().Find(ownerSerial)) o->ShutDownWindow();
        }
        uint64_t ownerSerial;
    };
    auto* secondPad = new Pad;
    auto* second = new Second(first, secondPad);
    second->Attr.X = 200, second->Attr.Y = 200;
    ASSERT_TRUE(second->Create());
    bool afterClose = false;
    secondPad->onUp = [&] {
        // Called from a handler of the very window being closed, so destruction has to wait until
        // the handler has returned; otherwise the pad and this lambda would vanish while running.
        second->ShutDownWindow();
        // Both are still whole while the handler runs.
        afterClose = first->IsWindow() && secondPad->IsWindow();
    };
    secondPad->onDown = [] {};
    headless::Click(headless::ScreenPoint(*secondPad, {10, 10}));
    headless::RunPending();
    EXPECT_TRUE(afterClose);
    // Nothing closed the first frame directly; it went because the second one's destructor shut it
    // down.
    EXPECT_EQ(platform::WindowManager::Get().Find(firstSerial), nullptr);

    // The owner closed first takes the owned frame with it.
    Pad* ownerPad = nullptr;
    TFloatingFrame* owner = NewPalette(ownerPad, 100, 100);
    ASSERT_TRUE(owner->Create());
    auto* owned = new Second(owner, new Pad);
    ASSERT_TRUE(owned->Create());
    const uint64_t ownedSerial = platform::SerialOf(owned);
    // The opposite order: the owned frame's destructor now runs as a result of its owner closing,
    // and its own attempt to close the owner must do no harm.
    owner->ShutDownWindow();
    headless::RunPending();
    EXPECT_EQ(platform::WindowManager::Get().Find(ownedSerial), nullptr);
}

}  // namespace
