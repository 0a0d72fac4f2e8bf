#include "gfx/BlitDib.h"

#include <algorithm>
#include <cstring>

#include "platform/Dib.h"

namespace {

// Step in memory from image row y to row y + 1.
ptrdiff_t RowStep(const TDib& dib) { return dib.IsTopDown() ? dib.Stride() : -static_cast<ptrdiff_t>(dib.Stride()); }

}  // namespace

void CopyRowsOpaque(uint8_t* dst, ptrdiff_t dstStep, const uint8_t* src, ptrdiff_t srcStep, int width, int rows) {
    const size_t wordBytes = static_cast<size_t>(width) & ~size_t{3};
    for (int r = 0; r < rows; ++r, dst += dstStep, src += srcStep) {
        std::memcpy(dst, src, wordBytes);
        for (size_t i = wordBytes; i < static_cast<size_t>(width); ++i) dst[i] = src[i];
    }
}

void CopyRowsKeyed(uint8_t* dst, ptrdiff_t dstStep, const uint8_t* src, ptrdiff_t srcStep, int width, int rows,
                   uint8_t key) {
    const uint32_t keys = 0x01010101u * key;
    const int words = width / 4;
    for (int r = 0; r < rows; ++r, dst += dstStep, src += srcStep) {
        for (int w = 0; w < words; ++w) {
            uint32_t s, d;
            std::memcpy(&s, src + 4 * w, 4);
            std::memcpy(&d, dst + 4 * w, 4);
            // High bit of each byte set where the source byte differs from the key.
            const uint32_t x = s ^ keys;
            const uint32_t differs = (((x & 0x7F7F7F7Fu) + 0x7F7F7F7Fu) | x) & 0x80808080u;
            const uint32_t take = (differs >> 7) * 0xFFu;
            d = (s & take) | (d & ~take);
            std::memcpy(dst + 4 * w, &d, 4);
        }
        for (int i = 4 * words; i < width; ++i)
            if (src[i] != key) dst[i] = src[i];
    }
}

void BlitDib(TDib& dst, bool keyed, int x, int y, const TDib& src, int width, int height, int key) {
    if (width == 0) width = src.Width();
    if (height == 0) height = src.Height();
    width = std::min(width, src.Width());
    height = std::min(height, src.Height());
    // Visible span, in 64 bits so that no coordinate can overflow.
    const int64_t left = std::max<int64_t>(x, 0), right = std::min<int64_t>(int64_t{x} + width, dst.Width());
    const int64_t top = std::max<int64_t>(y, 0), bottom = std::min<int64_t>(int64_t{y} + height, dst.Height());
    if (left >= right || top >= bottom) return;
    const int w = static_cast<int>(right - left), rows = static_cast<int>(bottom - top);
    const int sx = static_cast<int>(left - x), sy = static_cast<int>(top - y);
    uint8_t* d = dst.PixelRow(static_cast<int>(top)) + left;
    const uint8_t* s = src.PixelRow(sy) + sx;
    if (keyed && key >= 0 && key <= 255)
        CopyRowsKeyed(d, RowStep(dst), s, RowStep(src), w, rows, static_cast<uint8_t>(key));
    else
        CopyRowsOpaque(d, RowStep(dst), s, RowStep(src), w, rows);
}
