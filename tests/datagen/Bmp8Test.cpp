// The data set's bitmap files: the layout the game's loader reads (bottom-up rows padded to
// four bytes, 256 colours after the two headers), and the reader refusing what is not one.
#include <gtest/gtest.h>

#include "tools/datagen/Bmp8.h"

namespace {

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

Bmp8 Picture(int w, int h) {
    Bmp8 p;
    p.width = w;
    p.height = h;
    for (int i = 0; i < w * h; ++i) p.pixels.push_back(static_cast<uint8_t>(i * 7 + 1));
    for (int i = 0; i < 256; ++i) p.colours.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 9, 0});
    return p;
}

}  // namespace

TEST(Bmp8, FileLayout) {
    struct Case {
        int w, h, stride;
    };
    for (const Case c : {Case{3, 2, 4}, Case{4, 1, 4}, Case{97, 3, 100}, Case{624, 2, 624}}) {
        const Bmp8 p = Picture(c.w, c.h);
        const std::vector<uint8_t> b = EncodeBmp8(p);
        ASSERT_EQ(b.size(), 14u + 40 + 1024 + static_cast<size_t>(c.stride) * c.h) << c.w;
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(U32(b, 2), b.size());
        EXPECT_EQ(U32(b, 10), 1078u);
        EXPECT_EQ(U32(b, 18), static_cast<uint32_t>(c.w));
        EXPECT_EQ(U32(b, 22), static_cast<uint32_t>(c.h));  // positive: bottom-up
        EXPECT_EQ(b[28], 8);
        EXPECT_EQ(U32(b, 30), 0u);  // BI_RGB
        // Colour entry 5 in blue, green, red, 0 order.
        EXPECT_EQ(b[54 + 20], 5);
        EXPECT_EQ(b[54 + 21], 250);
        EXPECT_EQ(b[54 + 22], 9);
        // The top row of the picture is the last row of the file.
        EXPECT_EQ(b[1078 + static_cast<size_t>(c.stride) * (c.h - 1)], p.At(0, 0));
        EXPECT_EQ(b[1078 + c.w - 1], p.At(c.w - 1, c.h - 1));

        Bmp8 back;
        std::string why;
        ASSERT_TRUE(DecodeBmp8(b, &back, &why)) << why;
        EXPECT_EQ(back.width, c.w);
        EXPECT_EQ(back.height, c.h);
        EXPECT_EQ(back.pixels, p.pixels);
        EXPECT_TRUE(back.colours == p.colours);
    }
}

TEST(Bmp8, RefusesWhatIsNotAnEightBitBitmap) {
    const std::vector<uint8_t> good = EncodeBmp8(Picture(5, 4));
    struct Case {
        const char* name;
        size_t at;
        uint8_t value;
    };
    for (const Case c : {Case{"magic", 0, 'X'}, Case{"4 bits", 28, 4}, Case{"compressed", 30, 1},
                         Case{"header size", 14, 12}, Case{"pixels past the end", 10, 0xFF}}) {
        std::vector<uint8_t> bad = good;
        bad[c.at] = c.value;
        Bmp8 p;
        EXPECT_FALSE(DecodeBmp8(bad, &p, nullptr)) << c.name;
    }
    std::vector<uint8_t> cut(good.begin(), good.end() - 3);
    Bmp8 p;
    EXPECT_FALSE(DecodeBmp8(cut, &p, nullptr)) << "truncated";
}
