// Glyphs from the system's Japanese fonts: the Shinonome bitmap fonts at 16 and 12 pixels,
// IPA Gothic for the codes they lack and for every other height.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/text/GlyphSource.h"

namespace platform {

// Where the font files are looked for.
struct FontFolders {
    std::string bitmap = "/usr/share/fonts/X11/misc";                // xfonts-shinonome
    std::string outline = "/usr/share/fonts/opentype/ipafont-gothic";  // fonts-ipafont-gothic
};

class FontGlyphSource final : public GlyphSource {
public:
    // Opens every font file. On failure answers null and sets `error` to a message naming the
    // file and the Debian package that provides it.
    static std::unique_ptr<FontGlyphSource> Load(std::string& error, const FontFolders& folders = {});
    ~FontGlyphSource() override;

    // A cell of (height + 1) / 2 x height pixels for a single byte, height x height for a
    // double byte (8 x 16, 16 x 16, 6 x 12, 12 x 12 at the two interface sizes). A code
    // that no font draws gives a blank cell. Heights are taken as 1 to 1024.
    const Glyph& Get(int pixelHeight, uint16_t code) override;

private:
    struct Fonts;
    explicit FontGlyphSource(std::unique_ptr<Fonts> fonts);
    Glyph Render(int height, uint16_t code);

    std::unique_ptr<Fonts> fonts_;
    std::unordered_map<uint32_t, Glyph> cache_;  // height << 16 | code
};

}  // namespace platform
