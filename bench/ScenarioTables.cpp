#include "bench/ScenarioTables.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "core/GameFiles.h"
#include "core/R5Command.h"

void ScenarioTables::Take() {
    std::memcpy(kuni, world.kuni, sizeof kuni);
    std::memcpy(siro, world.siro, sizeof siro);
    std::memcpy(daimyo, world.daimyo, sizeof daimyo);
    std::memcpy(gundan, world.gundan, sizeof gundan);
    std::memcpy(busyo, world.busyo, sizeof busyo);
    std::memcpy(busyoRename, world.busyoRename, sizeof busyoRename);
    std::memcpy(siroRename, world.siroRename, sizeof siroRename);
    game = world.game;
    random = world.random.state;
}

void ScenarioTables::Give() const {
    std::memcpy(world.kuni, kuni, sizeof kuni);
    std::memcpy(world.siro, siro, sizeof siro);
    std::memcpy(world.daimyo, daimyo, sizeof daimyo);
    std::memcpy(world.gundan, gundan, sizeof gundan);
    std::memcpy(world.busyo, busyo, sizeof busyo);
    std::memcpy(world.busyoRename, busyoRename, sizeof busyoRename);
    std::memcpy(world.siroRename, siroRename, sizeof siroRename);
    world.game = game;
    world.random.state = random;
}

const ScenarioTables& LoadedScenario(int folder, uint16_t seed) {
    namespace fs = std::filesystem;
    static std::map<std::pair<int, uint16_t>, std::unique_ptr<ScenarioTables>> loaded;
    std::unique_ptr<ScenarioTables>& tables = loaded[{folder, seed}];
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
    tables = std::make_unique<ScenarioTables>();
    tables->Take();
    return *tables;
}
