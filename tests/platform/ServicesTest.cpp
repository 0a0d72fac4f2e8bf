// Help files and windows, and starting the opening program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/Help.h"
#include "platform/HelpWindow.h"
#include "platform/MessageBox.h"
#include "platform/Program.h"
#include "platform/headless/Headless.h"

namespace {

using platform::HelpTopic;
using platform::ParseHelp;

// Checks the help file parser on text in memory, the help window opened through WinHelp, and the
// starting of an outside program. The parser tests pin which lines open a topic and how long a
// line may get. The window tests work in a temporary folder with a small help file, because
// WinHelp is given relative paths, and they need the message loop to run before a closed window is
// gone. The program test builds a shell script step by step and reads what it wrote.
TEST(HelpFileTest, TopicsAndTheirLines) {
    const std::string text =
        "comment before any topic\r\n"
        "@1 First\r\n"
        "line one\r\n"
        "@x not a topic\r\n"
        "\r\n"
        "@55541 Help\n"
        "@99999999999 too large a number\n"
        "@7\n";
    // Text before the first topic is dropped, and so is the blank line that ends the first topic.
    // A line opens a topic only when a number that fits follows the @, so "@x" and "@99999999999"
    // stay ordinary text. Both line endings are accepted.
    const auto t = ParseHelp(text);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].context, 1u);
    EXPECT_EQ(t[0].title, "First");
    EXPECT_EQ(t[0].lines, (std::vector<std::string>{"line one", "@x not a topic"}));
    EXPECT_EQ(t[1].context, 55541u);
    EXPECT_EQ(t[1].lines, (std::vector<std::string>{"@99999999999 too large a number"}));
    EXPECT_EQ(t[2].context, 7u);
    EXPECT_EQ(t[2].title, "");
}

TEST(HelpFileTest, LongLinesAreCutWithoutSplittingACharacter) {
    // 254 narrow bytes, then a double-byte character that would end past byte 255.
    const std::string text = "@1 t\n" + std::string(254, 'a') + "\x82\xa0" + "tail";
    // The double-byte character would fill bytes 255 and 256, one past the limit, so it is dropped
    // whole together with the tail.
    const auto t = ParseHelp(text);
    ASSERT_EQ(t.size(), 1u);
    ASSERT_EQ(t[0].lines.size(), 1u);
    EXPECT_EQ(t[0].lines[0], std::string(254, 'a'));
}

class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        dir = ::testing::TempDir() + "helptest";
        mkdir(dir.c_str(), 0755);
        std::ofstream(dir + "/VESKA.HLP") << "@3 Contents of three\nthe text of three\n@55541 Using help\nabout help\n";
        chdir(dir.c_str());
    }
    void TearDown() override {
        // Quitting only starts the closing; the loop has to run before the reset for the window to
        // go.
        WinHelp(nullptr, nullptr, HELP_QUIT, 0);
        headless::RunPending();
        headless::Reset();
    }
    std::string dir;
};

TEST_F(HelpWindowTest, ContextOpensTheTopicAndQuitClosesTheWindow) {
    ASSERT_TRUE(WinHelp(nullptr, ".\\VESKA.HLP", HELP_CONTEXT, 55541));
    THelpWindow* w = THelpWindow::Current();
    ASSERT_NE(w, nullptr);
    // Topics are numbered by their place in the file, so context 55541 is topic 1; -1 stands for
    // the contents page.
    EXPECT_EQ(w->ShownTopic(), 1);
    EXPECT_TRUE(headless::ShowsText(*w->GetClientWindow(), "about help"));
    // Back to the contents, then a click on the first title.
    headless::PressButton(*w->GetClientWindow(), 1);
    EXPECT_EQ(w->ShownTopic(), -1);
    headless::ClickWindow(*w->GetClientWindow(), {20, 34});
    EXPECT_EQ(w->ShownTopic(), 0);
    EXPECT_TRUE(WinHelp(nullptr, nullptr, HELP_QUIT, 0));
    headless::RunPending();
    EXPECT_EQ(THelpWindow::Current(), nullptr);
}

TEST_F(HelpWindowTest, AMissingFileShowsAMessageAndFails) {
    // The answer is queued first because the message box is shown and answered inside WinHelp.
    headless::AnswerMessageBox("", IDOK);
    EXPECT_FALSE(WinHelp(nullptr, ".\\NOHELP.HLP", HELP_FINDER, 0));
    ASSERT_EQ(headless::MessageBoxLog().size(), 1u);
    EXPECT_NE(headless::MessageBoxLog()[0].text.find(".\\NOHELP.HLP"), std::string::npos);
    EXPECT_EQ(THelpWindow::Current(), nullptr);
}

TEST(ProgramTest, TheOpeningProgramRunsWithTheArgumentsAsTheyAreAndIsWaitedFor) {
    const std::string dir = ::testing::TempDir() + "optest";
    mkdir(dir.c_str(), 0755);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    // Files left by an earlier run would spoil the checks below.
    std::remove("args.txt");
    std::remove("OP.EXE");
    char a0[] = "veska", a1[] = "one two", a2[] = "; touch injected", a3[] = "$(touch injected)";
    char* argv[] = {a0, a1, a2, a3, nullptr};
    platform::RunProgramAndWait(".\\OP.EXE", 4, argv);  // no such program: nothing happens
    {
        std::ofstream s("OP.EXE");
        // The script sleeps before it writes, so args.txt is complete only if the caller waited.
        // The quoted "$@" keeps each argument on a line of its own, and the exit code 3 must not
        // matter.
        s << "#!/bin/sh\nsleep 0.2\nfor a in \"$@\"; do echo \"$a\"; done > args.txt\nexit 3\n";
    }
    platform::RunProgramAndWait(".\\OP.EXE", 4, argv);  // not executable: nothing happens
    EXPECT_FALSE(std::ifstream("args.txt").good());
    chmod("OP.EXE", 0755);
    platform::RunProgramAndWait(".\\OP.EXE", 4, argv);
    std::ifstream in("args.txt");  // written before it returned
    std::string l1, l2, l3;
    std::getline(in, l1);
    std::getline(in, l2);
    std::getline(in, l3);
    EXPECT_EQ(l1, "one two");
    EXPECT_EQ(l2, "; touch injected");
    EXPECT_EQ(l3, "$(touch injected)");
    // This file would exist if a shell had interpreted the arguments.
    EXPECT_FALSE(std::ifstream("injected").good());
    // A folder of that name is no program.
    std::remove("OP.EXE");
    mkdir("OP.EXE", 0755);
    platform::RunProgramAndWait(".\\OP.EXE", 1, argv);
    rmdir("OP.EXE");
}

}  // namespace
