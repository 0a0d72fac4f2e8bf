// The quit signals for real: the watch hears SIGINT and SIGTERM sent to the process, wakes the
// loop and the program ends with 128 + the signal, also while it waits for the opening program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/Program.h"
#include "platform/ProgramEnd.h"
#include "platform/Window.h"
#include "platform/headless/Headless.h"
#include "tests/support/TempFolder.h"

namespace {

// Pumps the loop for up to a second of real time.
void PumpForASecond() {
    for (int i = 0; i < 200; ++i) {
        headless::RunFor(100);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(QuitSignalDeathTest, ASignalToTheProcessEndsItWith128PlusTheSignal) {
    for (const int signal : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(
            {
                platform::WatchQuitSignals();
                TWindow w(nullptr, "ticking");
                w.Attr.Style = WS_POPUP | WS_VISIBLE;
                w.Attr.W = w.Attr.H = 50;
                w.Create();
                w.SetTimer(1, 100);
                kill(getpid(), signal);
                PumpForASecond();
                std::fprintf(stderr, "still running\n");
                std::_Exit(1);
            },
            ::testing::ExitedWithCode(128 + signal), "")
            << signal;
    }
}

TEST(QuitSignalDeathTest, WhileTheOpeningProgramRunsTheSignalReachesItAndEndsBoth) {
    TempFolder folder;
    {
        std::ofstream op("OP.EXE");
        op << "#!/bin/sh\necho $$ > op.pid\nexec sleep 30\n";
    }
    chmod("OP.EXE", 0755);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EXIT(
        {
            platform::WatchQuitSignals();
            std::thread([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                kill(getpid(), SIGTERM);
            }).detach();
            platform::RunProgramAndWait(".\\OP.EXE", 0, nullptr);
            headless::RunPending();
            std::fprintf(stderr, "still running\n");
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    int pid = 0;
    std::ifstream("op.pid") >> pid;
    ASSERT_GT(pid, 0);
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

}  // namespace
