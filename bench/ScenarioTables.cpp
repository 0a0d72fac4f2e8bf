/*
 * Loads a scenario through the game's own loader in a throwaway folder and keeps one snapshot per
 * folder and seed. The first call for a pair overwrites the global `world` and switches the
 * working directory for a while; later calls just return the stored snapshot, so callers must
 * restore it themselves.
 */
#include "bench/ScenarioTables.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "core/GameFiles.h"
#include "core/R5Command.h"

const WorldSnapshot& LoadedScenario(int folder, uint16_t seed) {
    namespace fs = std::filesystem;
    static std::map<std::pair<int, uint16_t>, std::unique_ptr<WorldSnapshot>> loaded;
    // Indexing adds an empty pointer for a new pair, filled at the end.
    std::unique_ptr<WorldSnapshot>& tables = loaded[{folder, seed}];
    if (tables) return *tables;
    char place[] = "/tmp/veska-bench-XXXXXX";
    if (!mkdtemp(place)) std::abort();
    const fs::path data = VESKA_DATA_DIR;
    for (const char* f : {"DA", "DB", "DC", "D0", "D1", "D2", "D3", "D4"})
        fs::copy(data / f, fs::path(place) / f, fs::copy_options::recursive);
    fs::copy_file(data / "SENZYUTU.BIN", fs::path(place) / "SENZYUTU.BIN");
    const fs::path previous = fs::current_path();
    fs::current_path(place);
    MainCommand command;
    LoadGameFolder(&command, folder);
    world.game.seed = seed;  // the same game on every run
    world.random.Reseed(world.game.seed);
    world.game.gameRunning = 1;
    fs::current_path(previous);
    fs::remove_all(place);
    tables = std::make_unique<WorldSnapshot>();
    return *tables;
}
