// Every battle window on the screen, for a person to look at: the field view with its
// sprites, panels and combat panel, the siege view, the choice windows, dialogs 9 to 17, the
// target window and a popup, over an attack on the generated scenario. With VESKA_BATTLE_SHOTS
// naming a folder the screens are captured there as PNG through the headless backend; with
// VESKA_SDL_SCREEN set as well (and DISPLAY naming an X server) they are shown through the SDL
// backend and the X screen is dumped with xwd. Skipped otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "battle/AllGunCmdWindow.h"
#include "battle/ComWin.h"
#include "battle/ComWin2.h"
#include "battle/BattlePalette.h"
#include "battle/ForcePalette.h"
#include "battle/Inform.h"
#include "battle/KojoComWin.h"
#include "battle/MarkPalette.h"
#include "battle/Phase840Window.h"
#include "battle/Phase850Window.h"
#include "battle/Phase8aWindow.h"
#include "battle/PostBPalette.h"
#include "battle/RetreatWin.h"
#include "battle/SelBPalette.h"
#include "battle/SelZinPalette.h"
#include "battle/SelectUnitWindow.h"
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/Sprintf.h"
#include "core/World.h"
#include "platform/Clock.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/text/Cp932.h"
#include "tests/support/BattleWindowSupport.h"
#include "tests/support/RealFonts.h"

namespace {

using namespace battletest;

// Prepares the chosen backend and the real fonts, and offers Shoot for the screen as it stands and
// Over for a window that is shown only for its own picture. Without the folder variable the set-up
// skips the test before anything is started.
class BattleScreens : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("VESKA_BATTLE_SHOTS");
        if (!dir || !*dir) GTEST_SKIP() << "set VESKA_BATTLE_SHOTS to a folder (and VESKA_SDL_SCREEN with DISPLAY for SDL)";
        dir_ = dir;
        const char* sdl = std::getenv("VESKA_SDL_SCREEN");
        if (sdl && *sdl) {
            std::string error;
            ASSERT_TRUE(platform::StartSdlBackend(error)) << error;
            // Set only after the backend has started, because TearDown runs even when the set-up
            // fails and must not stop a backend that never ran.
            sdl_ = true;
        }
        fonts_ = std::make_unique<RealFonts>();
        ASSERT_TRUE(fonts_->Loaded()) << fonts_->Error();
    }
    // The fonts are released while the backend is still there. After SDL the headless backend is
    // installed again, since later tests in the same program count on it.
    void TearDown() override {
        headless::Reset();
        fonts_.reset();
        if (sdl_) {
            platform::StopSdlBackend();
            headless::Install();
        }
    }

    // SDL needs real time to show its windows, so messages are handled for 400 ms; the headless
    // backend only has to work off what is waiting.
    void Pump() {
        if (sdl_) platform::PumpMessagesUntil(platform::GetTickCount() + 400);
        else headless::RunPending();
    }
    // The pending painting is done first, or the picture would show the state before the last
    // change. Under SDL the whole X screen is dumped, so a missing xwd or a bad folder shows up as
    // a failed command.
    void Shoot(const std::string& name) {
        Pump();
        if (sdl_) {
            const std::string command = "xwd -root -silent -out '" + dir_ + "/" + name + ".xwd'";
            EXPECT_EQ(std::system(command.c_str()), 0) << command;
        } else {
            EXPECT_TRUE(headless::CaptureScreen(dir_ + "/" + name + ".png"));
        }
    }
    // A window over the battle window, shot and taken away.
    void Over(TWindow& w, const std::string& name) {
        // A failure here leaves only this helper; the test carries on with the next window.
        ASSERT_TRUE(w.Create());
        Shoot(name);
        w.Destroy();
        // Lets the battle window repaint the uncovered part before the next picture.
        Pump();
    }

    std::string dir_;
    bool sdl_ = false;
    std::unique_ptr<RealFonts> fonts_;
};

TEST_F(BattleScreens, EveryBattleWindow) {
    Scenario scenario;
    WriteFieldPictures();
    const SharedPaletteGuard palette;
    LetPopupsRun();
    // An attack of the player with three corps on a castle of a neighbour.
    int from = -1, target = -1;
    // The break leaves only the loop over the links; the outer loop ends because target is no
    // longer negative.
    for (int s = 0; s < kSiroCount && target < 0; ++s) {
        const SiroRecord& c = world.siro[s];
        if (c.owner >= kDaimyoCount || c.gundan[0] == -1) continue;
        for (uint16_t link : c.link) {
            const int t = SiroLinkTarget(link);
            // Both castles must belong to a house, not to independents, and the target needs a
            // garrison, so that the defender has units to show.
            if (t >= 0 && t < kSiroCount && world.siro[t].owner < kDaimyoCount && world.siro[t].owner != c.owner && world.siro[t].gundan[0] != -1) {
                from = s, target = t;
                break;
            }
        }
    }
    ASSERT_GE(target, 0);
    world.game.playerDaimyo = world.siro[from].owner;
    world.game.battlePictures = 1;
    March(from, target, 3);
    // If the first castle could not supply three corps, other castles of the player send one each
    // until the third attacker's place is filled.
    for (int s = 0; s < kSiroCount && world.siro[target].attackers[2] == -1; ++s)
        if (s != from && world.siro[s].owner == world.game.playerDaimyo && world.siro[s].gundan[0] != -1) March(s, target, 1);

    BattlePalette frame(nullptr, target);
    // The window is created but not executed, so control stays with the test, which sets up each
    // stage itself.
    ASSERT_TRUE(frame.Create());
    BattleClient& client = frame.Client();
    BattleEngine& e = client.Engine();
    KassenState& k = e.State();
    e.Command().Suspend();  // the test steps the battle itself: the window's ticks do nothing
    // The sides come first and the units are formed for them; the formations further down need
    // both.
    e.SetKassenSides();
    e.FormKassenUnits();
    k.result = kResultField;
    // A fixed seed gives the same weather on each run, so that pictures of two runs can be
    // compared.
    world.random.Reseed(7);
    e.SetWeather();
    // The grid is filled with kEmpty and not with zero, because 0 is a valid entry: it stands for
    // the unit at position 0.
    std::memset(k.grid, kEmpty, sizeof k.grid);
    std::memset(k.shadow, kEmpty, sizeof k.shadow);
    e.ChooseZin(k.defender);
    e.ChooseZin(k.attacker);
    e.RefreshGridIfChanged(true);
    Shoot("01-field");

    // The combat panel of the first pair that faces each other.
    for (int p = 0; p < kFrontPositions; ++p)
        if (k.positions[0][p].unit != kEmpty && k.positions[1][p].unit != kEmpty) {
            client.SetInfoPanelUnits(k.positions[0][p].unit, k.positions[1][p].unit);
            client.ShowInfoPanel(kGuns);
            break;
        }
    Shoot("02-field-combat-panel");
    client.ShowInfoPanel(-1);

    {
        SelZinPalette w(&client, e, 0);
        Over(w, "03-formation");
    }
    {
        // The deployment of the same units from the reserve, one already placed.
        KassenState saved = k;
        for (KassenUnit& u : k.units[0])
            if (HasGeneral(u)) u.position = kReserve;
        PostBPalette w(&client, e, 0, k.sides[0].formation);
        ASSERT_TRUE(w.Create());
        // The click is handed straight to the window's client at point (76, 152), without going
        // through the message queue.
        w.Client().EvLButtonUp(0, {16 + 60, 132 + 20});  // a card picked
        Shoot("04-deployment");
        w.Destroy();
        k = saved;
    }
    {
        // All own units count as not having acted, so none of them is ruled out for that reason.
        for (KassenUnit& u : k.units[0]) u.acted = 0;
        SelBPalette w(&client, e, 6);
        Over(w, "05-general-choice");
    }
    {
        ForcePalette w(&client, e);
        Over(w, "06-forces");
    }
    {
        // The target window of the first own unit with an enemy ahead.
        uint8_t map[6][8] = {};
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 8; ++r) {
                const uint8_t v = k.CellAt(c, r);
                // Empty cells are sorted out first, so that they cannot be taken for enemies by
                // the test for 128 and above. Enemies become 6, and everything else 9 in column 0
                // and 3 in the other columns.
                map[c][r] = v == kEmpty ? 0 : v >= 128 ? 6 : c == 0 ? 9 : 3;
            }
        for (int p = 0; p < kFrontPositions; ++p) {
            const KassenSlot& s = k.positions[0][p];
            if (s.unit == kEmpty) continue;
            map[s.column][s.row] = 1;
            // The enemy side lies towards row 0. With the own unit in row 5, a 6 in row 2 of the
            // same column becomes 4, a cell that can be aimed at; enemies in other columns stay 6.
            for (int r = s.row - 1; r >= 0; --r)
                if (map[s.column][r] == 6) map[s.column][r] = 4;
            // Only the first occupied front position is marked, as the window asks for one unit's
            // target at a time.
            break;
        }
        MarkPalette w(&client, map);
        Over(w, "07-target");
    }
    {
        Inform w(&client, Sprintf(u8"天候は、%4sです(%s)"_sj, u8"快晴"_sj, u8"晴れています"_sj).c_str(), RGB(255, 255, 255), PopupBackground(8));
        Over(w, "08-popup");
        Inform enemy(&client, u8"ＲＯＵＮＤ  1"_sj, RGB(255, 255, 255), PopupBackground(10));
        Over(enemy, "09-popup-enemy");
    }
    k.orderingSide = 0;
    k.ordersPending = 1;
    {
        AllGunCmdWindow w(&client, e);
        Over(w, "10-dialog12-all-army");
    }
    {
        SelectUnitWindow w(&client, e);
        Over(w, "11-dialog13-reserve-place");
    }
    {
        // Position 0 may be empty, and an empty slot would give no valid index into the units, so
        // position 1 is used then.
        const int p = k.positions[0][0].unit != kEmpty ? 0 : 1;
        ComWin w(&client);
        const KassenUnit& u = k.units[0][k.positions[0][p].unit];
        w.SetText(0, Sprintf(u8"%s  %s"_sj, e.UnitLabel(0, k.positions[0][p].unit).c_str(), u8"家臣"_sj).c_str());
        // The abilities are shown in tenths by whole division, so 87 appears as 8; the numbers of
        // soldiers and guns below go the other way, and 50 stored soldiers appear as 500.
        w.SetText(1, Sprintf(u8"軍 %2d 知 %2d 戦 %3d"_sj, world.busyo[u.general].military / 10, world.busyo[u.general].intellect / 10, u.spirit).c_str());
        w.SetText(2, Sprintf(u8"兵士%4u  鉄炮%4u"_sj, u.soldiers * 10u, u.guns * 10u).c_str());
        // Two orders are switched off so that the picture shows both enabled and disabled entries.
        w.SetEnabled(kCharge, 0);
        w.SetEnabled(kExchange, 0);
        Over(w, "12-dialog14-unit-orders");
        ComWin2 info(&client);
        info.SetText(0, Sprintf(u8"%s  %s"_sj, e.UnitLabel(1, 0).c_str(), u8"当主"_sj).c_str());
        info.SetText(1, "");
        Over(info, "13-dialog15-unit-information");
    }
    {
        Phase840Window w(&client, 1);
        w.SetLine(0, Sprintf(u8"%6s城が%8sに攻め込まれました"_sj, std::string(FieldText(world.siro[target].name)).c_str(), k.sides[k.attacker].name).c_str());
        w.SetLine(1, Sprintf(u8"%8sの戦力"_sj, k.sides[k.attacker].name).c_str());
        // The figures in these two lines are fixed samples and are not taken from the battle on
        // the field.
        w.SetLine(2, Sprintf(u8"武将%2u人、兵士%5u人、鉄炮%5u丁"_sj, 9u, 3400u, 300u).c_str());
        w.SetLine(3, Sprintf(u8"武将%2u人、兵士%5u人、鉄炮%5u丁"_sj, 4u, 1500u, 100u).c_str());
        Over(w, "14-dialog9-sortie");
        Phase840Window notice(&client, 0);
        Over(notice, "15-dialog9-notice");
        Phase850Window weak(&client);
        Over(weak, "16-dialog10-too-weak");
        Phase8aWindow surrender(&client);
        surrender.SetText(Sprintf(u8"%12s軍団は降伏しました"_sj, BusyoName(k.units[1][0].general).c_str()).c_str());
        Over(surrender, "17-dialog11-surrender");
    }

    // The siege.
    e.ComputeKojoStrength();
    client.ShowKojoScreen();
    client.SetTextLine(0, 184, 176, u8"強襲の順番を決めます"_sj);
    client.SetTextLine(1, 184, 204, Sprintf(u8"第%2s軍団は、どの軍団にしますか"_sj, u8"壱"_sj).c_str());
    Shoot("18-siege");
    {
        int16_t choices[3] = {0, 0, 2};
        int leaders[3] = {k.units[k.defender][0].general, k.units[k.defender][4].general, -1};
        // The two leaders are the first units of the defender's first two groups of four, and
        // there is no third. A group without a leader gets the same 2 as the missing third one, so
        // only groups that exist remain open at 0.
        if (leaders[1] < 0) choices[1] = 2;
        RetreatWin w(&client, choices, leaders, 1);
        Over(w, "19-dialog16-retreat");
        SiegeOrderQuestion q;
        // With 50 in hand, the cost of 12 can be paid and the cost of 70 cannot, which is why only
        // assault and encircling are enabled below.
        q.encircleCost = 12;
        q.betrayalCost = 70;
        q.money = 50;
        q.enabled[kAssault] = q.enabled[kEncircle] = true;
        KojoComWin order(&client, q);
        Over(order, "20-dialog17-siege-order");
    }
    // The frame goes last, because the windows above were opened over its client and the
    // references to the engine and its state lead into it.
    frame.Destroy();
}

}  // namespace
