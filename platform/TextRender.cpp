/*
 * Measures and draws CP932 text from glyph coverage maps. ForEachChar splits the bytes into
 * characters and adds up their advances; TextAdvance uses just the sum, while Draw also paints
 * each glyph at its offset. One template serves colour and index surfaces.
 */
#include "platform/TextRender.h"

#include "platform/text/GlyphSource.h"

namespace platform {
namespace {

// Calls `f(code, offset)` for every character, `offset` its start along the line.
template <class F>
int ForEachChar(const char* text, int len, const TextStyle& style, F&& f) {
    GlyphSource& source = GetGlyphSource();
    int advance = 0;
    for (int i = 0; i < len;) {
        const uint8_t lead = static_cast<uint8_t>(text[i]);
        uint16_t code = lead;
        int n = Cp932CharLength(lead);
        // A lead byte whose second byte is cut off is handled as a single byte, so text[i + 1]
        // stays within len.
        if (n == 2 && i + 1 < len) {
            code = static_cast<uint16_t>(lead << 8 | static_cast<uint8_t>(text[i + 1]));
        } else {
            n = 1;
        }
        const Glyph& g = source.Get(style.height, code);
        f(g, advance);
        // A glyph without a width still takes its place: at height 16, a double byte advances 16
        // and a single byte 8.
        advance += g.width > 0 ? g.width : (n == 2 ? style.height : style.height / 2);
        i += n;
    }
    return advance;
}

template <class Pixel>
TRect Draw(Surface<Pixel>& s, const TRect& clip0, int x, int y, const char* text, int len,
           const TextStyle& style, Pixel colour, bool opaque, Pixel background) {
    // The clip must lie within the surface, because the pixel writes below go through the
    // unchecked Row.
    const TRect clip = clip0.Intersect(s.Bounds());
    TRect box;
    if (!text || len <= 0) return box;
    ForEachChar(text, len, style, [&](const Glyph& g, int offset) {
        // Cell position: horizontal text runs right; vertical text runs down, the cell's
        // left edge one height left of x.
        const int cx = style.vertical ? x - style.height : x + offset;
        const int cy = style.vertical ? y + offset : y;
        const int cw = style.vertical ? style.height : g.width;
        const int ch = style.vertical ? g.width : g.height;
        const TRect cell{cx, cy, cx + cw, cy + ch};
        // The box takes in the whole cell before clipping, so the result can reach beyond the
        // clip.
        box = box.Union(cell);
        if (opaque) s.Fill(cell.Intersect(clip), background);
        for (int gy = 0; gy < g.height; ++gy) {
            for (int gx = 0; gx < g.width; ++gx) {
                // Coverage is cut to on or off without blending, which is what lets the same code
                // write palette indexes.
                bool on = g.coverage[static_cast<size_t>(gy) * g.width + gx] >= 128;
                // Bold thickens strokes by one pixel to the right, inside the glyph's own width.
                // The gx > 0 test keeps it from reading the end of the row above.
                if (!on && style.bold && gx > 0)
                    on = g.coverage[static_cast<size_t>(gy) * g.width + gx - 1] >= 128;
                if (!on) continue;
                // Vertical text turns a half-width glyph on its side; a full-width glyph
                // stands upright.
                int px, py;
                if (style.vertical && g.width < g.height) {
                    // A quarter turn clockwise: for a glyph 16 high, the top row lands in column
                    // cx + 15 and its left end points up.
                    px = cx + (g.height - 1 - gy);
                    py = cy + gx;
                } else {
                    px = cx + gx;
                    py = cy + gy;
                }
                if (clip.Contains({px, py})) s.Row(py)[px] = colour;
            }
        }
    });
    return box;
}

}  // namespace

int TextAdvance(const char* text, int len, const TextStyle& style) {
    if (!text || len <= 0) return 0;
    return ForEachChar(text, len, style, [](const Glyph&, int) {});
}

TRect DrawText32(Surface32& s, const TRect& clip, int x, int y, const char* text, int len,
                 const TextStyle& style, uint32_t colour, bool opaque, uint32_t background) {
    return Draw<uint32_t>(s, clip, x, y, text, len, style, colour, opaque, background);
}

TRect DrawText8(Surface8& s, const TRect& clip, int x, int y, const char* text, int len,
                const TextStyle& style, uint8_t colour, bool opaque, uint8_t background) {
    return Draw<uint8_t>(s, clip, x, y, text, len, style, colour, opaque, background);
}

}  // namespace platform
