// Closing the main window: only at the player's turn with no command running, and only
// after the question; leaving the scenario from the menu.
#include <gtest/gtest.h>

#include <string>

#include "core/World.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxWindow.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "res/DialogIds.h"
#include "res/MenuIds.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/FixtureFiles.h"

namespace {

// Both texts are used twice: to tell AnswerMessageBox which box to answer, and to compare with
// what the box log recorded. A change of wording in the program must be made here as well.
const std::string kQuestion = u8"ゲームを終了してもよろしいですか？"_sj;
const std::string kSaveQuestion = u8"シナリオを保存しますか？"_sj;


class CloseTest : public ShellTest {
protected:
    // Alt+F4 with the main frame active.
    void PressAltF4() {
        // PressKey names no window, so the frame has to be shown first for the key to reach it.
        Frame().ShowWindow(SW_SHOW);
        headless::PressKey(VK_F4, {VK_MENU});
    }
    // The sequencer as the player's turn left it.
    void ExpectStillWaitingForThePlayer() {
        const MainCommand& m = Client().mainCommand;
        // The flags and the step code are checked together: the sequencer must still be held, and
        // on the very step where EnterPlayerTurn left it. A refused or cancelled close may not
        // move the script on.
        EXPECT_TRUE(m.IsState(R5Command::kRunning | R5Command::kHeld));
        EXPECT_EQ(m.current, StepCode(0x05, 0x02, 1));
    }
};

TEST_F(CloseTest, OutsideThePlayersTurnTheCloseIsRefusedSilently) {
    StartShell();
    // Marks a game as under way without calling EnterPlayerTurn, so the close meets a running game
    // whose player is not at his turn.
    world.game.startShown = world.game.gameStarted = world.game.gameRunning = 1;
    Frame().ShowWindow(SW_SHOW);
    // PickMenu answers false for a greyed item, so the menu route ends here; the key and the
    // message below try the other two ways to close.
    EXPECT_FALSE(headless::PickMenu(Frame(), kCmExit));  // greyed
    PressAltF4();
    Frame().PostMessage(WM_CLOSE);
    // PostMessage only queues WM_CLOSE. Without this run of the queue the checks below would be
    // made before the frame had seen the message.
    headless::RunPending();
    EXPECT_FALSE(Ended());
    EXPECT_TRUE(headless::MessageBoxLog().empty());
    EXPECT_TRUE(audio->Calls().empty());
}

TEST_F(CloseTest, WhileACommandRunsTheRefusalSoundsTheErrorEffect) {
    StartShell();
    EnterPlayerTurn();
    // Set after EnterPlayerTurn, so the running command is the one thing that differs from a turn
    // at which closing is allowed.
    world.ui.busy = 1;
    PressAltF4();
    EXPECT_FALSE(Ended());
    EXPECT_TRUE(headless::MessageBoxLog().empty());
    const std::string error = SoundHostPath("SOUND\\ERROR.WAV");
    // The whole call list is compared, so the effect must be opened and then played exactly once,
    // with no other sound around it.
    EXPECT_EQ(audio->Calls(), (std::vector<headless::AudioCall>{{headless::AudioCall::Open, error},
                                                                {headless::AudioCall::Play, error}}));
    ExpectStillWaitingForThePlayer();

    // A file access or a nested loop in progress refuses the close without a sound.
    world.ui.busy = 0;
    // With busy back at 0, safePoint alone accounts for this refusal. ClearCalls is needed because
    // the list still holds the Open and Play of the first half.
    world.ui.safePoint = 0;
    audio->ClearCalls();
    PressAltF4();
    EXPECT_FALSE(Ended());
    EXPECT_TRUE(audio->Calls().empty());
    EXPECT_TRUE(headless::MessageBoxLog().empty());
}

TEST_F(CloseTest, AtThePlayersTurnTheQuestionDecides) {
    StartShell();
    EnterPlayerTurn();
    bool hiddenDuringQuestion = false, suspendedDuringQuestion = false;
    // The response runs while the box is open, the one moment at which the hidden palette and the
    // suspended sequencer can be seen. It stores both in flags, which are checked after the box
    // has gone.
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<TMessageBoxWindow*>(&w) != nullptr; },
                           [&](TWindow& w) {
                               hiddenDuringQuestion = !commandPalette->IsWindowVisible();
                               suspendedDuringQuestion = Client().mainCommand.IsState(R5Command::kSuspended);
                               static_cast<TMessageBoxWindow&>(w).Answer(IDCANCEL);
                           },
                           1);
    PressAltF4();
    // An ASSERT, because the lines below index the first entry and must not run on an empty log.
    ASSERT_EQ(headless::MessageBoxLog().size(), 1u);
    EXPECT_EQ(headless::MessageBoxLog()[0].text, kQuestion);
    EXPECT_EQ(headless::MessageBoxLog()[0].caption, std::string(u8"ヴェスカ～ロマルダン～ の終了"_sj));
    EXPECT_EQ(headless::MessageBoxLog()[0].type, static_cast<unsigned>(MB_OKCANCEL));
    EXPECT_TRUE(hiddenDuringQuestion);
    EXPECT_TRUE(suspendedDuringQuestion);
    // Cancel keeps the program as it was.
    EXPECT_FALSE(Ended());
    // The palette hidden for the question has to come back on Cancel; the menu pick below then
    // closes from the same turn.
    EXPECT_TRUE(commandPalette->IsWindowVisible());
    ExpectStillWaitingForThePlayer();

    headless::AnswerMessageBox(kQuestion, IDOK, 1);
    // The same item that was greyed outside the player's turn can be picked now, and it asks the
    // same question as Alt+F4.
    ASSERT_TRUE(headless::PickMenu(Frame(), kCmExit));
    EXPECT_TRUE(Ended());
    EXPECT_EQ(world.ui.cmdOpen, 0);  // the command palette went with it
}

using LeaveScenarioTest = CloseTest;

TEST_F(LeaveScenarioTest, YesThenACancelledSlotDialogLeavesTheGameAsItWas) {
    struct Case {
        const char* name;
        int answer;
    };
    StartShell();
    EnterPlayerTurn();
    // Both cases run in one shell without a restart, so the second also shows that the first left
    // the turn usable.
    for (const Case k : {Case{"cancel", IDCANCEL}, Case{"yes, then no slot", IDYES}}) {
        SCOPED_TRACE(k.name);
        // Empties the box log between rounds; without it the second round would find two boxes
        // instead of one.
        headless::Reset();
        headless::AnswerMessageBox(kSaveQuestion, k.answer, 1);
        headless::AnswerDialogWith(kLoadDialogId, IDCANCEL, 1);
        ASSERT_TRUE(headless::PickMenu(Frame(), kCmLeaveScenario));
        ASSERT_EQ(headless::MessageBoxLog().size(), 1u);
        EXPECT_EQ(headless::MessageBoxLog()[0].caption, std::string(u8"保存確認"_sj));
        EXPECT_EQ(headless::MessageBoxLog()[0].type, static_cast<unsigned>(MB_YESNOCANCEL));
        EXPECT_TRUE(Frame().IsWindowVisible());
        EXPECT_TRUE(commandPalette->IsWindowVisible());
        // Comparing the pointers shows that the same palette is still in place, not a new one
        // built after the old was destroyed.
        EXPECT_EQ(Client().cmdPalette, commandPalette);
        ExpectStillWaitingForThePlayer();
    }
    EXPECT_FALSE(fixture::Exists("D0/SYSDAT.BIN"));
}

TEST_F(LeaveScenarioTest, LeavingEndsTheGameAndTheScriptStartsAgain) {
    struct Case {
        const char* name;
        int answer;
        int slotDialog;  // the slot dialog's result when it runs
        // Null for the case that answers No, where no file is looked for.
        const char* saved;
    };
    // Slots are named from one but their folders count from zero: the result 1002 is slot 3, kept
    // in D2.
    for (const Case k : {Case{"no", IDNO, 0, nullptr}, Case{"yes, into slot 3", IDYES, 1002, "D2/SYSDAT.BIN"}}) {
        SCOPED_TRACE(k.name);
        StartShell();
        EnterPlayerTurn();
        const int16_t kanime = 1560;
        fixture::WriteBytes("KANIME.BIN", &kanime, sizeof kanime);
        headless::Reset();
        headless::AnswerMessageBox(kSaveQuestion, k.answer, 1);
        // A zero marks the case in which the slot dialog is not expected, so no answer is prepared
        // for it.
        if (k.slotDialog) headless::AnswerDialogWith(kLoadDialogId, k.slotDialog, 1);
        ASSERT_TRUE(headless::PickMenu(Frame(), kCmLeaveScenario));
        if (k.saved) {
            EXPECT_TRUE(fixture::Exists(k.saved));
        }
        EXPECT_FALSE(Frame().IsWindowVisible());
        EXPECT_EQ(world.ui.cmdOpen, 0);
        EXPECT_EQ(Client().cmdPalette, nullptr);
        // Leaving hides the frame and removes the palette, yet the program must live on, since the
        // script has to run again.
        EXPECT_FALSE(Ended());
        // The next tick runs the script's first entry: the screen reset.
        EXPECT_EQ(Walk(1), std::vector<int32_t>{StepCode(0x0D)});
        // Drops this round's application, so that the next StartShell builds a new one instead of
        // going on from the hidden frame.
        app.reset();
    }
}

}  // namespace
