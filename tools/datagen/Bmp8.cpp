/*
 * Moves pictures between the generator's plain Bmp8, with rows packed top first, and the
 * platform's TDib, which handles the file format in both directions.
 */
#include "tools/datagen/Bmp8.h"

#include <cstring>

#include "platform/Bmp.h"
#include "platform/Dib.h"
#include "res/DefaultPalette.h"

// The file format itself is the game's own (platform/Bmp): these only move pixels between
// the generator's simple picture and a TDib.

Bmp8 FixedArtBmp8(int width, int height, uint8_t fill) {
    Bmp8 b;
    b.width = width;
    b.height = height;
    // Widened before multiplying, so a large picture can't overflow int.
    b.pixels.assign(static_cast<size_t>(width) * height, fill);
    b.colours.assign(kDefaultPalette.begin(), kDefaultPalette.end());
    return b;
}

std::vector<uint8_t> EncodeBmp8(const Bmp8& p) {
    TDib dib(p.width, p.height, 256);
    for (int y = 0; y < p.height; ++y)
        std::memcpy(dib.PixelRow(y), &p.pixels[static_cast<size_t>(y) * p.width], static_cast<size_t>(p.width));
    // Fills all 256 entries: a shorter table is completed with default entries and anything beyond
    // 256 is dropped.
    for (size_t i = 0; i < 256; ++i) dib.Colors()[i] = i < p.colours.size() ? p.colours[i] : TRgbQuad{};
    return platform::EncodeBmp(dib);
}

bool DecodeBmp8(const std::vector<uint8_t>& b, Bmp8* p, std::string* error) {
    try {
        // A load error thrown here leaves *p as it was, because nothing is assigned before the
        // bitmap has been accepted.
        const TDib dib(b.data(), b.size(), "bitmap");
        p->width = dib.Width();
        p->height = dib.Height();
        p->colours.assign(dib.Colors(), dib.Colors() + dib.NumColors());
        p->pixels.resize(static_cast<size_t>(p->width) * p->height);
        for (int y = 0; y < p->height; ++y)
            std::memcpy(&p->pixels[static_cast<size_t>(y) * p->width], dib.PixelRow(y), static_cast<size_t>(p->width));
        return true;
    } catch (const TXBitmapLoad& e) {
        if (error) *error = e.what();
        return false;
    }
}
