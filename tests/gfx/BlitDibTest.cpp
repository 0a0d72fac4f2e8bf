// The clipped copy between pictures.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/BlitDib.h"
#include "tests/gfx/GfxTestUtil.h"

namespace {

using gfxtest::Px;

// Blits small pictures with BlitDib, runs its row loops directly, and checks the resulting bytes.
// The clipping test places the picture from Source at each Placement and compares the canvas with
// Expected, which works out one pixel at a time. That canvas is first filled with kBackground, and
// Source holds only 1 to 7, so an untouched pixel cannot pass for a copied one. The other tests
// cover stored row order, keys no byte can equal, and the loops' steps.
constexpr uint8_t kBackground = 0xEE;
constexpr int kKey = 3;

// 13 × 5: odd width, so rows end with a part word; the key value 3 falls inside words and tails.
TDib Source() {
    return gfxtest::Picture(13, 5, [](int x, int y) { return (x * 3 + y * 5) % 7 + 1; });
}

struct Placement {
    const char* what;
    int x, y, w, h;
};

// The copy pixel by pixel, for comparison.
uint8_t Expected(const TDib& src, const Placement& p, bool keyed, int dx, int dy) {
    // A size of 0 takes the whole source side and a larger one is cut to it. A negative size stays
    // negative, so the range test below makes every pixel background.
    const int w = std::min(p.w == 0 ? src.Width() : p.w, src.Width());
    const int h = std::min(p.h == 0 ? src.Height() : p.h, src.Height());
    const int sx = dx - p.x, sy = dy - p.y;
    if (sx < 0 || sy < 0 || sx >= w || sy >= h) return kBackground;
    const uint8_t v = Px(src, sx, sy);
    return keyed && v == kKey ? kBackground : v;
}

TEST(BlitDib, ClipsOnEverySideForBothRowOrdersAndBothLoops) {
    // The wholly outside cases miss the 15 × 8 canvas by one pixel, to catch clipping that is off
    // by one: at x = -13 the last of 13 columns falls on -1.
    const Placement placements[] = {
        {"inside", 2, 1, 0, 0},          {"left and top", -3, -2, 0, 0},    {"right and bottom", 9, 5, 0, 0},
        {"wider than the canvas", -1, 2, 0, 0}, {"part of the source", 4, 2, 5, 2},
        {"more than the source holds", 1, 1, 40, 30},
        {"wholly left", -13, 0, 0, 0},   {"wholly right", 15, 0, 0, 0},     {"wholly above", 0, -5, 0, 0},
        {"wholly below", 0, 8, 0, 0},    {"negative size", 2, 2, -4, -1},
    };
    const TDib src = Source();
    for (bool topDown : {false, true})
        for (bool keyed : {false, true})
            for (const Placement& p : placements) {
                SCOPED_TRACE(testing::Message() << p.what << (topDown ? ", top-down" : ", bottom-up")
                                                << (keyed ? ", keyed" : ", opaque"));
                TDib dst(15, 8, 256, topDown);  // one byte of row padding
                gfxtest::Fill(dst, kBackground);
                BlitDib(dst, keyed, p.x, p.y, src, p.w, p.h, kKey);
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 15; ++x)
                        ASSERT_EQ(Expected(src, p, keyed, x, y), Px(dst, x, y)) << x << "," << y;
                // Row padding past the width stays as it was.
                for (int y = 0; y < 8; ++y) EXPECT_EQ(kBackground, dst.PixelRow(y)[dst.Stride() - 1]);
            }
}

TEST(BlitDib, TopDownDestinationFillsFromItsFirstStoredRow) {
    const TDib src = gfxtest::Picture(4, 2, [](int x, int y) { return 10 * y + x; });
    TDib dst(4, 3, 256, true);
    BlitDib(dst, false, 0, 0, src, 0, 0, 0);
    // Reads the bits directly, since PixelRow would hide the order in which rows are stored.
    const uint8_t* stored = dst.Bits();
    EXPECT_EQ(0, stored[0]);
    EXPECT_EQ(3, stored[3]);
    EXPECT_EQ(10, stored[dst.Stride()]);
    EXPECT_EQ(0, stored[2 * dst.Stride()]);  // the third row is not reached
}

TEST(BlitDib, KeyOutsideTheByteRangeCopiesEverything) {
    const TDib src = Source();
    for (int key : {-1, 256}) {
        TDib dst(13, 5);
        gfxtest::Fill(dst, kBackground);
        BlitDib(dst, true, 0, 0, src, 0, 0, key);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 13; ++x) ASSERT_EQ(Px(src, x, y), Px(dst, x, y));
    }
}

TEST(BlitDib, KeyedRowLoopTestsEveryByte) {
    // 39 bytes: two blocks of 16, a word and a tail of 3; keys at each place, in every mix of a word.
    constexpr int kWidth = 39;
    std::vector<std::vector<bool>> keyed;
    for (int p = 0; p < kWidth; ++p) {
        keyed.emplace_back(kWidth, false);
        keyed.back()[p] = true;
    }
    for (int mask = 0; mask < 16; ++mask) {
        keyed.emplace_back(kWidth, false);
        // Bit i % 4 of the mask decides byte i: mask 5 keys bytes 0, 2, 4 and so on, mask 15 all
        // of them.
        for (int i = 0; i < kWidth; ++i) keyed.back()[i] = mask & (1 << (i % 4));
    }
    for (const auto& at : keyed) {
        uint8_t src[kWidth], dst[kWidth];
        for (int i = 0; i < kWidth; ++i) {
            // Plain bytes run from 0x81 to 0xA7, all different and never the key or the filler
            // 0x11, so a byte from the wrong place shows.
            src[i] = at[i] ? 0x80 : static_cast<uint8_t>(0x81 + i);
            dst[i] = 0x11;
        }
        CopyRowsKeyed(dst, 0, src, 0, kWidth, 1, 0x80);
        for (int i = 0; i < kWidth; ++i) ASSERT_EQ(at[i] ? 0x11 : src[i], dst[i]) << "byte " << i;
    }
}

TEST(BlitDib, RowLoopsStepBothWays) {
    uint8_t src[3][20], dst[3][20] = {};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 20; ++i) src[r][i] = static_cast<uint8_t>(r * 20 + i + 1);
    // Source row 0 lands in destination row 2. The source holds no zeros, so a 0 left in column 19
    // shows that only 19 bytes a row were written.
    CopyRowsOpaque(&dst[2][0], -20, &src[0][0], 20, 19, 3);  // the destination upwards
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; i < 19; ++i) EXPECT_EQ(src[2 - r][i], dst[r][i]) << r << "," << i;
        EXPECT_EQ(0, dst[r][19]);
    }
}

}  // namespace
