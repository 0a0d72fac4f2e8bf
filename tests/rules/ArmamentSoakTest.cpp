// Many seasons of computer houses arming, headless, with the tables checked between phases.
// VESKA_SOAK=1 runs the long soak; unset, a short seeded run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/World.h"
#include "tests/support/ComputerGame.h"

namespace {

// Only the exact value 1 asks for the long run. The null test comes first because getenv returns
// null for an unset variable, and a std::string must not be built from null.
bool LongSoak() {
    const char* soak = std::getenv("VESKA_SOAK");
    return soak && std::string(soak) == "1";
}

struct Totals {
    int64_t soldiers = 0, guns = 0, money = 0;
    int mobilize = 0;
};

// Reads the global tables, so the same sums serve before and after the seasons. A house with head
// -1 adds no money or mobilisation, and a general with gundan -1 adds no soldiers or guns.
Totals Count() {
    Totals t;
    for (int h = 0; h < kDaimyoCount; ++h) {
        if (world.daimyo[h].head == -1) continue;
        t.money += world.daimyo[h].money;
        t.mobilize += world.daimyo[h].mobilize;
    }
    for (const BusyoRecord& b : world.busyo)
        if (b.gundan != -1) {
            t.soldiers += b.soldiers;
            t.guns += b.guns;
        }
    return t;
}

TEST(ArmamentSoak, ComputerHousesArmSeasonAfterSeasonWithTheTablesWhole) {
    const int seasons = LongSoak() ? 200 : 16;
    for (int folder : {5, 6, 7}) {
        SCOPED_TRACE("scenario folder " + std::to_string(folder));
        ComputerGame game(folder, static_cast<uint16_t>(1234 + folder));
        // Taken once the game is built and before its first season, so growth is measured from the
        // start of this folder's run.
        const Totals before = Count();
        for (int s = 0; s < seasons; ++s) game.PlaySeason();
        const Totals after = Count();
        EXPECT_EQ(game.checkBoxes, 0);
        // The streamed operands are evaluated only when the check fails, so front() is reached
        // only with a fault in the list.
        EXPECT_TRUE(game.faults.empty()) << game.faults.size() << " faults, the first: " << game.faults.front();
        // The houses did arm: more soldiers under arms, though they fight and lose men.
        EXPECT_GT(after.soldiers, before.soldiers);
        std::printf("folder %d, %d seasons: soldiers %lld -> %lld, guns %lld -> %lld, money %lld -> %lld, "
                    "mobilisation %d -> %d, era phase %d, %d display steps\n",
                    folder, seasons, static_cast<long long>(before.soldiers), static_cast<long long>(after.soldiers),
                    static_cast<long long>(before.guns), static_cast<long long>(after.guns),
                    static_cast<long long>(before.money), static_cast<long long>(after.money), before.mobilize,
                    after.mobilize, world.game.eraPhase, game.displaySteps);
    }
}

}  // namespace
