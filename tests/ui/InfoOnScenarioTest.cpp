// The information commands and the organisation window on the generated 1560 scenario, begun as
// a player begins a game and run through the command panel of the first armaments turn: what
// each costs against the price table, the draws made, a declined look that leaves the tables
// as they were, and pictures of the windows and the map views (headless captures, written to
// VESKA_CAPTURE_DIR when it is set).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "core/WorldSnapshot.h"
#include "gfx/InfoSenPalette.h"
#include "gfx/MainDib.h"
#include "gfx/SenClient.h"
#include "gfx/TR5Window.h"
#include "platform/Dialog.h"
#include "platform/TabControl.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "res/DialogIds.h"
#include "rules/CommandTables.h"
#include "rules/GundanOrganisation.h"
#include "rules/TableIndex.h"
#include "tests/support/GameShell.h"
#include "tests/support/RealFonts.h"
#include "ui/BListPalette.h"
#include "ui/CmdPalette.h"
#include "ui/ComLists.h"
#include "ui/DaimInfoPalette.h"
#include "ui/GunDataPalette.h"
#include "ui/GunListPalette.h"
#include "ui/ListPalette.h"
#include "ui/OrganizePalette.h"
#include "ui/SiroDataPalette.h"
#include "ui/UsrCmd.h"

namespace {

// Tabs of the armaments phase.
constexpr int kArmyTab = 1, kSpyTab = 4, kStatusTab = 5;

// Makes the test by which AnswerWindow recognises its window. The dynamic_cast also accepts
// classes derived from T and turns down other windows without error.
template <class T>
std::function<bool(TWindow&)> Is() {
    return [](TWindow& w) { return dynamic_cast<T*>(&w) != nullptr; };
}

// Arms a reply to the confirmation dialog, so it must be called before the click that raises the
// question. In these tests 1 accepts and 2 declines.
void Answer(int button) {
    headless::AnswerDialog(kConfirmDialogId, [button](TDialog& d) { EXPECT_TRUE(headless::PressButton(d, button)); }, 1);
}

// A failed capture is reported as a test failure, but the ASSERT leaves only this function and the
// caller goes on.
void Shoot(const char* name) {
    const char* dir = std::getenv("VESKA_CAPTURE_DIR");
    // An unset and an empty variable both fall back to the test's temporary directory. With the
    // variable set to out, the name corps-list gives out/corps-list.png.
    const std::string path = (dir && *dir ? std::string(dir) + "/" : ::testing::TempDir()) + name + ".png";
    ASSERT_TRUE(headless::CaptureScreen(path));
    std::printf("%s: %s\n", name, path.c_str());
}

// Counts the draws while it lives.
struct Draws {
    // The observer holds this object's address, so the object must stay where it is until the
    // destructor takes the observer away. There is one observer slot and it is reset to null, not
    // to an earlier observer, so two of these must not overlap.
    Draws() {
        world.random.observer = [this](int n, int) { bounds.push_back(n); };
    }
    ~Draws() { world.random.observer = nullptr; }
    std::vector<int> bounds;
};

class InfoOnScenario : public GameShellTest {
protected:
    // Palette positions are set before the shell starts, and the game begins only once the shell
    // runs. The steps rely on this order.
    void SetUp() override {
        GameShellTest::SetUp();
        ArrangePalettes();
        world.palettePos[5] = {660, 372};  // the province map clear of the national map
        StartShell();
        player_ = BeginNewGame(kScenario1560, [] { return HouseOfRank(3); });
        headless::AnswerDialogWith(kConfirmDialogId, 2, -1);  // generals who appear are declined
        // The tests press panel buttons at once, so set-up waits until the panel is visible, the
        // phase is 2 and nothing is busy. The client and panel are checked for null because ticks
        // pass before they exist.
        ASSERT_TRUE(TicksUntil([] {
            TR5MDIClient* c = MainClient();
            return c && c->cmdPalette && c->cmdPalette->IsWindowVisible() && world.game.phase == 2 && !world.ui.busy;
        }, 3000));
        ASSERT_TRUE(fonts_.Loaded()) << fonts_.Error();
        // The price depends on the rank of the player's house, so it is looked up after the game
        // has begun.
        price_ = ByRank(SpyPriceByRank, world.daimyo[player_].rank);
    }

    UsrCmd& Panel() const { return dynamic_cast<CmdPalette*>(Client().cmdPalette)->Panel(); }
    // Presses command button `button` of tab `tab` as the player does.
    void Press(int tab, int button) {
        // The tab is changed before the press because the button ids are shared between tabs:
        // button 0 is kCommandButton1 on the armies tab and on the espionage tab alike. The button
        // number counts from 0.
        auto* tabs = dynamic_cast<TTabControl*>(Panel().ChildWithId(kCommandTabs));
        tabs->SetSel(tab);
        Panel().TabSelChange();
        EXPECT_TRUE(headless::PressButton(Panel(), kCommandButton1 + button));
    }
    int Cp() const { return world.daimyo[player_].cp; }
    int Money() const { return world.daimyo[player_].money; }
    // Another living house with a castle, and the province its head stands in.
    int OtherHouse() const {
        for (int h = 0; h < kDaimyoCount; ++h) {
            const int head = BusyoAt(world.daimyo[h].head);
            // The order of the tests matters: HeadKuni indexes by the head and his corps without
            // checking them, so both must be known to be valid first. The house must also be its
            // own master, and its province must give 0 for the player's control.
            if (h != player_ && head >= 0 && CorpsAt(world.busyo[head].gundan) >= 0 && world.daimyo[h].master == h &&
                KuniControl(HeadKuni(h), player_) == 0)
                return h;
        }
        return -1;
    }
    // Follows house, head, corps and castle to the province. The caller must make sure that the
    // house has a head and that he belongs to a corps.
    static int HeadKuni(int house) { return SiroKuni(world.gundan[world.busyo[world.daimyo[house].head].gundan].siro); }
    // A point of province p on the national map, in its picture.
    TPoint PictureIn(int province) const {
        const MainDib& map = Client().mapWindow->Dib();
        // Samples every second pixel, row by row, and stops at the first match; a match at (100,
        // 40) returns (101, 41). A found point is thus at least (1, 1), which keeps (0, 0) free to
        // mean that the province was not found.
        for (int y = 0; y < MainDib::kHeight; y += 2)
            for (int x = 0; x < MainDib::kWidth; x += 2)
                if (map.KuniAt(x, y) == province) return {x + 1, y + 1};
        return {0, 0};
    }

    int player_ = -1;
    int price_ = 0;
    RealFonts fonts_;
};

// Runs the four espionage commands in one game, so the expected costs add up: one point and one
// price for the house, the same again for the province, nothing for the two lists.
TEST_F(InfoOnScenario, TheEspionageTabLooksAtAHouseAProvinceTheCorpsAndTheGenerals) {
    const int other = OtherHouse();
    ASSERT_GE(other, 0);
    const int cp = Cp(), money = Money();
    // Lives to the end of the test and so covers all four commands.
    Draws draws;

    // 8: 中止 at the question leaves every table as it was; then a look, paid for.
    const std::vector<uint8_t> before = TableBytes();
    // The checks on the inner window run only if it opens; without this flag the test could pass
    // with those checks skipped.
    bool sawInfo = false;
    // Handlers are armed before the action that opens their window, because Press comes back only
    // after the grid has been dealt with. The nested windows follow the same rule.
    headless::AnswerWindow(Is<Com08DaimListPalette>(), [&](TWindow& w) {
        DaimListClient& grid = static_cast<DaimListPalette&>(w).Client();
        const TRect cell = DaimListClient::CellRect(other);
        const TPoint at = headless::ScreenPoint(grid, {cell.left + 8, cell.top + 8});
        Answer(2);
        headless::Click(at);
        EXPECT_EQ(TableBytes(), before);
        EXPECT_TRUE(headless::PressButton(grid, DaimListClient::kFirstRankId + 3));  // 戦国大名 lit
        headless::MoveMouse(at);
        Shoot("grid-rank-lit");
        // Armed ahead of the second click, whose accepted question leads to this window.
        headless::AnswerWindow(Is<DaimInfoPalette>(), [&](TWindow& info) {
            DaimInfoClient& c = static_cast<DaimInfoPalette&>(info).View();
            sawInfo = true;
            EXPECT_EQ(c.Line(3), DaimyoName(other) + u8"家の支配状況"_sj);
            Shoot("house-info-own");
            EXPECT_TRUE(headless::PressButton(c, DaimInfoClient::kAlliesId));
            Shoot("house-info-allies");
            EXPECT_TRUE(headless::PressButton(c, DaimInfoClient::kSubordinatesId));
            Shoot("house-info-subordinates");
            // The close is posted, not carried out on the spot, so the handler can finish using
            // the window before it goes away.
            info.PostMessage(WM_CLOSE);
        }, 1);
        // The same cell is clicked again: a house whose question was declined must still be open
        // to choice.
        Answer(1);
        headless::Click(at);
        w.PostMessage(WM_CLOSE);
    }, 1);
    Press(kSpyTab, 0);
    EXPECT_TRUE(sawInfo);
    EXPECT_EQ(world.ui.busy, 0);
    // Two clicks but one charge, since the declined question costs nothing.
    EXPECT_EQ(Cp(), cp - 1);
    EXPECT_EQ(Money(), money - price_);

    // 9: a foreign province, its castle and the corps there.
    const int target = HeadKuni(other);
    // Unlike the first command this opens no window yet: it puts the map into picking mode and
    // stays busy until the player is done.
    Press(kSpyTab, 1);
    EXPECT_EQ(world.ui.busy, 1);
    EXPECT_EQ(Client().mapWindow->leftMode, TR5Window::kPickKuniInfo);
    ASSERT_EQ(world.kuni[target].mapState, kKuniPlain);  // espionage
    // Looking at a foreign province must not make it the current one; this is compared after the
    // look.
    const int start = world.game.currentKuni;
    bool sawCorps = false;
    headless::AnswerWindow(Is<InfoSenPalette>(), [&](TWindow& w) {
        SenClient& view = static_cast<InfoSenPalette&>(w).View();
        const int castle = world.busyo[world.daimyo[other].head].gundan >= 0
                               ? world.gundan[world.busyo[world.daimyo[other].head].gundan].siro
                               : -1;
        TPoint icon;
        // GetSiroPos returns 0 on success and fills in the icon's position, which the click below
        // then aims 12 pixels into.
        ASSERT_EQ(view.Dib().GetSiroPos(castle, icon), 0);
        headless::ClickWindow(view, {icon.x + 12, icon.y + 12});
        auto* data = dynamic_cast<SiroDataPalette*>(view.SiroData());
        ASSERT_NE(data, nullptr);
        // Places the castle data 4 pixels to the right of the province map, so that the capture
        // shows the two side by side.
        data->MoveWindow(w.GetWindowRect().right + 4, w.GetWindowRect().top, data->GetWindowRect().Width(),
                         data->GetWindowRect().Height());
        headless::AnswerWindow(Is<GunDataPalette>(), [&](TWindow& corps) {
            sawCorps = true;
            // The strings are CP932, so 14 is a count of bytes: room for seven double-byte
            // characters of the head's name.
            EXPECT_EQ(static_cast<GunDataPalette&>(corps).View().Line(1).substr(0, 14),
                      FormatBusyoName(BusyoName(world.daimyo[other].head)));
            Shoot("castle-and-corps-data");
            corps.PostMessage(WM_CLOSE);
        }, 1);
        // The castle's corps buttons follow its garrison slots, so slot 2 has the id kFirstCorpsId
        // + 2.
        const int slot = FindSiroGundanSlot(world.busyo[world.daimyo[other].head].gundan);
        EXPECT_TRUE(headless::PressButton(data->View(), SiroDataClient::kFirstCorpsId + slot));
        w.PostMessage(WM_CLOSE);
    }, 1);
    Answer(1);
    headless::ClickWindow(*Client().mapWindow, PictureIn(target));
    EXPECT_TRUE(sawCorps);
    EXPECT_EQ(Cp(), cp - 2);
    EXPECT_EQ(Money(), money - 2 * price_);
    EXPECT_EQ(world.game.currentKuni, start);
    // The last argument 1 makes this a right click, which ends the picking mode and clears the
    // busy state.
    headless::ClickWindow(*Client().mapWindow, PictureIn(target), 1);
    EXPECT_EQ(world.ui.busy, 0);

    // 10 and 11: free.
    headless::AnswerWindow(Is<GunListPalette>(), [&](TWindow& w) {
        GunListClient& list = static_cast<GunListPalette&>(w).View();
        EXPECT_FALSE(list.Row(0).lines[0].empty());
        Shoot("corps-list");
        w.PostMessage(WM_CLOSE);
    }, 1);
    Press(kSpyTab, 2);
    headless::AnswerWindow(Is<BListPalette>(), [&](TWindow& w) {
        BListClient& list = static_cast<BListPalette&>(w).View();
        EXPECT_TRUE(headless::PressButton(list, 105));  // 軍事
        // After the press on the military column the first row must start with rank 1,
        // right-aligned in four characters.
        EXPECT_EQ(list.Row(0).substr(0, 4), "   1");
        Shoot("generals-list");
        // No WM_CLOSE is posted here; the click in the list is the handler's last act, and the
        // busy state must still be 0 after the press.
        headless::ClickWindow(list, {100, 60});
    }, 1);
    Press(kSpyTab, 3);
    EXPECT_EQ(world.ui.busy, 0);
    EXPECT_EQ(Cp(), cp - 2);
    EXPECT_EQ(Money(), money - 2 * price_);
    EXPECT_TRUE(draws.bounds.empty());  // looking draws nothing
}

TEST_F(InfoOnScenario, TheStatusTabColoursTheMapUntilARightClick) {
    const std::vector<uint8_t> before = TableBytes();
    // The views recolour provinces through mapState, which is part of the table bytes. The old
    // values are kept so they can be put back before the tables are compared.
    uint8_t states[kKuniCount];
    for (int p = 0; p < kKuniCount; ++p) states[p] = world.kuni[p].mapState;
    const char* const names[] = {"view-56-own", "view-57-allies", "view-58-subordinates", "view-59-guns"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        Press(kStatusTab, i);
        // The four views use the right-button modes 10, 20, 30 and 40, in button order.
        EXPECT_EQ(Client().mapWindow->rightMode, 10 * (i + 1));
        int coloured = 0;
        for (int p = 0; p < kKuniCount; ++p) coloured += world.kuni[p].mapState != kKuniPlain;
        // Only the player's own provinces are sure to exist at the start; a house may have no
        // allies, subordinates or guns to colour.
        if (i == 0) EXPECT_GT(coloured, 0);
        Shoot(names[i]);
        headless::ClickWindow(*Client().mapWindow, {320, 150}, 1);
        EXPECT_EQ(world.ui.busy, 0);
        EXPECT_EQ(Client().mapWindow->leftMode, TR5Window::kSelectKuni);
    }
    // The views change nothing but the provinces' colour states.
    for (int p = 0; p < kKuniCount; ++p) world.kuni[p].mapState = states[p];
    EXPECT_EQ(TableBytes(), before);
}

TEST_F(InfoOnScenario, TheOrganisationWindowRunsFromTheCastleListAndPaysItsCp) {
    // The castle of the current province whose garrison has the most generals, with room for
    // another corps: forced by the tables where the scenario has none.
    int castle = -1;
    const SiroRange range = KuniSiro(world.game.currentKuni);
    // The range includes its last castle. Among the player's castles with a first corps, the one
    // with the largest first corps wins, and a tie keeps the earlier castle.
    for (int c = range.first; c <= range.last; ++c)
        if (world.siro[c].owner == player_ && world.siro[c].gundan[0] != -1 &&
            (castle < 0 || GundanMemberCount(world.siro[c].gundan[0]) > GundanMemberCount(world.siro[castle].gundan[0])))
            castle = c;
    ASSERT_GE(castle, 0);
    const int corps = world.siro[castle].gundan[0];
    // The test moves the second general out, so the corps needs one to move and one to stay
    // behind.
    ASSERT_GE(GundanMemberCount(corps), 2) << "the head's castle needs two generals";
    world.gundan[corps].flags &= 0x7F;
    // Emptying the third corps slot makes room for the new corps. Compacting comes afterwards
    // because it has to see the freed slot.
    world.siro[castle].gundan[2] = -1;
    CompactSiroGundan(castle);
    // Read before the window opens, since the move itself rewrites the corps' members.
    const int moved = world.gundan[corps].busyo[1];
    const int cp = Cp();

    Press(kArmyTab, 0);  // 軍団編成: the castle list
    ListPalette* list = dynamic_cast<ListPalette*>(Client().listPalette);
    ASSERT_NE(list, nullptr);
    int row = -1;
    // The row is found by castle id, as the list's order need not be that of the castle numbers.
    for (int e = 0; e < 10; ++e)
        if (world.game.listEntries[e].id == castle) row = e;
    ASSERT_GE(row, 0);
    // Starts after the list is open, so only draws made by the reorganisation are counted.
    Draws draws;
    headless::AnswerWindow(Is<OrganizePalette>(), [&](TWindow& w) {
        OrganizeClient& o = static_cast<OrganizePalette&>(w).Client();
        const auto at = [&](int slot) {
            const TRect r = OrganizeClient::SlotRect(slot);
            return headless::ScreenPoint(o, {r.left + 40, r.top + 10});
        };
        headless::Click(at(1));  // the second general of the first corps
        // The window has four places to a corps: slot 1 is the second general of the first corps,
        // 4 the head of the second and 8 the head of the third. The move goes to the second corps
        // if that is vacant, otherwise to the third.
        const int empty = world.siro[castle].gundan[1] == -1 ? 4 : 8;  // a garrison slot without corps
        // The pointer is moved before the second click so that the capture shows the general being
        // carried.
        headless::MoveMouse(at(empty));
        Shoot("organisation-mid-move");
        headless::Click(at(empty));  // a new corps
        EXPECT_TRUE(headless::PressButton(o, OrganizeClient::kFinishId));
    }, 1);
    // The click on the castle's row opens the organisation window, so the handler above had to be
    // armed first.
    const TRect r = ListClient::RowRect(row);
    headless::ClickWindow(list->Client(), {r.left + 20, r.top + 8});
    EXPECT_TRUE(draws.bounds.empty());  // the second general leads nothing: no loyalty lost
    EXPECT_EQ(Cp(), cp - 1);
    const int fresh = world.busyo[moved].gundan;
    EXPECT_NE(fresh, corps);
    // Dropped on the first place of a vacant corps, the general must become its leader, and the
    // corps must be stationed in this castle and entered among the house's corps.
    EXPECT_EQ(int{world.gundan[fresh].busyo[0]}, moved);
    EXPECT_EQ(int{world.gundan[fresh].siro}, castle);
    EXPECT_NE(FindDaimyoCorps(player_, fresh), -1);
    // The list is looked up again, since the pointer taken before the organisation window ran need
    // not be the current list any more.
    ASSERT_NE(Client().listPalette, nullptr);
    EXPECT_TRUE(headless::PressButton(dynamic_cast<ListPalette*>(Client().listPalette)->Client(), ListClient::kFinishId));
    headless::RunPending();
    EXPECT_EQ(world.ui.busy, 0);
}

}  // namespace
