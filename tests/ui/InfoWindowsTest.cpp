// The information windows on a fixture world, each run as its command runs it: the grid of
// houses with its rank buttons and the house information over it, the corps and generals lists
// with their scrolling, sorting and row clicks, the province information picked on the national
// map, the map views and their right click, the organisation window, and the castle and corps
// data windows of the province map.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/GameFiles.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "core/WorldSnapshot.h"
#include "gfx/InfoSenPalette.h"
#include "gfx/MainDib.h"
#include "gfx/SenClient.h"
#include "gfx/SenPalette.h"
#include "gfx/StatusPalettes.h"
#include "gfx/TR5Window.h"
#include "platform/Button.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/ScrollBar.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "res/DialogIds.h"
#include "rules/InfoLists.h"
#include "rules/GundanOrganisation.h"
#include "tests/support/FixtureWorld.h"
#include "tests/ui/ListShell.h"
#include "ui/BListPalette.h"
#include "ui/ComLists.h"
#include "ui/DaimInfoPalette.h"
#include "ui/GunDataPalette.h"
#include "ui/GunListPalette.h"
#include "ui/OrganizePalette.h"
#include "ui/SiroDataPalette.h"

namespace {

// House numbers, used below both as indexes into world.daimyo and as cell numbers of the grid.
// Tests that need an extinct house take 4 or 5.
constexpr int kPlayer = 1, kOda = 2, kUesugi = 3;
constexpr TColor kYellow = RGB(255, 255, 0), kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0);

template <class T>
std::function<bool(TWindow&)> Is() {
    // The cast also accepts classes derived from T. The predicate tells AnswerWindow which window
    // the waiting callback belongs to.
    return [](TWindow& w) { return dynamic_cast<T*>(&w) != nullptr; };
}

// For tests that call a window's event method or Redraw directly: RunHandler runs f as a handler
// of w instead of as bare test code.
void InHandler(TWindow& w, const std::function<void()>& f) { platform::WindowManager::Get().RunHandler(&w, f); }

void Yes() {
    // Must be called before the click that raises the question, because that click does not return
    // until the dialog has been answered. Button 1 accepts; the province test presses 2 to
    // decline.
    headless::AnswerDialog(kConfirmDialogId, [](TDialog& d) { EXPECT_TRUE(headless::PressButton(d, 1)); }, 1);
}

// The player's house 1 (rank 2, head 100) holds castles 18 and 19 of province 3 and castle 30
// of province 5: corps 0 (100, 101) and 1 (102) in 18, corps 2 (103) in 30. House 2 (rank 3)
// holds castle 24 of province 4, house 3 (rank 3) castle 36 of province 6; the others are
// extinct.
class InfoWindows : public ListShellTest {
protected:
    void SetUp() override {
        ListShellTest::SetUp();
        world.game.playerDaimyo = kPlayer;
        world.game.phase = 2;
        fixture::SetGeneral(100, u8"武田"_sj, u8"信玄"_sj);
        fixture::SetGeneral(200, u8"織田"_sj, u8"信長"_sj);
        fixture::SetGeneral(300, u8"上杉"_sj, u8"謙信"_sj);
        fixture::MakeHouse(kPlayer, 100, 18, 0);
        fixture::MakeHouse(kOda, 200, 24, 64);
        fixture::MakeHouse(kUesugi, 300, 36, 65);
        // MakeHouse was given castle 18 alone, so the player's other two castles get their owner
        // by hand.
        world.siro[19].owner = world.siro[30].owner = kPlayer;
        // Membership is kept in both directions: the corps holds the general in a slot, and the
        // general's record names the corps. Change one without the other and the two tables
        // disagree.
        world.gundan[0].busyo[1] = 101;
        world.busyo[101].gundan = 0;
        fixture::PlaceCorps(1, 18, {102});
        fixture::PlaceCorps(2, 30, {103});
        fixture::ListCorps(kPlayer, 1);
        fixture::ListCorps(kPlayer, 2);
        DaimyoRecord& p = world.daimyo[kPlayer];
        p.rank = 2;
        // Starting funds for the cost checks. One paid look takes 1 CP and 20 of money, so tests
        // expect 4 and 480 after it.
        p.cp = 5;
        p.money = 500;
        world.daimyo[kOda].rank = world.daimyo[kUesugi].rank = 3;
        // The marks are worked out from the owners set above, so this has to come after them. A
        // test that gives the player new partners calls it again.
        MarkSiroRelations(kPlayer);
        // The sort key is a global outside world, and the generals test leaves it on age, so it is
        // set afresh for each test.
        info::generalSortKey = info::kSortLoyalty;
        // The province map and a castle's data window where they cover neither the national map
        // nor the castle icons.
        world.palettePos[SenPalette::kPlace] = {660, 380};
        world.palettePos[SiroDataPalette::kPlace] = {300, 500};
    }

    // A point of province p on the national map's picture.
    TPoint PictureIn(int province) const {
        // Samples every second pixel from the top left and stops at the first hit, so the point
        // lies at the upper edge of the province. A province must cover at least one sampled pixel
        // to be found.
        const MainDib& map = Client().mapWindow->Dib();
        for (int y = 0; y < MainDib::kHeight; y += 2)
            for (int x = 0; x < MainDib::kWidth; x += 2)
                if (map.KuniAt(x, y) == province) return {x + 1, y + 1};
        // ADD_FAILURE marks the test as failed but does not stop it, so a point must still be
        // returned; the caller goes on with the corner of the picture.
        ADD_FAILURE() << "province " << province << " is not on the map";
        return {0, 0};
    }
    // Button 0 is a left click and 1 a right click.
    void ClickMap(int province, int button = 0) { headless::ClickWindow(*Client().mapWindow, PictureIn(province), button); }

    // The message text held by the status palettes. A command may change it when it ends, so tests
    // that want the text of an open window read it inside the callback.
    std::string Kept() const { return Client().statusPalettes->KeptText(); }
};

// The callback is registered first and runs while Com08Start has the grid open; Com08Start returns
// once the grid has closed. The other window tests here are built the same way.
TEST_F(InfoWindows, TheRankButtonsLightARankAndTheSameButtonPutsThePlainColoursBack) {
    headless::AnswerWindow(Is<Com08DaimListPalette>(), [](TWindow& w) {
        DaimListClient& grid = static_cast<DaimListPalette&>(w).Client();
        EXPECT_EQ(w.Caption(), u8"大名一覧(諜報)"_sj);
        EXPECT_TRUE(grid.RankButton(3).IsWindowVisible());
        EXPECT_EQ(grid.Cell(kPlayer).text, u8"  武田  家 ---- 主"_sj);
        EXPECT_EQ(grid.Cell(kPlayer).colour, kYellow);
        EXPECT_EQ(grid.Cell(kOda).text, u8"  織田  家 平常 －"_sj);
        EXPECT_EQ(grid.Cell(kOda).colour, kWhite);
        EXPECT_EQ(grid.Cell(4).text, u8"－－－－－ －－ －"_sj);  // extinct
        // One button press and what the grid must show after it. The button counts from
        // kFirstRankId, and lit is the expected LitRank: the button plus 1, or 0 when nothing is
        // lit.
        struct Step {
            int button;
            TColor player, oda, uesugi;
            int lit;
        };
        // The steps run on one open grid, so each starts from the state the last one left. Button
        // 3 lights rank 3, which turns Oda and Uesugi red and the player from yellow to white;
        // button 2 lights rank 2, the player alone.
        const Step steps[] = {
            {3, kWhite, kRed, kRed, 4},      // 戦国大名
            {3, kYellow, kWhite, kWhite, 0},  // again: the plain colours
            {2, kRed, kWhite, kWhite, 3},    // 小大名: the player's own rank
            {3, kWhite, kRed, kRed, 4},      // another rank straight away
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.button);
            EXPECT_TRUE(headless::PressButton(grid, DaimListClient::kFirstRankId + s.button));
            EXPECT_EQ(grid.LitRank(), s.lit);
            EXPECT_EQ(grid.Cell(kPlayer).colour, s.player);
            EXPECT_EQ(grid.Cell(kOda).colour, s.oda);
            EXPECT_EQ(grid.Cell(kUesugi).colour, s.uesugi);
            // The cell of an extinct house keeps its dashes whichever rank is lit.
            EXPECT_EQ(grid.Cell(4).text, u8"－－－－－ －－ －"_sj);
        }
        // Posted, not sent, so the grid closes after this callback has returned and not underneath
        // it.
        w.PostMessage(WM_CLOSE);
    }, 1);
    // Set beforehand so that the 0 checked after the command can only come from the command
    // itself.
    world.ui.busy = 1;
    Client().Com08Start();
    EXPECT_FALSE(DaimListPalette::IsOpen());
    EXPECT_EQ(world.ui.busy, 0);  // the command ended with the grid
    EXPECT_EQ(world.game.messagePrefix[0], '\0');
}

TEST_F(InfoWindows, AHouseLookedAtIsPaidForAndShownOverTheGridWithItsMapButtons) {
    // The bond is written in three places: the master field, and a partner entry on either side.
    // Kind 1 in Oda's entry marks a subordinate, kind 2 in Uesugi's entry marks the master.
    world.daimyo[kUesugi].master = kOda;  // Uesugi serves Oda
    world.daimyo[kOda].partner[0] = kUesugi;
    world.daimyo[kOda].partnerKind[0] = 1;
    world.daimyo[kUesugi].partner[0] = kOda;
    world.daimyo[kUesugi].partnerKind[0] = 2;
    std::vector<std::string> seen;
    TRect gridDuring;
    headless::AnswerWindow(Is<Com08DaimListPalette>(), [&](TWindow& grid) {
        const TRect before = grid.GetWindowRect();
        // Registered from inside the grid's callback, because the information window opens while
        // the grid is still running.
        headless::AnswerWindow(Is<DaimInfoPalette>(), [&](TWindow& w) {
            DaimInfoClient& info = static_cast<DaimInfoPalette&>(w).View();
            // Measured while the information window is up. The grid is shrunk to nothing and not
            // closed, as it is still the parent and comes back at its old size.
            gridDuring = grid.GetWindowRect();
            EXPECT_EQ(w.Caption(), u8"大名情報"_sj);
            EXPECT_EQ(w.GetParent(), &grid);
            EXPECT_EQ(info.GetClientRect().Size(), TSize(624, 88));
            EXPECT_EQ(info.Line(0).substr(0, 24), u8"  上杉  家 当主:  上杉  "_sj);
            EXPECT_EQ(info.Line(3), u8"  上杉  家の支配状況"_sj);
            // Uesugi has a master, so the button with the subordinates id is captioned for the
            // master's land.
            EXPECT_EQ(info.Button(DaimInfoClient::kSubordinatesId).Caption(), u8"[主家国]"_sj);
            EXPECT_EQ(world.game.currentDaimyo, kUesugi);
            // Collected three times, on opening and after each of the two buttons, and compared as
            // one list at the end.
            seen.push_back(Kept());
            EXPECT_EQ(world.kuni[6].mapState, 3);  // Uesugi's own castle, a sixth of province 6
            EXPECT_EQ(world.kuni[4].mapState, 4);
            EXPECT_TRUE(headless::PressButton(info, DaimInfoClient::kSubordinatesId));
            seen.push_back(Kept());
            // The button moves the highlight: province 4 with Oda's castle 24 takes state 3, and
            // Uesugi's province 6 goes back to 4.
            EXPECT_EQ(world.kuni[4].mapState, 3);  // the master's castle
            EXPECT_EQ(world.kuni[6].mapState, 4);
            EXPECT_TRUE(headless::PressButton(info, DaimInfoClient::kAlliesId));
            seen.push_back(Kept());
            // Uesugi's one partner is its master, not an ally (kind 0), so province 4 loses its
            // highlight and nothing replaces it.
            EXPECT_EQ(world.kuni[4].mapState, 4);
            w.PostMessage(WM_CLOSE);
        }, 1);
        // One click on the cell brings up the question and then the information window, so both
        // answers must be waiting before it.
        Yes();
        const TRect cell = DaimListClient::CellRect(kUesugi);
        auto& client = static_cast<DaimListPalette&>(grid).Client();
        headless::Click(headless::ScreenPoint(client, {cell.left + 8, cell.top + 8}));
        EXPECT_EQ(grid.GetWindowRect(), before);  // back at its size
        // An extinct house's cell asks nothing.
        const TRect extinct = DaimListClient::CellRect(5);
        // No answer is registered for this click, and the costs checked at the end allow for one
        // paid look only.
        headless::Click(headless::ScreenPoint(client, {extinct.left + 8, extinct.top + 8}));
        grid.PostMessage(WM_CLOSE);
    }, 1);
    Client().Com08Start();
    EXPECT_EQ(gridDuring.Width(), 0);
    EXPECT_EQ(gridDuring.Height(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{u8"  上杉  家の支配状況   [自国領]"_sj, u8"  上杉  家の支配状況   [主家国]"_sj,
                                              u8"  上杉  家の支配状況   [同盟国]"_sj}));
    // One look was paid for: 5 - 1 = 4 CP and 500 - 20 = 480 money.
    EXPECT_EQ(world.daimyo[kPlayer].cp, 4);
    EXPECT_EQ(int{world.daimyo[kPlayer].money}, 480);
    // It was Uesugi while the information window was open, so the command has to put the player
    // back.
    EXPECT_EQ(world.game.currentDaimyo, kPlayer);
    EXPECT_EQ(world.kuni[3].mapState, kKuniMarked);  // the player's corps again
    EXPECT_EQ(world.siro[36].relMark, 1);             // marked for the player again
}

TEST_F(InfoWindows, TheCorpsListScrollsToItsLastCorpsAndARowMakesItsProvinceCurrent) {
    // Seven corps more, in castles 19 and 20: ten in all.
    world.siro[20].owner = kPlayer;
    // Corps 3 to 9 with generals 110 to 116: the first goes to castle 18, the next three to 19 and
    // the last three to 20. With corps 0, 1 and 2 that makes ten.
    for (int i = 0; i < 7; ++i) {
        fixture::PlaceCorps(3 + i, i == 0 ? 18 : i < 4 ? 19 : 20, {110 + i});
        fixture::ListCorps(kPlayer, 3 + i);
    }
    // A corps that has acted is drawn in RGB(128, 128, 0) instead of black, which the colour check
    // after scrolling relies on.
    world.gundan[2].flags = 1;  // acted
    headless::AnswerWindow(Is<GunListPalette>(), [&](TWindow& w) {
        GunListClient& list = static_cast<GunListPalette&>(w).View();
        EXPECT_EQ(list.GetClientRect().Size(), TSize(672, 389));
        int lo = -1, hi = -1;
        list.ScrollBar().GetRange(lo, hi);
        // One scroll position per corps: ten corps give 0 to 9, so the last corps can be scrolled
        // up to the top row.
        EXPECT_EQ(hi, 9);
        EXPECT_EQ(list.Row(0).lines[0].substr(0, 18), u8"  武田  信玄  軍団"_sj);
        EXPECT_EQ(list.Row(0).colour, RGB(0, 0, 0));
        headless::ClickWindow(list, {2, 2});  // between the rows: nothing
        EXPECT_TRUE(w.IsWindow());
        // Moves the thumb and then calls the handler with the same position, as a drag of the bar
        // would. Setting the position is not relied on to scroll the list.
        InHandler(list, [&] {
            list.ScrollBar().SetPosition(9);
            list.EvVScroll(SB_THUMBPOSITION, 9, &list.ScrollBar());
        });
        // listTop is the list index shown in row 0. At 9 the tenth corps fills row 0 and the rows
        // below it are empty.
        EXPECT_EQ(world.game.listTop, 9);
        EXPECT_NE(list.Row(0).lines[0].find("K05"), std::string::npos);  // corps 2, the last by castle
        EXPECT_EQ(list.Row(0).colour, RGB(128, 128, 0));
        for (int r = 1; r < GunListClient::kRows; ++r) EXPECT_EQ(list.Row(r).lines[0], "") << r;
        // A click inside row 0, which now holds corps 2. It closes the list and makes province 5,
        // where its castle 30 lies, the current one.
        headless::ClickWindow(list, {100, 20});
    }, 1);
    Client().Com10Start();
    EXPECT_FALSE(GunListPalette::IsOpen());
    EXPECT_EQ(Kept(), "");  // ended
    EXPECT_EQ(world.game.currentKuni, 5);
    EXPECT_EQ(world.game.pickedKuni, 5);
    EXPECT_EQ(world.ui.senOpen, 1);
    EXPECT_EQ(world.kuni[5].mapState, 4);  // its state kept, though it is drawn lit
}

TEST_F(InfoWindows, TheGeneralsListTurnsAroundByItsHeaderAndARowMakesItsProvinceCurrent) {
    // The head, general 100, is given no loyalty here; his column shows dashes.
    world.busyo[101].loyalty = 90;
    world.busyo[102].loyalty = 50;
    world.busyo[103].loyalty = 70;
    world.busyo[101].age = 20;
    world.busyo[102].age = 60;
    world.busyo[103].age = 40;
    headless::AnswerWindow(Is<BListPalette>(), [&](TWindow& w) {
        BListClient& list = static_cast<BListPalette&>(w).View();
        // Joins the row number and the first two characters of the loyalty column for four rows.
        // Loyalty 90 is right-aligned, so the cut leaves " 9".
        const auto order = [&] {
            std::string o;
            for (int r = 0; r < 4; ++r) o += list.Row(r).substr(0, 4) + "|" + list.Row(r).substr(23, 2) + ",";
            return o;
        };
        // By loyalty: the head, then 90, 70, 50.
        EXPECT_EQ(order(), "   1|--,   2| 9,   3| 7,   4| 5,");
        // Pressing the header of the current key turns the whole order round, the head included,
        // who moves from first to last. The row numbers stay 1 to 4 because they count positions,
        // not generals.
        EXPECT_TRUE(headless::PressButton(list, 104));  // 忠誠 again: reversed
        EXPECT_EQ(order(), "   1| 5,   2| 7,   3| 9,   4|--,");
        // The player has four generals, 100 to 103, so the fifth row is already empty.
        EXPECT_EQ(list.Row(4).substr(0, 4), "----");
        EXPECT_TRUE(headless::PressButton(list, 104));
        EXPECT_EQ(order(), "   1|--,   2| 9,   3| 7,   4| 5,");
        EXPECT_TRUE(headless::PressButton(list, 101));  // 番号 sorts nothing
        EXPECT_EQ(info::generalSortKey, info::kSortLoyalty);
        EXPECT_TRUE(headless::PressButton(list, 103));  // 年齢
        // A newly chosen key starts with the highest value: 60, the age of general 102.
        EXPECT_EQ(list.Row(0).substr(0, 4) + list.Row(0).substr(19, 3), "   1 60");
        EXPECT_EQ(info::generalSortKey, info::kSortAge);
        headless::ClickWindow(list, {100, 52 + 3});  // row 0: general 102, of castle 18
    }, 1);
    // A province that no general here belongs to, so the 3 expected afterwards must come from the
    // clicked row: general 102, corps 1, castle 18.
    world.game.currentKuni = 9;
    Client().Com11Start();
    EXPECT_FALSE(BListPalette::IsOpen());
    EXPECT_EQ(world.game.currentKuni, 3);

    // A house without corps: the message counts none and every row is dashes.
    for (auto& g : world.daimyo[kPlayer].gundan) g = -1;
    // Filled inside the callback, while the list is open and its message still stands.
    std::string message;
    headless::AnswerWindow(Is<BListPalette>(), [&](TWindow& w) {
        BListClient& list = static_cast<BListPalette&>(w).View();
        message = Kept();
        for (int r = 0; r < BListClient::kRows; ++r) EXPECT_EQ(list.Row(r).substr(0, 4), "----") << r;
        headless::ClickWindow(list, {100, 60});  // a row without a general only closes
    }, 1);
    Client().Com11Start();
    EXPECT_EQ(message, u8"  武田  家　武将総数 0人"_sj);
    // Still the province left by the first run, as the click on an empty row picked nothing.
    EXPECT_EQ(world.game.currentKuni, 3);
}

TEST_F(InfoWindows, AProvinceIsPickedOnTheMapLookedAtAndLeftForTheStartProvince) {
    LoadSenzyutu(&Client().mainCommand, 3);
    // The picked province's record is loaded over world.senzyutu during the look, so this copy is
    // what the command must have restored by the time the window closes.
    const SenzyutuRecord home = world.senzyutu;
    Client().OpenKuniMap();
    Client().Com09Start();
    // While a province is being picked, both buttons of the national map belong to the command and
    // the province map ignores clicks. The end of the test checks that all three modes are put
    // back.
    EXPECT_EQ(Client().mapWindow->leftMode, 8);
    EXPECT_EQ(Client().mapWindow->rightMode, 8);
    EXPECT_EQ(Map()->ClickMode(), kSenIgnore);
    EXPECT_EQ(world.kuni[3].mapState, kKuniMarked);  // the player has a share
    EXPECT_EQ(world.kuni[4].mapState, kKuniPlain);

    headless::ClickWindow(*Client().mapWindow, {2, 2});  // the frame: no province
    EXPECT_EQ(world.game.pickedKuni, kNone8);

    Yes();
    // Shows that the callback ran at all; if the window never opened, the checks inside it would
    // be skipped without a failure.
    bool shown = false;
    headless::AnswerWindow(Is<InfoSenPalette>(), [&](TWindow& w) {
        SenClient& view = static_cast<InfoSenPalette&>(w).View();
        shown = true;
        EXPECT_EQ(w.Caption(), u8"国情報(諜報)"_sj);
        EXPECT_EQ(view.ClickMode(), kSenInfo);
        EXPECT_EQ(world.game.currentKuni, 4);
        // rfind with position 0 tries the start of the string alone, so this tests for a prefix.
        EXPECT_EQ(view.InfoLines()[0].rfind(u8"   K04国"_sj, 0), 0u) << view.InfoLines()[0];
        EXPECT_EQ(Kept(), u8"城を指定して、情報を見て下さい"_sj);
        w.PostMessage(WM_CLOSE);
    }, 1);
    ClickMap(4);
    EXPECT_TRUE(shown);
    EXPECT_EQ(world.daimyo[kPlayer].cp, 4);
    EXPECT_EQ(int{world.daimyo[kPlayer].money}, 480);
    EXPECT_EQ(world.game.currentKuni, 3);
    EXPECT_EQ(std::memcmp(&world.senzyutu, &home, sizeof home), 0);  // the start province's own icons
    EXPECT_EQ(Kept(), u8"情報を見たい国を選択して下さい(全国地図内で右ｸﾘｯｸ:ｷｬﾝｾﾙ)"_sj);

    // A province with the player's castles is free.
    std::string asked;
    // Button 2 declines, so no information window follows and none is prepared. The question is
    // read while the dialog is still up.
    headless::AnswerDialog(kConfirmDialogId, [&](TDialog& d) {
        asked = Kept();
        EXPECT_TRUE(headless::PressButton(d, 2));
    }, 1);
    ClickMap(5);
    EXPECT_EQ(asked, u8"K05国の情報を、見ますか？"_sj);
    EXPECT_EQ(world.daimyo[kPlayer].cp, 4);

    ClickMap(7, 1);  // a right click ends the command
    EXPECT_EQ(Client().mapWindow->leftMode, TR5Window::kSelectKuni);
    EXPECT_EQ(Client().mapWindow->rightMode, TR5Window::kNoClick);
    EXPECT_EQ(Map()->ClickMode(), kSenShowSiro);
    // The right click fell on province 7, but the pick goes back to the start province.
    EXPECT_EQ(world.game.pickedKuni, 3);
    EXPECT_EQ(world.kuni[4].mapState, kKuniPlain);
    EXPECT_EQ(world.game.messagePrefix[0], '\0');
}

TEST_F(InfoWindows, EachMapViewColoursItsShareUntilARightClickOnTheMap) {
    // Each bond needs an entry in both houses. Oda becomes an ally and Uesugi a subordinate, which
    // gives the ally and subordinate views one province each to colour.
    world.daimyo[kPlayer].partner[0] = kOda;
    world.daimyo[kPlayer].partnerKind[0] = 0;  // an ally
    world.daimyo[kOda].partner[0] = kPlayer;
    world.daimyo[kOda].partnerKind[0] = 0;
    world.daimyo[kPlayer].partner[1] = kUesugi;
    world.daimyo[kPlayer].partnerKind[1] = 1;  // a subordinate
    world.daimyo[kUesugi].partner[0] = kPlayer;
    world.daimyo[kUesugi].partnerKind[0] = 2;
    world.daimyo[kUesugi].master = kPlayer;
    // The marks from SetUp were made before these bonds existed, so they are worked out again.
    MarkSiroRelations(kPlayer);
    world.kuni[7].gunLevel = 2;
    struct Case {
        int command;
        // A pointer to the member function that starts the command, so one loop can run all four
        // views.
        void (TR5MDIClient::*start)();
        const char* title;
        int rightMode;
        int lit;  // the province of a share
    };
    const Case cases[] = {
        {56, &TR5MDIClient::Com56Start, u8"［軍備： 自国領 ］"_sj, 10, 3},
        {57, &TR5MDIClient::Com57Start, u8"［軍備： 同盟国 ］"_sj, 20, 4},
        {58, &TR5MDIClient::Com58Start, u8"［軍備： 従属国 ］"_sj, 30, 6},
        {59, &TR5MDIClient::Com59Start, u8"［軍備： 鉄炮国 ］"_sj, 40, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Every pass begins from the player's plain colours and a busy flag of 1, so neither is
        // left over from the view before.
        Client().ColourKuniMap(kPlayer, 0);
        world.ui.busy = 1;
        (Client().*c.start)();
        EXPECT_EQ(std::string(world.game.messagePrefix), c.title);
        EXPECT_EQ(Client().mapWindow->leftMode, TR5Window::kNoClick);
        EXPECT_EQ(Client().mapWindow->rightMode, c.rightMode);
        if (c.command == 59) {
            EXPECT_EQ(world.kuni[7].mapState, kKuniPlain);  // drawn, not recorded
        } else {
            EXPECT_EQ(world.kuni[c.lit].mapState, kKuniPartial);
            // Among the provinces with living houses only the view's own is partial. For command
            // 57 that is province 4, with Oda's castle 24, while 3 and 6 stay plain.
            for (int p : {3, 4, 6}) EXPECT_EQ(world.kuni[p].mapState, p == c.lit ? kKuniPartial : kKuniPlain) << p;
        }
        ClickMap(9);  // a left click does nothing
        // The flag still being set shows that the view goes on running; the right click below
        // clears it.
        EXPECT_EQ(world.ui.busy, 1);
        ClickMap(9, 1);
        EXPECT_EQ(world.ui.busy, 0);
        EXPECT_EQ(Client().mapWindow->leftMode, TR5Window::kSelectKuni);
        EXPECT_EQ(Client().mapWindow->rightMode, TR5Window::kNoClick);
        EXPECT_EQ(world.kuni[3].mapState, kKuniMarked);
    }
}

TEST_F(InfoWindows, TheOrganisationWindowMovesAGeneralWithTwoClicksAndPaysOnlyOnItsEnd) {
    // A third corps in castle 18 as a place to move to. Corps 2 stands in castle 30 and takes no
    // part.
    fixture::PlaceCorps(3, 18, {104});
    fixture::ListCorps(kPlayer, 3);
    // The CP charged when the organisation is finished. It is used up by that: CP falls from 5 to
    // 4 and listCost returns to 0.
    world.game.listCost = 1;
    // Slots run four to a corps, in the order of the castle's corps: 0 to 3 for corps 0, 4 to 7
    // for corps 1, 8 to 11 for corps 3. Slot 9 is therefore the second place of corps 3.
    const auto slotPoint = [](TWindow& client, int slot) {
        const TRect r = OrganizeClient::SlotRect(slot);
        return headless::ScreenPoint(client, {r.left + 40, r.top + 10});
    };
    std::vector<TColor> picked;
    headless::AnswerWindow(Is<OrganizePalette>(), [&](TWindow& w) {
        OrganizeClient& client = static_cast<OrganizePalette&>(w).Client();
        EXPECT_EQ(w.Caption(), u8"軍団編成"_sj);
        const TRect frame = w.GetWindowRect(), main = Frame().GetWindowRect();
        // The window is centred on the main window. Both halves are rounded down separately, so
        // the check must divide in the same way to match to the pixel.
        EXPECT_EQ(frame.left, main.left + main.Width() / 2 - frame.Width() / 2);
        EXPECT_EQ(frame.top, main.top + main.Height() / 2 - frame.Height() / 2);
        EXPECT_EQ(Kept(), u8"どの武将を移動させますか？"_sj);
        headless::Click(headless::ScreenPoint(client, {200, 116}));  // between the frames
        // Step 0 means no general is picked; the click between the frames has to leave it so.
        EXPECT_EQ(client.Organisation()->Step(), 0);
        headless::Click(slotPoint(client, 1));  // 101
        const TRect slot = OrganizeClient::SlotRect(1);
        // Finds the slot's text by where it was drawn, 4 to the right and 2 below the slot's
        // corner, and keeps its colour. This has to happen before the second click ends the move.
        for (const auto& t : headless::TextsOf(client))
            if (t.pos == TPoint{slot.left + 4, slot.top + 2}) picked.push_back(t.colour);
        headless::MoveMouse(slotPoint(client, 9));
        EXPECT_EQ(client.HoveredSlot(), 9);
        headless::MoveMouse(slotPoint(client, 1));  // the picked one: no destination
        EXPECT_EQ(client.HoveredSlot(), 9);
        headless::Click(slotPoint(client, 9));  // into 104's corps
        EXPECT_TRUE(headless::PressButton(client, OrganizeClient::kFinishId));
    }, 1);
    Client().RunGundanOrganisation(18);
    EXPECT_EQ(picked, std::vector<TColor>{kRed});
    EXPECT_EQ(int{world.gundan[3].busyo[1]}, 101);
    EXPECT_EQ(world.daimyo[kPlayer].cp, 4);
    EXPECT_EQ(world.game.listCost, 0);

    // 中止 after a move, or the close box: everything back.
    const std::vector<uint8_t> before = TableBytes();
    // The finished run left the cost at 0, so it is set again for the two cancelled runs.
    world.game.listCost = 1;
    for (bool closeBox : {false, true}) {
        headless::AnswerWindow(Is<OrganizePalette>(), [&](TWindow& w) {
            OrganizeClient& client = static_cast<OrganizePalette&>(w).Client();
            headless::Click(slotPoint(client, 4));  // 102
            // Slot 1 is free because 101 moved to corps 3 in the first run.
            headless::Click(slotPoint(client, 1));  // beside the head
            // A move is written to the world's tables at once, not held back until the finish, so
            // cancelling has to undo it.
            EXPECT_NE(TableBytes(), before);
            if (closeBox) w.PostMessage(WM_CLOSE);
            else EXPECT_TRUE(headless::PressButton(client, OrganizeClient::kCancelId));
        }, 1);
        Client().RunGundanOrganisation(18);
        EXPECT_EQ(TableBytes(), before) << closeBox;
        EXPECT_EQ(world.daimyo[kPlayer].cp, 4);
        EXPECT_EQ(Kept(), u8"編成を行なう城を選んで下さい(CP 1)"_sj);
    }
}

TEST_F(InfoWindows, TheCastleDataWindowShowsACastleAndItsCorpsDataWindowRunsOverIt) {
    Client().mainCommand.Resume();  // the corps data window suspends it for its run
    world.siro[18].picture = 1;
    world.siro[19].picture = 9;  // past the sheet of four
    world.gundan[0].lender = kOda;
    // An icon names a castle and its place on the province map. Columns 2, 8 and 14 are hit below
    // by the clicks at x 20, 70 and 120.
    world.senzyutu.icon[0] = {18, 2, 2};
    world.senzyutu.icon[1] = {19, 8, 2};
    world.senzyutu.icon[2] = {24, 14, 2};
    Client().OpenKuniMap();
    SenClient& view = *Map();
    headless::ClickWindow(view, {20, 20});
    auto* palette = dynamic_cast<SiroDataPalette*>(view.SiroData());
    // Stops the test here, as the lines below use the pointer.
    ASSERT_NE(palette, nullptr);
    SiroDataClient& data = palette->View();
    EXPECT_EQ(palette->Caption(), u8"城情報"_sj);
    EXPECT_EQ(data.GetClientRect().Size(), TSize(250, 170));
    EXPECT_EQ(data.Line(0), u8"  S018城   武田  家"_sj);
    EXPECT_EQ(data.CorpsButton(0).Caption(), u8"  武田  信玄  軍団 100  0 援"_sj);
    // Castle 18 holds two corps, so the first two buttons are live and the third is disabled.
    EXPECT_TRUE(data.CorpsButton(1).IsWindowEnabled());
    EXPECT_FALSE(data.CorpsButton(2).IsWindowEnabled());
    EXPECT_EQ(data.GetBkgndColor(), RGB(0, 0, 128));
    // Tells a picture from bare background by one pixel at (36, 30). A TColor keeps red in its
    // lowest byte while the screen pixel keeps it in the highest of three, so the background is
    // reordered first: RGB(128, 0, 0) becomes 0x800000.
    const auto pictureShown = [](SiroDataClient& c) {
        const TPoint p = headless::ScreenPoint(c, {36, 30});
        const TColor b = c.GetBkgndColor();
        return headless::ScreenPixel(p.x, p.y) != static_cast<uint32_t>(GetRValue(b) << 16 | GetGValue(b) << 8 | GetBValue(b));
    };
    // Painting waits in the message queue, so it has to be run before a pixel is read.
    headless::RunPending();
    EXPECT_TRUE(pictureShown(data));

    bool ran = false;
    headless::AnswerWindow(Is<GunDataPalette>(), [&](TWindow& w) {
        GunDataClient& corps = static_cast<GunDataPalette&>(w).View();
        ran = true;
        EXPECT_EQ(w.Caption(), u8"軍団情報"_sj);
        // The corps data window is laid exactly over the client area of the castle data window.
        EXPECT_EQ(w.GetWindowRect().TopLeft(), data.ClientOriginOnScreen());
        EXPECT_EQ(corps.GetClientRect().Size(), TSize(392, 128));
        EXPECT_EQ(corps.Line(1).substr(0, 14), u8"  武田  信玄  "_sj);
        EXPECT_EQ(corps.LineColour(1), RGB(0, 255, 255));  // the house head
        EXPECT_EQ(corps.LineColour(2), kWhite);
        EXPECT_TRUE(Client().mainCommand.IsState(R5Command::kSuspended));
        // Neither another castle clicked on the map nor the end of a command replaces the
        // window that owns this one.
        InHandler(view, [&] { view.EvLButtonDown(0, {70, 20}); });
        InHandler(view, [&] { view.Redraw(); });
        EXPECT_EQ(view.SiroData(), palette);
        w.PostMessage(WM_CLOSE);
    }, 1);
    // The press returns after the corps data window has closed, so ran and the resumed command can
    // be checked straight away.
    EXPECT_TRUE(headless::PressButton(data, SiroDataClient::kFirstCorpsId));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(Client().mainCommand.IsState(R5Command::kSuspended));

    // Another castle replaces it; a picture past the sheet leaves the background.
    headless::ClickWindow(view, {70, 20});
    headless::RunPending();
    // Fetched anew, because the click put another window in place of the first; palette and data
    // must not be used from here on.
    auto* next = dynamic_cast<SiroDataPalette*>(view.SiroData());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->View().Siro(), 19);
    EXPECT_FALSE(pictureShown(next->View()));
    // The end of a command shows the last castle again, refreshed.
    world.siro[19].food = 99;
    view.Redraw();
    headless::RunPending();
    auto* again = dynamic_cast<SiroDataPalette*>(view.SiroData());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->View().Line(2).find("99"), std::string::npos);
    // A foreign castle takes the colour of its relation.
    headless::ClickWindow(view, {120, 20});
    auto* foreign = dynamic_cast<SiroDataPalette*>(view.SiroData());
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(foreign->View().GetBkgndColor(), RGB(128, 0, 0));
    // Undoes the Resume at the start of the test.
    Client().mainCommand.Suspend();
}

TEST_F(InfoWindows, OverLongTextsAndRowsOutsideTheWindowsTakeTheirErrorPaths) {
    // For SetItem, 159 characters is the longest text accepted and 160 is already refused.
    const std::string long160(160, 'x'), long180(180, 'x'), fits(159, 'y');
    // Each refused call below raises a message box, so the answer must be in place before the
    // first of them.
    headless::AnswerMessageBox("Error : ", IDOK);
    GunListClient corps;
    corps.Item(0, 0, fits.c_str(), 7);
    // The three refused calls: a text that is too long, a row past the last, and a line past the
    // second. A refused text leaves its line empty.
    corps.Item(0, 1, long180.c_str(), 7);
    corps.Item(8, 0, "row 8", 7);
    corps.Item(0, 2, "line 2", 7);
    EXPECT_EQ(corps.Row(0).lines[0], fits);
    EXPECT_EQ(corps.Row(0).lines[1], "");
    BListClient generals;
    // Row 14 is the last one and 15 lies just outside.
    generals.SetItem(14, fits.c_str());
    generals.SetItem(0, long160.c_str());
    generals.SetItem(15, "row 15");
    EXPECT_EQ(generals.Row(14), fits);
    EXPECT_EQ(generals.Row(0), "");
    std::vector<std::string> boxes;
    for (const auto& b : headless::MessageBoxLog()) boxes.push_back(b.text);
    // The log keeps the order of the calls: three boxes from the corps list, then two from the
    // generals list.
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error : GundanListWindow::Item()", "Error : GundanListWindow::Item()",
                                               "Error : GundanListWindow::Item()", "Error : BListClient::SetItem()",
                                               "Error : BListClient::SetItem()"}));
    // The information and data windows refuse them without a word.
    DaimInfoClient house;
    house.SetLine(0, fits.c_str());
    // The refused text does not clear the line, so the 159 characters set before it remain.
    house.SetLine(0, long160.c_str());
    house.SetLine(4, "line 4");
    EXPECT_EQ(house.Line(0), fits);
    SiroDataClient castle;
    castle.SetLine(3, long160.c_str());
    castle.SetGundanLine(3, "button 3", true, 7);
    castle.SetGundanLine(0, long160.c_str(), false, 7);
    EXPECT_EQ(castle.Line(3), "");
    GunDataClient data;
    data.SetLine(6, "line 6", 5);
    data.SetLine(5, long160.c_str(), 5);
    EXPECT_EQ(data.Line(5), "");
    // Still the five boxes from the two lists, so none of the refusals by the last three windows
    // raised one.
    EXPECT_EQ(headless::MessageBoxLog().size(), 5u);
}

}  // namespace
