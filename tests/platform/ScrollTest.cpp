// The scroll bar control (requests applied and clamped, auto-repeat, thumb drag) and the
// window scroll bars driven by a scroller.
#include <gtest/gtest.h>

#include <vector>

#include "platform/DC.h"
#include "platform/ScrollBar.h"
#include "platform/Scroller.h"
#include "platform/Window.h"
#include "platform/headless/Headless.h"

namespace {

// Drives a vertical scroll bar control and a window's own scroll bars with simulated mouse input,
// then checks positions, notices and the paint origin. Host is the control's parent: it records
// the notices it receives, and while receiving one it checks that the control has already taken
// the new position. The notices are compared as whole code and position pairs, so their order and
// their values are both tested. A test resets the headless state, creates its window and only then
// turns control coordinates into screen points to click or drag.
struct Notice {
    uint code;
    uint pos;
    bool operator==(const Notice&) const = default;
};

class Host : public TWindow {
public:
    Host() : TWindow(nullptr, "host") {
        Attr.Style = WS_POPUP | WS_VISIBLE;
        Attr.X = 100, Attr.Y = 100, Attr.W = 300, Attr.H = 300;
        bar = new TScrollBar(this, 100, 280, 24, 20, 200, false);
    }
    void EvVScroll(uint code, uint pos, TWindow* ctl) override {
        EXPECT_EQ(ctl, bar);
        EXPECT_EQ(pos, static_cast<uint>(bar->GetPosition()));  // applied before the notice
        notices.push_back({code, pos});
    }
    TScrollBar* bar;
    std::vector<Notice> notices;
};

TEST(ScrollBarTest, ArrowsAndPagesMoveByTheirStepsWithinTheRange) {
    headless::Reset();
    Host h;
    ASSERT_TRUE(h.Create());
    h.bar->SetRange(0, 15);
    h.bar->PageMagnitude = 10;
    // The control is 20 wide and 200 high with 20-pixel arrows, so y 195 lies in the lower arrow,
    // y 5 in the upper one and y 150 in the track.
    const TPoint down = headless::ScreenPoint(*h.bar, {10, 195});
    const TPoint up = headless::ScreenPoint(*h.bar, {10, 5});
    const TPoint track = headless::ScreenPoint(*h.bar, {10, 150});
    headless::Click(down);
    EXPECT_EQ(h.bar->GetPosition(), 1);
    headless::Click(track);  // below the thumb: a page down, cut at the end of the range
    EXPECT_EQ(h.bar->GetPosition(), 11);
    // 11 + 10 would be 21, so the position stops at the range end, 15.
    headless::Click(track);
    EXPECT_EQ(h.bar->GetPosition(), 15);
    headless::Click(up);
    EXPECT_EQ(h.bar->GetPosition(), 14);
    // One arrow click sends two notices: the step itself, then the end of scrolling on release,
    // both with position 1.
    EXPECT_EQ(h.notices.front(), (Notice{SB_LINEDOWN, 1}));
    EXPECT_EQ(h.notices[1], (Notice{SB_ENDSCROLL, 1}));
}

TEST(ScrollBarTest, AHeldArrowRepeatsUntilReleased) {
    headless::Reset();
    Host h;
    ASSERT_TRUE(h.Create());
    h.bar->SetRange(0, 100);
    const TPoint down = headless::ScreenPoint(*h.bar, {10, 195});
    headless::MouseDown(down);
    EXPECT_EQ(h.bar->GetPosition(), 1);
    headless::RunFor(399);
    EXPECT_EQ(h.bar->GetPosition(), 1);  // the first repeat waits
    // The first repeat comes 400 ms after the press and the next ones 50 ms apart. These 201 ms
    // reach 400, 450, 500, 550 and 600, five steps on top of the first: 1 + 5 = 6.
    headless::RunFor(1 + 50 * 4);
    EXPECT_EQ(h.bar->GetPosition(), 6);
    headless::MouseUp(down);
    headless::RunFor(500);
    EXPECT_EQ(h.bar->GetPosition(), 6);
}

TEST(ScrollBarTest, DraggingTheThumbTracksAndEndsWithItsPosition) {
    headless::Reset();
    Host h;
    ASSERT_TRUE(h.Create());
    h.bar->SetRange(0, 10);
    // Track: 200 - 2 x 20 = 160 pixels, thumb 20: 140 pixels for 10 steps.
    const TPoint thumb = headless::ScreenPoint(*h.bar, {10, 30});
    // 70 of the 140 free pixels are half the way, so half of the 10 steps.
    headless::Drag(thumb, {thumb.x, thumb.y + 70});
    EXPECT_EQ(h.bar->GetPosition(), 5);
    ASSERT_GE(h.notices.size(), 3u);
    EXPECT_EQ(h.notices[h.notices.size() - 2], (Notice{SB_THUMBPOSITION, 5}));
    EXPECT_EQ(h.notices.back(), (Notice{SB_ENDSCROLL, 5}));
    EXPECT_EQ(h.notices.front().code, SB_THUMBTRACK);
    // The thumb now covers y 90 to 110 of the control, so the drag has to start at y 100 to catch
    // it.
    headless::Drag(headless::ScreenPoint(*h.bar, {10, 100}), {thumb.x, thumb.y + 1000});  // past the end
    EXPECT_EQ(h.bar->GetPosition(), 10);
}

TEST(ScrollerTest, WindowScrollBarsScrollTheViewAndMoveThePaintOrigin) {
    headless::Reset();
    struct View : TWindow {
        View() : TWindow(nullptr, "view") {
            Attr.Style = WS_POPUP | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL;
            Attr.X = 400, Attr.Y = 100, Attr.W = 216, Attr.H = 116;  // client 200 x 100
            Scroller = new TScroller(this, 1, 1, 640, 288);
            Scroller->XLine = Scroller->YLine = 8;
        }
        void EvSize(uint t, const TSize& s) override {
            TWindow::EvSize(t, s);
            // The range is what the client cannot show: 640 - 200 = 440 across and 288 - 100 = 188
            // down. The flag lets the test set a range by hand without a size notice replacing it.
            if (track) Scroller->SetRange(640 - s.cx, 288 - s.cy);
        }
        void Paint(TDC& dc, bool, TRect& r) override {
            rect = r;
            dc.TextOut(0, 0, "origin");
        }
        TRect rect;
        bool track = true;
    } v;
    ASSERT_TRUE(v.Create());
    EXPECT_EQ(v.GetClientRect().Size(), TSize(200, 100));
    int mn, mx;
    v.GetScrollRange(SB_HORZ, mn, mx);
    EXPECT_EQ(mx, 440);
    // The right arrow of the horizontal bar.
    const TRect hb = v.ScrollBarRect(SB_HORZ).Offset(400, 100);
    // Two clicks of XLine 8 move the view to 16, so text drawn at 0 lands at -16.
    headless::Click({hb.right - 4, hb.top + 4});
    headless::Click({hb.right - 4, hb.top + 4});
    EXPECT_EQ(v.Scroller->XPos, 16);
    EXPECT_EQ(v.GetScrollPos(SB_HORZ), 16);
    const auto texts = headless::TextsOf(v);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].pos, TPoint(-16, 0));
    EXPECT_EQ(v.rect.left, 16);  // the paint rectangle is in picture coordinates
    // Both targets lie outside the range and are cut to its ends, 440 and 0.
    v.Scroller->ScrollTo(10000, -5);
    EXPECT_EQ(v.Scroller->XPos, 440);
    EXPECT_EQ(v.Scroller->YPos, 0);
    // A picture as large as the window needs no bars: the client grows to the whole window.
    v.track = false;
    v.Scroller->SetRange(0, 0);
    EXPECT_EQ(v.GetClientRect().Size(), TSize(216, 116));
}

}  // namespace
