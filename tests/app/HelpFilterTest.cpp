// Help from the application's message filter: F1 opens the contents, F1 on a highlighted menu
// item opens that command's topic instead of running it.
#include <gtest/gtest.h>

#include <fstream>

#include "core/World.h"
#include "platform/Application.h"
#include "platform/HelpWindow.h"
#include "platform/headless/Headless.h"
#include "res/MenuIds.h"
#include "tests/support/ShellFixture.h"

namespace {

class HelpFilterTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        std::ofstream("VESKA.HLP") << "@55541 help\nabout help\n@55533 pattern two\nthe second wallpaper\n";
        StartShell();
        Frame().ShowWindow(SW_SHOW);
    }
};

TEST_F(HelpFilterTest, F1OpensTheContents) {
    headless::PressKey(VK_F1);
    ASSERT_NE(THelpWindow::Current(), nullptr);
    EXPECT_EQ(THelpWindow::Current()->ShownTopic(), -1);
    EXPECT_TRUE(app->helpUsed);
    ASSERT_TRUE(headless::PickMenu(Frame(), kCmHelp));  // the menu's help opens them too
    EXPECT_EQ(THelpWindow::Current()->ShownTopic(), -1);
}

TEST_F(HelpFilterTest, F1OnAHighlightedItemOpensItsTopicInsteadOfTheCommand) {
    // The wallpaper popup, its second item.
    headless::PressKey(VK_F10);
    headless::PressKey(VK_RIGHT);
    headless::PressKey(VK_RIGHT);
    headless::PressKey(VK_DOWN);
    headless::PressKey(VK_DOWN);
    uint highlighted = 0;
    ASSERT_TRUE(platform::GetMenuHighlight(highlighted));
    ASSERT_EQ(highlighted, kCmWallpaper2);
    headless::PressKey(VK_F1);
    EXPECT_FALSE(app->contextHelp);
    ASSERT_NE(THelpWindow::Current(), nullptr);
    EXPECT_EQ(THelpWindow::Current()->ShownTopic(), 1);
    EXPECT_EQ(world.game.wallpaper, 0);  // the command did not run

    // Without F1 the item runs.
    ASSERT_TRUE(headless::PickMenu(Frame(), kCmWallpaper2));
    EXPECT_EQ(world.game.wallpaper, 1);
}

TEST_F(HelpFilterTest, EscapeForgetsAPendingContextHelp) {
    // F1 on a greyed item: Enter chooses nothing, so the context help stays pending.
    headless::PressKey(VK_F10);
    headless::PressKey(VK_DOWN);
    uint highlighted = 0;
    ASSERT_TRUE(platform::GetMenuHighlight(highlighted));
    ASSERT_EQ(highlighted, kCmSaveScenario);
    ASSERT_FALSE(headless::MenuState(Frame(), kCmSaveScenario).enabled);
    headless::PressKey(VK_F1);
    EXPECT_TRUE(app->contextHelp);
    headless::PressKey(VK_ESCAPE);
    EXPECT_FALSE(app->contextHelp);
    ASSERT_TRUE(headless::PickMenu(Frame(), kCmWallpaper3));  // runs as usual
    EXPECT_EQ(world.game.wallpaper, 2);
    EXPECT_EQ(THelpWindow::Current(), nullptr);
}

TEST_F(HelpFilterTest, AnAllowedCloseQuitsTheHelpThatWasUsed) {
    headless::PressKey(VK_F1);
    ASSERT_NE(THelpWindow::Current(), nullptr);
    EXPECT_FALSE(app->CanClose());  // outside the player's turn: refused, the help stays
    headless::RunPending();
    EXPECT_NE(THelpWindow::Current(), nullptr);
    world.ui.closeCheck = 0;
    EXPECT_TRUE(app->CanClose());
    headless::RunPending();
    EXPECT_EQ(THelpWindow::Current(), nullptr);
}

}  // namespace
