// The season update and the armaments turns of the computer houses, with no windows, on the
// generated scenario of 1560. Each iteration starts again from the loaded game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "core/GameFiles.h"
#include "core/R5Command.h"
#include "core/World.h"
#include "rules/ComputerArmament.h"
#include "season/SeasonUpdate.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScenario1560 = 6;

// The loaded game, kept to start every iteration from.
struct Saved {
    KuniRecord kuni[kKuniCount];
    SiroRecord siro[kSiroCount];
    DaimyoRecord daimyo[kDaimyoCount];
    GundanRecord gundan[kGundanCount];
    BusyoRecord busyo[kBusyoCount];
    BusyoRenameRecord busyoRename[kRenameCount];
    SiroRenameRecord siroRename[kRenameCount];
    GameBlock game;
    uint32_t random;

    void Take() {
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
    void Restore() const {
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
};

// The scenario loaded in a folder of its own, which it leaves again when it goes.
class GeneratedGame {
public:
    GeneratedGame() : previous_(fs::current_path()) {
        folder_ = fs::temp_directory_path() / ("veska-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        const fs::path data = VESKA_DATA_DIR;
        fs::copy(data / "DB", folder_ / "DB", fs::copy_options::recursive);
        fs::copy_file(data / "SENZYUTU.BIN", folder_ / "SENZYUTU.BIN");
        fs::current_path(folder_);
        LoadGameFolder(&command, kScenario1560);
        world.game.seed = 1560;  // the same game on every run
        world.random.Reseed(world.game.seed);
        world.game.gameRunning = 1;
        saved_ = std::make_unique<Saved>();
        saved_->Take();
    }
    ~GeneratedGame() {
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    void Restore() const { saved_->Restore(); }

    MainCommand command;

private:
    fs::path previous_;
    fs::path folder_;
    std::unique_ptr<Saved> saved_;
};

// Every step of the update phase in the order of the main script.
void SeasonUpdate(R5Command& command) {
    for (int i = 0; i < kMainScriptLength; ++i) {
        if ((static_cast<uint32_t>(kMainScript[i]) >> 24) != 0x04) continue;
        command.current = kMainScript[i];
        RunSeasonStep(command);
    }
}

// The armaments phase of every computer house, after the stage of the age.
void ComputerArmaments() {
    GameBlock& g = world.game;
    g.phase = 2;
    UpdateEraPhase();
    for (int position = 0; position < kDaimyoCount; ++position) {
        const int house = g.turnOrder[position];
        if (house == g.playerDaimyo) continue;
        g.currentDaimyo = static_cast<int16_t>(house);
        ComputerArmament(house);
    }
}

template <bool kUpdate, bool kArmaments>
void Season(benchmark::State& state) {
    GeneratedGame game;
    for (auto _ : state) {
        state.PauseTiming();
        game.Restore();
        state.ResumeTiming();
        if (kUpdate) SeasonUpdate(game.command);
        if (kArmaments) ComputerArmaments();
        benchmark::DoNotOptimize(world.daimyo[0].money);
    }
}

void BM_SeasonUpdateAndComputerArmaments(benchmark::State& state) { Season<true, true>(state); }
void BM_SeasonUpdate(benchmark::State& state) { Season<true, false>(state); }
void BM_ComputerArmaments(benchmark::State& state) { Season<false, true>(state); }

BENCHMARK(BM_SeasonUpdateAndComputerArmaments)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeasonUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputerArmaments)->Unit(benchmark::kMicrosecond);

}  // namespace
