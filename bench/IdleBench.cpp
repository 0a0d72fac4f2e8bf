// Idle: the program waits for the player with a 100 ms window timer, on the SDL backend
// (the dummy video driver unless a display is named). Reports the share of one core used.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdlib>
#include <string>

#include "platform/Clock.h"
#include "platform/Window.h"
#include "platform/sdl/SdlBackend.h"

namespace {

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

class Ticking : public TWindow {
public:
    Ticking() : TWindow(nullptr, "idle") {
        Attr.Style = WS_POPUP | WS_VISIBLE | WS_CAPTION;
        Attr.X = 100, Attr.Y = 100, Attr.W = 200, Attr.H = 100;
    }
    void EvTimer(uint) override { ++ticks; }
    int ticks = 0;
};

void BM_IdleWithA100msTimer(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    if (!platform::StartSdlBackend(error)) {
        state.SkipWithError(("cannot open a display: " + error).c_str());
        return;
    }
    {
        Ticking w;
        w.Create();
        w.SetTimer(1, 100);
        platform::PumpMessagesUntil(platform::GetTickCount() + 200);  // settle
        for (auto _ : state) {
            const double cpu0 = CpuSeconds();
            const uint32_t t0 = platform::GetTickCount();
            platform::PumpMessagesUntil(t0 + 3000);
            const double wall = (platform::GetTickCount() - t0) / 1000.0;
            const double cpu = CpuSeconds() - cpu0;
            state.SetIterationTime(wall);
            state.counters["core_percent"] = 100.0 * cpu / wall;
            state.counters["ticks"] = w.ticks;
        }
    }
    platform::StopSdlBackend();
}
BENCHMARK(BM_IdleWithA100msTimer)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
