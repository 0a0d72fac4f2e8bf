/*
 * Plays a whole game through its own windows for the tests. BeginGame starts the game and
 * registers the standing responders, and PlayToTurn then ticks the loop until the player's turn of
 * a phase. From there the other methods act as clicks on tabs, buttons, provinces and list rows.
 * PressCommand has to open a list before the list methods are used, and AnswerNext must be called
 * before the click that raises its question. The responders collect what they see in asked,
 * drawsBefore, unexpected and pausedOn, and TearDown fails the test on an unexpected question or a
 * logged message box.
 */
#include "tests/support/TurnShell.h"

#include <algorithm>

#include "app/Confirm.h"
#include "battle/WaitWindow.h"
#include "core/World.h"
#include "platform/Button.h"
#include "platform/Dialog.h"
#include "platform/PostTask.h"
#include "platform/ScrollBar.h"
#include "platform/TabControl.h"
#include "platform/headless/Headless.h"
#include "res/DialogIds.h"
#include "ui/CmdPalette.h"
#include "ui/ListClient.h"
#include "ui/ListPalette.h"
#include "ui/UsrCmd.h"

namespace {

TPoint Middle(const TRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A click queued for the game's loop, which then runs `ticks` ticks: a modal run the click
// starts (a question, a pause) runs on the game's clock as in play.
void ClickInLoop(TPoint screen, int button, int ticks) {
    headless::QueueClick(screen, button);
    headless::RunTicks(ticks);
}

// Empty for a dialog that is not a Confirm, so a responder can note it without a failing cast.
std::string QuestionOf(TDialog& d) {
    auto* confirm = dynamic_cast<Confirm*>(&d);
    return confirm ? confirm->Question() : std::string();
}

}  // namespace

void TurnShellTest::BeginGame() {
    ArrangePalettes();
    StartShell();
    player = BeginNewGame(kScenario1560, [] { return HouseOfRank(3); });
    // A failed ASSERT leaves only BeginGame: the responders below are then not registered, and the
    // calling test runs on unless it checks for the fatal failure.
    ASSERT_GE(player, 0);
    // Questions no test expects: declined, and noted once the player's turns are played.
    headless::AnswerDialog(kConfirmDialogId,
                           [this](TDialog& d) {
                               if (world.ui.cmdOpen) unexpected.push_back(QuestionOf(d));
                               EXPECT_TRUE(headless::PressButton(d, 2));
                           },
                           -1);
    LetBattlesRun();
    // The pauses count down on the game's timer. Registered after the battles' responders,
    // which would take the popup for a battle window.
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<WaitWindow*>(&w) != nullptr; },
                           [this](TWindow&) { pausedOn.push_back(MessageLine()); });
}

void TurnShellTest::TearDown() {
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty vector.
    EXPECT_TRUE(unexpected.empty()) << unexpected.size() << " questions nobody expected, the first: " << unexpected.front();
    EXPECT_TRUE(headless::MessageBoxLog().empty());
    GameShellTest::TearDown();
}

void TurnShellTest::PlayToTurn(int phase) {
    // The client and its palette are tested before use, so the loop can poll while either does not
    // exist yet.
    const auto atTurn = [phase] {
        TR5MDIClient* c = MainClient();
        return world.ui.cmdOpen && !world.ui.busy && c && c->cmdPalette && c->cmdPalette->IsWindowVisible();
    };
    // One tick a pass, at most 20000, so a phase that never comes fails instead of hanging. Asked
    // for phase 4 at a turn of phase 2, it ends the turns of 2 and 3 and returns in 4 without a
    // further tick.
    for (int i = 0; i < 20000 && !Ended(); ++i) {
        if (atTurn()) {
            if (world.game.phase == phase) return;
            ASSERT_TRUE(headless::PressButton(Panel(), kEndPhaseButton));
        }
        headless::RunTicks(1);
    }
    FAIL() << "no turn of the player's in phase " << phase;
}

void TurnShellTest::Do(const std::function<void()>& action, int ticks) {
    platform::PostTask(action);
    headless::RunTicks(ticks);
}

// Needs an existing palette, so it is for use after PlayToTurn; a palette of another class throws
// std::bad_cast.
UsrCmd& TurnShellTest::Panel() const { return dynamic_cast<CmdPalette&>(*Client().cmdPalette).Panel(); }

void TurnShellTest::PressCommand(int command, int ticks) {
    UsrCmd& panel = Panel();
    auto& tabs = dynamic_cast<TTabControl&>(*panel.ChildWithId(kCommandTabs));
    // Which command a button stands for depends on the tab chosen, so the tabs are tried in turn
    // and the one holding the command stays chosen.
    for (int t = 0; t < tabs.GetCount(); ++t) {
        // A tab shows its buttons anew when chosen: the one shown is left first.
        if (tabs.GetSel() == t) headless::ClickWindow(tabs, Middle(tabs.TabRect((t + 1) % tabs.GetCount())));
        // With three tabs and tab 2 shown, tab 0, (2 + 1) % 3, was clicked just before, and this
        // click returns to 2.
        headless::ClickWindow(tabs, Middle(tabs.TabRect(t)));
        for (int i = 0; i < UsrCmd::kButtons; ++i) {
            TWindow* button = panel.ChildWithId(kCommandButton1 + i);
            if (!button || !button->IsWindowVisible() || panel.CommandNumber(i) != command) continue;
            // A disabled button fails the test here; the remaining tabs are not searched.
            ASSERT_TRUE(button->IsWindowEnabled()) << "command " << command << " is not available";
            ClickInLoop(headless::ScreenPoint(*button, Middle(button->GetClientRect())), 0, ticks);
            return;
        }
    }
    FAIL() << "no button of command " << command;
}

void TurnShellTest::ClickProvince(int province) {
    headless::Click(PointIn(province));
    // The click has been handled when Click returns, so the new province can be checked without
    // running ticks.
    ASSERT_EQ(world.game.currentKuni, province);
}

ListClient& TurnShellTest::List() const {
    ListClient* list = CurrentListClient();
    EXPECT_NE(list, nullptr) << "no list is open";
    return *list;
}

void TurnShellTest::ClickEntry(int entry, int button, int ticks) {
    ASSERT_GE(entry, 0);
    ListClient& list = List();
    // The scroll bar's arrows move the list a row at a time.
    const TRect bar = list.ScrollBar().GetClientRect();
    // The page shows entries listTop to listTop + kRows - 1. If kRows were 10, entry 12 would need
    // three clicks from listTop 0: at 3 it is the last row, 9. The limit of 300 ends the loop when
    // the list scrolls no further, and the check of the row below then fails.
    for (int i = 0; i < 300 && entry >= world.game.listTop + ListClient::kRows; ++i)
        headless::ClickWindow(list.ScrollBar(), {bar.right / 2, bar.bottom - 4});
    for (int i = 0; i < 300 && entry < world.game.listTop; ++i) headless::ClickWindow(list.ScrollBar(), {bar.right / 2, 4});
    // Worked out after the scrolling, which changes listTop.
    const int row = entry - world.game.listTop;
    ASSERT_TRUE(row >= 0 && row < ListClient::kRows) << "entry " << entry;
    ClickInLoop(headless::ScreenPoint(list, Middle(ListClient::RowRect(row))), button, ticks);
}

// Does not scroll as ClickEntry does: the entry must already be on the page.
void TurnShellTest::HoldEntry(int entry, int ticks) {
    ListClient& list = List();
    const int row = entry - world.game.listTop;
    ASSERT_TRUE(row >= 0 && row < ListClient::kRows) << "entry " << entry;
    const TPoint p = headless::ScreenPoint(list, Middle(ListClient::RowRect(row)));
    headless::MouseDown(p);
    headless::RunTicks(ticks);
    headless::MouseUp(p);
}

void TurnShellTest::PressListButton(int id) {
    TButton& b = List().Button(id);
    ASSERT_TRUE(b.IsWindowVisible() && b.IsWindowEnabled());
    ClickInLoop(headless::ScreenPoint(b, Middle(b.GetClientRect())), 0, 2);
}

int TurnShellTest::EntryOf(int id) {
    // An id of -1 ends the filled part of the array. The first of several equal ids wins, and
    // asking for -1 itself gives -1.
    for (int i = 0; i < kListEntryCount && world.game.listEntries[i].id != -1; ++i)
        if (world.game.listEntries[i].id == id) return i;
    return -1;
}

void TurnShellTest::AnswerNext(int button, const std::string& question) {
    // The button and the question are captured by value, because the responder runs later, when
    // the arguments of this call are gone.
    headless::AnswerDialog(kConfirmDialogId,
                           [this, button, question](TDialog& d) {
                               const std::string q = QuestionOf(d);
                               asked.push_back(q);
                               // Noted before the button is pressed, so draws made by the answer
                               // are not counted.
                               drawsBefore.push_back(world.random.draws);
                               if (!question.empty()) {
                                   EXPECT_EQ(q, question);
                               }
                               // The dialog shows the question, each of its lines whole.
                               EXPECT_EQ(d.ChildWithId(kQuestionText)->Caption(), q);
                               // Lets the dialog paint, since the texts are read from what was
                               // drawn.
                               headless::RunPending();
                               std::vector<std::string> shown, lines;
                               for (const headless::DrawnText& t : headless::TextsOf(*d.ChildWithId(kQuestionText)))
                                   shown.push_back(t.text);
                               // "ab\ncd" gives "ab" (0 to 2) and "cd" (3 to 5), and then from is
                               // 6 and the loop ends. The <= makes an empty question one empty
                               // line, and keeps an empty line after a final newline.
                               for (size_t from = 0, to; from <= q.size(); from = to + 1) {
                                   to = std::min(q.find('\n', from), q.size());
                                   lines.push_back(q.substr(from, to - from));
                               }
                               EXPECT_EQ(shown, lines);
                               EXPECT_TRUE(headless::PressButton(d, button));
                           },
                           1);
}
