/*
 * Checks the global world's reset and the round trip of its game block through the SYSDAT record.
 * Both tests first put values that differ from the defaults into the shared world, so a step that
 * does nothing fails.
 */
#include "core/World.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/GameBlock.h"
#include "core/Random.h"
#include "tests/support/FixtureWorld.h"

namespace {

TEST(WorldTest, ResetRestoresEveryInitialValue) {
    world.kuni[3].koku = 7;
    world.busyo[1000].age = 9;
    world.game.wallpaper = 2;
    world.game.gameRunning = 1;
    world.ui = UiFlags{1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0};
    world.musicTrack = 4;
    world.eventPicturePlace = 1;
    world.selection = 3;
    world.palettePos[13] = {10, 20};
    // Moves the generator's state and draw count, so the checks for 1 and 0 below have something
    // to undo.
    world.random.Draw();

    world.Reset();
    EXPECT_EQ(world.kuni[3].koku, 0);
    EXPECT_EQ(world.busyo[1000].age, 0);
    EXPECT_EQ(world.game.wallpaper, 0);
    EXPECT_EQ(world.game.gameRunning, 0);
    const UiFlags& f = world.ui;
    // One sum covers eight flags, so a failure doesn't tell which of them stayed set.
    EXPECT_EQ(f.mapOpen + f.msgOpen + f.kuniOpen + f.daimOpen + f.cmdOpen + f.senOpen + f.listOpen + f.busy, 0);
    EXPECT_EQ(f.safePoint, 1);
    EXPECT_EQ(f.appActive, 1);
    EXPECT_EQ(f.closeCheck, 1);
    EXPECT_EQ(world.musicTrack, -1);
    EXPECT_EQ(world.eventPicturePlace, 0);
    EXPECT_EQ(world.selection, -1);
    for (const PalettePosition& p : world.palettePos) {
        EXPECT_EQ(static_cast<uint32_t>(p.x), 0x80000000u);
        EXPECT_EQ(p.y, -1);
    }
    EXPECT_EQ(world.random.state, 1u);
    EXPECT_EQ(world.random.draws, 0u);
}

TEST(WorldTest, SysDatPackStoresPhaseMinusOneAndAFreshSeed) {
    fixture::ResetAll();
    fixture::BuildEmptyMap();
    GameBlock& g = world.game;
    g.phase = 3;
    g.seed = 500;
    g.season = 2;
    g.turnOrder[60] = 7;
    g.indepOrder[255] = 400;
    g.eventBusyo[4] = 1023;
    g.eventDaimyo = 60;
    world.random.Reseed(321);
    // A twin generator with the same seed predicts the draw; drawing from world.random here would
    // advance it before PackSysDat does.
    RandomGenerator expected;
    expected.Reseed(321);
    const uint16_t seed = expected.Draw();

    const SysDatRecord r = PackSysDat();
    // Only the record gets the lowered phase: 3 is stored as 2 while the live block keeps 3. The
    // new seed goes into both.
    EXPECT_EQ(+r.phase, 2);
    EXPECT_EQ(+g.phase, 3);
    EXPECT_EQ(+r.seed, seed);
    EXPECT_EQ(+g.seed, seed);
    EXPECT_EQ(+r.season, 2);
    EXPECT_EQ(+r.turnOrder[60], 7);
    EXPECT_EQ(+r.indepOrder[255], 400);
    EXPECT_EQ(+r.eventBusyo[4], 1023);
    EXPECT_EQ(+r.eventDaimyo, 60);

    // Clears the block, so the values below can only come from the record.
    g = GameBlock{};
    UnpackSysDat(r);
    EXPECT_EQ(+g.phase, 2);  // as stored
    EXPECT_EQ(+g.seed, seed);
    EXPECT_EQ(+g.turnOrder[60], 7);
    EXPECT_EQ(+g.indepOrder[255], 400);
    // Unpacking also reseeds the generator from the stored seed, so draws after a load follow from
    // the save.
    EXPECT_EQ(world.random.state, seed);
    const SysDatRecord again = PackSysDat();
    EXPECT_NE(+again.seed, +r.seed);  // a second save draws a new seed
}

}  // namespace
