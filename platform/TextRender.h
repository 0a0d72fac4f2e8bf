// Drawing CP932 text with the glyph source into colour or index surfaces. The fonts are
// fixed pitch: a single byte is half the height wide, a double byte the full height.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/Surface.h"

namespace platform {

struct TextStyle {
    int height = 16;
    bool bold = false;
    bool vertical = false;  // top to bottom, the line's top edge to the right of (x, y)
};

// Width (or, vertical, length) of `len` bytes of text.
int TextAdvance(const char* text, int len, const TextStyle& style);

// Draws text with its cell's top-left at (x, y); fills the cells with `background` first
// when `opaque`. Everything is clipped to `clip`. Returns the bounding box drawn.
TRect DrawText32(Surface32& s, const TRect& clip, int x, int y, const char* text, int len,
                 const TextStyle& style, uint32_t colour, bool opaque, uint32_t background);
TRect DrawText8(Surface8& s, const TRect& clip, int x, int y, const char* text, int len,
                const TextStyle& style, uint8_t colour, bool opaque, uint8_t background);

}  // namespace platform
