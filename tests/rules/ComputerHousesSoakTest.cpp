// A hundred seasons of computer houses from each scenario, headless: armaments, policy,
// operations, the independent forces and the battles, the tables checked between the phases.
// VESKA_SOAK=1 runs several seeds over four hundred seasons; unset, one seed over a hundred.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/GameFiles.h"
#include "core/World.h"
#include "tests/support/ComputerGame.h"

namespace {

bool LongSoak() {
    const char* soak = std::getenv("VESKA_SOAK");
    return soak && std::string(soak) == "1";
}

// The endings passed by, as runs of one type: "type@year/season x count", from the run's first
// season.
std::string Endings(const ComputerGame& game) {
    std::string text = std::to_string(game.endings.size());
    for (size_t i = 0; i < game.endings.size();) {
        const ComputerGame::Ending& e = game.endings[i];
        size_t j = i + 1;
        while (j < game.endings.size() && game.endings[j].type == e.type) ++j;
        text += " " + std::to_string(e.type) + "@" + std::to_string(e.year) + "/" + std::to_string(e.season) + "x" +
                std::to_string(j - i);
        i = j;
    }
    return text;
}

void Print(int folder, uint16_t seed, const ComputerGame& game) {
    const Chronicle& c = game.chronicle;
    std::printf("%s seed %u, %d seasons to %d: battles %d, castles taken %d (changed hands %d in all), houses absorbed %d, "
                "destroyed %d, otherwise extinct %d, alliances made %d, broken %d, subordinations %d, attack orders %d, "
                "independent orders %d, questions (reinforcement %d, alliance %d, subordination %d), display steps %d, "
                "endings passed %s\n",
                GameFolder(folder).c_str(), seed, game.seasons, world.game.year, c.battles, c.castlesTaken, c.castlesChanged,
                c.housesAbsorbed, c.housesDestroyed, c.housesRuined, c.alliancesMade, c.alliancesBroken,
                c.subordinations, c.attackOrders, c.independentOrders, c.questions[0], c.questions[1], c.questions[2],
                game.displaySteps, Endings(game).c_str());
}

TEST(ComputerHousesSoak, HundredSeasonsFromEachScenarioWithEveryComputerPhase) {
    const std::vector<uint16_t> seeds = LongSoak() ? std::vector<uint16_t>{3, 77, 2024, 31337} : std::vector<uint16_t>{2024};
    const int seasons = LongSoak() ? 400 : 100;
    Chronicle total;
    for (int folder = 5; folder <= 7; ++folder)
        for (uint16_t seed : seeds) {
            SCOPED_TRACE("scenario folder " + std::to_string(folder) + " seed " + std::to_string(seed));
            ComputerGame game(folder, seed);
            for (int s = 0; s < seasons && game.faults.empty() && game.checkBoxes == 0; ++s) game.PlaySeason();
            Print(folder, seed, game);
            EXPECT_EQ(game.seasons, seasons);
            EXPECT_EQ(game.checkBoxes, 0);
            EXPECT_TRUE(game.faults.empty()) << game.faults.size() << " faults, the first: " << game.faults.front();
            const Chronicle& c = game.chronicle;
            // Every scenario sees houses and independents order attacks, battles fought and
            // castles taken.
            EXPECT_GT(c.attackOrders, 0);
            EXPECT_GT(c.independentOrders, 0);
            EXPECT_GT(c.battles, 0);
            EXPECT_GT(c.castlesTaken, 0);
            total.housesDestroyed += c.housesDestroyed;
            total.alliancesMade += c.alliancesMade;
            total.alliancesBroken += c.alliancesBroken;
            total.subordinations += c.subordinations;
            total.housesAbsorbed += c.housesAbsorbed;
            total.castlesChanged += c.castlesChanged;
        }
    // Over the scenarios alliances form and break, houses take subordinates, absorb vassals
    // with their castles and fall once war has taken their last castle.
    EXPECT_GT(total.alliancesMade, 0);
    EXPECT_GT(total.alliancesBroken, 0);
    EXPECT_GT(total.subordinations, 0);
    EXPECT_GT(total.housesAbsorbed, 0);
    EXPECT_GT(total.castlesChanged, 0);
    EXPECT_GT(total.housesDestroyed, 0);
}

}  // namespace
