/*
 * Pins the random generator kept in the world: its exact sequence from a known state, the range of
 * Random, and the bookkeeping around a draw. Rules consume draws in a fixed order, so a changed
 * value or an extra draw would shift the results that follow.
 */
#include "core/Random.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/World.h"
#include "tests/support/FixtureWorld.h"

namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { fixture::ResetAll(); }
};

TEST_F(RandomTest, GeneratorStartsAtOneAndFollowsItsRecurrence) {
    const std::vector<int> expected = {346, 130, 10982, 1090, 11656};
    for (int v : expected) EXPECT_EQ(world.random.Draw(), v);
    EXPECT_EQ(world.random.draws, expected.size());
}

TEST_F(RandomTest, RandomStaysWithinZeroToNInclusive) {
    for (int n : {1, 2, 3, 99, 100, 1023, 65535}) {
        int low = n, high = 0;
        for (int i = 0; i < 20000; ++i) {
            const int r = Random(n);
            ASSERT_GE(r, 0) << n;
            ASSERT_LE(r, n) << n;
            low = std::min(low, r);
            high = std::max(high, r);
        }
        // 20000 draws cannot cover the 65536 results of the largest range, so reaching both ends
        // is only asked up to 1023, where a value turns up about 20 times.
        if (n <= 1023) {
            EXPECT_EQ(low, 0) << n;
            EXPECT_EQ(high, n) << n;
        }
    }
}

TEST_F(RandomTest, RandomOfZeroDoesNotDraw) {
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(world.random.draws, 0u);
    EXPECT_EQ(world.random.state, 1u);
}

TEST_F(RandomTest, ReseedReplaysTheSameResults) {
    world.random.Reseed(1234);
    std::vector<int> first;
    for (int i = 0; i < 3; ++i) first.push_back(Random(99));
    EXPECT_EQ(first, (std::vector<int>{4, 88, 67}));
    // Moves the state on, so that the second reseed has something to undo.
    for (int i = 0; i < 7; ++i) Random(5);
    world.random.Reseed(1234);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Random(99), first[i]);
}

TEST_F(RandomTest, ObserverSeesEveryDrawWithItsRange) {
    std::vector<std::pair<int, int>> seen;
    world.random.observer = [&seen](int n, int r) { seen.emplace_back(n, r); };
    const int a = Random(20);
    Random(0);
    const int seed = DrawSeed();
    // Random(0) leaves no entry because it draws nothing, and DrawSeed reports -1 in place of a
    // range.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{20, a}, {-1, seed}}));
}

}  // namespace
