// The main window's wait popup: the game loop stops while it holds the program for the ticks
// it is given, or until a click, and goes on after it.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/TR5App.h"
#include "app/TR5MDIClient.h"
#include "battle/WaitWindow.h"
#include "core/ProgramDir.h"
#include "core/World.h"
#include "platform/headless/Headless.h"
#include "res/GameResources.h"
#include "tests/battle/BattleSupport.h"
#include "tests/support/FixtureFiles.h"

namespace {

using namespace battletest;
namespace fs = std::filesystem;

TEST(MainWaitWindow, TheGameLoopWaitsForTheTicksGivenOrAClick) {
    Scenario scenario;
    for (const char* file : {"WALL01.BMP", "WALL02.BMP", "WALL03.BMP"})
        fs::copy_file(fs::path(VESKA_DATA_DIR) / file, fs::path(scenario.temp.Path()) / file);
    fixture::LinkDataSet({"KMAP", "MAP000.BMP"});
    InitProgramDir();
    RegisterGameResources();
    TR5App app;
    ASSERT_TRUE(app.Start());
    TR5MDIClient* client = MainClient();
    ASSERT_NE(client, nullptr);
    client->mainCommand.Step();  // running, as in a step of the game loop
    for (const bool click : {false, true}) {
        SCOPED_TRACE(click ? "a click" : "the ticks");
        bool suspended = false, invisible = false;
        uint32_t opened = 0, closed = 0;
        headless::AnswerWindow([](TWindow& w) { return dynamic_cast<WaitWindow*>(&w) != nullptr; },
                               [&](TWindow& w) {
                                   opened = headless::Now();
                                   suspended = client->mainCommand.IsState(R5Command::kSuspended);
                                   invisible = !w.IsWindowVisible();
                                   if (click) {
                                       headless::RunFor(120);
                                       headless::Click({500, 400});
                                   }
                                   headless::RunUntil([&] { return static_cast<WaitWindow&>(w).Client().Closed(); }, 5000);
                                   closed = headless::Now();
                               },
                               1);
        client->ShowWaitWindow(5);
        EXPECT_TRUE(suspended);
        EXPECT_TRUE(invisible);
        EXPECT_EQ(closed - opened, click ? 200u : 500u);  // the click at 120 ms: the tick at 200
        EXPECT_TRUE(client->mainCommand.IsState(R5Command::kRunning));
    }
    headless::Reset();
}

}  // namespace
