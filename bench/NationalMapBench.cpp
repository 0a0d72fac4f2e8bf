// A full redraw of the national map (the base map from its file, then all 68 provinces) and
// the one present that shows it (the view painted through the palette; the screen composed and
// handed to the SDL backend, the dummy video driver unless a display is named), against a
// memcpy of the 640 x 288 canvas in the same run. Each part is reported in microseconds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/TR5App.h"
#include "app/TR5MDIClient.h"
#include "core/ProgramDir.h"
#include "gfx/MainDib.h"
#include "gfx/TR5Window.h"
#include "platform/FrameWindow.h"
#include "platform/WindowManager.h"
#include "platform/sdl/SdlBackend.h"
#include "res/GameResources.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void BM_RedrawNationalMapAndPresent(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    if (!platform::StartSdlBackend(error)) {
        state.SkipWithError(("cannot open a display: " + error).c_str());
        return;
    }
    char previous[4096];
    if (!getcwd(previous, sizeof previous) || chdir(VESKA_DATA_DIR) != 0) {
        state.SkipWithError("cannot enter the data folder " VESKA_DATA_DIR);
        platform::StopSdlBackend();
        return;
    }
    InitProgramDir();
    RegisterGameResources();
    {
        TR5App app;
        if (!app.Start()) {
            state.SkipWithError("the shell did not start");
        } else {
            app.GetMainWindow()->ShowWindow(SW_SHOW);
            TR5MDIClient& client = *MainClient();
            platform::WindowManager& wm = platform::WindowManager::Get();
            wm.PaintAll();
            wm.Screen().Compose();
            const MainDib& canvas = client.mapWindow->Dib();
            const size_t bytes = static_cast<size_t>(canvas.Stride()) * canvas.Height();
            std::vector<uint8_t> copy(bytes);
            double redraw = 0, paint = 0, present = 0, memcpyTime = 0;
            for (auto _ : state) {
                const auto t0 = Clock::now();
                client.RedrawNationalMap();
                const auto t1 = Clock::now();
                wm.PaintAll();
                const auto tp = Clock::now();
                wm.Screen().Compose();
                const auto t2 = Clock::now();
                std::memcpy(copy.data(), canvas.Bits(), bytes);
                benchmark::ClobberMemory();
                const auto t3 = Clock::now();
                redraw += Seconds(t0, t1);
                paint += Seconds(t1, tp);
                present += Seconds(tp, t2);
                memcpyTime += Seconds(t2, t3);
                benchmark::DoNotOptimize(copy.data());
            }
            const double n = static_cast<double>(state.iterations());
            state.counters["redraw_us"] = 1e6 * redraw / n;
            state.counters["paint_us"] = 1e6 * paint / n;
            state.counters["compose_present_us"] = 1e6 * present / n;
            state.counters["memcpy_us"] = 1e6 * memcpyTime / n;
            state.counters["ratio_to_memcpy"] = (redraw + paint + present) / memcpyTime;
        }
    }
    if (chdir(previous) != 0) std::abort();
    platform::StopSdlBackend();
}
BENCHMARK(BM_RedrawNationalMapAndPresent)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

}  // namespace
