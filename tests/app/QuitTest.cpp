// Ending the program from the host: SIGINT and SIGTERM end it from any point with 128 + the
// signal, asking nothing and writing nothing; the close button keeps the close rules while a
// game is shown and ends the program when no window can ask.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/DisplaySteps.h"
#include "core/World.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "res/DialogIds.h"
#include "res/MenuIds.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/FixtureFiles.h"

namespace {

namespace fs = std::filesystem;
using Snapshot = std::map<std::string, std::vector<char>>;

// Every file of the program folder with its bytes.
Snapshot FolderNow() {
    Snapshot files;
    for (const auto& e : fs::recursive_directory_iterator("."))
        if (e.is_regular_file()) files[e.path().lexically_normal().string()] = fixture::ReadBytes(e.path().string());
    return files;
}

class QuitTest : public ShellTest {
public:
    using ShellTest::EnterPlayerTurn;
    using ShellTest::Frame;
    using ShellTest::Walk;

    // The shell at the computer's policy turn: the frame shown, no command palette, the
    // computer house's messages queued for the display entries.
    void EnterComputerTurn() {
        GameBlock& g = world.game;
        g.startShown = g.gameStarted = g.gameRunning = 1;
        g.phase = 3;
        Frame().ShowWindow(SW_SHOW);
        for (int i = 0; i < 3; ++i) Client().AddEvent(new MsgEvent(u8"武田家の政略思考中"_sj));
        Client().mainCommand.Seek(StepCode(0x06, 0x02, 2));
    }

protected:
    void SetUp() override {
        ShellTest::SetUp();
        fixture::WriteEmptySlots();
        SlotHeader saved{};
        saved.year = 1562;
        fixture::WriteGameFolder("D1", 2, saved);  // a saved game that must stay as it is
        before = FolderNow();
    }

    Snapshot before;
};

struct Point {
    const char* name;
    std::function<void(QuitTest&, int signal)> reach;  // gets there, then signals and pumps
};

const Point kPoints[] = {
    {"the start dialog",
     [](QuitTest& t, int signal) {
         headless::AnswerDialog(kStartDialogId, [signal](TDialog&) {
             headless::Signal(signal);
             headless::RunFor(100);
         });
         t.Walk(3);  // the frame hidden
     }},
    {"a modal dialog",
     [](QuitTest& t, int signal) {
         t.EnterPlayerTurn();
         headless::AnswerDialog(kLoadDialogId, [signal](TDialog&) {
             headless::Signal(signal);
             headless::RunFor(100);
         });
         headless::PickMenu(t.Frame(), kCmSaveScenario);
     }},
    {"a computer turn",
     [](QuitTest& t, int signal) {
         t.EnterComputerTurn();
         t.Walk(2);
         headless::Signal(signal);
         t.Walk(1);
     }},
};

using QuitDeathTest = QuitTest;

TEST_F(QuitDeathTest, AQuitSignalEndsTheProgramAtOnceAndWritesNothing) {
    for (const Point& point : kPoints)
        for (const int signal : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(std::string(point.name) + ", signal " + std::to_string(signal));
            EXPECT_EXIT(
                {
                    StartShell();
                    point.reach(*this, signal);
                    std::fprintf(stderr, "still running\n");
                    std::_Exit(1);
                },
                ::testing::ExitedWithCode(128 + signal), "");
            EXPECT_EQ(FolderNow(), before);
        }
}

TEST_F(QuitDeathTest, TheCloseButtonWithNoWindowToAskEndsTheProgram) {
    EXPECT_EXIT(
        {
            StartShell();
            headless::AnswerDialog(kStartDialogId, [](TDialog&) {
                headless::HostClose();
                headless::RunFor(100);
            });
            Walk(3);
            std::fprintf(stderr, "still running\n");
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(FolderNow(), before);
}

TEST_F(QuitTest, WhileAGameIsShownTheCloseButtonKeepsTheCloseRules) {
    StartShell();
    EnterComputerTurn();
    headless::HostClose();
    EXPECT_FALSE(Ended());
    EXPECT_TRUE(headless::MessageBoxLog().empty());  // refused silently outside the player's turn

    EnterPlayerTurn();
    headless::AnswerMessageBox(u8"ゲームを終了してもよろしいですか？"_sj, IDCANCEL, 1);
    headless::HostClose();
    ASSERT_EQ(headless::MessageBoxLog().size(), 1u);
    EXPECT_FALSE(Ended());

    headless::AnswerMessageBox(u8"ゲームを終了してもよろしいですか？"_sj, IDOK, 1);
    headless::HostClose();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(FolderNow(), before);
}

}  // namespace
