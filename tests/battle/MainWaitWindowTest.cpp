// The main window's wait popup: the game loop stops while it holds the program for the ticks
// it is given, or until a click, and goes on after it.
#include <gtest/gtest.h>


#include "app/TR5App.h"
#include "app/TR5MDIClient.h"
#include "battle/WaitWindow.h"
#include "core/World.h"
#include "platform/headless/Headless.h"
#include "tests/support/BattleSupport.h"
#include "tests/support/BattleWindowSupport.h"

namespace {

using namespace battletest;

TEST(MainWaitWindow, TheGameLoopWaitsForTheTicksGivenOrAClick) {
    Scenario scenario;
    PrepareMainWindow(scenario);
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
