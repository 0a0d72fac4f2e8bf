// The new turn order of a season: the draws of the shuffle and lords before their vassals.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "core/World.h"
#include "season/SeasonUpdate.h"
#include "tests/support/FixtureWorld.h"

namespace {

// Gives each test an empty map with no service between houses, so any reordering comes from the
// draws or from the lords a test sets.
class TurnOrder : public ::testing::Test {
protected:
    void SetUp() override {
        fixture::ResetAll();
        fixture::BuildEmptyMap();
    }
};

TEST_F(TurnOrder, ShuffleDrawsSixtyOneThenTwoHundredFiftySix) {
    world.random.Reseed(4321);
    std::vector<std::pair<int, int>> draws;
    // The observer writes into the local list, so it is taken off again before that list goes out
    // of scope.
    world.random.observer = [&draws](int n, int r) { draws.emplace_back(n, r); };
    ShuffleTurnOrder();
    world.random.observer = nullptr;
    // The loops below read the draws by fixed position, houses at 0 to 60 and corps from 61 on.
    ASSERT_EQ(draws.size(), 61u + 256u);
    // Position i changes places with the drawn one, in order; no house serves another here.
    std::vector<int> houses(kDaimyoCount), corps(256);
    std::iota(houses.begin(), houses.end(), 0);
    std::iota(corps.begin(), corps.end(), kIndepGundanFirst);
    for (int i = 0; i < kDaimyoCount; ++i) {
        // The upper bound is included, so 60 covers all 61 positions.
        EXPECT_EQ(draws[i].first, 60);
        // The swaps must be replayed in order, as each works on the result of the last. A first
        // draw of 5 puts house 5 in front and house 0 at position 5.
        std::swap(houses[i], houses[draws[i].second]);
    }
    for (int j = 0; j < 256; ++j) {
        EXPECT_EQ(draws[61 + j].first, 255);
        std::swap(corps[j], corps[draws[61 + j].second]);
    }
    EXPECT_EQ(std::vector<int>(world.game.turnOrder, world.game.turnOrder + kDaimyoCount), houses);
    EXPECT_EQ(std::vector<int>(world.game.indepOrder, world.game.indepOrder + 256), corps);
}

TEST_F(TurnOrder, LordsActBeforeTheirVassals) {
    struct Case {
        const char* what;
        std::vector<int> order;    // the first positions; the other houses follow in index order
        std::vector<std::pair<int, int>> serves;  // vassal, lord
        std::vector<int> after;
    };
    // The results are those of a single pass from the front. In the chain, 5 changes places with
    // 7, and the pass moves on without asking after 7's own lord, which leaves 9 last. In the next
    // case 5 and 9 swap to give 9, 7, 5, then 7 and 5 swap to give 9, 5, 7.
    const Case cases[] = {
        {"a vassal drawn first changes places with his lord", {5, 9, 7}, {{5, 7}}, {7, 9, 5}},
        {"a lord already first stays", {7, 9, 5}, {{5, 7}}, {7, 9, 5}},
        {"a chain: the vassal's lord moves up, his lord stays behind", {5, 7, 9}, {{5, 7}, {7, 9}}, {7, 5, 9}},
        {"a house moved down may move again", {5, 7, 9}, {{5, 9}, {7, 5}}, {9, 5, 7}},
        {"a house that serves itself never moves", {5, 9, 7}, {}, {5, 9, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the lords set by the case before, which would otherwise still count.
        SetUp();
        std::vector<int> order = c.order;
        for (int h = 0; h < kDaimyoCount; ++h)
            if (std::find(order.begin(), order.end(), h) == order.end()) order.push_back(h);
        for (int i = 0; i < kDaimyoCount; ++i) world.game.turnOrder[i] = static_cast<uint8_t>(order[i]);
        for (const auto& [vassal, lord] : c.serves) world.daimyo[vassal].master = static_cast<uint8_t>(lord);
        OrderLordsBeforeVassals();
        // Only the leading positions named by the case are compared.
        EXPECT_EQ(std::vector<int>(world.game.turnOrder, world.game.turnOrder + c.after.size()), c.after);
        // Sorted, the full order must read 0 to 60, which shows that no house was lost or doubled
        // by the swaps.
        std::vector<int> all(world.game.turnOrder, world.game.turnOrder + kDaimyoCount);
        std::sort(all.begin(), all.end());
        for (int h = 0; h < kDaimyoCount; ++h) EXPECT_EQ(all[h], h);
    }
}

}  // namespace
