// The armaments commands on the generated scenario of 1560, the list buffer filled with the
// player's generals and castles of the current province: the tables stay consistent.
#include <gtest/gtest.h>

#include <vector>

#include "core/DataCheck.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "rules/ArmamentCommands.h"
#include "tests/rules/RulesFixture.h"
#include "tests/support/ComputerGame.h"

namespace {

using namespace armament;
using rules_test::SeedGiving;

// Every test follows one path: a command's Start, Fill to put chosen ids in the shared list
// buffer, Select by list position, then Execute. EntryOf turns a general or castle id into that
// position, so Fill has to come before it.
class OnGeneratedData : public ::testing::Test {
protected:
    int Player() const { return world.game.playerDaimyo; }
    // The player's castles of the current province, and their generals, in the lists' order.
    std::vector<int> Castles() const {
        std::vector<int> castles;
        const KuniRecord& k = world.kuni[world.game.currentKuni];
        // lastSiro is inclusive, and castles in the range held by other daimyo are passed over.
        for (int c = k.firstSiro; c <= k.lastSiro; ++c)
            if (world.siro[c].owner == Player()) castles.push_back(c);
        return castles;
    }
    std::vector<int> Generals() const {
        std::vector<int> generals;
        for (int c : Castles())
            for (int16_t corps : world.siro[c].gundan) {
                // -1 marks an empty corps slot and must be skipped before it is used as an index
                // into gundan.
                if (corps == -1) continue;
                for (int16_t b : world.gundan[corps].busyo)
                    if (b != -1) generals.push_back(b);
            }
        return generals;
    }
    void Fill(const std::vector<int>& ids) {
        // All entries are reset to id -1 first, so a shorter list leaves no stale ids behind for
        // EntryOf to find.
        for (ListEntry& e : world.game.listEntries) e = {-1, 0, 0, 0, 0, 0};
        for (size_t i = 0; i < ids.size(); ++i) world.game.listEntries[i].id = static_cast<int16_t>(ids[i]);
    }
    int EntryOf(int id) const {
        for (int i = 0; i < kListEntryCount; ++i)
            if (world.game.listEntries[i].id == id) return i;
        return -1;
    }
    // A retainer of the player who stands in the list, with his corps led by another.
    int Member() const {
        for (int b : Generals()) {
            // This lookup needs each listed general's own gundan field to name a real corps; a -1
            // there would index outside the table.
            const GundanRecord& c = world.gundan[world.busyo[b].gundan];
            if (world.busyo[b].status == 0 && c.busyo[0] != b && !(c.flags & 0x80)) return b;
        }
        return -1;
    }
    // A corps leader of the player's other than the head, made a retainer when he is not one.
    int Leader() const {
        for (int b : Generals()) {
            const GundanRecord& c = world.gundan[world.busyo[b].gundan];
            if (c.busyo[0] == b && b != world.daimyo[Player()].head && !(c.flags & 0x80)) {
                // This changes the world, not just the search result: the leader keeps status 0
                // for the rest of the test.
                world.busyo[b].status = 0;
                return b;
            }
        }
        return -1;
    }
    void ExpectSound() { EXPECT_EQ(RunDataCheck(&game.command), 0); }

    ComputerGame game{6, 99, ComputerGame::Seat::kKeptHouse};
    rules_test::CommandPort port;
};

TEST_F(OnGeneratedData, RecruitsHeldOnOneGeneral) {
    // Set before Com12Start, because the pool and cost are read from the list fields straight
    // after it.
    world.kuni[world.game.currentKuni].recruitable = 60;
    port.answers = {0};
    Com12Start();
    ASSERT_TRUE(port.Saw("list:open"));
    const int pool = world.game.listAmount;
    const int cost = world.game.listCostStep;
    Fill(Generals());
    const int g = Generals().back();
    const int soldiers = world.busyo[g].soldiers;
    const int room = world.game.soldierCap - soldiers;
    const int32_t money = world.daimyo[Player()].money;
    // Each accepted Select counts as one soldier; the loop ends at the first nonzero return, when
    // either the pool or the general's room is used up.
    int accepted = 0;
    while (Com12Select(EntryOf(g)) == 0) ++accepted;
    EXPECT_EQ(accepted, std::min(pool, room));
    Com12Execute();
    EXPECT_EQ(world.busyo[g].soldiers, soldiers + accepted);
    // The charge rounds so that the first soldier already costs 1: with a cost step of 3 and 10
    // accepted, (20 - 3 + 30) / 20 = 2. The unary plus passes a plain value to the macro instead
    // of a reference to the field.
    EXPECT_EQ(+world.daimyo[Player()].money, money - (20 - cost + accepted * cost) / 20);
    ExpectSound();
}

TEST_F(OnGeneratedData, BanishedGeneralsAndCorpsLeaveTheTablesSound) {
    struct Case {
        const char* what;
        bool leader;
        bool lowRoll;
    };
    // The four cases share one world, so each starts from the tables the previous one left, and
    // the list and general are chosen afresh.
    for (const Case& c : {Case{"a member rebels", false, true}, Case{"a member goes", false, false},
                          Case{"a corps rebels", true, true}, Case{"a corps goes", true, false}}) {
        SCOPED_TRACE(c.what);
        Com18Start();
        Fill(Generals());
        const int g = c.leader ? Leader() : Member();
        ASSERT_GE(g, 0);
        world.busyo[g].loyalty = 50;
        ASSERT_EQ(Com18Select(EntryOf(g)), 0);
        // Reseeding comes after Start and Select, so no earlier draw can shift the rolls that
        // Execute sees.
        world.random.Reseed(c.lowRoll ? SeedGiving({{1999, 0, 50}}) : SeedGiving({{1999, 1000, 1999}}));
        port.answers = {0};
        Com18Execute();
        // Only the high roll takes the general out of his corps; after a low roll he must still
        // belong to one.
        EXPECT_EQ(world.busyo[g].gundan == -1, !c.lowRoll);
        ExpectSound();
    }
}

TEST_F(OnGeneratedData, RetiredGeneralsWithoutHeirs) {
    // The second round runs on tables already changed by the first retirement, and Member has to
    // find another general there.
    for (int round = 0; round < 2; ++round) {
        Com19Start();
        Fill(Generals());
        const int g = Member();
        ASSERT_GE(g, 0);
        world.busyo[g].age = 50;
        ASSERT_EQ(Com19Select(EntryOf(g)), 0);
        world.random.Reseed(SeedGiving({{100, 80, 100}}));
        port.answers = {0};
        Com19Execute();
        EXPECT_EQ(world.busyo[g].gundan, -1);
        ExpectSound();
    }
}

TEST_F(OnGeneratedData, CastleWorksAndProvisions) {
    Com24Start();
    const std::vector<int> castles = Castles();
    Fill(castles);
    int castle = -1;
    // Keeps the last castle with room for three levels, so that all three Selects can succeed:
    // level 4 of 7 qualifies, 5 of 7 does not.
    for (int c : castles)
        if (world.siro[c].level + 3 <= world.siro[c].levelMax) castle = c;
    ASSERT_GE(castle, 0);
    const int level = world.siro[castle].level;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Com24Select(EntryOf(castle)), 0);
    ASSERT_EQ(Com24Unselect(EntryOf(castle)), 0);
    Com24Execute();
    // Three selections less one taken back leave two levels: 4 becomes 6.
    EXPECT_EQ(world.siro[castle].level, level + 2);

    Com25Start();
    Fill(castles);
    int hungry = -1;
    for (int c : castles)
        if (world.siro[c].food < 100) hungry = c;
    ASSERT_GE(hungry, 0);
    const int food = world.siro[hungry].food;
    ASSERT_EQ(Com25Select(EntryOf(hungry)), 0);
    Com25Execute();
    // Food rises by 10 but stops at 100: 40 becomes 50, 95 becomes 100.
    EXPECT_EQ(world.siro[hungry].food, std::min(food + 10, 100));
    ExpectSound();
}

}  // namespace
