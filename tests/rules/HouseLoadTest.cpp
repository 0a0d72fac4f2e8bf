// What the computer houses' rules rely on in a house record is checked when a game is loaded.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/GameFiles.h"
#include "core/R5Command.h"
#include "core/Texts.h"
#include "core/World.h"
#include "platform/MessageBox.h"
#include "platform/headless/Headless.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/TempFolder.h"

namespace {

// Each case takes a full round trip: build a small world, change one field, write it out, wipe
// memory and load it back, so the limits are tested on what comes from disk.
TEST(HouseLoad, CautionAboveTwoOrMoneyOutOfRangeMakeTheFileUnreadable) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool readable;
    };
    // The limits are tested from both sides: 2 loads and 3 does not, 999999 loads and 1000000 does
    // not. The last row changes house 9, which this test never sets up, so the check must reach
    // beyond the player's house 4.
    const Case cases[] = {
        {"caution 2", [] { world.daimyo[4].aiLevel = 2; }, true},
        {"caution 3", [] { world.daimyo[4].aiLevel = 3; }, false},
        {"money 999999", [] { world.daimyo[4].money = 999999; }, true},
        {"money 1000000", [] { world.daimyo[4].money = 1000000; }, false},
        {"money below 0", [] { world.daimyo[9].money = -1; }, false},
    };
    TempFolder temp;
    MainCommand command;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::ResetAll();
        fixture::BuildEmptyMap();
        fixture::MakeHouse(4, 10, 30, 70);
        world.game.playerDaimyo = 4;
        // Must come after MakeHouse, which could overwrite the changed field, and before the files
        // are written.
        c.change();
        fixture::WriteSenzyutu();
        fixture::WriteGameFolder("D3", 2, SlotHeader{1560, 0, 3, {}, 0, 0, {}});
        // Without this wipe the head 10 expected below could be left over from the setup instead
        // of loaded.
        world.Reset();
        const std::string name = ".\\D3\\DAIMYO.BIN";
        if (c.readable) {
            LoadGameFolder(&command, 3);
            EXPECT_EQ(world.daimyo[4].head, 10);
        } else {
            headless::AnswerMessageBox("DAIMYO.BIN", IDOK, 1);
            fixture::ExpectFatalFile([&] { LoadGameFolder(&command, 3); }, name);
            EXPECT_EQ(fixture::MessageBoxTexts(), std::vector<std::string>{fixture::FileMessage(kMsgReadFailed2, name)});
            // The file holds head 10, so 0 shows that nothing of the refused record reached the
            // world.
            EXPECT_EQ(world.daimyo[4].head, 0);
        }
    }
}

}  // namespace
