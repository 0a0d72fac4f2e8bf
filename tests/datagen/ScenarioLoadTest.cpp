// The generated scenarios through the game's own loader and consistency check.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <cstring>
#include <string>

#include "core/DataCheck.h"
#include "core/GameFiles.h"
#include "core/R5Command.h"
#include "core/World.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A copy of the data folder's scenarios and map data, so the loader's history file stays here.
void CopyDataSet(const fs::path& to) {
    const fs::path data = VESKA_DATA_DIR;
    for (const char* folder : {"DA", "DB", "DC", "D0", "D1", "D2", "D3", "D4"})
        fs::copy(data / folder, to / folder, fs::copy_options::recursive);
    fs::copy_file(data / "SENZYUTU.BIN", to / "SENZYUTU.BIN");
}

// Each generated scenario loaded as a new game from a copy of the data set, then `check`.
void ForEachScenario(const std::function<void(MainCommand&)>& check) {
    TempFolder temp;
    CopyDataSet(temp.Path());
    MainCommand command;
    CheckScenarioFiles(&command);
    for (int folder = 5; folder <= 7; ++folder) {
        SCOPED_TRACE("scenario folder " + std::to_string(folder));
        fixture::ResetAll();
        LoadGameFolder(&command, folder);
        check(command);
    }
}

TEST(GeneratedScenarios, LoadAsNewGamesAndPassTheConsistencyCheck) {
    ForEachScenario([](MainCommand& command) {
        EXPECT_NE(world.game.playerDaimyo, kNone8);
        EXPECT_LT(world.game.currentKuni, kKuniCount);
        EXPECT_EQ(RunDataCheck(&command), 0);
        EXPECT_TRUE(headless::MessageBoxLog().empty());
    });
}

TEST(GeneratedScenarios, SlotAndScenarioLinesReadBack) {
    TempFolder temp;
    CopyDataSet(temp.Path());
    fixture::ResetAll();
    MainCommand command;
    for (int row = 0; row < 8; ++row) {
        ReadSlotHeader(&command, row);
        std::string line;
        // Slots are empty; scenarios show their year, season and title.
        EXPECT_EQ(FormatSlotLine(&command, row, line), row >= 5) << row;
        EXPECT_FALSE(line.empty()) << row;
    }
}

// The castle of Imahama takes the name Nagahama when it is rebuilt, in every scenario that
// begins before the rebuild.
TEST(GeneratedScenarios, ImahamaIsRebuiltAsNagahama) {
    ForEachScenario([](MainCommand&) {
        int found = 0;
        for (const SiroRenameRecord& r : world.siroRename) {
            if (r.siro >= kSiroCount || std::strncmp(world.siro[r.siro].name, u8"今浜"_sj, sizeof world.siro[r.siro].name) != 0)
                continue;
            ++found;
            EXPECT_EQ(std::string(r.newName, strnlen(r.newName, sizeof r.newName)), std::string(u8"長浜"_sj));
            EXPECT_EQ(r.fromYear, 1574);
        }
        if (world.game.year < 1574) EXPECT_EQ(found, 1);
    });
}

}  // namespace
