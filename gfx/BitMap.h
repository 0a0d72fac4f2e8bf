// BitMap: the 8-bit canvas with direct pixel operations. Pixel (x, y) counts from the top-left.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Dib.h"
#include "platform/Geometry.h"

class TPalette;

// What a canvas needs of a device context to show itself. The window layer's device context
// provides it; source coordinates count from the top-left of the picture.
class DibDevice {
public:
    virtual ~DibDevice() = default;
    // Copies the src rectangle of `dib` to the dest rectangle (a source copy); false on failure.
    virtual bool StretchDIBits(const TRect& dest, const TRect& src, const TDib& dib) = 0;
    // Copies a block of `dib` whose top-left is `src` to the dest rectangle; false on failure.
    virtual bool SetDIBitsToDevice(const TRect& dest, TPoint src, const TDib& dib) = 0;
};

class BitMap : public TDib {
public:
    // A new canvas of that size with a 256-entry colour table, all black.
    BitMap(int width, int height);
    // Loads a BMP file (game spelling); the colour table is the file's, padded to 256 entries.
    explicit BitMap(const char* fileName);
    // Loads a BMP held in memory (a resource).
    BitMap(const uint8_t* data, size_t size, const char* name);

    // The whole picture to (0, 0) of the device at the same size.
    void Draw(DibDevice& dc);
    // That rectangle of the picture to the same rectangle of the device; nothing when it is empty.
    // A failed copy is reported in a message box, and drawing goes on.
    void DrawRect(DibDevice& dc, const TRect& rect);

    // Copies the w × h rectangle at (sx, sy) of `src` (0 = the source's width or height) to (x, y),
    // adding `colourOffset` to each value (modulo 256) and skipping source values equal to
    // `transparent`. Clipped to both pictures.
    void Blit(int x, int y, const TDib& src, int sx, int sy, int w, int h, int colourOffset);
    // Copies a rectangle within this canvas, skipping `transparent`; clipped to the canvas, and
    // correct when the two rectangles overlap.
    void CopyRect(int dx, int dy, int sx, int sy, int w, int h);
    void SetTransparent(int index) { transparent = index; }

    // Loads a BMP file and copies it opaque at (x, y), clipped; with `copyColours` its colour
    // table also goes into this one from entry 0. Throws TXBitmapLoad when it cannot be loaded.
    void LoadBmp(const char* fileName, int x, int y, bool copyColours);
    // Copies `count` colours of `src`'s table from `srcFirst` into this table from `first`; only
    // entries that exist on both sides are copied (nothing when `first` is above 255).
    void CopyColors(int first, const TDib& src, int srcFirst, int count);
    // The same from a logical palette.
    void CopyPaletteColors(int first, const TPalette& palette, int paletteFirst, int count);

    int stride;       // bytes per stored row
    int width;        // in pixels
    int height;       // in pixels
    int transparent;  // the colour index that keyed copies skip; -1: none
};
