// The battle's popups: the target window's hover and choice, the message popup's countdown
// and clicks, the wait popup that shows nothing, and the two-button question.
#include <gtest/gtest.h>

#include "battle/Inform.h"
#include "battle/MarkPalette.h"
#include "battle/WaitWindow.h"
#include "core/World.h"
#include "platform/ConfirmWindow.h"
#include "platform/DC.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"

namespace {

// Both hooks reset the headless platform, so windows, scripted answers and clock time from one
// case cannot reach the next, even when a case ends early on a failed assertion.
class Popups : public ::testing::Test {
protected:
    void SetUp() override { headless::Reset(); }
    void TearDown() override { headless::Reset(); }
};

// Columns 0..5 by rows 0..7: an own unit, the acting unit, two targets (one of them the fog
// cell ahead of a gun unit), an enemy that may not be aimed at.
void TargetMap(uint8_t (&map)[6][8]) {
    // The callers pass an uninitialised array, so every cell is zeroed before the few marks are
    // set. The map is indexed column first, while a hovered or chosen cell is numbered row * 6 +
    // column: map[2][5] is cell 32.
    for (auto& column : map)
        for (uint8_t& v : column) v = 0;
    map[2][6] = 1;
    map[3][6] = 3;
    map[2][5] = 4;
    map[1][5] = 6;
    map[2][4] = 10;
    map[0][7] = 9;
}

// Cells are 32 pixels square and 16 is half of one. The result is in the client coordinates of
// MarkClient, so it goes through ScreenPoint before it is used to move the mouse.
TPoint CellCentre(int column, int row) { return {MarkClient::kLeft + 32 * column + 16, MarkClient::kTop + 32 * row + 16}; }

TEST_F(Popups, TheTargetWindowHoversOnlyItsOwnCellsAndGivesEveryValueBack) {
    uint8_t map[6][8];
    TargetMap(map);
    // Any value other than -1 would do: the check for -1 while the window is still open then shows
    // that the old choice was cleared.
    world.selection = 7;  // what an earlier choice left
    MarkPalette window(nullptr, map);
    // Execute is modal, so the script for the window must be registered before the call. It runs
    // while the window is up and has to end with something that closes it.
    headless::AnswerWindow([&](TWindow& w) { return &w == &window; },
                           [&](TWindow&) {
                               MarkClient& c = window.Client();
                               EXPECT_EQ(window.Caption(), std::string(u8"攻撃目標"_sj));
                               // Six columns take 192 of the 208 pixels and leave 16 for the side
                               // margins; eight rows take 256 of the 298 and leave 42 for the top
                               // and bottom ones. The margin points below lie in these strips.
                               EXPECT_EQ(c.GetClientRect(), TRect(0, 0, 208, 298));
                               EXPECT_EQ(c.Hovered(), -1);
                               auto move = [&](TPoint p) { headless::MoveMouse(headless::ScreenPoint(c, p)); };
                               // The steps run in order and build on each other. A hovered target
                               // shows its value plus one (4 becomes 5, 10 becomes 11), while the
                               // enemy's 6 stays although its cell counts as hovered. The third
                               // step repeats the second one's point in order to look at the cell
                               // the mouse has left, which must be back at 4.
                               const struct {
                                   const char* what;
                                   TPoint at;
                                   int hovered, column, row, shown;
                               } steps[] = {
                                   {"a target lights up", CellCentre(2, 5), 5 * 6 + 2, 2, 5, 5},
                                   {"the fog cell lights up", CellCentre(2, 4), 4 * 6 + 2, 2, 4, 11},
                                   {"and the target is itself again", CellCentre(2, 4), 4 * 6 + 2, 2, 5, 4},
                                   {"an enemy that may not be aimed at stays", CellCentre(1, 5), 5 * 6 + 1, 1, 5, 6},
                                   {"the left margin: no cell", {3, 100}, -1, 2, 4, 10},
                                   {"the right margin", {204, 100}, -1, 2, 4, 10},
                                   {"the top margin, over the prompt", {100, 10}, -1, 2, 4, 10},
                                   {"the bottom margin", {100, 292}, -1, 2, 4, 10},
                               };
                               for (const auto& s : steps) {
                                   move(s.at);
                                   EXPECT_EQ(c.Hovered(), s.hovered) << s.what;
                                   EXPECT_EQ(c.Shown(s.column, s.row), s.shown) << s.what;
                               }
                               // The pointer now rests in the bottom margin, so the whole map must
                               // equal the caller's again; a highlight left on any cell would show
                               // here.
                               for (int col = 0; col < 6; ++col)
                                   for (int row = 0; row < 8; ++row) EXPECT_EQ(c.Shown(col, row), map[col][row]);
                               // Clicks on what may not be aimed at do nothing.
                               for (TPoint p : {CellCentre(1, 5), CellCentre(2, 6), CellCentre(3, 6), CellCentre(0, 0), TPoint{3, 3}})
                                   headless::ClickWindow(c, p);
                               EXPECT_TRUE(window.IsWindowVisible());
                               EXPECT_EQ(world.selection, -1);
                               // The fog cell is a valid target too: this click ends the modal
                               // loop and leaves 4 * 6 + 2 = 26 as the choice.
                               headless::ClickWindow(c, CellCentre(2, 4));
                           });
    window.Execute();
    EXPECT_EQ(world.selection, 4 * 6 + 2);
    // Closed from its caption it answers none.
    MarkPalette again(nullptr, map);
    headless::AnswerWindow([&](TWindow& w) { return &w == &again; }, [&](TWindow&) { headless::ClickWindow(again.Client(), CellCentre(2, 5)); });
    again.Execute();
    // This leaves 32 in the selection, so the -1 expected after the next window is closed cannot
    // be a leftover.
    EXPECT_EQ(world.selection, 5 * 6 + 2);
    MarkPalette closed(nullptr, map);
    headless::AnswerWindow([&](TWindow& w) { return &w == &closed; }, [&](TWindow&) {
        // PostMessage only queues the close; RunPending delivers it while the handler is still
        // running.
        closed.PostMessage(WM_CLOSE);
        headless::RunPending();
    });
    closed.Execute();
    EXPECT_EQ(world.selection, -1);
}

// The message popup, inside a modal window of its opener that must outlive it.
struct Opener : TWindow {
    // The place and size are fixed because the cases rely on them: screen point 5,5 lies outside
    // this window, and its centre is at 300,250. It starts visible, so IsWindowVisible can tell
    // whether it has survived a popup.
    Opener() : TWindow(nullptr, "opener") {
        Attr.Style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        Attr.X = 100, Attr.Y = 100, Attr.W = 400, Attr.H = 300;
    }
};

TEST_F(Popups, TheMessagePopupClosesAtItsTenthTickOrTheTickAfterAClickOnlyOnce) {
    const struct {
        const char* what;
        int clicks;
        uint32_t clickAt;  // ms after the popup appeared
        // Ticks come every 100 ms and a click takes effect at the following one: 250 rounds up to
        // 300 and 420 to 500. Without a click ten ticks make 1000.
        uint32_t closedAfter;
    } cases[] = {
        {"no click: the tenth tick", 0, 0, 1000},
        {"a click: the next tick", 1, 250, 300},
        {"two clicks within one tick: one close", 2, 420, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Opener opener;
        ASSERT_TRUE(opener.Create());
        bool openerStays = false;
        uint32_t opened = 0, closed = 0;
        Inform popup(&opener, u8"天候は、快晴です"_sj, RGB(255, 255, 255), PopupBackground(10));
        headless::AnswerWindow([&](TWindow& w) { return &w == &opener; },
                               [&](TWindow&) {
                                   opened = headless::Now();
                                   // The scripts are nested like the windows: the popup's is
                                   // registered inside the opener's, just before the popup runs
                                   // its own modal loop.
                                   headless::AnswerWindow([&](TWindow& w) { return &w == &popup; },
                                                          [&](TWindow&) {
                                                              if (c.clicks) headless::RunFor(c.clickAt);
                                                              // The point is outside the opener, so the click can
                                                              // count only if the popup receives mouse input from
                                                              // beyond its own bounds.
                                                              for (int i = 0; i < c.clicks; ++i) headless::Click({5, 5});  // anywhere
                                                              headless::RunUntil([&] { return popup.Client().Closed(); }, 2000);
                                                              closed = headless::Now();
                                                          });
                                   popup.Execute();
                                   openerStays = opener.IsWindowVisible();
                                   // Three more ticks give a surplus close from the second click
                                   // time to do its harm; the opener has to be visible both before
                                   // and after them.
                                   headless::RunFor(300);
                                   openerStays = openerStays && opener.IsWindowVisible();
                                   // Nothing else closes the opener, so its Execute returns only
                                   // through this call.
                                   opener.EndModal(0);
                               });
        opener.Execute();
        EXPECT_TRUE(openerStays);
        EXPECT_EQ(closed - opened, c.closedAfter);
        EXPECT_EQ(TWindow::GetCapture(), nullptr);
    }
}

TEST_F(Popups, TheMessagePopupIsItsTextsSizeInItsColoursOverItsOwner) {
    Opener opener;
    ASSERT_TRUE(opener.Create());
    const char* text = u8"ＲＯＵＮＤ  1"_sj;
    Inform popup(&opener, text, RGB(255, 255, 255), PopupBackground(8));
    headless::AnswerWindow([&](TWindow& w) { return &w == &popup; },
                           [&](TWindow&) {
                               TScreenDC dc;
                               // The length of -1 measures up to the terminating zero. The popup
                               // has to measure with the same font as this screen DC for the sizes
                               // to agree.
                               const TSize extent = dc.GetTextExtent(text, -1);
                               EXPECT_EQ(popup.Client().GetClientRect().Size(), extent);
                               const TRect o = opener.GetWindowRect(), p = popup.GetWindowRect();
                               // The two widths are halved separately, which matters for odd
                               // sizes: 400 / 2 - 101 / 2 is 150, but (400 - 101) / 2 is 149.
                               EXPECT_EQ(p.left, o.left + o.Width() / 2 - p.Width() / 2);
                               EXPECT_EQ(p.top, o.top + o.Height() / 2 - p.Height() / 2);
                               // Painting waits in the message queue, so it must be run before
                               // text or pixels are looked at.
                               headless::RunPending();
                               EXPECT_TRUE(headless::ShowsText(popup.Client(), text));
                               // The extent is one past the last pixel, hence the - 1 to stay
                               // inside the client area.
                               const TPoint corner = headless::ScreenPoint(popup.Client(), {extent.cx - 1, extent.cy - 1});
                               EXPECT_EQ(headless::ScreenPixel(corner.x, corner.y), 0x000080u);  // navy behind white
                               // Lets the ten ticks pass, so that the popup closes and Execute
                               // returns.
                               headless::RunFor(1000);
                           });
    popup.Execute();
    EXPECT_EQ(PopupBackground(10), RGB(128, 0, 0));
    EXPECT_EQ(PopupBackground(3), RGB(128, 128, 0));
}

TEST_F(Popups, TheWaitPopupChangesNoPixelAndHoldsTheMouse) {
    Opener opener;
    ASSERT_TRUE(opener.Create());
    // The opener must be painted before the sample is taken, or its own first painting would
    // change the pixel. The sample is the opener's centre.
    headless::RunPending();
    const uint32_t pixel = headless::ScreenPixel(300, 250);
    WaitWindow wait(&opener);
    uint32_t closed = 0;
    const uint32_t start = headless::Now();
    headless::AnswerWindow([&](TWindow& w) { return &w == &wait; },
                           [&](TWindow&) {
                               // Past the first tick but well before the close, so the popup is
                               // certainly up when pixel and capture are checked.
                               headless::RunFor(150);
                               EXPECT_EQ(headless::ScreenPixel(300, 250), pixel);
                               EXPECT_EQ(TWindow::GetCapture(), &wait.Client());
                               headless::RunUntil([&] { return wait.Client().Closed(); }, 2000);
                               closed = headless::Now();
                           });
    wait.Execute();
    EXPECT_EQ(closed - start, 1000u);
    EXPECT_EQ(TWindow::GetCapture(), nullptr);
}

TEST_F(Popups, TheQuestionCarriesTheCallersCaptionAndButtons) {
    // A press of 0 stands for the Escape key, which must answer like the second button.
    for (const auto& [press, answer] : {std::pair{1, 1}, {2, 2}, {0, 2}}) {
        TConfirmWindow* shown = nullptr;
        // ConfirmBox makes its window itself, so the script recognises it by type instead of by
        // address.
        headless::AnswerWindow([](TWindow& w) { return dynamic_cast<TConfirmWindow*>(&w) != nullptr; },
                               [&](TWindow& w) {
                                   shown = &static_cast<TConfirmWindow&>(w);
                                   EXPECT_EQ(w.Caption(), std::string(u8"開城交渉"_sj));
                                   EXPECT_EQ(w.ChildWithId(1)->Caption(), std::string(u8"応じる"_sj));
                                   EXPECT_EQ(w.ChildWithId(2)->Caption(), std::string(u8"拒否する"_sj));
                                   if (press) headless::PressButton(w, press);
                                   else headless::PressKey(VK_ESCAPE);
                               },
                               1);
        EXPECT_EQ(ConfirmBox(nullptr, u8"開城交渉"_sj, u8"敵は開城交渉をしてきました"_sj, u8"応じる"_sj, u8"拒否する"_sj), answer);
        // Shows that the script ran. The window may be gone by now, so the pointer is only
        // compared and must not be followed.
        EXPECT_NE(shown, nullptr);
    }
}

}  // namespace
