/*
 * Builds the world each policy test starts from and gives tests short ways to alter and search it.
 * SetUp resets the shared world before placing houses and corps, then levels the generals'
 * figures. FillCorps fills the list buffer that EntryOf searches.
 */
#include "tests/rules/PolicyFixture.h"

#include "core/RuleHelpers.h"
#include "rules/ListContents.h"
#include "tests/support/FixtureWorld.h"

namespace policy_test {

void PolicyWorld::SetUp() {
    port.calls.clear();
    port.answers.clear();
    fixture::ResetAll();
    fixture::BuildEmptyMap();
    GameBlock& g = world.game;
    g.playerDaimyo = kPlayer;
    g.currentKuni = kKuni;
    fixture::MakeHouse(kPlayer, kHead, 6, 0);
    DaimyoRecord& d = Player();
    d.rank = 2;
    d.cp = 20;
    d.money = 1000;
    d.prestige = 5;
    world.siro[7].owner = kPlayer;
    fixture::PlaceCorps(1, 7, {11, 12, 13});
    fixture::ListCorps(kPlayer, 1);
    fixture::PlaceCorps(2, 7, {14});
    fixture::ListCorps(kPlayer, 2);
    fixture::MakeHouse(kOther, kOtherHead, 12, 64);
    for (int b : {kHead, 11, 12, 13, 14, kOtherHead}) {
        world.busyo[b].loyalty = 80;
        world.busyo[b].stipend = 20;
        world.busyo[b].soldiers = 50;
    }
    MarkSiroRelations(kPlayer);
}

// Writes both directions so the pair stays symmetric; the cast keeps the low 8 bits, so 256 would
// be stored as 0.
void PolicyWorld::SetRelation(int a, int b, int value) {
    world.daimyo[a].relation[b] = static_cast<uint8_t>(value);
    world.daimyo[b].relation[a] = static_cast<uint8_t>(value);
}

void PolicyWorld::FillCorps(int command) { FillGundanList(command); }

// Returns the first match and scans the whole buffer, without stopping at an end mark.
int PolicyWorld::EntryOf(int id) {
    for (int i = 0; i < kListEntryCount; ++i)
        if (world.game.listEntries[i].id == id) return i;
    return -1;
}

}  // namespace policy_test
