// The window manager: moving and sizing by the mouse, z-order and activation, close boxes,
// frames and their clients, the application's activation notice.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Chrome.h"
#include "platform/FloatingFrame.h"
#include "platform/FrameWindow.h"
#include "platform/TabControl.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"

namespace {

using platform::WindowManager;

// Exercises the window manager through simulated clicks and drags on a headless screen, then the
// start and end of an application. Popup is the usual top-level window here: it records its moves
// and can limit its tracking size. The fixture resets the headless state before and after each
// test, so no window order or queued input passes from one to the next. Input is given in screen
// coordinates, while close boxes, tabs and children are measured within their windows and must be
// converted first. Closing and repainting may wait for the message loop, which is why many checks
// follow RunPending.
class Popup : public TWindow {
public:
    Popup(TWindow* owner, TRect r, uint32_t style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU)
        : TWindow(owner, "popup") {
        Attr.Style = style;
        Attr.X = r.left, Attr.Y = r.top, Attr.W = r.Width(), Attr.H = r.Height();
    }
    void EvMove(const TPoint& p) override { moves.push_back(p); }
    void EvGetMinMaxInfo(MINMAXINFO& info) override {
        // A zero maxTrack leaves the manager's own limit in place.
        if (maxTrack.x) info.ptMaxTrackSize = maxTrack;
    }
    std::vector<TPoint> moves;
    TPoint maxTrack;
};

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override { headless::Reset(); }
    void TearDown() override { headless::Reset(); }
    // A higher index means nearer the front. A window that is not in the list gets the list's
    // size, which is above every real index.
    static size_t Z(const TWindow* w) {
        const auto& t = WindowManager::Get().TopLevels();
        return static_cast<size_t>(std::find(t.begin(), t.end(), w) - t.begin());
    }
};

TEST_F(WindowManagerTest, ACaptionDragMovesTheWindowEvenAboveTheScreen) {
    Popup p(nullptr, {100, 100, 300, 200});
    ASSERT_TRUE(p.Create());
    // The pointer moves by (30, -100), so the window's corner goes from (100, 100) to (130, 0).
    headless::Drag({150, 108}, {180, 8});  // the caption, up by 100
    EXPECT_EQ(p.GetWindowRect().TopLeft(), TPoint(130, 0));
    ASSERT_FALSE(p.moves.empty());
    EXPECT_EQ(p.moves.back(), TPoint(130, 0));
    p.MoveWindow(-5000, -300, 100000, 50);  // off the screen and too large: cut, no fault
    // The asked width of 100000 is cut to 4096, so the window ends at x -904 and the desktop shows
    // at the screen's corner.
    EXPECT_EQ(p.GetWindowRect().Width(), 4096);
    headless::RunPending();
    EXPECT_EQ(headless::ScreenPixel(0, 0), platform::chrome::kDesktop);
}

// Only the changed parts of the screen go to the host: after each change what it shows is the
// whole composed screen.
TEST_F(WindowManagerTest, TheHostShowsTheComposedScreenThoughOnlyChangedPartsAreSent) {
    // Runs the loop so that pending painting reaches the host, then compares every pixel with the
    // composed screen. A changed part that was not sent shows up as a difference, and the text
    // names the step that caused it.
    const auto expectHostUpToDate = [](const char* after) {
        headless::RunPending();
        const std::vector<uint32_t> host = headless::HostPicture().pixels;
        EXPECT_TRUE(host == WindowManager::Get().ComposedScreen().pixels) << after;
    };
    Popup a(nullptr, {100, 100, 400, 300});
    Popup b(nullptr, {250, 200, 550, 400});
    auto* tabs = new TTabControl(&b, 5, 10, 10, 200, 80);
    auto* button = new TButton(&a, 6, "press", 10, 10, 80, 24);
    ASSERT_TRUE(a.Create());
    ASSERT_TRUE(b.Create());
    tabs->Add("one");
    tabs->Add("two");
    expectHostUpToDate("creation");
    // The point lies in a but left of b, so a comes to the front over the area where the two
    // overlap.
    headless::Click({150, 150});
    expectHostUpToDate("a raised and activated");
    // b moves by (400, 300), which uncovers parts of a and of the desktop that must be sent as
    // well.
    headless::Drag({300, 208}, {700, 508});
    expectHostUpToDate("b dragged away");
    headless::ClickWindow(*tabs, {60, 10});
    expectHostUpToDate("a tab chosen");
    // Press and release are separate so that the pressed look of the button is compared too.
    headless::MouseDown(headless::ScreenPoint(*button, {5, 5}));
    expectHostUpToDate("a button held down");
    headless::MouseUp(headless::ScreenPoint(*button, {5, 5}));
    a.ShowWindow(SW_HIDE);
    expectHostUpToDate("a hidden");
    b.SetCaption("renamed");
    expectHostUpToDate("b renamed");
}

// A parent repaints the bounding rectangle of its invalid parts: a child inside that
// rectangle paints again even when no single part touched it.
TEST_F(WindowManagerTest, AChildBetweenTwoInvalidPartsOfItsParentPaintsAgain) {
    Popup p(nullptr, {100, 100, 400, 300}, WS_POPUP | WS_VISIBLE);
    auto* button = new TButton(&p, 6, "press", 10, 60, 80, 24);
    ASSERT_TRUE(p.Create());
    // Red makes an erased button visible: if the parent fills its background and the child does
    // not paint again, the pixel turns red.
    p.SetBkgndColor(RGB(255, 0, 0));
    headless::RunPending();
    const TPoint inside = headless::ScreenPoint(*button, {40, 12});
    const uint32_t face = headless::ScreenPixel(inside.x, inside.y);
    ASSERT_NE(face, 0xFF0000u);
    // The button spans y 60 to 84, between the parts 0 to 20 and 150 to 170. Only their bounding
    // rectangle, 0 to 170, touches it.
    p.InvalidateRect({0, 0, 200, 20}, true);
    p.InvalidateRect({0, 150, 200, 170}, true);
    headless::RunPending();
    EXPECT_EQ(headless::ScreenPixel(inside.x, inside.y), face);
}

// The window that ran a modal window is active again once that window is gone, however it
// went: its close box, or the end of its run.
TEST_F(WindowManagerTest, TheOwnerOfAModalWindowIsActiveAgainWhenItCloses) {
    Popup owner(nullptr, {100, 100, 400, 300});
    ASSERT_TRUE(owner.Create());
    headless::Click({150, 150});
    ASSERT_EQ(WindowManager::Get().Active(), &owner);
    const std::function<void(TWindow&)> closes[] = {
        [](TWindow& w) {
            // CloseBoxRect counts from the window's corner, so the window's place is added to get
            // a screen point.
            const TRect box = w.CloseBoxRect().Offset(w.GetWindowRect().left, w.GetWindowRect().top);
            headless::Click({box.left + 2, box.top + 2});
        },
        [](TWindow& w) { WindowManager::Get().EndModal(&w, 1); },
    };
    for (const auto& close : closes) {
        auto* modal = new Popup(&owner, {150, 150, 300, 250});
        // The serial is taken while the window surely exists. After the run the pointer may be
        // stale, but Find can still tell whether there is anything left to delete.
        const uint64_t serial = platform::SerialOf(modal);
        // The handler must be in place before Execute, which returns only once the modal window
        // has ended.
        headless::AnswerWindow([modal](TWindow& w) { return &w == modal; },
                               [&](TWindow& w) {
                                   EXPECT_EQ(WindowManager::Get().Active(), &w);
                                   close(w);
                               },
                               1);
        modal->Execute();
        EXPECT_EQ(WindowManager::Get().Active(), &owner);
        delete WindowManager::Get().Find(serial);
    }
}

TEST_F(WindowManagerTest, SizingByTheBorderStopsAtTheMaximumTrackingSize) {
    Popup p(nullptr, {100, 100, 300, 200}, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME);
    p.maxTrack = {250, 180};
    ASSERT_TRUE(p.Create());
    // The drag asks for about 600 by 600, but the limit of 250 by 180 stops the corner at (350,
    // 280).
    headless::Drag({299, 199}, {600, 600});  // the bottom-right corner
    EXPECT_EQ(p.GetWindowRect(), TRect(100, 100, 350, 280));
    // Only the left edge moves, by 50; the right edge stays at 350 and the width falls from 250 to
    // 200.
    headless::Drag({100, 150}, {150, 150});  // the left edge inwards
    EXPECT_EQ(p.GetWindowRect(), TRect(150, 100, 350, 280));
}

TEST_F(WindowManagerTest, AClickRaisesAndOwnedAndTopMostWindowsStayAbove) {
    Popup owner(nullptr, {0, 0, 400, 400});
    Popup other(nullptr, {200, 200, 600, 600});
    ASSERT_TRUE(owner.Create());
    auto* owned = new Popup(&owner, {350, 350, 450, 450});
    ASSERT_TRUE(owned->Create());
    Popup top(nullptr, {500, 0, 700, 100});
    // The style has to be set before Create. It keeps this window above other, which is created
    // later.
    top.Attr.ExStyle = WS_EX_TOPMOST;
    ASSERT_TRUE(top.Create());
    ASSERT_TRUE(other.Create());
    EXPECT_GT(Z(&top), Z(&other));
    EXPECT_TRUE(other.IsActive());
    // (50, 50) belongs to owner alone. Its click lifts owner above other and takes the owned
    // window along, yet both stay below the topmost one.
    headless::Click({50, 50});
    EXPECT_TRUE(owner.IsActive());
    EXPECT_GT(Z(&owner), Z(&other));
    EXPECT_GT(Z(owned), Z(&owner));
    EXPECT_GT(Z(&top), Z(owned));
    // The owner's deletion takes the windows it owns.
}

TEST_F(WindowManagerTest, ACloseBoxClosesAndDeletesAPaletteUnlessItRefuses) {
    struct Palette : TFloatingFrame {
        Palette(bool* deleted, bool refuse) : TFloatingFrame(nullptr, "p", new TWindow(nullptr)), deleted(deleted), refuse(refuse) {
            GetClientWindow()->Attr.W = 100;
            GetClientWindow()->Attr.H = 40;
            Attr.X = 300, Attr.Y = 300;
        }
        // The flag lives in the test, so it can still be read after the palette has been deleted.
        ~Palette() override { *deleted = true; }
        bool CanClose() override { return !refuse; }
        bool* deleted;
        bool refuse;
    };
    for (bool refuse : {true, false}) {
        bool deleted = false;
        auto* p = new Palette(&deleted, refuse);
        ASSERT_TRUE(p->Create());
        const TRect box = p->CloseBoxRect().Offset(300, 300);
        EXPECT_EQ(box.Height(), platform::chrome::kSmallCaptionHeight - 5);
        headless::Click({box.left + 2, box.top + 2});
        EXPECT_EQ(deleted, !refuse);
        // A palette that refused to close still exists, and the test has to delete it itself.
        if (refuse) delete p;
    }
}

TEST_F(WindowManagerTest, AFrameClosesWithItsClient) {
    bool deleted = false;
    struct Frame : TFrameWindow {
        explicit Frame(bool* d) : TFrameWindow(nullptr, "f", new TWindow(nullptr)), d(d) {
            Attr.X = 10, Attr.Y = 10, Attr.W = 200, Attr.H = 100;
        }
        ~Frame() override { *d = true; }
        bool* d;
    };
    auto* f = new Frame(&deleted);
    ASSERT_TRUE(f->Create());
    EXPECT_EQ(f->GetClientWindow()->GetWindowRect().Size(), f->GetClientRect().Size());
    // Closing the client is enough to close the frame; the frame's destructor has run by the time
    // the loop has handled what is pending.
    f->GetClientWindow()->CloseWindow();
    headless::RunPending();
    EXPECT_TRUE(deleted);
}

TEST_F(WindowManagerTest, TheApplicationHearsWhenItsWindowGainsOrLosesTheFocus) {
    struct App : TApplication {
        void EvActivateApp(bool a) override { seen.push_back(a); }
        std::vector<bool> seen;
    } app;
    headless::ActivateApp(false);
    headless::ActivateApp(true);
    EXPECT_EQ(app.seen, (std::vector<bool>{false, true}));
}

TEST_F(WindowManagerTest, ATabClickSelectsItAndTellsTheParent) {
    struct Parent : Popup {
        using Popup::Popup;
        bool EvCommand(uint id, int n, TWindow* c) override {
            // Other notices from the control are ignored, so changes holds just the selections
            // made by the user, each as control id and new index.
            if (n == TCN_SELCHANGE) changes.push_back({static_cast<int>(id), static_cast<TTabControl*>(c)->GetSel()});
            return true;
        }
        std::vector<std::pair<int, int>> changes;
    } p(nullptr, {0, 0, 400, 200}, WS_POPUP | WS_VISIBLE);
    auto* tabs = new TTabControl(&p, 105, 0, 20, 300, 60);
    for (const char* t : {" one ", " two ", " three "}) tabs->Add(t);
    ASSERT_TRUE(p.Create());
    EXPECT_EQ(tabs->GetSel(), 0);
    const TRect second = tabs->TabRect(1);
    // TabRect is in the control's coordinates, which is what ClickWindow takes; 3 pixels inwards
    // avoids the tab's edge.
    headless::ClickWindow(*tabs, {second.left + 3, second.top + 3});
    headless::ClickWindow(*tabs, {second.left + 3, second.top + 3});  // already chosen: no notice
    EXPECT_EQ(tabs->GetSel(), 1);
    EXPECT_EQ(p.changes, (std::vector<std::pair<int, int>>{{105, 1}}));
    tabs->SetSel(2);  // a program's choice sends nothing
    EXPECT_EQ(p.changes.size(), 1u);
}

}  // namespace

namespace {

TEST(ApplicationTest, StartShowsTheMainWindowAndClosingItEndsTheRun) {
    headless::Reset();
    struct App : TApplication {
        App() : TApplication("app") {}
        void InitMainWindow() override {
            SetMainWindow(new TFrameWindow(nullptr, GetName()));
        }
        bool CanClose() override {
            ++asked;
            return TApplication::CanClose();
        }
        int asked = 0;
    } app;
    ASSERT_TRUE(app.Start());
    EXPECT_TRUE(app.MainWindow->IsWindowVisible());
    EXPECT_EQ(app.MainWindow->GetWindowRect(), TRect(0, 0, 1024, 768));  // the main window fills the desktop
    // The command is posted, so nothing closes until the loop runs. CanClose is then asked exactly
    // once before the window goes and the quit is requested.
    app.MainWindow->PostMessage(WM_COMMAND, CM_EXIT);
    headless::RunPending();
    EXPECT_EQ(app.asked, 1);
    EXPECT_TRUE(platform::WindowManager::Get().QuitRequested());
    EXPECT_FALSE(app.MainWindow->IsWindow());
}

TEST(ApplicationTest, AHiddenStartKeepsTheMainWindowHiddenWhileItsTimersRun) {
    headless::Reset();
    struct Client : TWindow {
        Client() : TWindow(nullptr) {}
        void SetupWindow() override {
            // The base class finishes its own setup before the timer is started on this window.
            TWindow::SetupWindow();
            SetTimer(1, 100);
        }
        void EvTimer(uint) override { ++ticks; }
        int ticks = 0;
    };
    struct App : TApplication {
        Client* client = new Client;
        void InitMainWindow() override { SetMainWindow(new TFrameWindow(nullptr, "hidden", client)); }
    } app;
    // The show command is read during Start, so it must be set beforehand.
    app.nCmdShow = SW_HIDE;
    ASSERT_TRUE(app.Start());
    headless::RunFor(300);
    EXPECT_FALSE(app.MainWindow->IsWindowVisible());
    // 300 ms at a period of 100 ms give three ticks, although the frame was not shown.
    EXPECT_EQ(app.client->ticks, 3);
}

}  // namespace
