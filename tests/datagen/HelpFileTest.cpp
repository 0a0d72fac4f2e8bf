// The generated help file opens a topic for every command of the main menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Help.h"
#include "platform/HelpWindow.h"
#include "res/MenuIds.h"
#include "tests/support/RealFonts.h"
#include "tests/support/TempFolder.h"

namespace {

// Opens the generated help file through WinHelp once for each listed menu command and expects a
// topic on show, then asks for the finder, which must show none. The window is reached through
// THelpWindow::Current(), so every check follows a WinHelp call.
TEST(GeneratedHelp, EveryMenuCommandOpensItsOwnTopic) {
    TempFolder temp;
    // The copy goes under the same relative name that the WinHelp calls below open.
    std::filesystem::copy_file(std::filesystem::path(VESKA_DATA_DIR) / "VESKA.HLP", "VESKA.HLP");
    RealFonts fonts;
    ASSERT_TRUE(fonts.Loaded()) << fonts.Error();
    for (uint id : {kCmSaveScenario, kCmLeaveScenario, kCmExit, kCmSound, kCmBattlePictures, kCmWallpaper1, kCmWallpaper2,
                    kCmWallpaper3, kCmWallpaperNone, kCmEventAbove, kCmEventBelow, kCmDaimPalette, kCmKuniPalette,
                    kCmMsgPalette, kCmHelp}) {
        ASSERT_TRUE(WinHelp(nullptr, ".\\VESKA.HLP", HELP_CONTEXT, id)) << id;
        ASSERT_NE(THelpWindow::Current(), nullptr);
        // A ShownTopic of -1 means no topic, so a command whose number the file lacks fails here.
        EXPECT_NE(THelpWindow::Current()->ShownTopic(), -1) << "command " << id;
    }
    ASSERT_TRUE(WinHelp(nullptr, ".\\VESKA.HLP", HELP_FINDER, 0));
    EXPECT_EQ(THelpWindow::Current()->ShownTopic(), -1);
    WinHelp(nullptr, nullptr, HELP_QUIT, 0);
}

}  // namespace
