/*
 * Copies a block between two 8-bit pictures, either opaque or skipping one key colour. The entry
 * function clips the block to both pictures and finds the first visible pixel in each, then hands
 * over to a row loop. Each picture has its own signed row step, so top-down and bottom-up storage
 * can be mixed freely.
 */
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
    // Sixteen bytes at a time where the compiler offers vectors, then whole words, then bytes.
    using Block = uint8_t __attribute__((vector_size(16)));
    Block keys;
    for (int i = 0; i < 16; ++i) keys[i] = key;
    // A width of 23 gives 16 and 20: one block, one word, then three single bytes.
    const int blockBytes = width & ~15, wordBytes = width & ~3;
    for (int r = 0; r < rows; ++r, dst += dstStep, src += srcStep) {
        for (int i = 0; i < blockBytes; i += 16) {
            Block s, d;
            // Going through memcpy allows rows that start at an unaligned address.
            std::memcpy(&s, src + i, 16);
            std::memcpy(&d, dst + i, 16);
            const Block skip = reinterpret_cast<Block>(s == keys);  // all ones where the key is
            d = (d & skip) | (s & ~skip);
            std::memcpy(dst + i, &d, 16);
        }
        for (int i = blockBytes; i < wordBytes; i += 4) {
            uint32_t s, d;
            std::memcpy(&s, src + i, 4);
            std::memcpy(&d, dst + i, 4);
            // High bit of each byte set where the source byte differs from the key.
            const uint32_t x = s ^ (0x01010101u * key);
            // Per byte, a zero difference gives 7F, whose high bit is clear, so the mask is 00; 01
            // gives 80 and 80 gives FF, so the mask is FF. The sum is at most FE, so no carry
            // reaches the next byte.
            const uint32_t take = (((((x & 0x7F7F7F7Fu) + 0x7F7F7F7Fu) | x) & 0x80808080u) >> 7) * 0xFFu;
            d = (s & take) | (d & ~take);
            std::memcpy(dst + i, &d, 4);
        }
        for (int i = wordBytes; i < width; ++i)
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
    // Leaving here also covers negative sizes, and comes before row pointers are formed.
    if (left >= right || top >= bottom) return;
    const int w = static_cast<int>(right - left), rows = static_cast<int>(bottom - top);
    // What is cut off at the left or top is skipped in the source too: x = -5 starts at source
    // column 5.
    const int sx = static_cast<int>(left - x), sy = static_cast<int>(top - y);
    uint8_t* d = dst.PixelRow(static_cast<int>(top)) + left;
    const uint8_t* s = src.PixelRow(sy) + sx;
    // The range test must precede the cast, which would turn a key of -1 into 255 and skip real
    // pixels.
    if (keyed && key >= 0 && key <= 255)
        CopyRowsKeyed(d, RowStep(dst), s, RowStep(src), w, rows, static_cast<uint8_t>(key));
    else
        CopyRowsOpaque(d, RowStep(dst), s, RowStep(src), w, rows);
}
