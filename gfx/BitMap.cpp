/*
 * Implements the 8-bit canvas: showing it on a device, copying pixel blocks into and within it,
 * and filling its colour table. Block copies first go through one clipping helper, which shifts
 * source and destination together, so the row loops need no bounds tests. Pixel copies leave the
 * colour table alone, except that loading a BMP onto the canvas can bring its colours along.
 */
#include "gfx/BitMap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "gfx/BlitDib.h"
#include "platform/MessageBox.h"
#include "platform/Palette.h"

namespace {

// Clips a copy of the w × h block at (sx, sy) of a source sw × sh to (dx, dy) of a destination
// dw × dh; answers false when nothing is left.
bool ClipCopy(int64_t& dx, int64_t& dy, int64_t& sx, int64_t& sy, int64_t& w, int64_t& h, int64_t sw, int64_t sh,
              int64_t dw, int64_t dh) {
    // Works on one axis. A negative source start moves the destination forward, so the destination
    // is tested second: d = -5, s = 0, n = 20 becomes d = 0, s = 5, n = 15. The length may end up
    // zero or negative, which the caller's final test rejects.
    auto clip = [](int64_t& d, int64_t& s, int64_t& n, int64_t srcSize, int64_t dstSize) {
        if (s < 0) { d -= s; n += s; s = 0; }
        if (d < 0) { s -= d; n += d; d = 0; }
        n = std::min({n, srcSize - s, dstSize - d});
    };
    clip(dx, sx, w, sw, dw);
    clip(dy, sy, h, sh, dh);
    return w > 0 && h > 0;
}

}  // namespace

BitMap::BitMap(int w, int h)
    : TDib(w, h, 256), stride(Stride()), width(Width()), height(Height()), transparent(-1) {}

BitMap::BitMap(const char* fileName)
    : TDib(fileName), stride(Stride()), width(Width()), height(Height()), transparent(-1) {
    // With 256 entries, whatever value a pixel byte holds has a colour, even if the file's table
    // was shorter.
    ResizeColors(256);
}

BitMap::BitMap(const uint8_t* data, size_t size, const char* name)
    : TDib(data, size, name), stride(Stride()), width(Width()), height(Height()), transparent(-1) {
    ResizeColors(256);
}

void BitMap::Draw(DibDevice& dc) {
    const TRect all(0, 0, width, height);
    dc.StretchDIBits(all, all, *this);
}

void BitMap::DrawRect(DibDevice& dc, const TRect& rect) {
    // Source and destination are the same rectangle, so one intersection with the picture clips
    // both.
    const TRect r = rect.Intersect(TRect(0, 0, width, height));
    if (r.IsEmpty()) return;
    if (!dc.SetDIBitsToDevice(r, r.TopLeft(), *this)) {
        char text[96];
        std::snprintf(text, sizeof text, "[%d %d %d %d] %d %d", r.left, r.top, r.right, r.bottom, r.left, r.top);
        MessageBox(nullptr, text, "BitMap - SetDIBitsToDevice", MB_OK);
    }
}

void BitMap::Blit(int x, int y, const TDib& src, int sx, int sy, int w, int h, int colourOffset) {
    int64_t dx = x, dy = y, fx = sx, fy = sy;
    // Zero stands for the full source size, not for what remains after sx or sy; clipping trims
    // the excess, so sx = 30 in a source 100 wide copies 70 columns.
    int64_t cw = w == 0 ? src.Width() : w, ch = h == 0 ? src.Height() : h;
    if (!ClipCopy(dx, dy, fx, fy, cw, ch, src.Width(), src.Height(), width, height)) return;
    // The cast makes negative offsets work modulo 256: -1 becomes 255, and 5 + 255 is stored as 4.
    const uint8_t offset = static_cast<uint8_t>(colourOffset);
    for (int64_t i = 0; i < ch; ++i) {
        const uint8_t* s = src.PixelRow(static_cast<int>(fy + i)) + fx;
        uint8_t* d = PixelRow(static_cast<int>(dy + i)) + dx;
        // The key is compared with the source value before the offset is added; -1 matches no
        // byte, so nothing is skipped then.
        for (int64_t j = 0; j < cw; ++j)
            if (s[j] != transparent) d[j] = static_cast<uint8_t>(s[j] + offset);
    }
}

void BitMap::CopyRect(int dx, int dy, int sx, int sy, int w, int h) {
    int64_t x = dx, y = dy, fx = sx, fy = sy, cw = w, ch = h;
    if (!ClipCopy(x, y, fx, fy, cw, ch, width, height, width, height)) return;
    // Overlapping rectangles go through a copy of the source block, so that what was there is copied.
    const bool overlap = x < fx + cw && fx < x + cw && y < fy + ch && fy < y + ch;
    // Stays empty when the rectangles don't overlap, and rows are then read straight from the
    // canvas.
    std::vector<uint8_t> block;
    if (overlap) {
        block.resize(static_cast<size_t>(cw * ch));
        for (int64_t i = 0; i < ch; ++i) std::memcpy(&block[i * cw], PixelRow(static_cast<int>(fy + i)) + fx, cw);
    }
    for (int64_t i = 0; i < ch; ++i) {
        const uint8_t* s = overlap ? &block[i * cw] : PixelRow(static_cast<int>(fy + i)) + fx;
        uint8_t* d = PixelRow(static_cast<int>(y + i)) + x;
        for (int64_t j = 0; j < cw; ++j)
            if (s[j] != transparent) d[j] = s[j];
    }
}

void BitMap::LoadBmp(const char* fileName, int x, int y, bool copyColours) {
    // Loaded before the canvas is touched, so a failed load leaves the canvas as it was.
    const TDib picture(fileName);
    BlitDib(*this, false, x, y, picture, 0, 0, 0);
    if (copyColours) CopyColors(0, picture, 0, picture.NumColors());
}

void BitMap::CopyColors(int first, const TDib& src, int srcFirst, int count) {
    if (first < 0 || first > 255 || srcFirst < 0) return;
    // From first = 250 in a 256-entry table, a count of 20 is cut to 6; a start beyond either
    // table gives n <= 0 and copies nothing.
    const int n = std::min({count, NumColors() - first, src.NumColors() - srcFirst});
    if (n > 0) std::copy_n(src.Colors() + srcFirst, n, Colors() + first);
}

void BitMap::CopyPaletteColors(int first, const TPalette& palette, int paletteFirst, int count) {
    if (first < 0 || first > 255 || paletteFirst < 0) return;
    const int n = std::min({count, NumColors() - first, palette.GetNumEntries() - paletteFirst});
    for (int i = 0; i < n; ++i) {
        const TPaletteEntry& e = palette.Entry(paletteFirst + i);
        // Colour table entries are stored blue, green, red, reserved, unlike the palette's order.
        Colors()[first + i] = {e.blue, e.green, e.red, 0};
    }
}
