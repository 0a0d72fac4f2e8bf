// Where text drawing gets its glyphs: one CP932 character at a time, as a coverage mask.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct Glyph {
    int width = 0;   // the character cell: half the height for a single byte, the height for a double byte
    int height = 0;
    std::vector<uint8_t> coverage;  // width * height, row-major from the top, 0 (none) .. 255 (full)
};

// Length in bytes of the CP932 character that starts with `lead`: 2 for a lead byte
// (0x81-0x9F, 0xE0-0xFC), else 1.
constexpr int Cp932CharLength(uint8_t lead) {
    return ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) ? 2 : 1;
}

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // `code` is a single byte (below 0x100) or lead << 8 | trail. The result stays valid
    // as long as the source lives.
    virtual const Glyph& Get(int pixelHeight, uint16_t code) = 0;
};

// The source used by every device context. Until one is installed, a built-in source
// draws every character as an outlined box of the right cell size.
void SetGlyphSource(GlyphSource* source);
GlyphSource& GetGlyphSource();

}  // namespace platform
