// Colour values: TColor is a Windows-style COLORREF (0x00BBGGRR).
#pragma once

#include <cstdint>

using TColor = uint32_t;
constexpr TColor RGB(int r, int g, int b) {
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(TColor c) { return c & 0xFF; }
constexpr int GetGValue(TColor c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(TColor c) { return (c >> 16) & 0xFF; }

// One colour-table entry of a DIB, in file order.
struct TRgbQuad {
    uint8_t blue = 0, green = 0, red = 0, reserved = 0;
    constexpr bool operator==(const TRgbQuad&) const = default;
};

// One entry of a logical palette.
struct TPaletteEntry {
    uint8_t red = 0, green = 0, blue = 0, flags = 0;
    constexpr bool operator==(const TPaletteEntry&) const = default;
};
constexpr uint8_t PC_RESERVED = 0x01;
constexpr uint8_t PC_EXPLICIT = 0x02;
constexpr uint8_t PC_NOCOLLAPSE = 0x04;
