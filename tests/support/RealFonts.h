// The system's Japanese fonts as the glyph source, for the tests that look at real glyphs
// (the others draw boxes of the right cell size). The fonts are read once per test program.
#pragma once

#include <string>

namespace platform {
class GlyphSource;
}

class RealFonts {
public:
    // Installs the fonts; check Loaded() (Error() names the missing file and package).
    RealFonts();
    ~RealFonts();  // puts the built-in source back
    RealFonts(const RealFonts&) = delete;
    RealFonts& operator=(const RealFonts&) = delete;

    bool Loaded() const;
    const std::string& Error() const;
    platform::GlyphSource& Source() const;
};
