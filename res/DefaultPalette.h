// The default colours of the shared palette (the program's palette resource, bitmap 5) and
// the twelve interface colours written over entries 240 to 251.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Color.h"

// Ranges of the shared palette.
constexpr int kPictureColourFirst = 128;  // 128-191: the 64 colours of the picture loaded last
constexpr int kPictureColourCount = 64;
constexpr int kInterfaceColourFirst = 240;  // 240-251
constexpr int kInterfaceColourCount = 12;
constexpr int kTransparentIndex = 255;      // magenta, the key of overlays and sprites

// The 256 colours of the palette resource: 0-106 the fixed colours of the national-map art,
// 107-127 green, 128-191 cyan, 192-239 black, 240-251 the interface colours, 252-254 black,
// 255 magenta.
extern const std::array<TRgbQuad, 256> kDefaultPalette;

// Entries 240-251 (a colour type 0-7 of the drawing primitives means entry 240 + type).
extern const std::array<TRgbQuad, kInterfaceColourCount> kInterfaceColours;

class TDib;

// The palette resource: a 1 x 1 picture whose colour table holds the default colours.
TDib DefaultPaletteDib();
