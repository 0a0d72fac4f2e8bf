// The whole update phase through the main script, on the generated scenario of 1560.
#include <gtest/gtest.h>

#include "core/World.h"
#include "tests/support/ComputerGame.h"
#include "tests/support/FixtureFiles.h"

namespace {

TEST(SeasonRun, AFirstSeasonOnTheGeneratedScenario) {
    ComputerGame game(6, 77);
    const GameBlock& g = world.game;
    ASSERT_EQ(g.year, 1559);
    ASSERT_EQ(g.season, 3);
    const size_t history = fixture::ReadBytes("KANIME.BIN").size();
    game.PlaySeason();
    EXPECT_EQ(g.year, 1560);
    EXPECT_EQ(g.season, 0);
    EXPECT_EQ(g.soldierCap, 200);
    EXPECT_EQ(g.resumed, 1);
    // The phases ran through to the battles.
    EXPECT_EQ(g.phase, 6);
    // The season's message was played: a one-tick step and a message step.
    EXPECT_GE(game.displaySteps, 2);
    // One territory frame a season, and a record of each telling battle.
    const size_t grown = fixture::ReadBytes("KANIME.BIN").size() - history;
    EXPECT_GE(grown, 17u);
    EXPECT_EQ((grown - 17) % 540, 0u);
    EXPECT_EQ(game.checkBoxes, 0);
    EXPECT_TRUE(game.faults.empty());
}

}  // namespace
