// The command panel of the player's turn: the tabs of each phase and the groups behind them,
// the buttons enabled by the commands' availability, the header band, the busy cycle of a
// command and the end of the phase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/WaitWindow.h"
#include "core/World.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/PostTask.h"
#include "platform/TabControl.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "res/CommandNames.h"
#include "res/DialogIds.h"
#include "rules/CommandAvailability.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/ShellFixture.h"
#include "ui/CmdPalette.h"
#include "ui/UsrCmd.h"

namespace {

// Drives the real command panel on the headless platform over a small hand-made world and checks
// its tabs, buttons, header and closing. A test starts the shell, then opens the panel for a
// phase, which puts the sequencer on its wait so that ending the phase has something to release.
// The accessors look the palette and its controls up afresh at each call, so they hold only while
// a panel is open. The global world is the shared state: tests edit it to set a case up and read
// it to see what a command did.
class CommandPanelTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        fixture::WriteSenzyutu();
        fixture::LinkDataSet({"SMAP"});
        fixture::MakeHouse(0, 10, 60, 0);
        // Inclusive at both ends: six castles, 60 to 65, belong to house 0.
        for (int s = 60; s <= 65; ++s) world.siro[s].owner = 0;
        DaimyoRecord& d = world.daimyo[0];
        d.cp = 20;
        d.money = 1000;
        d.rank = 3;
        d.mobilize = 50;
        d.mobilizeStep = 10;
        world.kuni[10].gunLevel = 4;
        GameBlock& g = world.game;
        g.startShown = g.gameStarted = g.gameRunning = 1;
        g.playerDaimyo = 0;
        g.currentKuni = 10;
        g.year = 1560;
        g.season = 0;
        g.era = 7;
        g.eraYear = 3;
        // The names are looked up by number alone, outside the fixture, so each test starts from a
        // reset set.
        ResetCommandNames();
    }

    // The player's turn of `phase` with the real panel, the sequencer held on its wait.
    void OpenPanel(int phase) {
        // Set before the input begins, because the panel picks its tabs by the phase.
        world.game.phase = static_cast<uint8_t>(phase);
        Frame().ShowWindow(SW_SHOW);
        MainCommand& m = Client().mainCommand;
        // The sequencer is placed on sub-step 1 and stepped by hand; once the phase ends, the next
        // step lands on sub-step 2.
        m.Seek(StepCode(0x05, 0x02, 1));
        m.Step();
        Client().BeginPlayerInput();
        Client().WaitPlayerInput();
        // Checked here because the accessors below dereference the palette without a test of their
        // own.
        ASSERT_NE(Client().cmdPalette, nullptr);
    }
    CmdPalette& Palette() const { return *dynamic_cast<CmdPalette*>(Client().cmdPalette); }
    UsrCmd& Panel() const { return Palette().Panel(); }
    TTabControl& Tabs() const { return *dynamic_cast<TTabControl*>(Panel().ChildWithId(kCommandTabs)); }
    TWindow& Button(int i) const { return *Panel().ChildWithId(kCommandButton1 + i); }
    TWindow& EndButton() const { return *Panel().ChildWithId(kEndPhaseButton); }
    // Moves the selection and then calls the panel's handler directly, which loads the buttons of
    // the new tab's group.
    void SelectTab(int tab) {
        Tabs().SetSel(tab);
        Panel().TabSelChange();
    }
    // The captions of the buttons shown, each with '+' when enabled and '-' when not.
    std::vector<std::string> Shown() const {
        // Hidden buttons are skipped, so the size of the result is the number of commands the tab
        // offers, at most four.
        std::vector<std::string> shown;
        for (int i = 0; i < 4; ++i)
            if (Button(i).IsWindowVisible()) shown.push_back(Button(i).Caption() + (Button(i).IsWindowEnabled() ? "+" : "-"));
        return shown;
    }
};

TEST_F(CommandPanelTest, EachPhaseShowsItsTabsAndEveryTabItsGroup) {
    // The entry of groups at index t is the index into kCommandGroups for tab t. In phase 4, tab 3
    // leads to group 1, the same group that tab 4 leads to in phases 2 and 3.
    struct Case {
        int phase;
        std::vector<std::string> tabs;
        std::vector<int> groups;  // by tab
    };
    const Case cases[] = {
        {2, {u8" 軍備 "_sj, u8" 軍団 "_sj, u8" 動員 "_sj, u8"  城  "_sj, u8" 諜報 "_sj, u8" 状況 "_sj}, {3, 4, 5, 6, 1, 17}},
        {3, {u8" 内政 "_sj, u8" 配備 "_sj, u8" 外交 "_sj, u8" 工作 "_sj, u8" 諜報 "_sj, u8" 状況 "_sj}, {9, 10, 11, 12, 1, 17}},
        {4, {u8" 作戦 "_sj, u8" 動員 "_sj, u8" 謀略 "_sj, u8" 諜報 "_sj, u8" 状況 "_sj}, {13, 14, 15, 1, 17}},
    };
    StartShell();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.phase);
        OpenPanel(k.phase);
        EXPECT_EQ(Palette().Caption(), std::string(u8"命令"_sj));
        ASSERT_EQ(Tabs().GetCount(), static_cast<int>(k.tabs.size()));
        for (int t = 0; t < Tabs().GetCount(); ++t) EXPECT_EQ(Tabs().GetTabText(t), k.tabs[static_cast<size_t>(t)]);
        for (int t = 0; t < Tabs().GetCount(); ++t) {
            // Tab 0 is left unselected on purpose: a newly opened panel must already show its
            // first group.
            if (t > 0) SelectTab(t);
            const CommandGroup& g = kCommandGroups[k.groups[static_cast<size_t>(t)]];
            ASSERT_EQ(Shown().size(), g.count) << "tab " << t;
            // Each button shows its command, enabled exactly when the command has no refusal.
            for (int i = 0; i < g.count; ++i) {
                EXPECT_EQ(Button(i).Caption(), std::string(CommandName(g.first + i)));
                // An empty refusal text means the command is available.
                EXPECT_EQ(Button(i).IsWindowEnabled(), *RefusalText(g.first + i) == '\0') << g.first + i;
                EXPECT_EQ(Panel().CommandNumber(i), g.first + i);
            }
        }
        EXPECT_TRUE(EndButton().IsWindowEnabled());
        ASSERT_TRUE(headless::PressButton(Panel(), kEndPhaseButton));
        // The closing needs the pending messages to run; the next case then opens a new panel for
        // its own phase.
        headless::RunPending();
        EXPECT_EQ(world.ui.cmdOpen, 0);
    }
}

TEST_F(CommandPanelTest, TheHeaderBandShowsTheDateTheEraAndThePhase) {
    StartShell();
    OpenPanel(3);
    // Lets the panel paint, since the texts are also looked for on the screen below.
    headless::RunPending();
    EXPECT_EQ(Panel().DateText(), std::string(u8"1560年 春"_sj));
    EXPECT_EQ(Panel().PhaseText(), std::string(u8"政略フェイズ"_sj));
    // Five bytes in code page 932: one for the parenthesis and two for each of the two characters
    // of the era's name.
    EXPECT_EQ(Panel().EraText().substr(0, 5), std::string(u8"(永禄"_sj));
    for (const std::string& text : {Panel().DateText(), Panel().EraText(), Panel().PhaseText()})
        EXPECT_TRUE(headless::ShowsText(Panel(), text));
    EXPECT_EQ(Panel().BandHeight(), Panel().GetDialogFont().Height() + 4);
}

TEST_F(CommandPanelTest, TheStatusTabNamesTheMasterWhenThePlayerServesOne) {
    StartShell();
    OpenPanel(2);
    SelectTab(5);
    EXPECT_EQ(Button(2).Caption(), std::string(u8" 従属国  0"_sj));
    world.daimyo[0].master = 4;
    // The new master shows in the caption once the status tab is loaded again, so the test leaves
    // the tab and comes back.
    SelectTab(0);
    SelectTab(5);
    EXPECT_EQ(Button(2).Caption(), std::string(u8"  主家   0"_sj));
}

TEST_F(CommandPanelTest, ACommandMakesThePanelBusyUntilItEnds) {
    StartShell();
    OpenPanel(2);
    SelectTab(2);  // 動員: 兵農分離, 郷士制度
    // Both must start enabled, or finding them disabled later would prove nothing.
    ASSERT_EQ(Shown(), (std::vector<std::string>{std::string(CommandName(20)) + "+", std::string(CommandName(21)) + "+"}));
    std::vector<std::string> whileBusy, otherTab;
    bool endEnabled = true;
    uint8_t busy = 0;
    // Registered before the press, because the question opens while the press is still being
    // handled. The state seen there is copied out and compared after the command has ended.
    headless::AnswerDialog(
        kConfirmDialogId,
        [&](TDialog& d) {
            busy = world.ui.busy;
            whileBusy = Shown();
            endEnabled = EndButton().IsWindowEnabled();
            SelectTab(0);  // another tab while the command runs: its buttons, disabled
            otherTab = Shown();
            SelectTab(2);
            EXPECT_TRUE(headless::PressButton(d, 1));
        },
        1);
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<WaitWindow*>(&w) != nullptr; }, [](TWindow&) {}, 1);
    // Pressed inside the game's loop: its pause after the result runs on the timer.
    uint8_t command = 0;
    platform::PostTask([&] {
        EXPECT_TRUE(headless::PressButton(Panel(), kCommandButton1));
        command = world.game.command;
    });
    headless::RunTicks(12);
    EXPECT_EQ(command, 20);
    EXPECT_EQ(whileBusy, (std::vector<std::string>{std::string(CommandName(20)) + "-", std::string(CommandName(21)) + "-"}));
    EXPECT_EQ(busy, 1);
    EXPECT_FALSE(endEnabled);
    // Tab 0 of phase 2 holds commands 12 and 13; changing tabs during a command must not enable
    // them.
    EXPECT_EQ(otherTab, (std::vector<std::string>{std::string(CommandName(12)) + "-", std::string(CommandName(13)) + "-"}));
    // Ended: the availability is worked out again, and mobilising is done for this turn.
    EXPECT_EQ(world.ui.busy, 0);
    EXPECT_EQ(world.daimyo[0].mobilizeDone, 1);
    // One mobilisation command uses up both: 21 is refused too, though only 20 was given. The end
    // button is enabled again, so it is no longer the busy state that disables them.
    EXPECT_EQ(Shown(), (std::vector<std::string>{std::string(CommandName(20)) + "-", std::string(CommandName(21)) + "-"}));
    EXPECT_TRUE(EndButton().IsWindowEnabled());
}

TEST_F(CommandPanelTest, WhileBusyTheButtonsStoreNothingAndTheEndOnlySoundsTheError) {
    StartShell();
    OpenPanel(2);
    world.ui.busy = 1;
    // A marker value: the first button of the open tab stands for command 12, so a stored command
    // would show.
    world.game.command = 33;
    // The handlers are called directly, so that their own check of the busy state is tested and
    // not just the disabled buttons.
    Panel().CmCommand1();
    EXPECT_EQ(world.game.command, 33);
    // Leaves in the log only the sounds of the attempt to end the phase; the comparison below is
    // exact, order included.
    audio->ClearCalls();
    Panel().CmEndPhase();
    headless::RunPending();
    EXPECT_EQ(world.ui.cmdOpen, 1);
    EXPECT_TRUE(Client().mainCommand.IsState(R5Command::kHeld));
    const std::string error = SoundHostPath("SOUND\\ERROR.WAV");
    EXPECT_EQ(audio->Calls(), (std::vector<headless::AudioCall>{{headless::AudioCall::Open, error},
                                                                {headless::AudioCall::Play, error}}));
}

TEST_F(CommandPanelTest, TheEndOfThePhaseClosesThePanelAndTheProvinceMapAndEndsTheTurn) {
    StartShell();
    OpenPanel(2);
    Client().OpenKuniMap();
    // The map must really be open, or its closing below would be no evidence.
    ASSERT_EQ(world.ui.senOpen, 1);
    MainCommand& m = Client().mainCommand;
    ASSERT_TRUE(m.IsState(R5Command::kHeld));
    ASSERT_TRUE(headless::PressButton(Panel(), kEndPhaseButton));
    headless::RunPending();
    EXPECT_EQ(world.game.command, kEndPhaseCommand);
    EXPECT_EQ(world.ui.cmdOpen, 0);
    EXPECT_EQ(Client().cmdPalette, nullptr);
    EXPECT_EQ(world.ui.senOpen, 0);
    // Ending the phase only releases the wait; the sequencer moves on at its next step.
    EXPECT_TRUE(m.IsState(R5Command::kNotHeld));
    // The turn goes on with the end of the player's input.
    m.Step();
    EXPECT_EQ(m.current, StepCode(0x05, 0x02, 2));
}

TEST_F(CommandPanelTest, NeitherACloseBoxNorAltF4ClosesThePanel) {
    StartShell();
    OpenPanel(2);
    // Without the system menu style the caption has no close box.
    EXPECT_EQ(Palette().Attr.Style & WS_SYSMENU, 0u);
    // Alt+F4 on the panel asks, as the main window's 終了 does; cancelled, all stays.
    headless::AnswerMessageBox(u8"ゲームを終了してもよろしいですか？"_sj, IDCANCEL, 1);
    Palette().SetFocus();
    headless::PressKey(VK_F4, {VK_MENU});
    headless::RunPending();
    // Exactly one question shows that the key reached the handler; without this, an ignored key
    // would pass the checks below as well.
    ASSERT_EQ(headless::MessageBoxLog().size(), 1u);
    EXPECT_EQ(world.ui.cmdOpen, 1);
    EXPECT_TRUE(Palette().IsWindowVisible());
    EXPECT_FALSE(Ended());
}

TEST_F(CommandPanelTest, ThePanelReopensWhereThePlayerLeftIt) {
    StartShell();
    OpenPanel(2);
    const TPoint first = Palette().GetWindowRect().TopLeft();
    // The first opening puts the panel at the top left corner of the main window.
    EXPECT_EQ(first, Frame().GetWindowRect().TopLeft());
    const TRect r = Palette().GetWindowRect();
    Palette().MoveWindow(300, 260, r.Width(), r.Height());
    ASSERT_TRUE(headless::PressButton(Panel(), kEndPhaseButton));
    headless::RunPending();
    // The old palette is gone by now, so the position has to outlive the window. The other phase
    // shows that it is not kept for each phase apart.
    OpenPanel(3);
    EXPECT_EQ(Palette().GetWindowRect().TopLeft(), TPoint(300, 260));
}

}  // namespace
