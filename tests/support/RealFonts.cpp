/*
 * Lends one font source, loaded once per process, to the glyph drawing for as long as a RealFonts
 * object lives.
 */
#include "tests/support/RealFonts.h"

#include <memory>

#include "platform/text/FontGlyphSource.h"
#include "platform/text/GlyphSource.h"

namespace {

struct Loaded {
    std::unique_ptr<platform::FontGlyphSource> source;
    std::string error;
};

Loaded& Fonts() {
    // The lambda runs on the first call only, so a failed load isn't retried and its error text
    // stays readable.
    static Loaded fonts = [] {
        Loaded l;
        l.source = platform::FontGlyphSource::Load(l.error);
        return l;
    }();
    return fonts;
}

}  // namespace

RealFonts::RealFonts() {
    if (Fonts().source) platform::SetGlyphSource(Fonts().source.get());
}

RealFonts::~RealFonts() { platform::SetGlyphSource(nullptr); }

bool RealFonts::Loaded() const { return Fonts().source != nullptr; }

const std::string& RealFonts::Error() const { return Fonts().error; }

// Answers whichever source is installed now, which isn't the loaded fonts when loading failed.
platform::GlyphSource& RealFonts::Source() const { return platform::GetGlyphSource(); }
