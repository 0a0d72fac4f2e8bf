// The player's turn as the main client runs it: the wait for the command palette, the choice
// of the current province on the national map, the routing of a command and its end, and the
// wait popup after a command's result.
#include <gtest/gtest.h>

#include <string>

#include "battle/WaitWindow.h"
#include "core/NameFormat.h"
#include "core/World.h"
#include "gfx/MainDib.h"
#include "gfx/NationalMap.h"
#include "gfx/TR5Window.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/PostTask.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "res/DialogIds.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FixtureWorld.h"

namespace {

class PlayerTurnTest : public ShellTest {
protected:
    // House 0 plays with its head's corps in castle 60 of province 10.
    void SetUp() override {
        ShellTest::SetUp();
        fixture::MakeHouse(0, 10, 60, 0);
        world.daimyo[0].cp = 9;
        world.daimyo[0].mobilize = 20;
        world.daimyo[0].mobilizeStep = 10;
        world.game.currentKuni = 10;
        fixture::WriteSenzyutu();
        fixture::LinkDataSet({"SMAP"});
    }
    TR5Window& Map() const { return *Client().mapWindow; }
    TPoint PointIn(int province) const {
        const MainDib& dib = Client().mapWindow->Dib();
        for (int y = 0; y < MainDib::kHeight; y += 2)
            for (int x = 0; x < MainDib::kWidth; x += 2)
                if (dib.KuniAt(x, y) == province) return {x, y};
        return {-1, -1};
    }
};

TEST_F(PlayerTurnTest, TheTurnWaitsOnlyWhileThePaletteIsOpenAndMapClicksFollowIt) {
    StartShell();
    EnterPlayerTurn();
    MainCommand& m = Client().mainCommand;
    Client().BeginPlayerInput();
    EXPECT_EQ(Map().leftMode, TR5Window::kSelectKuni);
    m.Release();
    Client().WaitPlayerInput();
    EXPECT_TRUE(m.IsState(R5Command::kHeld));
    // The palette gone, the wait holds nothing: the turn ends at the next tick.
    commandPalette->ShutDownWindow();
    headless::RunPending();
    m.Release();
    Client().WaitPlayerInput();
    EXPECT_TRUE(m.IsState(R5Command::kNotHeld));
    Client().EndPlayerInput();
    EXPECT_EQ(Map().leftMode, TR5Window::kNoClick);
}

TEST_F(PlayerTurnTest, AClickChangesTheCurrentProvinceOnlyToAColouredOne) {
    StartShell();
    Frame().ShowWindow(SW_SHOW);
    Client().ColourKuniMap(0, 0);  // province 10 marked: the player's corps stands there
    world.kuni[20].mapState = kKuniPartial;
    ASSERT_EQ(world.kuni[12].mapState, kKuniPlain);
    struct Case {
        int province;
        int current;
    };
    for (const Case k : {Case{12, 10}, Case{20, 20}, Case{20, 20}}) {
        const TPoint p = PointIn(k.province);
        Client().SelectKuniAt(p.x, p.y);
        EXPECT_EQ(world.game.pickedKuni, k.province);
        EXPECT_EQ(world.game.currentKuni, k.current);
    }
    // Clicking the current province again refreshes the palettes and the province map.
    EXPECT_EQ(world.ui.senOpen, 1);
    EXPECT_EQ(world.kuni[10].mapState, kKuniMarked);  // the old one keeps its colour state
}

TEST_F(PlayerTurnTest, ACommandWithoutAStartEndsAtOnceAndOthersRunToTheirEnd) {
    StartShell();
    EnterPlayerTurn();
    world.ui.busy = 1;
    CopyField(world.game.messagePrefix, "title");
    Client().DispatchCommand(14);  // no command
    EXPECT_EQ(world.ui.busy, 0);
    EXPECT_EQ(world.game.messagePrefix[0], '\0');
    EXPECT_EQ(Map().leftMode, TR5Window::kSelectKuni);
    EXPECT_EQ(Map().rightMode, TR5Window::kNoClick);

    // Recruiting asks first: 中止 ends it with nothing spent.
    headless::AnswerDialog(kConfirmDialogId, [](TDialog& d) { EXPECT_TRUE(headless::PressButton(d, 2)); }, 1);
    world.ui.busy = 1;
    Client().DispatchCommand(12);
    EXPECT_EQ(world.ui.busy, 0);
    EXPECT_EQ(world.daimyo[0].cp, 9);
    EXPECT_TRUE(headless::MessageBoxLog().empty());

    // 兵農分離 asks, acts, pauses a second with the game's timer stopped, then ends.
    headless::AnswerDialog(kConfirmDialogId, [](TDialog& d) { EXPECT_TRUE(headless::PressButton(d, 1)); }, 1);
    uint32_t paused = 0;
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<WaitWindow*>(&w) != nullptr; },
                           [&](TWindow&) { paused = platform::GetTickCount(); },
                           1);
    world.ui.busy = 1;
    uint32_t ended = 0;
    platform::PostTask([&] {
        Client().DispatchCommand(20);
        ended = platform::GetTickCount();
    });
    headless::RunTicks(15);
    EXPECT_EQ(world.daimyo[0].cp, 4);
    EXPECT_EQ(world.daimyo[0].mobilize, 30);
    EXPECT_EQ(world.daimyo[0].mobilizeDone, 1);
    EXPECT_EQ(ended - paused, 1000u);
    EXPECT_EQ(world.ui.busy, 0);
}

TEST_F(PlayerTurnTest, AClickEndsTheWaitAtTheNextTick) {
    StartShell();
    Client().mainCommand.Suspend();  // no game
    uint32_t start = 0, end = 0;
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<WaitWindow*>(&w) != nullptr; },
                           [&](TWindow&) {
                               start = platform::GetTickCount();
                               headless::QueueClick({500, 500});
                           },
                           1);
    platform::PostTask([&] {
        Client().ShowWaitWindow(10);
        end = platform::GetTickCount();
    });
    headless::RunTicks(12);
    EXPECT_GT(end, start);
    EXPECT_LE(end - start, 100u);
}

}  // namespace
