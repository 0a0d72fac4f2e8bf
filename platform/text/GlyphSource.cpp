/*
 * Gives text drawing the installed glyph source or, while there is none, a built-in one that draws
 * hollow boxes. A box depends only on the height and on whether the code is one or two bytes, so
 * codes alike in both share one cached glyph.
 */
#include "platform/text/GlyphSource.h"

#include <map>
#include <utility>

namespace platform {
namespace {

class BoxGlyphSource final : public GlyphSource {
public:
    const Glyph& Get(int pixelHeight, uint16_t code) override {
        const bool wide = code > 0xFF;
        auto key = std::make_pair(pixelHeight, wide);
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        Glyph g;
        g.height = pixelHeight > 0 ? pixelHeight : 1;
        g.width = wide ? g.height : (g.height + 1) / 2;
        g.coverage.assign(static_cast<size_t>(g.width) * g.height, 0);
        // The frame lies one pixel inside the cell so that neighbours stay apart: 8 x 16 has it on
        // columns 1 and 6, rows 1 and 14.
        for (int y = 1; y < g.height - 1; ++y)
            for (int x = 1; x < g.width - 1; ++x)
                if (y == 1 || y == g.height - 2 || x == 1 || x == g.width - 2)
                    g.coverage[static_cast<size_t>(y) * g.width + x] = 255;
        // Map nodes do not move on insertion, so references handed out earlier stay valid.
        return cache_.emplace(key, std::move(g)).first->second;
    }

private:
    std::map<std::pair<int, bool>, Glyph> cache_;
};

BoxGlyphSource& Fallback() {
    static BoxGlyphSource source;
    return source;
}
GlyphSource* installed = nullptr;

}  // namespace

// The pointer is kept, not owned; null brings the boxes back.
void SetGlyphSource(GlyphSource* source) { installed = source; }
GlyphSource& GetGlyphSource() { return installed ? *installed : Fallback(); }

}  // namespace platform
