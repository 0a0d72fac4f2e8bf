// Screen captures: a PNG that the test reads back (stored blocks, CRC and Adler checked).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/Window.h"
#include "platform/headless/Headless.h"

namespace {

// PNG stores its numbers with the high byte first. The caller must make sure that four bytes
// remain at i.
uint32_t BE32(const std::vector<uint8_t>& b, size_t i) {
    return static_cast<uint32_t>(b[i] << 24 | b[i + 1] << 16 | b[i + 2] << 8 | b[i + 3]);
}

// The CRC-32 that PNG uses, one bit at a time with the reflected polynomial. It starts from all
// ones and is inverted at the end.
uint32_t Crc(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

// Reads an RGB PNG made of stored deflate blocks; checks every CRC and the Adler sum.
bool ReadPng(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgb) {
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), {});
    if (b.size() < 8 || b[0] != 0x89 || b[1] != 'P') return false;
    std::vector<uint8_t> z;
    // Begins after the 8 byte signature. A chunk is length, type, data and CRC, so it takes 12
    // bytes more than its data.
    for (size_t i = 8; i + 12 <= b.size();) {
        const uint32_t len = BE32(b, i);
        const std::string type(b.begin() + static_cast<long>(i + 4), b.begin() + static_cast<long>(i + 8));
        // The CRC covers type and data but not the length, hence len + 4 bytes from i + 4.
        if (Crc(&b[i + 4], len + 4) != BE32(b, i + 8 + len)) return false;
        if (type == "IHDR") {
            w = static_cast<int>(BE32(b, i + 8));
            h = static_cast<int>(BE32(b, i + 12));
            // Bit depth 8 and colour type 2, plain RGB; the row arithmetic below relies on three
            // bytes a pixel.
            if (b[i + 16] != 8 || b[i + 17] != 2) return false;
        } else if (type == "IDAT") {
            // The data of several IDAT chunks forms one stream, so it is joined before decoding.
            z.insert(z.end(), b.begin() + static_cast<long>(i + 8), b.begin() + static_cast<long>(i + 8 + len));
        }
        i += 12 + len;
    }
    std::vector<uint8_t> raw;
    // Skips the two byte zlib header.
    size_t p = 2;
    for (bool last = false; !last;) {
        // Bit 0 marks the last block. The length and its complement follow, low byte first, unlike
        // the PNG fields. A stored block holds at most 65535 bytes, so a full screen of 768 * 3073
        // bytes needs many.
        last = z[p] & 1;
        const uint16_t n = static_cast<uint16_t>(z[p + 1] | z[p + 2] << 8);
        const uint16_t nn = static_cast<uint16_t>(z[p + 3] | z[p + 4] << 8);
        if ((n ^ nn) != 0xFFFF) return false;
        raw.insert(raw.end(), z.begin() + static_cast<long>(p + 5), z.begin() + static_cast<long>(p + 5 + n));
        p += 5 + n;
    }
    uint32_t a = 1, s = 0;
    // Adler-32: a sums the bytes starting from 1, s sums the values of a. The loop above left p on
    // the stored checksum.
    for (uint8_t c : raw) a = (a + c) % 65521, s = (s + a) % 65521;
    if (BE32(z, p) != (s << 16 | a)) return false;
    rgb.clear();
    for (int y = 0; y < h; ++y) {
        // A row starts with its filter byte, so a 1024 pixel row takes 3073 bytes. Filter 0 means
        // the pixels can be copied as they are.
        const size_t row = static_cast<size_t>(y) * (w * 3 + 1);
        if (raw[row] != 0) return false;
        rgb.insert(rgb.end(), raw.begin() + static_cast<long>(row + 1), raw.begin() + static_cast<long>(row + 1 + w * 3));
    }
    return true;
}

TEST(CaptureTest, TheScreenAndAWindowCaptureToPng) {
    struct Painted : TWindow {
        Painted() : TWindow(nullptr, "cap") {
            Attr.Style = WS_POPUP | WS_VISIBLE;
            Attr.X = 1000, Attr.Y = 700, Attr.W = 40, Attr.H = 30;  // partly off the screen
        }
        void Paint(TDC& dc, bool, TRect&) override {
            dc.FillRect({0, 0, 40, 30}, TBrush(RGB(10, 20, 30)));
            dc.SetPixel(1, 2, RGB(200, 100, 50));
        }
    } w;
    ASSERT_TRUE(w.Create());
    const std::string path = ::testing::TempDir() + "capture.png";
    ASSERT_TRUE(headless::CaptureScreen(path));
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(ReadPng(path, width, height, rgb));
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    // Takes width and rgb by reference, so it also reads the second capture after they change.
    auto px = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return static_cast<uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    };
    EXPECT_EQ(px(1001, 702), 0xC86432u);
    // The last window pixel on the screen: column 1000 + 23, row 700 + 29.
    EXPECT_EQ(px(1023, 729), 0x0A141Eu);
    EXPECT_EQ(px(0, 0), headless::ScreenPixel(0, 0));

    // One window: only its part on the screen.
    ASSERT_TRUE(headless::CaptureWindow(w, path));
    ASSERT_TRUE(ReadPng(path, width, height, rgb));
    // 1024 - 1000 columns are on the screen. All 30 rows are, since 700 + 30 is below 768.
    EXPECT_EQ(width, 24);
    EXPECT_EQ(height, 30);
    EXPECT_EQ(px(1, 2), 0xC86432u);
    std::remove(path.c_str());
}

TEST(CaptureTest, APictureCapturesAsAnEightBitBmp) {
    TDib dib(3, 2);
    dib.PixelRow(0)[2] = 7;
    dib.Colors()[7] = {1, 2, 3, 0};
    const std::string path = ::testing::TempDir() + "dib.bmp";
    ASSERT_TRUE(headless::CaptureDib(dib, path));
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), {});
    // 54 bytes of headers, 256 colours of 4 bytes, and two rows of 3 pixels, each padded to 4
    // bytes.
    ASSERT_EQ(b.size(), 54u + 1024u + 8u);
    EXPECT_EQ(b[28], 8);                    // bits per pixel
    EXPECT_EQ(b[54 + 7 * 4 + 2], 3);        // red of colour 7
    EXPECT_EQ(b[54 + 1024 + 4 + 2], 7);     // the top row is stored last
    std::remove(path.c_str());
}

}  // namespace
