// One tick of a displayed field round in the battle window, on the generated scenario: every
// unit of the grid erased and drawn again, the ten unit panels, the paint of what that
// invalidated and the composition of the screen, against a memcpy of the 640 x 400 view in the
// same run. Each part is reported in microseconds; the bar is 1 ms for the whole tick.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattlePalette.h"
#include "core/GameFiles.h"
#include "core/R5Command.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "gfx/SharedPalette.h"
#include "platform/Dib.h"
#include "platform/Palette.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"
#include "res/DefaultPalette.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A duration of double counts in fractional seconds, so the short parts of a tick are not cut off
// to whole units.
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// A copy of the data folder's scenario, with FIELD\ from the data set or flat pictures of the
// same sizes where it has none.
class Folder {
public:
    // Builds a folder named after the process id, so that runs at the same time do not share one,
    // and makes it the current folder for as long as the object lives.
    Folder() {
        folder_ = fs::temp_directory_path() / ("veska-bench-bwin-" + std::to_string(::getpid()));
        const fs::path data = VESKA_DATA_DIR;
        fs::create_directories(folder_ / "FIELD");
        for (const char* dir : {"DA", "DB", "DC"}) fs::copy(data / dir, folder_ / dir, fs::copy_options::recursive);
        fs::copy_file(data / "SENZYUTU.BIN", folder_ / "SENZYUTU.BIN");
        const struct {
            const char* name;
            int w, h;
        } pictures[] = {{"BATTLE.BMP", 320, 388}, {"HARE.BMP", 640, 400}, {"AME.BMP", 640, 400},
                        {"KIRI.BMP", 640, 400},   {"YUKI.BMP", 640, 400},   {"SIROCG.BMP", 576, 120}, {"KOJO.BMP", 323, 224}};
        for (const auto& p : pictures) {
            if (fs::exists(data / "FIELD" / p.name)) {
                fs::copy_file(data / "FIELD" / p.name, folder_ / "FIELD" / p.name);
                continue;
            }
            // Stands in for a picture the data set lacks: squares of 16 pixels whose colour index
            // climbs along both axes and wraps at 64. The pixel at x = 40, y = 20 gets 2 + 1 = 3.
            TDib d(p.w, p.h, 256);
            for (int y = 0; y < p.h; ++y)
                for (int x = 0; x < p.w; ++x) d.PixelRow(y)[x] = static_cast<uint8_t>((x / 16 + y / 16) % 64);
            headless::CaptureDib(d, (folder_ / "FIELD" / p.name).string());
        }
        // Entered only after the copying, since a relative data path is resolved against the old
        // current folder.
        previous_ = fs::current_path();
        fs::current_path(folder_);
    }
    // Goes back before deleting, so the process does not stand in a removed folder. The error_code
    // overload reports a failed deletion without throwing out of the destructor.
    ~Folder() {
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

private:
    fs::path folder_, previous_;
};

// An attack of the player with the units of three corps, deployed in formation on both sides.
int SetUpBattle() {
    MainCommand command;
    LoadGameFolder(&command, 5);
    for (int s = 0; s < kSiroCount; ++s) {
        const SiroRecord& c = world.siro[s];
        // Skips castles without a daimyo as owner and those with no corps in the first slot.
        if (c.owner >= kDaimyoCount || c.gundan[0] == -1) continue;
        for (uint16_t link : c.link) {
            const int t = SiroLinkTarget(link);
            // The range test on t comes first because a link may lead to something other than a
            // castle, and world.siro must not be indexed with that.
            if (t >= kSiroCount || world.siro[t].owner == c.owner || world.siro[t].owner >= kDaimyoCount || world.siro[t].gundan[0] == -1)
                continue;
            world.game.playerDaimyo = c.owner;
            int n = 0;
            // Gathers up to three corps from all castles of the attacking house, not only from the
            // neighbour s. Each one is cleared from its garrison as it becomes an attacker, so it
            // stands in one place only, and the castle is compacted after the gaps are made.
            for (int from = 0; from < kSiroCount && n < 3; ++from) {
                if (world.siro[from].owner != c.owner) continue;
                for (int16_t& corps : world.siro[from].gundan)
                    if (corps >= 0 && n < 3) {
                        world.siro[t].attackers[n++] = corps;
                        corps = -1;
                    }
                CompactSiroGundan(from);
            }
            return t;
        }
    }
    // No pair of neighbouring enemy castles was found; the benchmark then reports an error instead
    // of running.
    return -1;
}

// Gives the front positions, in order, to the units that have a general, each in column p + 1.
// Side 0 stands in rows 5 to 7 and side 1 in rows 2 to 0: position 4 is column 5, row 6 for side 0
// and row 1 for side 1. When the units run out, the side's remaining positions stay as they were.
void Deploy(BattleEngine& e) {
    KassenState& k = e.State();
    std::memset(k.grid, kEmpty, sizeof k.grid);
    std::memset(k.shadow, kEmpty, sizeof k.shadow);
    for (int side = 0; side < 2; ++side) {
        int next = 0;
        for (int p = 0; p < kFrontPositions; ++p) {
            while (next < kUnitsPerSide && !HasGeneral(k.units[side][next])) ++next;
            if (next == kUnitsPerSide) break;
            const int row = side == 0 ? 5 + p % 3 : 2 - p % 3;
            k.units[side][next].position = static_cast<uint8_t>(p);
            k.positions[side][p] = KassenSlot{static_cast<uint8_t>(next), static_cast<uint8_t>(p + 1), static_cast<uint8_t>(row), 0};
            // A cell holds the side in its top bit and the front position below it: position 4 is
            // 4 on side 0 and 132 on side 1.
            k.Cell(p + 1, row) = static_cast<uint8_t>(side * 128 + p);
            ++next;
        }
    }
}

void BM_DisplayedRoundTick(benchmark::State& state) {
    headless::Install();
    // Declared before the palette and the window, so it outlives both.
    const Folder folder;
    const int target = SetUpBattle();
    if (target < 0) {
        state.SkipWithError("no attack on the scenario");
        return;
    }
    std::unique_ptr<TPalette> palette = CreateSharedPalette(DefaultPaletteDib());
    // A borrowed pointer: the unique_ptr owns the palette, so the pointer is cleared at the end,
    // after the window's block has closed.
    world.game.palette = palette.get();
    {
        BattlePalette frame(nullptr, target);
        frame.Create();
        BattleClient& client = frame.Client();
        BattleEngine& e = client.Engine();
        e.Command().Suspend();
        e.SetKassenSides();
        e.FormKassenUnits();
        client.LoadWeatherPicture(kClear);
        // Reads the units' generals, so it has to follow FormKassenUnits.
        Deploy(e);
        platform::WindowManager& wm = platform::WindowManager::Get();
        // One round of drawing, painting and composing before the timing keeps the first display
        // out of the figures.
        e.RefreshGridIfChanged(true);
        wm.PaintAll();
        wm.Screen().Compose();
        KassenState& k = e.State();
        std::vector<uint8_t> copy(static_cast<size_t>(640) * 400);
        double units = 0, panels = 0, paint = 0, compose = 0, memcpyTime = 0;
        int step = 0;
        for (auto _ : state) {
            // A unit steps forward and back: the grid differs from what was drawn.
            KassenSlot& s = k.positions[0][2];
            if (s.unit != kEmpty) {
                // Even steps subtract a row and odd ones add it back. Position 2 of side 0 starts
                // in row 5 + 2 = 7, so it alternates between 6 and 7; the other side's unit in
                // that column is in row 0, out of its way.
                const int row = s.row + (step++ % 2 ? 1 : -1);
                k.Cell(s.column, s.row) = kEmpty;
                // The value Deploy gives side 0, position 2.
                k.Cell(s.column, row) = 2;
                // The slot must follow the grid, or the next iteration would clear the wrong cell.
                s.row = static_cast<uint8_t>(row);
            }
            // The move above is left out of the parts but not out of the library's own time, which
            // also includes the memcpy; the counters are the figures to read.
            const auto t0 = Clock::now();
            e.RefreshGridIfChanged(true);
            const auto t1 = Clock::now();
            for (int side = 0; side < 2; ++side)
                for (int p = 0; p < kFrontPositions; ++p) e.DrawPanel(side, p);
            const auto t2 = Clock::now();
            wm.PaintAll();
            const auto t3 = Clock::now();
            wm.Screen().Compose();
            const auto t4 = Clock::now();
            // Goes row by row through PixelRow, so it does not depend on the stride or on the
            // order of the rows in memory.
            for (int y = 0; y < 400; ++y) std::memcpy(copy.data() + y * 640, client.Field().PixelRow(y), 640);
            benchmark::ClobberMemory();
            const auto t5 = Clock::now();
            units += Seconds(t0, t1);
            panels += Seconds(t1, t2);
            paint += Seconds(t2, t3);
            compose += Seconds(t3, t4);
            memcpyTime += Seconds(t4, t5);
            benchmark::DoNotOptimize(copy.data());
        }
        // The sums are in seconds over all iterations. A total of 0.5 s in 1000 iterations gives
        // 500 microseconds a tick, and within_1ms is 1.
        const double n = static_cast<double>(state.iterations());
        const double tick = units + panels + paint + compose;
        state.counters["units_us"] = 1e6 * units / n;
        state.counters["panels_us"] = 1e6 * panels / n;
        state.counters["paint_us"] = 1e6 * paint / n;
        state.counters["compose_us"] = 1e6 * compose / n;
        state.counters["tick_us"] = 1e6 * tick / n;
        state.counters["memcpy_640x400_us"] = 1e6 * memcpyTime / n;
        state.counters["within_1ms"] = tick / n < 1e-3 ? 1 : 0;
        frame.Destroy();
    }
    world.game.palette = nullptr;
}
BENCHMARK(BM_DisplayedRoundTick)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

}  // namespace
