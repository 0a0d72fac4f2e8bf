// Reading and writing 8-bit BMP files.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Bmp.h"
#include "platform/Dib.h"
#include "tests/gfx/GfxTestUtil.h"

namespace {

// Encodes small 8-bit pictures with platform::EncodeBmp and reads them back through the TDib
// constructors, from memory or from a file. MakePicture computes table and pixels from their
// positions, and ExpectSamePicture compares the result with the original. Get32, Set32 and Set16
// reach into the encoded bytes by offset, either to check a header field or to spoil one, after
// which the reader must throw TXBitmapLoad with the file's name in its text.
TDib MakePicture(int w, int h, int colours, bool topDown) {
    TDib dib(w, h, colours, topDown);
    for (int i = 0; i < colours; ++i)
        dib.Colors()[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3), 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) dib.PixelRow(y)[x] = static_cast<uint8_t>((x * 7 + y * 13) % colours);
    return dib;
}

// The size checks are ASSERTs because the loops below index both pictures by the sizes of the
// first. Rows are compared over the width only, so padding bytes may differ.
void ExpectSamePicture(const TDib& a, const TDib& b) {
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    EXPECT_EQ(a.IsTopDown(), b.IsTopDown());
    EXPECT_EQ(a.Stride(), b.Stride());
    ASSERT_EQ(a.NumColors(), b.NumColors());
    for (int i = 0; i < a.NumColors(); ++i) EXPECT_EQ(a.Colors()[i], b.Colors()[i]) << "entry " << i;
    for (int y = 0; y < a.Height(); ++y)
        EXPECT_EQ(0, std::memcmp(a.PixelRow(y), b.PixelRow(y), static_cast<size_t>(a.Width()))) << "row " << y;
}

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    // Low byte first. The top byte is widened to unsigned before the shift, as 0xFF << 24 does not
    // fit an int; FD FF FF FF gives the 32-bit pattern of -3.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Set16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

struct Shape {
    int w, h, colours;
    bool topDown;
};

TEST(Bmp, RoundTripKeepsSizeOrderTableAndPixels) {
    // No width is a multiple of 4, so every shape has row padding: 5 pixels take 8 bytes, 30 take
    // 32.
    const Shape shapes[] = {{1, 1, 256, false}, {5, 3, 64, false}, {97, 4, 256, false},
                            {7, 2, 64, true},   {30, 5, 16, true}, {3, 6, 1, false}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " colours " << s.colours << " top-down " << s.topDown);
        const TDib original = MakePicture(s.w, s.h, s.colours, s.topDown);
        const std::vector<uint8_t> bytes = platform::EncodeBmp(original);
        ExpectSamePicture(original, TDib(bytes.data(), bytes.size(), "mem"));
    }
}

TEST(Bmp, HeaderFieldsOfTheWriter) {
    const TDib top = MakePicture(97, 3, 64, true);
    const std::vector<uint8_t> b = platform::EncodeBmp(top);
    EXPECT_EQ('B', b[0]);
    EXPECT_EQ('M', b[1]);
    EXPECT_EQ(b.size(), Get32(b, 2));
    // The pixels follow a 14-byte file header, a 40-byte info header and 4 bytes per table entry:
    // 54 + 256 = 310.
    EXPECT_EQ(54u + 4 * 64, Get32(b, 10));
    EXPECT_EQ(97u, Get32(b, 18));
    EXPECT_EQ(static_cast<uint32_t>(-3), Get32(b, 22));  // top-down: negative height
    EXPECT_EQ(64u, Get32(b, 46));
    EXPECT_EQ(54u + 256 + 3 * 100, b.size());  // 97 pixels pad to 100 bytes a row

    const TDib full = MakePicture(2, 2, 256, false);
    EXPECT_EQ(0u, Get32(platform::EncodeBmp(full), 46));  // 0 means 256
}

TEST(Bmp, FileRoundTripUnderTheGameSpelling) {
    const std::string dir = gfxtest::TempDir("bmp");
    const TDib original = MakePicture(13, 9, 64, false);
    ASSERT_TRUE(platform::WriteBmpFile(original, dir + "/ODD.BMP"));
    // Written with a slash but opened with a backslash, so the constructor has to accept the
    // backslash as a folder separator.
    ExpectSamePicture(original, TDib((dir + "\\ODD.BMP").c_str()));
}

TEST(Bmp, LongerInfoHeaderIsAccepted) {
    std::vector<uint8_t> b = platform::EncodeBmp(MakePicture(4, 2, 8, false));
    // The extra bytes go between the 40-byte header and the colour table, so both the header size
    // and the pixel offset must grow with them, the offset from 86 to 170.
    b.insert(b.begin() + 54, 84, 0);  // a 124-byte header
    Set32(b, 14, 124);
    Set32(b, 10, Get32(b, 10) + 84);
    const TDib dib(b.data(), b.size(), "v5");
    EXPECT_EQ(8, dib.NumColors());
    ExpectSamePicture(MakePicture(4, 2, 8, false), dib);
}

TEST(Bmp, BadPicturesAreRejectedNamingTheFile) {
    const std::vector<uint8_t> good = platform::EncodeBmp(MakePicture(3, 2, 64, false));
    struct Case {
        const char* what;
        void (*spoil)(std::vector<uint8_t>&);
    };
    // Each case spoils a fresh copy of a valid 318-byte file. Some aim at arithmetic: 0x80000000
    // has no positive counterpart in an int, and 0x10000 × 0x10000 wraps to 0 in 32 bits. A colour
    // count of 0 means 256 entries, which need 1078 bytes where 326 are left. The single byte cut
    // off is only row padding, and its loss must still be refused.
    const Case cases[] = {
        {"signature", [](std::vector<uint8_t>& b) { b[1] = 'X'; }},
        {"core header", [](std::vector<uint8_t>& b) { Set32(b, 14, 12); }},
        {"header past the end", [](std::vector<uint8_t>& b) { Set32(b, 14, 0x7FFFFFF0); }},
        {"two planes", [](std::vector<uint8_t>& b) { Set16(b, 26, 2); }},
        {"4 bits", [](std::vector<uint8_t>& b) { Set16(b, 28, 4); }},
        {"24 bits", [](std::vector<uint8_t>& b) { Set16(b, 28, 24); }},
        {"RLE8", [](std::vector<uint8_t>& b) { Set32(b, 30, 1); }},
        {"width 0", [](std::vector<uint8_t>& b) { Set32(b, 18, 0); }},
        {"negative width", [](std::vector<uint8_t>& b) { Set32(b, 18, static_cast<uint32_t>(-3)); }},
        {"height 0", [](std::vector<uint8_t>& b) { Set32(b, 22, 0); }},
        {"most negative height", [](std::vector<uint8_t>& b) { Set32(b, 22, 0x80000000u); }},
        {"huge width", [](std::vector<uint8_t>& b) { Set32(b, 18, 0x7FFFFFFF); }},
        {"overflowing size", [](std::vector<uint8_t>& b) { Set32(b, 18, 0x10000); Set32(b, 22, 0x10000); }},
        {"257 colours", [](std::vector<uint8_t>& b) { Set32(b, 46, 257); }},
        {"table past the end", [](std::vector<uint8_t>& b) { Set32(b, 46, 0); b.resize(54 + 4 * 64 + 16); }},
        {"pixels inside the header", [](std::vector<uint8_t>& b) { Set32(b, 10, 20); }},
        {"pixel offset past the end", [](std::vector<uint8_t>& b) { Set32(b, 10, 0xFFFFFFF0u); }},
        {"truncated by one byte", [](std::vector<uint8_t>& b) { b.pop_back(); }},
        {"truncated in the header", [](std::vector<uint8_t>& b) { b.resize(40); }},
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> b = good;
        c.spoil(b);
        try {
            TDib dib(b.data(), b.size(), "SMAP\\SMAP07.BMP");
            // Reached only if the constructor did not throw. The loop goes on, so one run reports
            // every case wrongly accepted.
            ADD_FAILURE() << "accepted";
        } catch (const TXBitmapLoad& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find("SMAP\\SMAP07.BMP")) << e.what();
        }
    }
}

TEST(Bmp, MissingFileIsABitmapLoadError) {
    // TempDir has just emptied the folder, so the file cannot exist. The error must quote the name
    // as passed in, backslash included.
    const std::string name = gfxtest::TempDir("bmp") + "\\NONE.BMP";
    try {
        TDib dib(name.c_str());
        ADD_FAILURE() << "loaded";
    } catch (const TXBitmapLoad& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find(name));
    }
}

}  // namespace
