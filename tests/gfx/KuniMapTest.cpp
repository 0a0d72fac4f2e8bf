// The province map: the icon each castle shows and how it is drawn, the hit test, the click
// modes with the list buffer, the frame of a list row, and the colours of its picture.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/World.h"
#include "gfx/ArtResources.h"
#include "gfx/InfoSenPalette.h"
#include "gfx/MapDib.h"
#include "gfx/MapListLink.h"
#include "gfx/SenClient.h"
#include "gfx/SenPalette.h"
#include "gfx/StatusLines.h"
#include "platform/Dib.h"
#include "platform/Palette.h"
#include "platform/Resources.h"
#include "platform/headless/Headless.h"
#include "tests/gfx/GfxTestUtil.h"
#include "tests/gfx/MapShell.h"

namespace {

using gfxtest::Px;

constexpr uint8_t kDark = 200, kLight = 201, kBadge = 7, kPlainIcon = 240;

// An icon sheet whose group 1, top band, first column is dark on the left and light on the
// right, whose badge is colour 7 and whose every other pixel is black (240).
TDib TestSheet() {
    TDib sheet(kIconSheetWidth, kIconSheetHeight);
    for (int y = 0; y < kIconSheetHeight; ++y)
        for (int x = 0; x < kIconSheetWidth; ++x) {
            uint8_t v = kPlainIcon;
            if (y >= kIconGroupRows && y < kIconGroupRows + kIconSize && x < kIconSize) v = x < 12 ? kDark : kLight;
            if (y >= kBadgeRow && y < kBadgeRow + kIconSize && x < kIconSize) v = kBadge;
            sheet.PixelRow(y)[x] = v;
        }
    return sheet;
}

void ClearIcons() {
    for (SenzyutuIcon& e : world.senzyutu.icon) e = {kNone16, 255, 255};
}

// A castle outside any attack, garrison and move.
void PlainCastle(int c, int relMark, int level) {
    SiroRecord& s = world.siro[c];
    s.relMark = static_cast<uint8_t>(relMark);
    s.level = static_cast<uint8_t>(level);
    s.reach = 0;
    for (auto& g : s.gundan) g = -1;
    for (auto& g : s.attackers) g = -1;
}

class KuniMapTest : public MapShellTest {
protected:
    void SetUp() override {
        MapShellTest::SetUp();
        platform::Resources::Get().AddBitmap(kIconSheetId, TestSheet());
        ClearIcons();
        world.game.currentKuni = 3;
    }

    SenClient& OpenView() {
        Frame().ShowWindow(SW_SHOW);
        Client().OpenKuniMap();
        EXPECT_TRUE(world.ui.senOpen);
        return static_cast<SenPalette*>(Client().senPalette)->View();
    }
};

TEST(SiroIcon, OwnerSizeCorpsAttackAndReachChooseTheIcon) {
    struct Case {
        const char* what;
        int attacker, relMark, level;
        int16_t gundan[3];
        int reach;
        SiroIcon icon;
    };
    const Case cases[] = {
        {"attacked: group 0 without corps, whatever the owner", 80, 2, 15, {70, 71, -1}, 0, {0, 0, true, 0}},
        {"attacked, level 9", 80, 1, 9, {-1, -1, -1}, 0, {48, 0, true, 0}},
        {"attacked and out of reach: no badge", 80, 1, 15, {-1, -1, -1}, 1, {0, 0, false, 1}},
        {"attacked, the start of a move: no badge", 80, 3, 15, {-1, -1, -1}, 2, {0, 0, false, 2}},
        {"own, level 9", -1, 0, 9, {-1, -1, -1}, 0, {48, 0, false, 0}},
        {"other, level 10", -1, 1, 10, {-1, -1, -1}, 0, {96, 0, false, 0}},
        {"ally, level 14, two corps", -1, 2, 14, {70, 71, -1}, 0, {168, 48, false, 0}},
        {"master, level 15, three corps", -1, 3, 15, {70, 71, 72}, 0, {216, 72, false, 0}},
        {"one corps", -1, 0, 15, {70, -1, -1}, 0, {0, 24, false, 0}},
        {"first slot empty, later slots not", -1, 2, 12, {-1, 71, 72}, 0, {168, 0, false, 0}},
        {"out of reach", -1, 1, 20, {70, -1, -1}, 1, {72, 24, false, 1}},
        {"an unknown reach mark draws plain", -1, 1, 20, {-1, -1, -1}, 7, {72, 0, false, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SiroRecord& s = world.siro[9];
        PlainCastle(9, c.relMark, c.level);
        s.attackers[0] = static_cast<int16_t>(c.attacker);
        std::memcpy(s.gundan, c.gundan, sizeof s.gundan);
        s.reach = static_cast<uint8_t>(c.reach);
        const SiroIcon icon = SiroIconOf(9);
        EXPECT_EQ(icon.row, c.icon.row);
        EXPECT_EQ(icon.column, c.icon.column);
        EXPECT_EQ(icon.badge, c.icon.badge);
        EXPECT_EQ(icon.style, c.icon.style);
    }
}

TEST_F(KuniMapTest, TheReachStylesAndTheBadgeOnTheCanvasAndEntriesOutsideThePictureAreSkipped) {
    MapDib dib;
    // Grey just below and at the threshold of (r + g + b) * 2 = 768.
    dib.Colors()[kDark] = {128, 128, 127, 0};
    dib.Colors()[kLight] = {128, 128, 128, 0};
    for (int c : {1, 2, 3, 4}) PlainCastle(c, 1, 15);
    world.siro[1].reach = 1;
    world.siro[2].reach = 2;
    world.siro[3].attackers[0] = 80;
    world.siro[4].attackers[0] = 80;
    world.siro[4].reach = 1;
    world.senzyutu.icon[0] = {1, 0, 0};
    world.senzyutu.icon[1] = {2, 4, 0};
    world.senzyutu.icon[2] = {3, 8, 0};
    world.senzyutu.icon[3] = {4, 12, 0};
    world.senzyutu.icon[4] = {500, 0, 8};  // no such castle
    world.senzyutu.icon[5] = {1, 42, 8};   // the box would leave the picture
    world.senzyutu.icon[6] = {1, 8, 200};
    gfxtest::Fill(dib, 99);
    dib.DrawSiroIcons();

    // Out of reach: the first entry equal to white (13) or to black (0).
    EXPECT_EQ(Px(dib, 11, 5), 0);
    EXPECT_EQ(Px(dib, 12, 5), 13);
    // The start of a move: a square frame on rows and columns 2 and 21, between them.
    const int x = 32;
    EXPECT_EQ(Px(dib, x + 2, 2), 13);
    EXPECT_EQ(Px(dib, x + 21, 2), 13);
    EXPECT_EQ(Px(dib, x + 2, 21), 13);
    EXPECT_EQ(Px(dib, x + 15, 21), 13);
    EXPECT_EQ(Px(dib, x + 0, 2), kDark);
    EXPECT_EQ(Px(dib, x + 23, 21), kLight);
    EXPECT_EQ(Px(dib, x + 5, 5), kDark);
    // Attacked: group 0's icon with the badge one pixel right and down.
    EXPECT_EQ(Px(dib, 64, 0), kPlainIcon);
    EXPECT_EQ(Px(dib, 65, 1), kBadge);
    EXPECT_EQ(Px(dib, 88, 24), kBadge);
    // Attacked and out of reach: black and white, no badge.
    EXPECT_EQ(Px(dib, 97, 5), 0);
    // Nothing of the skipped entries.
    for (int y = 25; y < MapDib::kSize; ++y)
        for (int xx = 0; xx < MapDib::kSize; ++xx) ASSERT_EQ(Px(dib, xx, y), 99) << xx << "," << y;
}

TEST_F(KuniMapTest, AnEmptyEntryEndsTheHitTestAndBoxesIncludeTheirLastPixel) {
    MapDib dib;
    world.senzyutu.icon[0] = {kNone16, 1, 1};  // 8..31
    world.senzyutu.icon[1] = {7, 2, 2};        // 16..39
    struct Case {
        int x, y, castle;
    };
    for (const Case& c : {Case{20, 20, -1}, Case{31, 31, -1}, Case{32, 32, 7}, Case{39, 39, 7}, Case{40, 39, -1},
                          Case{7, 7, -1}}) {
        EXPECT_EQ(dib.SiroAt(c.x, c.y), c.castle) << c.x << "," << c.y;
    }
    TPoint corner;
    EXPECT_EQ(dib.GetSiroPos(7, corner), 0);
    EXPECT_EQ(corner, TPoint(16, 16));
    EXPECT_EQ(dib.GetSiroPos(8, corner), -1);
}

// A target list as the province map sees it.
class FakeList : public TWindow, public MapListLink {
public:
    FakeList() : TWindow(nullptr, "list") {}
    void PickCastle(int castle) override { calls.push_back("pick " + std::to_string(castle)); }
    void ShowRow(int row) override { calls.push_back("row " + std::to_string(row)); }
    std::vector<std::string> calls;
};

void ListRows(std::initializer_list<int> ids) {
    int row = 0;
    for (int id : ids) world.game.listEntries[row++].id = static_cast<int16_t>(id);
    world.game.listEntries[row].id = -1;
}

TEST_F(KuniMapTest, ClicksOnIconsGoToTheOpenListByTheClickMode) {
    for (int c : {18, 19, 20}) PlainCastle(c, 1, 12);
    world.senzyutu.icon[0] = {18, 2, 2};
    world.senzyutu.icon[1] = {19, 10, 2};
    world.senzyutu.icon[2] = {20, 20, 2};
    world.gundan[70].siro = 19;
    world.gundan[71].siro = 18;
    world.busyo[10].gundan = -1;
    world.busyo[11].gundan = 71;
    world.busyo[12].gundan = 70;
    SenClient& view = OpenView();
    FakeList list;
    Client().listPalette = &list;
    world.ui.listOpen = 1;
    view.SetListLinked(true);
    const TPoint on19{85, 20};

    struct Case {
        int mode;
        std::initializer_list<int> rows;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {kSenListBusyo, {10, 11, 12}, {"row 2"}},   // general 10 has no corps and is skipped
        {kSenListBusyo, {10, 11}, {}},              // not found
        {kSenListSiro, {18, 19}, {"row 1"}},
        {kSenListGundan, {71, 70}, {"row 1"}},
        {kSenListGundan, {71, 9999}, {}},           // an id outside the corps table
        {kSenPickSiro, {}, {"pick 19"}},
        {kSenIgnore, {18, 19}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        ListRows(c.rows);
        list.calls.clear();
        view.SetClickMode(c.mode);
        headless::ClickWindow(view, on19);
        EXPECT_EQ(list.calls, c.calls);
        EXPECT_EQ(view.LastSiro(), 19);
    }

    // A buffer without an end marker is searched to its last row, and no further.
    for (auto& e : world.game.listEntries) e.id = 18;
    list.calls.clear();
    view.SetClickMode(kSenListSiro);
    headless::ClickWindow(view, on19);
    EXPECT_TRUE(list.calls.empty());

    // A click beside every icon forgets the last castle; with no list open nothing is sent.
    headless::ClickWindow(view, {300, 300});
    EXPECT_EQ(view.LastSiro(), -1);
    world.ui.listOpen = 0;
    ListRows({18, 19});
    headless::ClickWindow(view, on19);
    EXPECT_TRUE(list.calls.empty());
    Client().listPalette = nullptr;
}

TEST_F(KuniMapTest, AListRowFramesItsIconOnlyInTheListModesAndAnyModeRemovesTheFrame) {
    for (int c : {18, 19}) PlainCastle(c, 0, 12);
    world.senzyutu.icon[0] = {18, 2, 2};
    world.senzyutu.icon[1] = {19, 10, 2};
    world.gundan[70].siro = 19;
    world.gundan[72].siro = 200;  // a castle of another province
    world.busyo[11].gundan = 70;
    world.busyo[13].gundan = 72;
    SenClient& view = OpenView();
    ListRows({13, 11});
    world.game.listTop = 0;
    view.SetClickMode(kSenListBusyo);

    const auto framed = [&](TPoint corner) {
        const TPoint s = headless::ScreenPoint(view, {corner.x + 2, corner.y + 10});
        return headless::ScreenPixel(s.x, s.y) == 0xFFFFFFu;
    };
    view.HighlightRow(0);  // general 13 stands in another province
    EXPECT_EQ(view.Highlight(), TPoint(-1, -1));
    view.HighlightRow(1);
    EXPECT_EQ(view.Highlight(), TPoint(80, 16));
    EXPECT_TRUE(framed({80, 16}));
    world.game.listTop = 255;
    view.HighlightRow(1);  // row 256
    EXPECT_EQ(view.Highlight(), TPoint(-1, -1));
    EXPECT_FALSE(framed({80, 16}));

    // The list closes: mode 0, then the frame is cleared.
    world.game.listTop = 0;
    view.HighlightRow(1);
    view.SetClickMode(kSenShowSiro);
    view.HighlightRow(-1);
    EXPECT_EQ(view.Highlight(), TPoint(-1, -1));
    EXPECT_FALSE(framed({80, 16}));
    view.HighlightRow(1);
    EXPECT_EQ(view.Highlight(), TPoint(-1, -1));
}

TEST_F(KuniMapTest, TheCastleDataWindowIsReplacedUnlessTheSequencerIsSuspended) {
    static int made = 0;
    SenClient::siroDataMaker = [](SenClient& view, int) -> TWindow* {
        ++made;
        auto* w = new TWindow(&view, "data");
        w->Attr.Style = WS_POPUP;
        w->Create();
        return w;
    };
    PlainCastle(18, 1, 12);
    world.senzyutu.icon[0] = {18, 2, 2};
    SenClient& view = OpenView();
    made = 0;
    headless::ClickWindow(view, {20, 20});
    EXPECT_EQ(made, 1);
    ASSERT_NE(view.SiroData(), nullptr);
    Client().mainCommand.Suspend();
    headless::ClickWindow(view, {20, 20});
    EXPECT_EQ(made, 1);
    Client().mainCommand.Resume();
    headless::ClickWindow(view, {20, 20});
    EXPECT_EQ(made, 2);
    // The end of a command redraws the map and shows the last castle again in mode 0 only.
    view.Redraw();
    EXPECT_EQ(made, 3);
    view.SetClickMode(kSenIgnore);
    view.Redraw();
    EXPECT_EQ(made, 3);
    SenClient::siroDataMaker = nullptr;
}

TEST_F(KuniMapTest, TheProvincePictureShowsItsColoursUntilAnEventPictureTakesThePalette) {
    SenClient& view = OpenView();
    const TDib smap(".\\SMAP\\SMAP03.BMP");
    ASSERT_GE(smap.NumColors(), 64);
    for (int i = 0; i < 64; ++i) {
        const TRgbQuad& q = smap.Colors()[i];
        ASSERT_EQ(view.Dib().Colors()[128 + i], q) << i;
        const TPaletteEntry& e = world.game.palette->Entry(128 + i);
        ASSERT_EQ(TRgbQuad({e.blue, e.green, e.red, 0}), q) << i;
    }
    EXPECT_EQ(Px(view.Dib(), 351, 351), Px(smap, 351, 351) + 128);

    WriteEventPictures("E1.BMP", 384, 147, 1);
    Client().OpenEventPicture(0);
    for (int i = 0; i < 64; ++i) {
        const TPaletteEntry& e = world.game.palette->Entry(128 + i);
        ASSERT_EQ(e.red, i);
        ASSERT_EQ(e.blue, 3 * i);
        ASSERT_EQ(view.Dib().Colors()[128 + i], smap.Colors()[i]);
    }
}

TEST_F(KuniMapTest, TheEspionageWindowShowsTheProvinceLinesUnderTheMap) {
    world.game.currentDaimyo = 0;
    Frame().ShowWindow(SW_SHOW);
    auto* palette = new InfoSenPalette(&Frame(), "info");
    ASSERT_TRUE(palette->Create());
    SenClient& view = palette->View();
    EXPECT_EQ(view.ClickMode(), kSenInfo);
    EXPECT_EQ(view.GetClientRect().Size(), TSize(352, 412));
    const StatusLines expected = FormatKuniLines(3, 0);
    EXPECT_EQ(view.InfoLines(), expected);
    const auto texts = headless::TextsOf(view);
    for (int i = 0; i < 3; ++i) {
        bool found = false;
        for (const auto& t : texts) found = found || (t.text == expected[i] && t.pos == TPoint(36, 354 + 20 * i));
        EXPECT_TRUE(found) << "line " << i;
    }
    EXPECT_EQ(InfoSenPalette::open, 1);
    palette->CloseWindow();
    headless::RunPending();
    EXPECT_EQ(InfoSenPalette::open, 0);
}

}  // namespace
