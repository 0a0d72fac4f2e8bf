// BlitDib's row loops against memcpy of the same bytes: a 640 × 288 canvas (the national map).
// Each reports the ratio of its time to memcpy's; the bars are 2 (opaque) and 4 (keyed).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "gfx/BlitDib.h"
#include "platform/Dib.h"

namespace {

using Clock = std::chrono::steady_clock;

TDib Source() {
    TDib src(640, 288);
    uint32_t x = 12345;
    for (int y = 0; y < 288; ++y)
        for (int i = 0; i < 640; ++i) {
            x = x * 1103515245u + 12345u;
            // About a third of the pixels are the key, in runs, as on the map's overlays.
            src.PixelRow(y)[i] = ((i / 16 + y / 8) % 3 == 0) ? 255 : static_cast<uint8_t>(x >> 24) % 200;
        }
    return src;
}

void CompareWithMemcpy(benchmark::State& state, bool keyed, double bar) {
    const TDib src = Source();
    TDib dst(640, 288);
    std::vector<uint8_t> copy(static_cast<size_t>(dst.Stride()) * dst.Height());
    const size_t bytes = copy.size();
    double blitTime = 0, memcpyTime = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        BlitDib(dst, keyed, 0, 0, src, 0, 0, 255);
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        std::memcpy(copy.data(), src.Bits(), bytes);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        blitTime += std::chrono::duration<double>(t1 - t0).count();
        memcpyTime += std::chrono::duration<double>(t2 - t1).count();
        benchmark::DoNotOptimize(dst.Bits());
        benchmark::DoNotOptimize(copy.data());
    }
    const double ratio = blitTime / memcpyTime;
    state.counters["ratio_to_memcpy"] = ratio;
    state.counters["bar"] = bar;
    state.counters["within_bar"] = ratio <= bar ? 1 : 0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_BlitDibOpaque(benchmark::State& state) { CompareWithMemcpy(state, false, 2.0); }
void BM_BlitDibKeyed(benchmark::State& state) { CompareWithMemcpy(state, true, 4.0); }

BENCHMARK(BM_BlitDibOpaque)->MinTime(0.5);
BENCHMARK(BM_BlitDibKeyed)->MinTime(0.5);

}  // namespace
