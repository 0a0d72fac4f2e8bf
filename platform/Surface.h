// Pixel buffers the window layer draws into: the screen and window surfaces hold colours
// (0x00RRGGBB), memory bitmaps hold palette indexes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

// Pixels lie row after row without padding, so (x, y) is at y * width + x. Row and At check
// nothing, so callers must clip first; Fill clips by itself.
template <class Pixel>
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Surface() = default;
    Surface(int w, int h, Pixel fill = Pixel{}) { Resize(w, h, fill); }
    void Resize(int w, int h, Pixel fill = Pixel{}) {
        // A negative size counts as 0, which keeps the pixel count equal to width * height.
        width = w > 0 ? w : 0;
        height = h > 0 ? h : 0;
        // Every pixel is overwritten, so nothing of the old picture outlives a resize.
        pixels.assign(static_cast<size_t>(width) * height, fill);
    }
    TRect Bounds() const { return {0, 0, width, height}; }
    Pixel* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const Pixel* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
    Pixel At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void Fill(const TRect& r, Pixel p) {
        TRect c = r.Intersect(Bounds());
        for (int y = c.top; y < c.bottom; ++y) {
            Pixel* row = Row(y);
            for (int x = c.left; x < c.right; ++x) row[x] = p;
        }
    }
};

using Surface32 = Surface<uint32_t>;  // 0x00RRGGBB
using Surface8 = Surface<uint8_t>;    // palette indexes

constexpr uint32_t Rgb32(int r, int g, int b) {
    // Components wrap rather than saturate: 256 becomes 0. Rgb32(1, 2, 3) gives 0x010203.
    return static_cast<uint32_t>(((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF));
}

}  // namespace platform
