// Taking generals out of corps and dissolving corps.
#include <gtest/gtest.h>

#include "battle/GundanOps.h"
#include "core/World.h"
#include "tests/support/FixtureWorld.h"

namespace {

// Corps 65 shares castle 10 with corps 64 of the same house, so the tests can change one corps and
// see that its neighbour keeps its slot. Taking a general out clears his slot and his own record,
// while dissolving clears the corps from the castle's list, the house's list and its own record.
// Neither closes the gap it leaves.
class GundanOpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture::ResetAll();
        fixture::BuildEmptyMap();
        fixture::MakeHouse(3, 100, 10, 64);
        fixture::PlaceCorps(65, 10, {101, 102});
        fixture::ListCorps(3, 65);
        world.busyo[102].soldiers = 40;
        world.busyo[102].guns = 5;
    }
};

TEST_F(GundanOpsTest, RemovingAGeneralLeavesTheCorpsAsItIs) {
    RemoveBusyoFromGundan(101);
    const GundanRecord& c = world.gundan[65];
    EXPECT_EQ(c.busyo[0], -1);  // not re-sorted
    EXPECT_EQ(c.busyo[1], 102);
    EXPECT_EQ(world.busyo[101].gundan, -1);
    EXPECT_EQ(world.busyo[101].debut, 255);
    EXPECT_EQ(c.siro, 10);  // not dissolved

    // His 40 soldiers and 5 guns do not leave with him; both counts go to 0.
    RemoveBusyoFromGundan(102);
    EXPECT_EQ(world.busyo[102].soldiers, 0);
    EXPECT_EQ(world.busyo[102].guns, 0);
    RemoveBusyoFromGundan(102);  // already out: nothing
    RemoveBusyoFromGundan(-1);
}

TEST_F(GundanOpsTest, DissolvingTakesTheCorpsOutOfItsHouseAndCastle) {
    // Corps 65 must start in slot 1, or finding -1 there afterwards would prove nothing.
    ASSERT_EQ(world.siro[10].gundan[1], 65);
    DissolveGundan(3, 65, 10);
    EXPECT_EQ(world.siro[10].gundan[0], 64);
    EXPECT_EQ(world.siro[10].gundan[1], -1);  // not compacted
    EXPECT_EQ(world.daimyo[3].gundan[1], -1);
    EXPECT_EQ(world.daimyo[3].gundan[0], 64);
    EXPECT_EQ(world.gundan[65].siro, -1);
    EXPECT_EQ(world.gundan[65].flags, 0);
}

}  // namespace
