// The SDL screen's own nearest-neighbour scale: the changed part lands, whole pixels repeated,
// at its place in the host window, and nothing else is touched.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlScreen.h"

namespace {

TEST(ScreenScaleTest, APartScaledByAWholeFactorLandsAtItsPlaceAndNothingElseChanges) {
    platform::Surface32 src(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) src.Row(y)[x] = platform::Rgb32(x * 40, y * 60, 7);
    constexpr uint32_t kUntouched = 0xDEADBEEF;
    for (const int scale : {1, 2, 3}) {
        SCOPED_TRACE(scale);
        const TPoint origin{3, 2};
        const int w = 5 * scale + 8, h = 4 * scale + 5;
        std::vector<uint32_t> dst(static_cast<size_t>(w) * h, kUntouched);
        const TRect part{1, 1, 4, 3};
        platform::ScaleInto(src, part, scale, reinterpret_cast<uint8_t*>(dst.data()), w * 4, origin);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int sx = (x - origin.x) / scale, sy = (y - origin.y) / scale;
                const bool inside = x >= origin.x && y >= origin.y && part.Contains({sx, sy});
                const uint32_t want = inside ? src.At(sx, sy) : kUntouched;
                ASSERT_EQ(dst[static_cast<size_t>(y) * w + x], want) << x << "," << y;
            }
    }
}

}  // namespace
