// The national map: the hit test against the overlays, the colouring modes and their gates, the
// frame and the base map, the scrolling view and the choice of the current province.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/World.h"
#include "res/DefaultPalette.h"
#include "gfx/KuniPlacement.h"
#include "gfx/MainDib.h"
#include "gfx/NationalMap.h"
#include "gfx/StatusLines.h"
#include "gfx/TR5MDIChild.h"
#include "gfx/TR5Window.h"
#include "platform/Dib.h"
#include "platform/Palette.h"
#include "platform/Scroller.h"
#include "platform/headless/Headless.h"
#include "tests/gfx/GfxTestUtil.h"
#include "tests/gfx/MapShell.h"
#include "tests/support/FixtureFiles.h"

namespace {

using gfxtest::Px;

class NationalMapTest : public MapShellTest {
protected:
    // The province whose set-0 overlay covers canvas point (x, y), or -1.
    int OverlayAt(int x, int y) const {
        for (int p = 0; p < kKuniCount; ++p) {
            const TRect r = Canvas().KuniRect(p);
            if (!r.Contains({x, y})) continue;
            if (Px(Canvas().Overlay(0, p), x - r.left, y - r.top) != kTransparentIndex) return p;
        }
        return -1;
    }

    // An even canvas point of the province where overlay `set` draws, and its colour there.
    TPoint PointOf(int province, int set, uint8_t* colour = nullptr) const {
        const TDib& o = Canvas().Overlay(set, province);
        const TRect r = Canvas().KuniRect(province);
        for (int y = 0; y < o.Height(); ++y)
            for (int x = 0; x < o.Width(); ++x) {
                const int cx = r.left + x, cy = r.top + y;
                if (Px(o, x, y) == kTransparentIndex || cx % 2 || cy % 2 || OverlayAt(cx, cy) != province) continue;
                if (colour) *colour = Px(o, x, y);
                return {cx, cy};
            }
        ADD_FAILURE() << "province " << province << " has no pixel in set " << set;
        return {0, 0};
    }

    // Whether the province shows overlay `set` on the canvas.
    bool Shows(int province, int set) const {
        uint8_t colour = 0;
        const TPoint p = PointOf(province, set, &colour);
        return Px(Canvas(), p.x, p.y) == colour;
    }

    // Province p made of castles first..last only, all level 1 (weight 3).
    static void Castles(int p, int first, int last) {
        world.kuni[p].firstSiro = static_cast<uint16_t>(first);
        world.kuni[p].lastSiro = static_cast<uint16_t>(last);
    }
};

TEST_F(NationalMapTest, EveryEvenPointHitsTheProvinceWhoseOverlayCoversItAndOddPointsTestTheEvenOne) {
    std::vector<int> hits(kKuniCount, 0);
    int sea = 0;
    for (int y = 0; y < MainDib::kHeight; y += 2)
        for (int x = 0; x < MainDib::kWidth; x += 2) {
            const int expected = OverlayAt(x, y);
            ASSERT_EQ(Canvas().KuniAt(x, y), expected) << "at " << x << "," << y;
            ASSERT_EQ(Canvas().KuniAt(x + 1, y + 1), expected) << "at " << x + 1 << "," << y + 1;
            if (expected < 0) ++sea;
            else ++hits[static_cast<size_t>(expected)];
        }
    for (int p = 0; p < kKuniCount; ++p) EXPECT_GT(hits[static_cast<size_t>(p)], 0) << "province " << p;
    EXPECT_GT(sea, 0);
    EXPECT_EQ(Canvas().KuniAt(0, 0), -1);  // the border
    EXPECT_EQ(Canvas().KuniAt(-2, 10), -1);
}

TEST_F(NationalMapTest, AlliesAndSubordinatesColourByTheStrongestPartnerWhateverTheSlotOrder) {
    // Province 10: house 1 holds 80 % (a weight of 8 against 2), house 2 the rest; province 11:
    // house 2 holds one castle of six; province 13 belongs wholly to house 3, a partner of the
    // other kind; province 12 to nobody.
    Castles(10, 60, 61);
    world.siro[60].level = 6;
    world.siro[61].level = 0;
    world.siro[60].owner = 1;
    world.siro[61].owner = 2;
    world.siro[66].owner = 2;
    for (int c = 78; c <= 83; ++c) world.siro[c].owner = 3;
    world.game.playerDaimyo = 0;
    struct Case {
        int mode, kind;
        bool fullFirst;
    };
    for (const Case& c : {Case{2, 0, true}, Case{2, 0, false}, Case{5, 1, true}, Case{5, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.fullFirst ? ", 80 % first" : ", 20 % first"));
        DaimyoRecord& player = world.daimyo[0];
        std::memset(player.partner, kNone8, sizeof player.partner);
        player.partner[1] = c.fullFirst ? 1 : 2;
        player.partner[3] = c.fullFirst ? 2 : 1;
        player.partner[5] = 3;
        player.partnerKind[1] = player.partnerKind[3] = static_cast<uint8_t>(c.kind);
        player.partnerKind[5] = static_cast<uint8_t>(1 - c.kind);
        Client().ColourKuniMap(7, c.mode);  // the house given is not used
        EXPECT_EQ(world.kuni[10].mapState, kKuniFull);
        EXPECT_EQ(world.kuni[11].mapState, kKuniPartial);
        EXPECT_EQ(world.kuni[12].mapState, kKuniPlain);
        EXPECT_EQ(world.kuni[13].mapState, kKuniPlain);
        EXPECT_TRUE(Shows(10, 2));
        EXPECT_TRUE(Shows(11, 1));
        EXPECT_TRUE(Shows(13, 0));
    }
}

TEST_F(NationalMapTest, TheHouseModesMarkCorpsControlAndAnyHolding) {
    // House 4: province 20 whole; one castle of province 21 with its corps in the second slot
    // only; one castle of province 22 with a corps in the first slot.
    for (int c = 120; c <= 125; ++c) world.siro[c].owner = 4;
    world.siro[126].owner = 4;
    world.siro[126].gundan[1] = 70;
    world.siro[132].owner = 4;
    world.siro[132].gundan[0] = 71;
    struct Case {
        int mode, s20, s21, s22, s23;
    };
    for (const Case& c : {Case{0, 4, 4, 6, 4}, Case{1, 2, 3, 3, 4}, Case{3, 4, 4, 4, 4}, Case{4, 6, 6, 6, 4}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        Client().ColourKuniMap(4, c.mode);
        EXPECT_EQ(world.kuni[20].mapState, c.s20);
        EXPECT_EQ(world.kuni[21].mapState, c.s21);
        EXPECT_EQ(world.kuni[22].mapState, c.s22);
        EXPECT_EQ(world.kuni[23].mapState, c.s23);
        EXPECT_TRUE(Shows(22, MainDib::OverlaySet(c.s22)));
    }
}

TEST_F(NationalMapTest, SelectableProvincesAreDrawnPartialButRecordedFull) {
    world.siro[0].owner = 5;       // province 0
    world.siro[6 * 30 + 5].owner = 9;  // province 30, its last castle
    Client().ShowSelectableKuni();
    for (int p = 0; p < kKuniCount; ++p) {
        const bool owned = p == 0 || p == 30;
        EXPECT_EQ(world.kuni[p].mapState, owned ? kKuniFull : kKuniPlain) << "province " << p;
    }
    EXPECT_TRUE(Shows(0, 1));
    EXPECT_TRUE(Shows(30, 1));
    EXPECT_TRUE(Shows(31, 0));
}

TEST_F(NationalMapTest, ACastleRangePastTheTableIsReadNoFurther) {
    world.kuni[67].firstSiro = 428;
    world.kuni[67].lastSiro = 0xFFFF;
    for (int c = 428; c < kSiroCount; ++c) world.siro[c].owner = 1;
    world.siro[430].gundan[0] = 70;
    Client().ColourKuniMap(1, 0);
    EXPECT_EQ(world.kuni[67].mapState, kKuniMarked);
    Client().ShowSelectableKuni();
    EXPECT_EQ(world.kuni[67].mapState, kKuniFull);
    world.game.playerDaimyo = 1;
    EXPECT_EQ(FormatKuniLines(67, 1)[2].substr(FormatKuniLines(67, 1)[2].size() - 5), " 3/ 3");
}

TEST_F(NationalMapTest, NothingChangesWhileTheMapIsClosedOrHeld) {
    Client().ColourKuniMap(0, 3);
    const std::vector<uint8_t> before(Canvas().Bits(), Canvas().Bits() + Canvas().Stride() * Canvas().Height());
    const auto unchanged = [&] {
        return std::memcmp(before.data(), Canvas().Bits(), before.size()) == 0 &&
               world.kuni[3].mapState == kKuniPlain && world.game.playerFrameColour == 0;
    };
    world.siro[18].owner = 2;  // province 3
    world.game.playerDaimyo = 2;
    world.daimyo[2].rank = 4;

    world.ui.mapOpen = 0;
    Client().ColourKuniMap(2, 4);
    Client().ColourKuni(3, kKuniMarked);
    Client().ShowSelectableKuni();
    Client().RedrawNationalMap();
    Client().FillMapBackground();
    Client().DrawPlayerFrame();
    world.ui.mapOpen = 1;
    EXPECT_TRUE(unchanged());

    world.game.mapHold = 1;
    Client().RedrawNationalMap();
    EXPECT_TRUE(unchanged());
    world.game.mapHold = 0;
    Client().RedrawNationalMap();
    EXPECT_FALSE(std::memcmp(before.data(), Canvas().Bits(), before.size()) == 0);
}

TEST_F(NationalMapTest, TheFrameTakesThePlayersRankPatternAroundTheBaseMap) {
    world.game.playerDaimyo = 6;
    world.daimyo[6].rank = 3;
    Client().FillMapBackground();  // pattern 0
    Client().RedrawNationalMap();
    Client().DrawPlayerFrame();
    EXPECT_EQ(world.game.playerFrameColour, 3);

    // The four sides are four fills, top, left, right and bottom: the tile starts again at the
    // right border, and the bottom rows are drawn last.
    R5BitMap expected(MainDib::kWidth, MainDib::kHeight);
    expected.FillPattern(0, 0, 80, 72, 3);
    expected.FillPattern(79, 0, 1, 72, 3);
    expected.FillPattern(0, 70, 80, 2, 3);
    const TDib base(".\\MAP000.BMP");
    for (int y = 0; y < MainDib::kHeight; ++y)
        for (int x = 0; x < MainDib::kWidth; ++x) {
            const bool border = x < 8 || x >= 632 || y < 8 || y >= 280;
            if (border) {
                ASSERT_EQ(Px(Canvas(), x, y), Px(expected, x, y)) << x << "," << y;
            } else if (OverlayAt(x, y) < 0 && x - 8 < base.Width() && y - 8 < base.Height()) {
                ASSERT_EQ(Px(Canvas(), x, y), Px(base, x - 8, y - 8)) << x << "," << y;
            }
        }
    // A rank outside the pattern table draws no frame.
    world.daimyo[6].rank = 9;
    const std::vector<uint8_t> before(Canvas().Bits(), Canvas().Bits() + Canvas().Stride() * Canvas().Height());
    Client().DrawPlayerFrame();
    EXPECT_EQ(std::memcmp(before.data(), Canvas().Bits(), before.size()), 0);
}

TEST_F(NationalMapTest, TheViewScrollsOnlyWhenSmallerThanThePictureAndClicksCountFromThePicture) {
    Frame().ShowWindow(SW_SHOW);
    TR5Window& view = Map();
    EXPECT_EQ(view.Scroller->XRange, 0);
    EXPECT_EQ(view.Scroller->YRange, 0);
    EXPECT_EQ(view.GetClientRect().Size(), TSize(640, 288));

    TWindow* child = view.GetParent();
    const TRect full = child->GetWindowRect();
    child->MoveWindow(0, 0, full.Width() - 320, full.Height() - 100);
    const TSize client = view.GetClientRect().Size();
    EXPECT_EQ(view.Scroller->XRange, 640 - client.cx);
    EXPECT_EQ(view.Scroller->YRange, 288 - client.cy);

    // A coloured province under a click at a scrolled position becomes the current one.
    world.siro[6 * 40].owner = 1;
    Client().ShowSelectableKuni();
    world.game.currentKuni = kNone8;
    view.leftMode = TR5Window::kSelectKuni;
    view.Scroller->ScrollTo(96, 100);
    const TPoint scroll{static_cast<int>(view.Scroller->XPos), static_cast<int>(view.Scroller->YPos)};
    EXPECT_EQ(scroll, TPoint(96, 100));
    // The view shows the canvas from the scroll position, through the shared palette.
    for (const TPoint at : {TPoint{0, 0}, TPoint{client.cx - 1, client.cy - 1}}) {
        const TPaletteEntry& e = world.game.palette->Entry(Px(Canvas(), at.x + scroll.x, at.y + scroll.y));
        const TPoint screen = headless::ScreenPoint(view, at);
        EXPECT_EQ(headless::ScreenPixel(screen.x, screen.y), static_cast<uint32_t>(e.red << 16 | e.green << 8 | e.blue));
    }
    const TPoint target = PointOf(40, 0);
    const TPoint clientPoint{target.x - scroll.x, target.y - scroll.y};
    ASSERT_TRUE(view.GetClientRect().Contains(clientPoint));

    // A province drawn while scrolled repaints where it shows.
    uint8_t marked = 0;
    const TPoint m = PointOf(40, 3, &marked);
    ASSERT_TRUE(view.GetClientRect().Contains({m.x - scroll.x, m.y - scroll.y}));
    headless::ScreenPixel(0, 0);  // everything painted
    Client().ColourKuni(40, kKuniMarked);
    const TPaletteEntry& e = world.game.palette->Entry(marked);
    const TPoint screen = headless::ScreenPoint(view, {m.x - scroll.x, m.y - scroll.y});
    EXPECT_EQ(headless::ScreenPixel(screen.x, screen.y), static_cast<uint32_t>(e.red << 16 | e.green << 8 | e.blue));
    Client().ColourKuni(40, world.kuni[40].mapState);
    headless::ClickWindow(view, clientPoint);
    EXPECT_EQ(view.leftClick, target);
    EXPECT_EQ(world.game.currentKuni, 40);

    // Other modes only record the point; right clicks too.
    view.leftMode = TR5Window::kNoClick;
    world.game.currentKuni = kNone8;
    headless::ClickWindow(view, clientPoint);
    EXPECT_EQ(world.game.currentKuni, kNone8);
    headless::ClickWindow(view, {3, 4}, 1);
    EXPECT_EQ(view.rightClick, TPoint(99, 104));
}

TEST_F(NationalMapTest, OnlyAColouredProvinceBecomesCurrentAndTheOldOneGetsItsStateBack) {
    world.siro[6 * 12].owner = 1;
    world.siro[6 * 14].owner = 1;
    Client().ShowSelectableKuni();
    world.kuni[14].mapState = kKuniPartial;
    Client().ColourKuni(14, kKuniFull);
    world.game.currentKuni = 14;
    world.game.pickedKuni = kNone8;

    Client().SelectKuniAt(0, 0);  // the sea
    EXPECT_EQ(world.game.pickedKuni, kNone8);
    EXPECT_EQ(world.game.currentKuni, 14);

    const TPoint plain = PointOf(13, 0);
    Client().SelectKuniAt(plain.x & ~1, plain.y & ~1);
    EXPECT_EQ(world.game.currentKuni, 14);
    EXPECT_EQ(world.game.pickedKuni, Canvas().KuniAt(plain.x, plain.y));

    const TPoint chosen = PointOf(12, 0);
    ASSERT_EQ(Canvas().KuniAt(chosen.x, chosen.y), 12);
    Client().SelectKuniAt(chosen.x, chosen.y);
    EXPECT_EQ(world.game.currentKuni, 12);
    EXPECT_EQ(world.game.pickedKuni, 12);
    EXPECT_TRUE(Shows(12, 2));
    EXPECT_TRUE(Shows(14, 1));  // its recorded state
    EXPECT_EQ(world.kuni[12].mapState, kKuniFull);
    const std::vector<char> file = fixture::ReadBytes("SENZYUTU.BIN");
    ASSERT_EQ(file.size(), kKuniCount * kSenzyutuRecordSize);
    EXPECT_EQ(std::memcmp(&world.senzyutu, file.data() + 12 * kSenzyutuRecordSize, kSenzyutuRecordSize), 0);

    // Clicking the current province again refreshes everything and leaves the map free.
    world.game.mapHold = 0;
    Client().SelectKuniAt(chosen.x, chosen.y);
    EXPECT_EQ(world.game.currentKuni, 12);
    EXPECT_EQ(world.game.mapHold, 0);
    EXPECT_TRUE(world.ui.senOpen);
}

}  // namespace
