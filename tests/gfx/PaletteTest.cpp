// The logical palette: ranges, flags, version and change notice.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Dib.h"
#include "platform/Palette.h"

namespace {

// Kept at file level because Record receives nothing but the palette; a test clears it before
// counting.
std::vector<const TPalette*> changed;
void Record(const TPalette& p) { changed.push_back(&p); }

TEST(Palette, FromADibsTableWithoutFlags) {
    TDib dib(1, 1, 64);
    // A DIB colour is stored blue, green, red, reserved, so {1, 2, 3, 9} must come out as red 3,
    // green 2, blue 1, and the 9 must not leak into the flags.
    dib.Colors()[5] = {1, 2, 3, 9};
    const TPalette palette(dib);
    EXPECT_EQ(64, palette.GetNumEntries());
    EXPECT_EQ((TPaletteEntry{3, 2, 1, 0}), palette.Entry(5));
}

TEST(Palette, RangesAreClippedAndFlagsKept) {
    std::vector<TPaletteEntry> init(256);
    TPalette palette(init.data(), 256);
    const TPaletteEntry in[4] = {{1, 1, 1, PC_NOCOLLAPSE}, {2, 2, 2, PC_RESERVED}, {3, 3, 3, 0}, {4, 4, 4, PC_NOCOLLAPSE}};
    struct Case {
        // From 254 just entries 254 and 255 fit, so 2 of 4 are copied. A start of -1 copies
        // nothing; it is not clipped to 0.
        int start, count, copied;
    } cases[] = {{10, 4, 4}, {254, 4, 2}, {256, 4, 0}, {-1, 4, 0}, {0, 0, 0}, {0, -3, 0}};
    for (const Case& c : cases) EXPECT_EQ(c.copied, palette.SetPaletteEntries(c.start, c.count, in)) << c.start;
    TPaletteEntry out[4] = {};
    EXPECT_EQ(2, palette.GetPaletteEntries(254, 4, out));
    EXPECT_EQ(in[0], out[0]);
    EXPECT_EQ(in[1], out[1]);
    EXPECT_EQ(in[3], palette.Entry(13));
    EXPECT_EQ(0, palette.GetPaletteEntries(256, 1, out));
}

TEST(Palette, WritingEntriesMovesTheVersionAndCallsTheHook) {
    std::vector<TPaletteEntry> init(16);
    TPalette palette(init.data(), 16);
    TPalette::SetChangeHook(Record);
    changed.clear();
    const uint64_t v = palette.Version();
    const TPaletteEntry e{9, 9, 9, 0};
    palette.SetPaletteEntries(3, 1, &e);
    // Entry 20 lies past the 16 entries, so both the version and the notice count must stay at one
    // step.
    palette.SetPaletteEntries(20, 1, &e);  // nothing written: no notice
    EXPECT_EQ(v + 1, palette.Version());
    ASSERT_EQ(1u, changed.size());
    EXPECT_EQ(&palette, changed[0]);
    // The hook is static, so it is removed to keep palette writes elsewhere out of the list.
    TPalette::SetChangeHook(nullptr);
}

}  // namespace
