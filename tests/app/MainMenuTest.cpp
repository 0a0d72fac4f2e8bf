// Menu 100: which items the game state enables, their marks, and the options they set.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/World.h"
#include "platform/Dib.h"
#include "platform/headless/Headless.h"
#include "res/MenuIds.h"
#include "tests/support/ShellFixture.h"

namespace {

using MainMenuTest = ShellTest;

// Checks the main menu in both directions: tests write the world's fields and read the items back
// through MenuState, or pick an item with PickMenu and read the fields it changed. An item's
// enabled state and mark are expected to follow the world at the moment they are asked for, as
// nothing announces the direct writes. Whether an item can be picked depends on cmdOpen and, for
// some, on busy, while the wallpaper, event picture and help items stay available throughout.
TEST_F(MainMenuTest, TheGameChangingItemsFollowThePlayersTurnAndTheRunningCommand) {
    StartShell();
    struct State {
        uint8_t cmdOpen, busy;
    };
    const std::vector<uint> turnAndIdle = {kCmSaveScenario, kCmLeaveScenario, kCmExit};
    const std::vector<uint> turn = {kCmSound, kCmBattlePictures, kCmDaimPalette, kCmKuniPalette, kCmMsgPalette};
    const std::vector<uint> always = {kCmWallpaper1, kCmWallpaper2, kCmWallpaper3, kCmWallpaperNone,
                                      kCmEventAbove, kCmEventBelow,  kCmHelp};
    // All four combinations are tried. With {1, 1} the save, leave and exit items are greyed while
    // the sound, battle picture and palette items stay enabled; with {0, 1} both groups are
    // greyed.
    for (const State s : {State{0, 0}, State{1, 0}, State{1, 1}, State{0, 1}}) {
        SCOPED_TRACE("cmdOpen " + std::to_string(s.cmdOpen) + ", busy " + std::to_string(s.busy));
        world.ui.cmdOpen = s.cmdOpen;
        world.ui.busy = s.busy;
        for (uint id : turnAndIdle) EXPECT_EQ(headless::MenuState(Frame(), id).enabled, s.cmdOpen && !s.busy) << id;
        for (uint id : turn) EXPECT_EQ(headless::MenuState(Frame(), id).enabled, s.cmdOpen == 1) << id;
        for (uint id : always) {
            EXPECT_TRUE(headless::MenuState(Frame(), id).found) << id;
            EXPECT_TRUE(headless::MenuState(Frame(), id).enabled) << id;
        }
    }
}

TEST_F(MainMenuTest, RadioMarksFollowTheWallpaperAndTheEventPicturePlace) {
    StartShell();
    Frame().ShowWindow(SW_SHOW);
    const std::vector<uint> walls = {kCmWallpaper1, kCmWallpaper2, kCmWallpaper3, kCmWallpaperNone};
    // Gives the marks in the order of the ids, 1 for the marked item, so one comparison also
    // proves that no second item of the group is marked.
    const auto marks = [&](const std::vector<uint>& ids) {
        std::vector<int> m;
        for (uint id : ids) m.push_back(headless::MenuState(Frame(), id).check);
        return m;
    };
    EXPECT_EQ(world.game.wallpaper, 0);
    EXPECT_EQ(marks(walls), (std::vector<int>{1, 0, 0, 0}));
    // The wallpaper value is 0 to 2 for the three pictures and -1 for none, and only -1 leaves the
    // client without a bitmap.
    struct Pick {
        uint id;
        int wallpaper;
        std::vector<int> marks;
    };
    // Each pick differs from the wallpaper then in force, 0 to 2 to -1 to 1 to 0, because picking
    // the current one does nothing.
    for (const Pick& p : {Pick{kCmWallpaper3, 2, {0, 0, 1, 0}}, Pick{kCmWallpaperNone, -1, {0, 0, 0, 1}},
                          Pick{kCmWallpaper2, 1, {0, 1, 0, 0}}, Pick{kCmWallpaper1, 0, {1, 0, 0, 0}}}) {
        ASSERT_TRUE(headless::PickMenu(Frame(), p.id));
        EXPECT_EQ(world.game.wallpaper, p.wallpaper);
        EXPECT_EQ(Client().wallpaperDib != nullptr, p.wallpaper != -1);
        EXPECT_EQ(marks(walls), p.marks);
    }
    EXPECT_EQ(Client().wallpaperDib->Width(), 32);  // WALL01 again

    const std::vector<uint> place = {kCmEventAbove, kCmEventBelow};
    // The list starts with the item for above, so {0, 1} is the mark on below, which belongs to
    // the value 0.
    EXPECT_EQ(marks(place), (std::vector<int>{0, 1}));
    ASSERT_TRUE(headless::PickMenu(Frame(), kCmEventAbove));
    EXPECT_EQ(world.eventPicturePlace, 1);
    EXPECT_EQ(marks(place), (std::vector<int>{1, 0}));
    ASSERT_TRUE(headless::PickMenu(Frame(), kCmEventBelow));
    EXPECT_EQ(world.eventPicturePlace, 0);
}

TEST_F(MainMenuTest, TheCurrentWallpaperIsNotReloadedAndAMissingOneChangesNothing) {
    StartShell();
    Frame().ShowWindow(SW_SHOW);
    const TDib* shown = Client().wallpaperDib.get();
    // Removed once the shell is up, so the wallpaper on show exists only in memory. WALL03.BMP
    // stays for the last pick.
    std::remove("WALL01.BMP");
    std::remove("WALL02.BMP");
    ASSERT_TRUE(headless::PickMenu(Frame(), kCmWallpaper1));  // already set: nothing happens
    EXPECT_EQ(Client().wallpaperDib.get(), shown);
    ASSERT_TRUE(headless::PickMenu(Frame(), kCmWallpaper2));  // cannot be loaded: kept as it was
    EXPECT_EQ(world.game.wallpaper, 0);
    EXPECT_EQ(Client().wallpaperDib.get(), shown);
    EXPECT_EQ(headless::MenuState(Frame(), kCmWallpaper1).check, 1);
    // A wallpaper that fails to load must not end the program, and the next pick has to work as
    // usual.
    EXPECT_FALSE(Ended());
    ASSERT_TRUE(headless::PickMenu(Frame(), kCmWallpaper3));
    EXPECT_EQ(world.game.wallpaper, 2);
    EXPECT_EQ(Client().wallpaperDib->Width(), 8);
}

TEST_F(MainMenuTest, CheckMarksShowTheSavedOptions) {
    StartShell();
    EnterPlayerTurn();
    // Two rounds take the option through both changes whatever its first value and leave it as it
    // was: 1 becomes 0, then 1 again.
    for (int round = 0; round < 2; ++round) {
        const uint8_t before = world.game.battlePictures;
        EXPECT_EQ(headless::MenuState(Frame(), kCmBattlePictures).check, before);
        ASSERT_TRUE(headless::PickMenu(Frame(), kCmBattlePictures));
        EXPECT_EQ(world.game.battlePictures, before ? 0 : 1);
        EXPECT_EQ(headless::MenuState(Frame(), kCmBattlePictures).check, world.game.battlePictures);
    }
    // Written directly, without a pick, so the mark can only come from the field itself.
    world.game.bgmOn = 1;
    EXPECT_EQ(headless::MenuState(Frame(), kCmSound).check, 1);
    world.game.bgmOn = 0;
    EXPECT_EQ(headless::MenuState(Frame(), kCmSound).check, 0);
    for (uint8_t open = 0; open <= 1; ++open) {
        world.ui.daimOpen = world.ui.kuniOpen = world.ui.msgOpen = open;
        EXPECT_EQ(headless::MenuState(Frame(), kCmDaimPalette).check, open);
        EXPECT_EQ(headless::MenuState(Frame(), kCmKuniPalette).check, open);
        EXPECT_EQ(headless::MenuState(Frame(), kCmMsgPalette).check, open);
    }
}

}  // namespace
