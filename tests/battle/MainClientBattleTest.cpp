// The player's battle from the main client: the battle window runs it while the game loop
// waits, and the game loop goes on after it.
#include <gtest/gtest.h>


#include "app/TR5App.h"
#include "app/TR5MDIClient.h"
#include "battle/BattlePalette.h"
#include "core/DataCheck.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "platform/headless/Headless.h"
#include "platform/headless/RecordingAudio.h"
#include "tests/support/BattleSupport.h"
#include "tests/support/BattleWindowSupport.h"

namespace {

using namespace battletest;

// Starts the application with a scenario, gives one of the player's corps an attack order and runs
// the battle phase. The phase does not return until the battle is over, so the window is driven
// from a handler registered beforehand, which also records that the window is visible and the main
// command suspended. Afterwards the command must be running again and the world's data and lists
// consistent.
TEST(MainClientBattle, ThePlayersBattleRunsInTheBattleWindowWhileTheGameLoopWaits) {
    Scenario scenario;
    PrepareMainWindow(scenario);
    headless::InstallRecordingAudio();
    TR5App app;
    ASSERT_TRUE(app.Start());
    TR5MDIClient* client = MainClient();
    ASSERT_NE(client, nullptr);
    world.game.gameRunning = 1;
    const int player = world.game.playerDaimyo;
    int target = -1;
    for (int s = 0; s < kSiroCount && target < 0; ++s) {
        // Looks for a castle of the player with a corps in its first slot.
        if (world.siro[s].owner != player || world.siro[s].gundan[0] == -1) continue;
        for (uint16_t link : world.siro[s].link) {
            const int t = SiroLinkTarget(link);
            // Link targets outside the castle range are skipped before the owner is read, which
            // keeps the index inside the array.
            if (t >= kSiroCount || world.siro[t].owner == player) continue;
            GundanRecord& corps = world.gundan[world.siro[s].gundan[0]];
            // The flag and the target together form the attack order that the battle phase picks
            // up.
            corps.flags |= 1;
            corps.target = static_cast<int16_t>(t);
            target = t;
            break;
        }
    }
    ASSERT_GE(target, 0);
    WriteFieldPictures();
    client->mainCommand.Step();  // running, as in the battle phase's tick
    bool waited = false, shown = false;
    BattlePlan plan;
    WindowPlayer player1(plan);
    // The handler stores what it sees in local flags, because after KassenPhase returns the
    // suspended state can no longer be observed.
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<BattlePalette*>(&w) != nullptr; },
                           [&](TWindow& w) {
                               shown = w.IsWindowVisible();
                               waited = client->mainCommand.IsState(R5Command::kSuspended);
                               player1.Drive(static_cast<BattlePalette&>(w));
                           });
    client->KassenPhase();
    headless::Reset();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(waited);
    EXPECT_TRUE(client->mainCommand.IsState(R5Command::kRunning));
    EXPECT_EQ(world.siro[target].moveCost, 1);
    EXPECT_EQ(world.ui.safePoint, 1);
    EXPECT_EQ(RunDataCheck(nullptr), 0);
    EXPECT_EQ(ListsProblem(), "");
}

}  // namespace
