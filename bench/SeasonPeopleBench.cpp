// The season's event step and each step of generals and houses on the default scenario, no
// windows: each must stay under 1 ms. Every iteration starts from the loaded tables with its
// own seed; "p999_us" is the time that 999 iterations in 1000 stay under.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "core/GameFiles.h"
#include "core/R5Command.h"
#include "core/World.h"
#include "season/SeasonEvents.h"
#include "season/SeasonPeople.h"

namespace {

namespace fs = std::filesystem;

// The tables and game block of the loaded scenario, to start every iteration from.
struct Tables {
    KuniRecord kuni[kKuniCount];
    SiroRecord siro[kSiroCount];
    DaimyoRecord daimyo[kDaimyoCount];
    GundanRecord gundan[kGundanCount];
    BusyoRecord busyo[kBusyoCount];
    BusyoRenameRecord busyoRename[kRenameCount];
    SiroRenameRecord siroRename[kRenameCount];
    GameBlock game;

    void Take() {
        std::memcpy(kuni, world.kuni, sizeof kuni);
        std::memcpy(siro, world.siro, sizeof siro);
        std::memcpy(daimyo, world.daimyo, sizeof daimyo);
        std::memcpy(gundan, world.gundan, sizeof gundan);
        std::memcpy(busyo, world.busyo, sizeof busyo);
        std::memcpy(busyoRename, world.busyoRename, sizeof busyoRename);
        std::memcpy(siroRename, world.siroRename, sizeof siroRename);
        game = world.game;
    }
    void Give() const {
        std::memcpy(world.kuni, kuni, sizeof kuni);
        std::memcpy(world.siro, siro, sizeof siro);
        std::memcpy(world.daimyo, daimyo, sizeof daimyo);
        std::memcpy(world.gundan, gundan, sizeof gundan);
        std::memcpy(world.busyo, busyo, sizeof busyo);
        std::memcpy(world.busyoRename, busyoRename, sizeof busyoRename);
        std::memcpy(world.siroRename, siroRename, sizeof siroRename);
        world.game = game;
    }
};

// The default scenario loaded once, from a copy of the data set in a folder of its own.
const Tables* DefaultScenario() {
    static std::unique_ptr<Tables> tables = [] {
        char folder[] = "/tmp/veska-season-bench-XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        const fs::path data = VESKA_DATA_DIR;
        for (const char* f : {"DA", "DB", "DC", "D0", "D1", "D2", "D3", "D4"})
            fs::copy(data / f, fs::path(folder) / f, fs::copy_options::recursive);
        fs::copy_file(data / "SENZYUTU.BIN", fs::path(folder) / "SENZYUTU.BIN");
        const fs::path previous = fs::current_path();
        fs::current_path(folder);
        MainCommand command;
        LoadGameFolder(&command, 5);
        fs::current_path(previous);
        fs::remove_all(folder);
        auto t = std::make_unique<Tables>();
        t->Take();
        return t;
    }();
    return tables.get();
}

template <void (*Step)()>
void BM_SeasonStep(benchmark::State& state) {
    const Tables* start = DefaultScenario();
    std::array<uint64_t, 10001> perMicrosecond{};  // the last bucket holds everything slower
    uint64_t count = 0;
    uint16_t seed = 1;
    for (auto _ : state) {
        start->Give();
        world.game.season = static_cast<uint8_t>(state.range(0));
        world.random.Reseed(seed++);
        const auto t0 = std::chrono::steady_clock::now();
        Step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        ++perMicrosecond[std::min<size_t>(static_cast<size_t>(seconds * 1e6), perMicrosecond.size() - 1)];
        ++count;
    }
    uint64_t seen = 0;
    size_t us = 0;
    while (us + 1 < perMicrosecond.size() && (seen += perMicrosecond[us]) * 1000 < count * 999) ++us;
    state.counters["p999_us"] = static_cast<double>(us + 1);
}

#define SEASON_STEP(step) BENCHMARK_TEMPLATE(BM_SeasonStep, step)->Name("Season/" #step)->UseManualTime()->Unit(benchmark::kMicrosecond)

SEASON_STEP(RollRandomEvents)->DenseRange(0, 3);
SEASON_STEP(UpdateDaimyoRank)->Arg(0);
SEASON_STEP(AgeBusyo)->Arg(0);
SEASON_STEP(BusyoDeaths)->Arg(0);
SEASON_STEP(RenameBusyo)->Arg(0);
SEASON_STEP(AppearBusyo)->Arg(0);
SEASON_STEP(RebuildSiro)->Arg(0);
SEASON_STEP(SucceedDaimyo)->Arg(0);
SEASON_STEP(DriftBusyoLoyalty)->Arg(0);
SEASON_STEP(SpreadSectActivity)->Arg(0);
SEASON_STEP(TrainIndependentBusyo)->Arg(0);
SEASON_STEP(TrainRoninBusyo)->Arg(0);
SEASON_STEP(PromoteHereditaryGundan)->Arg(0);

}  // namespace
