// The clipped copy between 8-bit pictures that every canvas uses.
#pragma once

#include <cstddef>
#include <cstdint>

class TDib;

// Copies the top-left width × height pixels of `src` (0 = the source's width or height, and never
// more than the source holds) to (x, y) of `dst`, clipped to `dst`. When `keyed`, source pixels
// equal to `key` are skipped (a key outside 0-255 skips nothing).
void BlitDib(TDib& dst, bool keyed, int x, int y, const TDib& src, int width, int height, int key);

// The row loops: `rows` rows of `width` bytes, each pointer moving by its step (in bytes, may be
// negative) from one row to the next. Whole 4-byte words first, then the remaining bytes.
void CopyRowsOpaque(uint8_t* dst, ptrdiff_t dstStep, const uint8_t* src, ptrdiff_t srcStep, int width, int rows);
void CopyRowsKeyed(uint8_t* dst, ptrdiff_t dstStep, const uint8_t* src, ptrdiff_t srcStep, int width, int rows,
                   uint8_t key);
