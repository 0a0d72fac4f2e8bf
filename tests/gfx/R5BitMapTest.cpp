// The drawing primitives: lines, boxes, fills in cells, patterns.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "gfx/Patterns.h"
#include "gfx/R5BitMap.h"
#include "tests/gfx/GfxTestUtil.h"

namespace {

using gfxtest::Px;
using Points = std::set<std::pair<int, int>>;

// Interface colour n is palette entry 240 + n: black 0, blue 1, green 4, white 7.
constexpr uint8_t kBlack = 240, kBlue = 241, kGreen = 244, kWhite = 247;

// Collects the coordinates of the pixels holding one value, so a shape can be compared as a set
// whatever order it was drawn in. Asked for 0 on a new canvas, it finds the pixels left untouched.
Points Drawn(const TDib& dib, uint8_t value) {
    Points p;
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width(); ++x)
            if (Px(dib, x, y) == value) p.insert({x, y});
    return p;
}

TEST(R5BitMap, ColourTypesBelow8AreInterfaceEntriesOthersArePaletteIndexes) {
    // 7 and 8 are the two sides of the limit: 7 becomes 247, while 8 stays 8.
    const std::pair<int, int> cases[] = {{0, 240}, {1, 241}, {7, 247}, {8, 8}, {100, 100}, {250, 250}, {255, 255}};
    for (auto [type, index] : cases) {
        R5BitMap canvas(4, 4);
        canvas.DrawLine(0, 0, 3, 0, type);
        canvas.FillBox(0, 2, 3, 3, type);
        EXPECT_EQ(index, Px(canvas, 3, 0)) << type;
        EXPECT_EQ(index, Px(canvas, 1, 3)) << type;
    }
}

TEST(R5BitMap, LineRoundsTiesTowardTheMinorStep) {
    // The error term starts at 2 minor - major and moves the minor axis when not negative.
    struct Case {
        // For (0,0) to (2,1) the error starts at 2 * 1 - 2 = 0, so the first step already moves y
        // and gives (1,1). Drawn backwards the same tie moves y first again and gives (1,0), so a
        // line and its reverse can differ in the middle.
        int x0, y0, x1, y1;
        Points points;
    } cases[] = {
        {0, 0, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},
        {2, 1, 0, 0, {{2, 1}, {1, 0}, {0, 0}}},
        {0, 0, 1, 2, {{0, 0}, {1, 1}, {1, 2}}},
        {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        {3, 3, 3, 3, {{3, 3}}},
        {1, 2, 5, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}},
    };
    for (const Case& c : cases) {
        R5BitMap canvas(8, 8);
        canvas.DrawLine(c.x0, c.y0, c.x1, c.y1, 5);
        EXPECT_EQ(c.points, Drawn(canvas, 245)) << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
    }
}

TEST(R5BitMap, LinesInEveryOctantJoinBothEndPoints) {
    // The ends lie around (8,7) so that each axis takes its turn as the major one, in both
    // directions.
    const std::pair<int, int> ends[] = {{15, 3}, {13, 0}, {9, 0}, {2, 1}, {0, 6}, {1, 12}, {7, 15}, {12, 14}, {15, 10}};
    for (auto [ex, ey] : ends) {
        R5BitMap canvas(16, 16);
        canvas.DrawLine(8, 7, ex, ey, 2);
        const Points p = Drawn(canvas, 242);
        EXPECT_TRUE(p.count({8, 7}) && p.count({ex, ey})) << ex << "," << ey;
        // One pixel is drawn per step of the longer axis, plus the start: to (15,3) the distances
        // are 7 and 4, so 8 pixels.
        const int major = std::max(std::abs(ex - 8), std::abs(ey - 7));
        EXPECT_EQ(static_cast<size_t>(major + 1), p.size()) << ex << "," << ey;
        // Consecutive pixels along the major axis touch.
        for (const auto& [x, y] : p) {
            bool neighbour = p.size() == 1;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if ((dx || dy) && p.count({x + dx, y + dy})) neighbour = true;
            EXPECT_TRUE(neighbour) << x << "," << y;
        }
    }
}

TEST(R5BitMap, LinesBoxesAndFillsAreClippedToTheCanvas) {
    R5BitMap canvas(16, 8);
    // Clipping must not shift the line: x and y stay equal, and the 8 rows leave (0,0) to (7,7).
    canvas.DrawLine(-5, -5, 20, 20, 7);
    Points diagonal;
    for (int i = 0; i < 8; ++i) diagonal.insert({i, i});
    EXPECT_EQ(diagonal, Drawn(canvas, kWhite));

    // The ends lie far outside, yet row 3 must be filled over its full 16 columns.
    canvas.DrawLine(-100000, 3, 100000, 3, 1);
    EXPECT_EQ(16u, Drawn(canvas, kBlue).size());

    R5BitMap box(16, 8);
    box.DrawBox(-2, 2, 20, 30, 4);  // only the top edge is on the canvas
    EXPECT_EQ(16u, Drawn(box, kGreen).size());

    R5BitMap fill(16, 8);
    // Sorted, the corners span x -3 to 20 and y 5 to 10; on the canvas that leaves 16 columns by
    // rows 5 to 7, 48 pixels.
    fill.FillBox(20, 10, -3, 5, 6);  // corners in any order
    EXPECT_EQ(48u, Drawn(fill, 246).size());
    EXPECT_EQ(246, Px(fill, 15, 7));
    EXPECT_EQ(0, Px(fill, 15, 4));
    // x 16 is the first column past the edge, so a limit wrong by one would show here.
    fill.FillBox(16, 0, 30, 3, 6);  // wholly outside
    EXPECT_EQ(48u, Drawn(fill, 246).size());
}

TEST(R5BitMap, BoxAndFillIncludeBothCorners) {
    R5BitMap canvas(8, 8);
    canvas.FillBox(5, 6, 2, 1, 3);
    EXPECT_EQ(4u * 6u, Drawn(canvas, 243).size());
    EXPECT_EQ(243, Px(canvas, 2, 1));
    EXPECT_EQ(243, Px(canvas, 5, 6));
    R5BitMap box(8, 8);
    // Colour 0 is written as entry 240, which keeps the black outline distinct from the canvas's
    // blank 0.
    box.DrawBox(1, 1, 4, 3, 0);
    const Points outline = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}, {3, 3}, {2, 3}, {1, 3}, {1, 2}};
    EXPECT_EQ(outline, Drawn(box, kBlack));
}

TEST(R5BitMap, DitherStylesAndPhase) {
    // Stored rows alternate AA, 55 from the bottom row: with an even height the bottom image row
    // is stored row 0 and starts with a coloured pixel.
    for (int height : {8, 9}) {
        // The two heights flip the phase: image row 0 is stored row 7 at height 8 and colours odd
        // x, but stored row 8 at height 9 and colours even x.
        SCOPED_TRACE(testing::Message() << "height " << height);
        R5BitMap canvas(24, height);
        canvas.FillDither(1, 0, 2, 2, 8);  // x 8-23, y 0-7
        for (int y = 0; y < 8; ++y)
            for (int x = 8; x < 24; ++x) {
                const bool evenStored = (height - 1 - y) % 2 == 0;
                const bool coloured = evenStored ? x % 2 == 0 : x % 2 == 1;
                ASSERT_EQ(coloured ? kBlue : 0, Px(canvas, x, y)) << x << "," << y;
            }
        EXPECT_EQ(0, Px(canvas, 7, 0));  // left of the cells: untouched
    }
    struct Case {
        int style;
        uint8_t on, off;
    } cases[] = {{0, kBlack, kBlack}, {4, kGreen, kGreen}, {7, kWhite, kWhite}, {12, kGreen, 0}, {15, kWhite, 0}};
    for (const Case& c : cases) {
        R5BitMap canvas(8, 4);
        // The canvas is filled with 99 first, so an off value of 0 proves that the dither writes
        // its gaps instead of leaving what was there.
        gfxtest::Fill(canvas, 99);
        canvas.FillDither(0, 0, 1, 1, c.style);
        EXPECT_EQ(c.on, Px(canvas, 0, 3)) << c.style;   // stored row 0, x 0
        EXPECT_EQ(c.off, Px(canvas, 1, 3)) << c.style;
        EXPECT_EQ(c.on, Px(canvas, 1, 2)) << c.style;   // stored row 1, x 1
    }
    R5BitMap untouched(8, 4);
    // Styles 16 and -1 are out of range and must leave all 8 * 4 = 32 pixels at 0.
    untouched.FillDither(0, 0, 1, 1, 16);
    untouched.FillDither(0, 0, 1, 1, -1);
    EXPECT_TRUE(Drawn(untouched, 0).size() == 32u);
}

TEST(R5BitMap, ShadowPanelEdges) {
    // Cells (1, 1), 3 × 2: x0 = 8, y0 = 4, x1 = 31, y1 = 12; style 4 fills green.
    R5BitMap canvas(40, 16);
    // The white box spans x 8-30, y 4-10 and the black one lies a pixel further right and down, x
    // 9-31, y 5-11. Where they cross at (9,10) white wins, so it is drawn after black. The corners
    // (31,4) and (8,11) belong to neither box and keep the green fill.
    canvas.DrawShadowPanel(1, 1, 3, 2, 4);
    struct Pixel {
        int x, y;
        uint8_t value;
    } pixels[] = {
        {8, 4, kWhite},  {30, 4, kWhite}, {31, 4, kGreen},  {8, 10, kWhite}, {30, 10, kWhite},  // white box
        {9, 5, kBlack},  {31, 5, kBlack}, {31, 11, kBlack}, {9, 11, kBlack}, {8, 11, kGreen},   // black box
        {10, 6, kGreen}, {29, 9, kGreen}, {9, 10, kWhite},  {10, 11, kBlack},                    // inside
        {7, 4, 0},       {32, 4, 0},      {8, 3, 0},        {8, 12, 0},                          // outside
    };
    for (const Pixel& p : pixels) EXPECT_EQ(p.value, Px(canvas, p.x, p.y)) << p.x << "," << p.y;
}

TEST(R5BitMap, CellFillsAreClippedToTheCanvas) {
    R5BitMap canvas(16, 8);
    canvas.FillDither(-1, -1, 4, 4, 3);
    canvas.DrawShadowPanel(1, 1, 5, 5, 2);
    canvas.FillPattern(-3, -3, 100, 100, 2);
    // Turned into pixels, cell 2^29 times 8 is 2^32, which wraps to 0 in 32 bits; such a fill
    // would land on column 0 and restart the tile there.
    canvas.FillPattern(1 << 29, 0, 1 << 29, 2, 2);
    // The fill began three cells left of the canvas, so x 0 is in its fourth cell and takes tile
    // column 24 % 16 = 8. Rows are counted from the canvas top, so y 0 is still tile row 0.
    EXPECT_EQ(240 + PatternPixel(2, (3 * 8) % 16, 0), Px(canvas, 0, 0));

    R5BitMap wide(16, 8);
    // Two cells are 8 rows, 0 to 7. The side edges fall outside, so each column shows the white
    // top in row 0, fill in row 3 and the black bottom in row 7.
    wide.DrawShadowPanel(-(1 << 28), 0, 1 << 29, 2, 4);  // far wider than the canvas: the edges stay
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(kWhite, Px(wide, x, 0)) << x;
        EXPECT_EQ(kGreen, Px(wide, x, 3)) << x;
        EXPECT_EQ(kBlack, Px(wide, x, 7)) << x;
    }
    wide.DrawShadowPanel(1 << 28, 1 << 28, 4, 4, 4);  // wholly outside: nothing
    EXPECT_EQ(kGreen, Px(wide, 5, 3));
}

TEST(R5BitMap, PatternStartsAtTheFillsLeftEdgeAndTheCanvasTopRow) {
    for (int pattern = 0; pattern < kPatternCount; ++pattern) {
        SCOPED_TRACE(testing::Message() << "pattern " << pattern);
        R5BitMap canvas(64, 40);
        // An odd start cell tells the two possible phases apart: x 24 is tile column 0 counted
        // from the fill, but would be column 8 counted from the canvas. Vertically the canvas
        // counts, so the first filled row, y 4, shows tile row 4.
        canvas.FillPattern(3, 1, 4, 5, pattern);  // x 24-55, y 4-23
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool inside = x >= 24 && x < 56 && y >= 4 && y < 24;
                // Cell column k of the fill takes byte k mod 2 of the tile row y mod 16.
                const int column = ((x - 24) / 8 % 2) * 8 + x % 8;
                ASSERT_EQ(inside ? 240 + PatternPixel(pattern, column, y % 16) : 0, Px(canvas, x, y)) << x << "," << y;
            }
    }
    R5BitMap canvas(16, 4);
    // Pattern numbers 6 and -1 draw nothing, so all 16 * 4 = 64 pixels stay 0.
    canvas.FillPattern(0, 0, 2, 1, 6);
    canvas.FillPattern(0, 0, 2, 1, -1);
    EXPECT_EQ(64u, Drawn(canvas, 0).size());
}

TEST(R5BitMap, PatternPlanesAreStoredBottomRowFirst) {
    // The top-left pixel of a tile comes from the last row of each plane, first byte, high bit.
    for (int p = 0; p < kPatternCount; ++p) {
        const auto& bytes = kPatterns[p];
        // Each plane is 16 rows of 2 bytes, 32 in all, so its last row starts at byte 30, 62 or
        // 94. The planes supply bits 0, 1 and 2 of the colour; all three set give 7.
        const int expected = (bytes[30] >> 7 & 1) | (bytes[62] >> 7 & 1) << 1 | (bytes[94] >> 7 & 1) << 2;
        EXPECT_EQ(expected, PatternPixel(p, 0, 0));
        // The opposite corner is the low bit of the second byte of each plane's first row.
        const int bottomRight = (bytes[1] & 1) | (bytes[33] & 1) << 1 | (bytes[65] & 1) << 2;
        EXPECT_EQ(bottomRight, PatternPixel(p, 15, 15));
    }
}

TEST(R5BitMap, PatternsAreDistinctAndUseSeveralColours) {
    for (int p = 0; p < kPatternCount; ++p) {
        std::set<int> colours;
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c) colours.insert(PatternPixel(p, c, r));
        EXPECT_GE(colours.size(), 2u) << p;
        // Comparing with lower numbers alone covers each pair once and keeps a pattern from being
        // compared with itself.
        for (int q = 0; q < p; ++q) EXPECT_NE(kPatterns[p], kPatterns[q]) << p << " " << q;
    }
}

TEST(R5BitMap, PlayerPatternCoversTheBattleCanvas) {
    R5BitMap canvas(640, 400);
    canvas.FillPlayerPattern(4);
    // The samples take in both far corners, so the fill must reach the whole 640 x 400 canvas. The
    // tile repeats from (0,0): 639 % 16 and 399 % 16 are both 15, and (329,21) falls on tile
    // column 9, row 5.
    EXPECT_EQ(240 + PatternPixel(4, 0, 0), Px(canvas, 0, 0));
    EXPECT_EQ(240 + PatternPixel(4, 15, 399 % 16), Px(canvas, 639, 399));
    EXPECT_EQ(240 + PatternPixel(4, 9, 5), Px(canvas, 329, 21));
}

}  // namespace
