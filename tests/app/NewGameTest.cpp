// A new game on the generated data as a player begins it: the start dialog, the scenario, the
// house picked by its province on the national map and confirmed, the difficulty, then the
// first season.
#include <gtest/gtest.h>

#include "core/World.h"
#include "platform/headless/Headless.h"
#include "res/DialogIds.h"
#include "tests/support/GameShell.h"
#include "tests/support/FixtureFiles.h"

namespace {

using NewGameTest = GameShellTest;

TEST_F(NewGameTest, FromTheStartDialogToTheFirstSeason) {
    StartShell();
    EXPECT_FALSE(Frame().IsWindowVisible());
    const int house = BeginNewGame(kScenario1560, [] { return HouseOfRank(3); }, 1);
    headless::AnswerDialogWith(kConfirmDialogId, 2, -1);  // generals who appear are declined
    ASSERT_GE(house, 0);
    const GameBlock& g = world.game;
    EXPECT_TRUE(Frame().IsWindowVisible());
    EXPECT_EQ(g.playerDaimyo, house);
    EXPECT_EQ(g.difficulty, 1);
    EXPECT_EQ(g.seed, 1234567 & 0xFFFF);
    // The player's corps took the records from 0, in the order of his list.
    EXPECT_EQ(world.daimyo[house].gundan[0], 0);
    EXPECT_EQ(world.ui.daimOpen + world.ui.kuniOpen + world.ui.msgOpen, 3);
    // The history holds its header until the season's last step adds the first frame.
    EXPECT_EQ(fixture::ReadBytes("KANIME.BIN").size(), 3u);
    ASSERT_TRUE(TicksUntil([&] { return g.phase == 1 && g.season == 0; }, 400));
    EXPECT_TRUE(TicksUntil([] { return fixture::ReadBytes("KANIME.BIN").size() == 20u; }, 600));
    EXPECT_EQ(g.year, 1560);
    EXPECT_TRUE(headless::MessageBoxLog().empty());  // the consistency check found nothing
}

}  // namespace
