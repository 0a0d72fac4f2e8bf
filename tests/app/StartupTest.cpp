// Start-up: the entry function, the main frame, the map child, and a client that cannot be built.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/World.h"
#include "gfx/TR5MDIChild.h"
#include "gfx/TR5Window.h"
#include "platform/Font.h"
#include "platform/MessageBox.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "tests/support/ShellFixture.h"

// Declared by hand so that a test can run the whole program from its entry function.
int OwlMain(int argc, char* argv[]);

namespace {

using StartupTest = ShellTest;

TEST_F(StartupTest, TheMainFrameStartsHiddenWithTheMapChildAndTheGameTimer) {
    StartShell();
    EXPECT_FALSE(Frame().IsWindowVisible());
    EXPECT_EQ(Frame().Caption(), std::string(u8"ヴェスカ ～ロマルダン～"_sj));
    EXPECT_NE(Frame().MenuBarItems(), nullptr);
    EXPECT_NE(world.game.palette, nullptr);
    // Stops the test here on a null font, because the next line reads through the pointer.
    ASSERT_NE(world.game.largeFont, nullptr);
    EXPECT_EQ(world.game.largeFont->Height(), 16);
    EXPECT_EQ(world.game.smallFont->Height(), 12);

    // The map has to be the first child. With no children the cast gets null and gives null, so
    // the assertion below ends the test.
    auto* map = dynamic_cast<TR5MDIChild*>(Client().Children().empty() ? nullptr : Client().Children().front());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Caption(), std::string(u8"全国地図"_sj));
    EXPECT_EQ(map->GetClientRect().Size(), TSize(640, 288));
    EXPECT_EQ(Client().mapWindow, map->View());
    EXPECT_EQ(Client().mapWindow->GetClientRect().Size(), TSize(640, 288));
    EXPECT_EQ(world.ui.mapOpen, 1);

    // The user cannot close it.
    map->PostMessage(WM_SYSCOMMAND, SC_CLOSE);
    // The close request is only posted. Without running the queue, the two checks below would pass
    // before the window had seen it.
    headless::RunPending();
    EXPECT_TRUE(map->IsWindow());
    EXPECT_EQ(world.ui.mapOpen, 1);

    // Timer 1 drives the script from its first entry.
    EXPECT_EQ(Walk(1), std::vector<int32_t>{StepCode(0x0D)});
    EXPECT_EQ(world.game.startShown, 1);
}

// There is no StartShell here, since OwlMain builds the program itself. The first box comes from
// the failing client constructor and the second from the application that gives up on it, and the
// order is checked. The return value is still 0, so the boxes are what tells of the failure.
TEST_F(StartupTest, AClientThatCannotBeBuiltEndsTheProgramWithTwoBoxes) {
    // The wallpaper has to be gone before OwlMain runs, as it is what makes the client fail.
    std::remove("WALL01.BMP");
    headless::AnswerMessageBox("", IDOK);
    EXPECT_EQ(OwlMain(0, nullptr), 0);
    const auto& log = headless::MessageBoxLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].text, std::string(u8"構築に失敗しました"_sj));
    EXPECT_EQ(log[0].caption, std::string(u8"R5MDICLIENTｺﾝｽﾄﾗｸﾀ"_sj));
    EXPECT_EQ(log[1].text, std::string(u8"アプリケーションを終了します"_sj));
    EXPECT_EQ(log[1].caption, std::string(u8"アプリケーションエラー"_sj));
    EXPECT_EQ(log[1].type, static_cast<unsigned>(MB_OK));
    EXPECT_EQ(world.game.palette, nullptr);
}

}  // namespace
