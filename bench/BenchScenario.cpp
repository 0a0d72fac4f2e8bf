/*
 * Gives a benchmark a throwaway game folder. The constructor remembers the current folder, fills a
 * temporary one, enters it, loads the game and keeps a snapshot; the destructor returns before it
 * deletes.
 */
#include "bench/BenchScenario.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/GameFiles.h"
#include "core/World.h"

namespace fs = std::filesystem;

BenchScenario::BenchScenario(int folder) : previous_(fs::current_path()) {
    std::string name = (fs::temp_directory_path() / "veska-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, so name is the real path
    // afterwards.
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a folder for the benchmark");
    folder_ = name;
    const fs::path data = VESKA_DATA_DIR;
    for (const char* dir : {"DA", "DB", "DC", "D0", "D1", "D2", "D3", "D4"})
        fs::copy(data / dir, folder_ / dir, fs::copy_options::recursive);
    fs::copy_file(data / "SENZYUTU.BIN", folder_ / "SENZYUTU.BIN");
    fs::current_path(folder_);
    LoadGameFolder(&command, folder);
    world.game.seed = 1560;  // the same game on every run
    world.random.Reseed(world.game.seed);
    world.game.gameRunning = 1;
    // Comes last, so Restore also brings back the seed and the running flag.
    Keep();
}

BenchScenario::~BenchScenario() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}
