// 8-bit Windows bitmaps with a 256-entry colour table: the pictures of the data set.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"

struct Bmp8 {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;        // top row first, width bytes per row
    std::vector<TRgbQuad> colours;      // the colour table (256 entries when written here)

    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A picture of `fill` with the default palette as its colour table (the generator's fixed art).
Bmp8 FixedArtBmp8(int width, int height, uint8_t fill);

// The file image: bottom-up rows padded to 4 bytes, BI_RGB, 256 colours.
std::vector<uint8_t> EncodeBmp8(const Bmp8& picture);

// Reads an 8-bit BI_RGB bitmap (bottom-up or top-down); false with a reason when it is not one.
bool DecodeBmp8(const std::vector<uint8_t>& bytes, Bmp8* picture, std::string* error);
