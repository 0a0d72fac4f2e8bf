// The main screen of a game of the generated 1560 scenario: the national map framed in the
// player's rank pattern and coloured by his control, the three status palettes, the province
// map and an event picture. Captured to main-screen.png in VESKA_CAPTURE_DIR (or the test
// temporary folder); with VESKA_SDL_SCREEN naming a file and a display to draw on, the same
// screen is shown through the SDL backend and the X screen is dumped there with xwd.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/World.h"
#include "gfx/DaimClient.h"
#include "gfx/DaimPalette.h"
#include "res/DefaultPalette.h"
#include "gfx/EvPalette.h"
#include "gfx/MainDib.h"
#include "gfx/MsgClient.h"
#include "gfx/MsgPalette.h"
#include "gfx/SenPalette.h"
#include "gfx/TR5Window.h"
#include "platform/Bmp.h"
#include "platform/Clock.h"
#include "platform/Dib.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/text/Cp932.h"
#include "tests/gfx/MapShell.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/RealFonts.h"

namespace {

constexpr int kScenario1560 = 6;  // DB

std::string CapturePath(const char* file) {
    const char* dir = std::getenv("VESKA_CAPTURE_DIR");
    return (dir && *dir ? std::string(dir) + "/" : ::testing::TempDir()) + file;
}

// Stand-ins of the event frame and of the earthquake picture: a frame in the browns of the
// interface colours; a sky over a cracked brown field in 64 colours.
class MainScreenTest : public MapShellTest {
protected:
    // The player's turn of a game begun in 1560, as a player who has arranged his palettes sees it.
    void BuildScreen() {
        ASSERT_TRUE(fonts_.Loaded()) << fonts_.Error();
        fixture::LinkDataSet({"EVENT"});
        Client().ResetScreen();
        LoadScenario(kScenario1560, 3);
        player_ = world.game.playerDaimyo;
        ASSERT_EQ(world.daimyo[player_].rank, 3);
        Frame().ShowWindow(SW_SHOW);
        Client().ColourKuniMap(player_, 1);
        Client().ColourKuni(world.game.currentKuni, kKuniFull);
        // Where the player left his palettes.
        world.palettePos[MsgPalette::kPlace] = {6, 372};
        world.palettePos[DaimPalette::kPlace] = {420, 420};
        world.palettePos[1] = {420, 510};
        world.palettePos[SenPalette::kPlace] = {664, 40};
        Client().OpenStatusPalettes();
        Client().OpenKuniMap();
        Client().OpenEventPicture(0);
        Client().ShowMessage(u8"大地震が発生しました"_sj);
    }

    RealFonts fonts_;
    int player_ = -1;
};

TEST_F(MainScreenTest, TheMainScreenOfThe1560Scenario) {
    BuildScreen();
    const std::string path = CapturePath("main-screen.png");
    ASSERT_TRUE(headless::CaptureScreen(path));
    std::printf("main screen: %s\n", path.c_str());

    // The frame in the pattern of rank 3 around the base map.
    EXPECT_EQ(world.game.playerFrameColour, 3);
    const TPoint corner = headless::ScreenPoint(Map(), {0, 0});
    R5BitMap pattern(16, 16);
    pattern.FillPattern(0, 0, 2, 4, 3);
    const TRgbQuad& q = kDefaultPalette[pattern.PixelRow(1)[1]];
    EXPECT_EQ(headless::ScreenPixel(corner.x + 1, corner.y + 1), static_cast<uint32_t>(q.red << 16 | q.green << 8 | q.blue));
    // The palettes' texts, and the event picture below the message line.
    EXPECT_TRUE(headless::ShowsText(static_cast<DaimPalette*>(Client().daimPalette)->Client(), u8"戦国大名"_sj));
    EXPECT_TRUE(headless::ShowsText(static_cast<MsgPalette*>(Client().msgPalette)->Client(), u8"大地震が発生しました"_sj));
    ASSERT_NE(EvPalette::Current(), nullptr);
    EXPECT_EQ(EvPalette::Current()->GetWindowRect().TopLeft(), TPoint(6, 418));

    // The event picture took entries 128-191, so the province map shows in its colours until
    // the map is drawn again.
    Client().CloseEventPicture();
    Client().RefreshStatusAndKuniMap();
    ASSERT_TRUE(headless::CaptureScreen(CapturePath("main-screen-after-event.png")));
}

class MainScreenSdlTest : public MainScreenTest {
protected:
    void SetUp() override {
        const char* path = std::getenv("VESKA_SDL_SCREEN");
        if (!path || !*path) GTEST_SKIP() << "set VESKA_SDL_SCREEN to a file and DISPLAY to an X server";
        std::string error;
        ASSERT_TRUE(platform::StartSdlBackend(error)) << error;
        sdl_ = true;
        MainScreenTest::SetUp();
    }
    void TearDown() override {
        if (!sdl_) return;
        MainScreenTest::TearDown();
        platform::StopSdlBackend();
        headless::Install();
    }
    bool sdl_ = false;
};

TEST_F(MainScreenSdlTest, TheSameScreenThroughTheSdlBackend) {
    BuildScreen();
    // The screen as built: the main script, whose first step resets the screen, stays put.
    Client().mainCommand.Suspend();
    platform::PumpMessagesUntil(platform::GetTickCount() + 1500);
    const std::string command = std::string("xwd -root -silent -out '") + std::getenv("VESKA_SDL_SCREEN") + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace
