// The client's two interface fonts drawn through the real font source: a window draws a
// line in each, the window is captured, and every character cell of the capture is checked
// against its glyph at the byte widths of the fixed-pitch fonts.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/World.h"
#include "platform/DC.h"
#include "platform/Font.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "platform/text/GlyphSource.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/RealFonts.h"

namespace {

// Compares a window capture with the glyph coverage it should show, pixel by pixel. TextWindow
// paints kLine twice on white, the test saves the window as a BMP, ReadBmp24 turns that into a
// Capture, and the cell loop walks the bytes of kLine to work out where each glyph must lie. The
// line mixes one-byte and two-byte characters, so a wrong width in either kind shifts what
// follows. Painting dereferences the fonts held in the world, so the shell is started before the
// window is created.
const std::string kLine = u8"全国地図 AB武将12"_sj;
// The large line fills rows 2 to 17 and the small one rows 22 to 33, so the two never overlap and
// both fit the 40 rows of the window.
constexpr int kLargeTop = 2, kSmallTop = 22;

class TextWindow : public TWindow {
public:
    TextWindow() : TWindow(nullptr, nullptr) {
        Attr.Style = WS_POPUP | WS_VISIBLE;
        Attr.X = 100;
        Attr.Y = 600;
        Attr.W = 200;
        Attr.H = 40;
        SetBkgndColor(RGB(255, 255, 255));
    }
    void Paint(TDC& dc, bool, TRect&) override {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        dc.SelectObject(*world.game.largeFont);
        dc.TextOut(0, kLargeTop, kLine.c_str());
        dc.SelectObject(*world.game.smallFont);
        dc.TextOut(0, kSmallTop, kLine.c_str());
    }
};

// A 24-bit BMP as rows of 0xRRGGBB from the top.
struct Capture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Returns false for a file that is missing, too short or not 24-bit. On a truncated pixel area the
// size is already set but the pixels are still empty, so the capture is usable only after true.
bool ReadBmp24(const std::string& path, Capture& c) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), {}};
    const auto u32 = [&b](size_t o) { return uint32_t(b[o]) | uint32_t(b[o + 1]) << 8 | uint32_t(b[o + 2]) << 16 | uint32_t(b[o + 3]) << 24; };
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || (b[28] | b[29] << 8) != 24) return false;
    c.width = static_cast<int>(u32(18));
    const int h = static_cast<int>(u32(22));
    c.height = h < 0 ? -h : h;
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16, while a
    // width of 200 takes exactly 600.
    const size_t stride = (static_cast<size_t>(c.width) * 3 + 3) / 4 * 4, bits = u32(10);
    if (b.size() < bits + stride * c.height) return false;
    c.pixels.resize(static_cast<size_t>(c.width) * c.height);
    for (int y = 0; y < c.height; ++y) {
        // A positive height means the bottom row is stored first, so y is mirrored; a negative one
        // means the rows already run from the top.
        const size_t row = bits + stride * (h < 0 ? y : c.height - 1 - y);
        for (int x = 0; x < c.width; ++x) {
            const uint8_t* p = &b[row + 3 * static_cast<size_t>(x)];
            c.pixels[static_cast<size_t>(y) * c.width + x] = uint32_t(p[2]) << 16 | p[1] << 8 | p[0];
        }
    }
    return true;
}

using InterfaceFontTest = ShellTest;

TEST_F(InterfaceFontTest, BothFontsDrawTheirGlyphsInExactByteCells) {
    RealFonts fonts;
    ASSERT_TRUE(fonts.Loaded()) << fonts.Error();
    StartShell();
    auto* window = new TextWindow;
    ASSERT_TRUE(window->Create());
    const std::string path = folder->Path() + "/line.bmp";
    ASSERT_TRUE(headless::CaptureWindow(*window, path));
    Capture shot;
    ASSERT_TRUE(ReadBmp24(path, shot));
    ASSERT_EQ(shot.width, 200);
    ASSERT_EQ(shot.height, 40);

    struct Size {
        int height, top, single, pair;
    };
    for (const Size s : {Size{16, kLargeTop, 8, 16}, Size{12, kSmallTop, 6, 12}}) {
        SCOPED_TRACE(s.height);
        int x = 0;
        for (size_t i = 0; i < kLine.size();) {
            const uint8_t lead = static_cast<uint8_t>(kLine[i]);
            const int n = platform::Cp932CharLength(lead);
            // The casts keep bytes above 0x7F from turning negative where char is signed. 全
            // arrives as 0x91 and 0x53 and gives the code 0x9153.
            const uint16_t code = n == 2 ? static_cast<uint16_t>(lead << 8 | static_cast<uint8_t>(kLine[i + 1])) : lead;
            const platform::Glyph& g = fonts.Source().Get(s.height, code);
            const int cell = n == 2 ? s.pair : s.single;
            ASSERT_EQ(g.width, cell) << "code " << code;
            ASSERT_EQ(g.height, s.height);
            int ink = 0;
            for (int gy = 0; gy < g.height; ++gy)
                for (int gx = 0; gx < g.width; ++gx) {
                    // Text is expected without grey levels: coverage of 128 or more must be pure
                    // black, anything less pure white.
                    const bool on = g.coverage[static_cast<size_t>(gy) * g.width + gx] >= 128;
                    ink += on;
                    EXPECT_EQ(shot.At(x + gx, s.top + gy), on ? 0x000000u : 0xFFFFFFu)
                        << "code " << code << " at " << gx << "," << gy;
                }
            // A blank glyph would match a blank capture, so each character except the space must
            // have some ink.
            if (code != ' ') {
                EXPECT_GT(ink, 0) << "code " << code;
            }
            x += cell;
            i += static_cast<size_t>(n);
        }
        // Nothing beyond the last cell.
        for (int y = s.top; y < s.top + s.height; ++y)
            for (int px = x; px < shot.width; ++px) ASSERT_EQ(shot.At(px, y), 0xFFFFFFu);
        // Six two-byte and five one-byte characters: 6 * 16 + 5 * 8 = 136 for the large font, 6 *
        // 12 + 5 * 6 = 102 for the small.
        EXPECT_EQ(x, 6 * s.pair + 5 * s.single);
    }
    delete window;
}

}  // namespace
