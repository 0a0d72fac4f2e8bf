// The list windows on the generated 1560 scenario: every command's first list opened as its
// command opens it, over the province map of the player's home province; a castle clicked on
// the map scrolls the list, the row under the pointer frames its castle, closing the list puts
// the map back. Then the second lists and a command grid as their commands open them, and the
// pictures of a generals list, a castle list with the map, a second list and a command grid
// (headless captures; under a real X server through the SDL backend as well).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/GameFiles.h"
#include "core/World.h"
#include "gfx/MapDib.h"
#include "gfx/SenClient.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/ScrollBar.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/text/Cp932.h"
#include "tests/support/RealFonts.h"
#include "tests/ui/ListShell.h"
#include "ui/ComLists.h"
#include "ui/CommandLists.h"

namespace {

constexpr int kScenario1560 = 6;  // DB

std::string CapturePath(const char* file) {
    const char* dir = std::getenv("VESKA_CAPTURE_DIR");
    return (dir && *dir ? std::string(dir) + "/" : ::testing::TempDir()) + file;
}

class ListsOnScenario : public ListShellTest {
public:
    void SetUp() override {
        ListShellTest::SetUp();
        LoadScenario(kScenario1560, 3);
        player_ = world.game.playerDaimyo;
        ASSERT_LT(player_, kDaimyoCount);
        // What the player's turn leaves for the commands: recruits and guns on offer.
        // The player's province with the most corps.
        int best = -1, most = -1;
        for (int p = 0; p < kKuniCount; ++p) {
            int corps = 0;
            for (int c = world.kuni[p].firstSiro; c <= world.kuni[p].lastSiro && c < kSiroCount; ++c)
                if (world.siro[c].owner == player_)
                    for (int16_t g : world.siro[c].gundan) corps += g != -1;
            if (corps > most) best = p, most = corps;
        }
        world.game.currentKuni = static_cast<uint8_t>(best);
        LoadSenzyutu(&Client().mainCommand, best);
        KuniRecord& k = world.kuni[world.game.currentKuni];
        k.recruited = k.gunsBought = 1;
        k.recruitable = k.gunsForSale = 30;
        world.daimyo[player_].money = 5000;
        world.daimyo[player_].cp = 50;
    }

    // The first list of `command` as its command opens it.
    ListPalette* OpenAsItsCommand(int command) {
        world.game.command = static_cast<uint8_t>(command);
        switch (command) {
            case 12: Client().Com12Start(); break;
            case 13: Client().Com13Start(); break;
            case 16: Client().Com16Start(); break;
            case 17: Client().Com17Start(); break;
            case 18: Client().Com18Start(); break;
            case 19: Client().Com19Start(); break;
            case 24: Client().Com24Start(); break;
            case 25: Client().Com25Start(); break;
            default:
                world.game.listPage = 0;
                if (CommandListOf(command)->byStart) {
                    Client().listPalette = BuildCommandList(command, &Frame());
                    Client().listPalette->Create();
                }
                Client().OpenCommandList();
        }
        headless::RunPending();
        return List();
    }

    // The corner of castle c's icon on the map, or (-1, -1).
    TPoint IconOf(int castle) const {
        TPoint corner{-1, -1};
        if (Map()->Dib().GetSiroPos(castle, corner) != 0) return {-1, -1};
        return corner;
    }

    int player_ = 0;
};

TEST_F(ListsOnScenario, EveryFirstListOpensOverTheProvinceMapAndFollowsIt) {
    const int commands[] = {12, 13, 16, 17, 18, 19, 24, 25, 28, 29, 30, 32, 33, 36, 37, 38, 39, 40, 41, 42, 44, 52, 53, 54};
    int scrolled = 0;
    for (int command : commands) {
        SCOPED_TRACE(command);
        const bool mapWasOpen = command % 2 == 0;  // half of them find the map open
        if (mapWasOpen) Client().OpenKuniMap();
        ListPalette* list = OpenAsItsCommand(command);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCaption(), std::string(CommandListOf(command)->caption));
        ASSERT_NE(Map(), nullptr);
        EXPECT_TRUE(Map()->ListLinked());
        EXPECT_EQ(list->OpenedMap(), !mapWasOpen);
        ListClient& client = list->Client();
        const int mode = Map()->ClickMode();
        EXPECT_EQ(mode, MapClickMode(MapKindOf(CommandListOf(command)->rows)));
        EXPECT_FALSE(client.Header().empty());
        EXPECT_FALSE(client.Row(0).text.empty());
        EXPECT_EQ(client.HighestIndex() + 1, [] {
            int n = 0;
            while (n < kListEntryCount && world.game.listEntries[n].id != -1) ++n;
            return std::max(n, 1);
        }());

        // A castle whose first row is not the top one: a click on its icon scrolls there.
        for (int entry = 1; entry < kListEntryCount && world.game.listEntries[entry].id != -1; ++entry) {
            const int castle = ListRowSiro(mode, entry);
            const TPoint icon = castle >= 0 ? IconOf(castle) : TPoint{-1, -1};
            if (icon.x < 0 || FindListRow(mode, castle) != entry) continue;
            headless::ClickWindow(*Map(), {icon.x + 12, icon.y + 12});
            EXPECT_EQ(world.game.listTop, entry);
            EXPECT_EQ(client.ScrollBar().GetPosition(), entry);
            EXPECT_EQ(Map()->Highlight(), icon);
            ++scrolled;
            break;
        }
        // The row under the pointer frames its castle.
        const int castle = ListRowSiro(mode, world.game.listTop);
        headless::MoveMouse(headless::ScreenPoint(client, {60, 30}));
        if (castle >= 0) {
            EXPECT_EQ(Map()->Highlight(), IconOf(castle));
        }

        list->CloseWindow();
        headless::RunPending();
        EXPECT_EQ(world.ui.listOpen, 0);
        EXPECT_EQ(world.ui.senOpen, mapWasOpen ? 1 : 0);
        if (mapWasOpen) {
            EXPECT_EQ(Map()->ClickMode(), kSenShowSiro);
            EXPECT_EQ(Map()->Highlight(), TPoint(-1, -1));
            EXPECT_FALSE(Map()->ListLinked());
            Client().senPalette->CloseWindow();
            headless::RunPending();
        }
    }
    EXPECT_GE(scrolled, 18);  // every list of generals and corps, and the castle lists
}

TEST_F(ListsOnScenario, TheArmamentsCommandsWorkThroughTheirLists) {
    // Recruiting: a held row allots ten soldiers at the press and more on the repeat's ticks;
    // the row and the footers show it; 決定 hands them out.
    StartTicker();
    ListPalette* list = OpenAsItsCommand(12);
    ListClient& client = list->Client();
    const int general = world.game.listEntries[0].id;
    const int before = world.busyo[general].soldiers;
    const std::string footer = client.RightFooter();
    headless::MouseDown(headless::ScreenPoint(client, {60, 30}));
    headless::RunFor(500);
    headless::MouseUp(headless::ScreenPoint(client, {60, 30}));
    EXPECT_EQ(int{world.game.listEntries[0].value}, 2);
    EXPECT_EQ(client.Row(0).colour, RGB(255, 0, 0));
    EXPECT_NE(client.RightFooter(), footer);
    headless::Click(headless::ScreenPoint(client.Button(ListClient::kDecideId), {20, 10}));
    EXPECT_EQ(world.busyo[general].soldiers, before + 2);
    EXPECT_EQ(world.ui.listOpen, 0);

    // Castle works: a right click takes the level back, 中止 leaves the castle as it was.
    list = OpenAsItsCommand(24);
    const int castle = world.game.listEntries[0].id;
    const int level = world.siro[castle].level;
    headless::Click(headless::ScreenPoint(list->Client(), {60, 30}));
    const int allotted = world.game.listEntries[0].aux;
    headless::Click(headless::ScreenPoint(list->Client(), {60, 30}), 1);
    EXPECT_EQ(world.game.listEntries[0].aux, allotted - 1);
    headless::Click(headless::ScreenPoint(list->Client().Button(ListClient::kCancelId), {20, 10}));
    EXPECT_EQ(world.siro[castle].level, level);
    EXPECT_EQ(world.ui.listOpen, 0);
}

// The second list of a two-stage command over its first, as the command opens it: its corps
// accepted, the targets filled and drawn, the corps handed to the second list.
class SecondListsOnScenario : public ListsOnScenario {
public:
    ListPalette* OpenSecond(int command) {
        ListPalette* first = OpenAsItsCommand(command);
        // The first corps whose castle has a road to another house's castle.
        const auto foreignRoad = [](int corps) {
            for (uint16_t link : world.siro[world.gundan[corps].siro].link) {
                const int to = link == kNone16 ? -1 : link & 0x1FF;
                if (to >= 0 && to < kSiroCount && world.siro[to].owner != world.game.playerDaimyo) return true;
            }
            return false;
        };
        int row = 0;
        for (int r = 0; r < kListEntryCount && world.game.listEntries[r].id != -1; ++r)
            if (foreignRoad(world.game.listEntries[r].id)) {
                row = r;
                break;
            }
        RecordingHost host;
        host.onTargets = [row](int c) -> uint16_t {
            auto& second = static_cast<SecondStageListClient&>(*CurrentListClient());
            const int corps = world.game.listEntries[row].id;
            second.SetGundan(corps);
            TR5MDIClient& main = *MainClient();
            switch (c) {
                case 40: main.MakeBusyoList(); break;
                case 41: main.MakeKuniList(); break;
                default: main.MakeTargetSiroList(world.gundan[corps].siro); break;
            }
            main.DrawList();
            return 0;
        };
        platform::WindowManager::Get().RunHandler(&first->Client(), [first, row] { first->Client().SelectRow(row); });
        headless::RunPending();
        return List();
    }
};

TEST_F(SecondListsOnScenario, SecondListsAndACommandGridOpenAsTheirCommandsOpenThem) {
    for (int command : {40, 41, 52, 53, 54}) {
        SCOPED_TRACE(command);
        ListPalette* first = OpenAsItsCommand(command);
        const TSize size = first->GetWindowRect().Size();
        first->CloseWindow();
        headless::RunPending();
        ListPalette* second = OpenSecond(command);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(dynamic_cast<SecondStageListPalette*>(second), nullptr);
        EXPECT_FALSE(second->Client().Header().empty());
        EXPECT_FALSE(second->Client().Row(0).text.empty());
        second->CloseWindow();
        headless::RunPending();
        ASSERT_NE(List(), nullptr);
        EXPECT_EQ(List()->GetWindowRect().Size(), size);  // the first list back, whole
        List()->CloseWindow();
        headless::RunPending();
        EXPECT_EQ(world.ui.listOpen, 0);
    }

    // The envoy's grid: every living house named, the player's own in yellow.
    OpenAsItsCommand(36);
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<Com36DaimListPalette*>(&w) != nullptr; },
                           [&](TWindow& w) {
                               auto& grid = static_cast<DaimListPalette&>(w).Client();
                               for (int h = 0; h < kDaimyoCount; ++h) {
                                   const bool alive = world.daimyo[h].head != -1;
                                   EXPECT_EQ(grid.Cell(h).text.find("--------") == 0, !alive) << h;
                               }
                               EXPECT_EQ(grid.Cell(player_).colour, RGB(255, 255, 0));
                               w.PostMessage(WM_CLOSE);
                           },
                           1);
    EXPECT_EQ(RunCommandGrid(36, world.game.listEntries[0].id, nullptr), 1);
    List()->CloseWindow();
    headless::RunPending();
}

// The four pictures: a generals list with rows allotted; a castle list with the province map;
// a second list; a command grid. `shoot` takes each under its name. No input goes through the
// backend, so the SDL backend shows the same.
void TakePictures(SecondListsOnScenario& t, const std::function<void(const char*)>& shoot) {
    world.palettePos[ListPalette::kPlace] = {660, 40};
    world.palettePos[5] = {290, 40};
    const auto inHandler = [](TWindow& w, const std::function<void()>& f) { platform::WindowManager::Get().RunHandler(&w, f); };
    ListPalette* list = t.OpenAsItsCommand(12);
    inHandler(list->Client(), [list] {
        list->Client().SelectRow(0);
        list->Client().SelectRow(1);
        list->Client().SelectRow(1);
        list->Client().SetHoverRow(1);
    });
    shoot("list-generals");
    list->CloseWindow();
    headless::RunPending();

    list = t.OpenAsItsCommand(24);
    list->Client().SetHoverRow(0);
    shoot("list-castles-with-map");
    list->CloseWindow();
    headless::RunPending();

    list = t.OpenSecond(52);
    list->Client().SetHoverRow(0);
    shoot("list-second");
    list->CloseWindow();
    headless::RunPending();
    t.List()->CloseWindow();
    headless::RunPending();

    // The grid as the command shows it, over its corps list.
    t.OpenAsItsCommand(37);
    auto* grid = new Com37DaimListPalette(&t.Frame(), u8"大名一覧(大名従属)"_sj, new Com37DaimListClient);
    t.Client().MakeDaimyoList();
    t.Client().DrawDaimyoList();
    grid->Create();
    shoot("grid-command");
    grid->CloseWindow();
    t.List()->CloseWindow();
    headless::RunPending();
}

TEST_F(SecondListsOnScenario, PicturesOfTheLists) {
    RealFonts fonts;
    ASSERT_TRUE(fonts.Loaded()) << fonts.Error();
    Client().OpenStatusPalettes();
    TakePictures(*this, [](const char* name) {
        const std::string path = CapturePath((std::string(name) + ".png").c_str());
        ASSERT_TRUE(headless::CaptureScreen(path));
        std::printf("%s: %s\n", name, path.c_str());
    });
}

class ListsSdlTest : public SecondListsOnScenario {
protected:
    void SetUp() override {
        const char* prefix = std::getenv("VESKA_SDL_SCREEN");
        if (!prefix || !*prefix) GTEST_SKIP() << "set VESKA_SDL_SCREEN to a path prefix and DISPLAY to an X server";
        std::string error;
        ASSERT_TRUE(platform::StartSdlBackend(error)) << error;
        sdl_ = true;
        SecondListsOnScenario::SetUp();
    }
    void TearDown() override {
        if (!sdl_) return;
        SecondListsOnScenario::TearDown();
        platform::StopSdlBackend();
        headless::Install();
    }
    bool sdl_ = false;
};

TEST_F(ListsSdlTest, PicturesOfTheListsThroughTheSdlBackend) {
    RealFonts fonts;
    ASSERT_TRUE(fonts.Loaded()) << fonts.Error();
    Client().OpenStatusPalettes();
    TakePictures(*this, [](const char* name) {
        platform::PumpMessagesUntil(platform::GetTickCount() + 500);
        const std::string command = std::string("xwd -root -silent -out '") + std::getenv("VESKA_SDL_SCREEN") + name + ".xwd'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    });
}

}  // namespace
