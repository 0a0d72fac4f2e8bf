// The shared palette and the pictures shown in its entries 128-191.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/BitMap.h"
#include "gfx/SharedPalette.h"
#include "platform/Bmp.h"
#include "platform/Palette.h"
#include "res/DefaultPalette.h"
#include "tests/gfx/GfxTestUtil.h"

namespace {

using gfxtest::Px;

// The fixed colours 0-106 of the palette resource, as the national map's art expects them.
const char kFixedColours[] =
    "000000 215210 217321 429C31 4F70FC 52AD52 73AD52 73CE73 9CBD73 ADCE8C BDCE9C CEDEBD DEEFDE FFFFFF FFAAFE "
    "DB87DA BA66B9 994498 752174 FF9696 FF0000 C80000 960000 640000 FF09FF DBDB00 BABA00 999900 757500 6666FF "
    "6565CC 666699 EEEEAA EEDD99 EE4C4C E99415 DDAA66 CBC7AA AA9955 8C8A6C 8A7F7F 857B24 750606 003696 002200 "
    "DD9999 EE2626 992211 1199FF 4444EE 221199 DDDDDD 999999 EEAA99 CC7744 82A200 5B7A00 FF9D00 DE7B00 BD5900 "
    "6C6C6C EFEFE7 C6D6EF 7BA5EF 5284DE 94B5F7 638CEF 252525 9595CB BAB7D2 575757 690E0E D36565 A2A2A2 798178 "
    "8EA3B4 696969 BB8982 5990BF 7D2929 BCCBD4 8BA9C4 AEC0CA 5486BD 5D8CBC 8FA4AC 61685D 425731 475940 5B6357 "
    "344B20 2A3425 A74436 A13B2D C16D21 423596 FFFFBD F7FF00 DEDE00 C69494 BDBD4A B5736B AD6352 9C9C10 944A31 "
    "843118 4A1000";
// Indexed from entry 240, written red first: entry 242 is 0xD05050, the value the next test
// expects to win over the resource's own colour.
const unsigned kInterface[12] = {0x000000, 0x0000C0, 0xD05050, 0xF0A0C0, 0x409040, 0x00D0D0,
                                 0xD0D000, 0xFFFFFF, 0x633100, 0xA57352, 0xBD8463, 0xF7CEA5};

// Leaves the flags out, so a caller has to check them separately.
unsigned Rgb(const TPaletteEntry& e) { return e.red << 16 | e.green << 8 | e.blue; }

TEST(SharedPalette, RangesAndFlagsAfterTheThreeSteps) {
    const auto palette = CreateSharedPalette(DefaultPaletteDib());
    ASSERT_EQ(256, palette->GetNumEntries());
    // The words are taken in step with the loop, so the indices must start at 0 and rise by one. A
    // list that ran short would leave hex empty and make std::stoul throw.
    std::istringstream fixed(kFixedColours);
    for (int i = 0; i < 256; ++i) {
        const TPaletteEntry& e = palette->Entry(i);
        unsigned colour;
        if (i <= 106) {
            std::string hex;
            fixed >> hex;
            colour = std::stoul(hex, nullptr, 16);
        } else if (i < 128) {
            colour = 0x00FF00;
        } else if (i < 192) {
            colour = 0x00FFFF;
        } else if (i >= 240 && i < 252) {
            colour = kInterface[i - 240];
        } else {
            // Reached by 192-239 and 252-255. Of these, 255 alone has a colour, magenta; the rest
            // are black.
            colour = i == 255 ? 0xFF00FF : 0;
        }
        EXPECT_EQ(colour, Rgb(e)) << "entry " << i;
        // The flag goes by range, not by colour. Entry 0 is black like entry 240, yet 240 carries
        // the flag and 0 does not.
        const bool noCollapse = (i >= 1 && i <= 191) || (i >= 240 && i <= 251);
        EXPECT_EQ(noCollapse ? PC_NOCOLLAPSE : 0, e.flags) << "entry " << i;
    }
}

TEST(SharedPalette, BuiltFromTheResourceColoursNotTheBuiltInOnes) {
    TDib resource(1, 1, 256);
    // TRgbQuad lists blue first, so this is blue i, green 1, red 2. TPaletteEntry lists red first,
    // which is why entry 100 is expected as 2, 1, 100.
    for (int i = 0; i < 256; ++i) resource.Colors()[i] = {static_cast<uint8_t>(i), 1, 2, 0};
    const auto palette = CreateSharedPalette(resource);
    EXPECT_EQ((TPaletteEntry{2, 1, 100, PC_NOCOLLAPSE}), palette->Entry(100));
    EXPECT_EQ((TPaletteEntry{2, 1, 200, 0}), palette->Entry(200));
    EXPECT_EQ((TPaletteEntry{0xD0, 0x50, 0x50, PC_NOCOLLAPSE}), palette->Entry(242));  // interface colour wins
    EXPECT_EQ((TPaletteEntry{2, 1, 253, 0}), palette->Entry(253));
}

// A 64-colour picture: pixel values 0-63, colour i = (tag, i, 255 - i).
TDib Picture64(int w, int h, uint8_t tag, int colours = 64) {
    TDib dib = gfxtest::Picture(w, h, [](int x, int y) { return (x + 2 * y) % 64; }, colours);
    for (int i = 0; i < colours; ++i) dib.Colors()[i] = {static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i), tag, 0};
    return dib;
}

// Each test starts with a fresh palette from the default resource, so colours loaded by one test
// cannot reach another.
class Picture64Test : public testing::Test {
protected:
    void SetUp() override {
        dir = gfxtest::TempDir("pic64");
        palette = CreateSharedPalette(DefaultPaletteDib());
    }
    // Writes with a forward slash but returns a backslash path, so the loader has to cope with
    // that separator too.
    std::string Write(const char* file, const TDib& dib) {
        EXPECT_TRUE(platform::WriteBmpFile(dib, dir + "/" + file));
        return dir + "\\" + file;
    }
    std::string dir;
    std::unique_ptr<TPalette> palette;
};

TEST_F(Picture64Test, ProvinceMapThenEventPicture) {
    const std::string smap = Write("SMAP01.BMP", Picture64(32, 32, 0x11));
    const std::string event = Write("E1.BMP", Picture64(20, 12, 0x22));

    BitMap map(32, 32);
    map.CopyPaletteColors(0, *palette, 0, 256);
    // Read after the copy, so that the comparison below covers nothing but the load.
    const uint64_t before = palette->Version();
    LoadPicture64(map, smap.c_str(), 0, 0, *palette);
    EXPECT_GT(palette->Version(), before);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ((TPaletteEntry{0x11, static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), PC_NOCOLLAPSE}),
                  palette->Entry(128 + i));
        EXPECT_EQ((TRgbQuad{static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i), 0x11, 0}), map.Colors()[128 + i]);
    }
    EXPECT_EQ(128, Px(map, 0, 0));
    // (31 + 2 * 16) % 64 is 63, so this pixel lands on 191, the last picture entry.
    EXPECT_EQ(128 + 63, Px(map, 31, 16));
    EXPECT_EQ(Rgb(palette->Entry(127)), 0x00FF00u);  // neighbours untouched
    EXPECT_EQ(palette->Entry(192), (TPaletteEntry{}));

    BitMap frame(40, 30);
    // At offset 8, 8 the 20 by 12 picture covers columns 8-27 and rows 8-19. The pixels checked at
    // columns 7 and 28 lie just outside and stay 0.
    LoadPicture64(frame, event.c_str(), 8, 8, *palette);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(0x22, palette->Entry(128 + i).red);   // the last loader wins
        EXPECT_EQ(0x22, frame.Colors()[128 + i].red);
        EXPECT_EQ(0x11, map.Colors()[128 + i].red);     // the map keeps its own table
    }
    EXPECT_EQ(0, Px(frame, 7, 8));
    EXPECT_EQ(128, Px(frame, 8, 8));
    EXPECT_EQ(128 + 19 + 22, Px(frame, 27, 19));
    EXPECT_EQ(0, Px(frame, 28, 19));
}

TEST_F(Picture64Test, PictureLargerThanItsCanvasIsClipped) {
    const std::string big = Write("E2.BMP", Picture64(50, 40, 0x33));
    BitMap frame(20, 10);
    LoadPicture64(frame, big.c_str(), 8, 8, *palette);
    EXPECT_EQ(128, Px(frame, 8, 8));
    // Canvas pixel 19, 9 is picture pixel 11, 1, whose value is 11 + 2 * 1 = 13.
    EXPECT_EQ(128 + 11 + 2, Px(frame, 19, 9));
    // The visible pixels use no value above 13, yet colour 63 is loaded as well: clipping cuts
    // pixels, not colours.
    EXPECT_EQ(0x33, palette->Entry(191).red);
}

TEST_F(Picture64Test, TooFewColoursOrNoFileIsUnreadableAndChangesNothing) {
    // One colour short. The pixel values in an 8 by 8 picture reach just 7 + 14 = 21, so it is the
    // size of the table that gets the file refused, not a pixel out of range.
    const std::string few = Write("E3.BMP", Picture64(8, 8, 0x44, 63));
    BitMap frame(16, 16);
    const uint64_t version = palette->Version();
    for (const std::string& name : {few, dir + "\\NONE.BMP"}) {
        try {
            LoadPicture64(frame, name.c_str(), 0, 0, *palette);
            ADD_FAILURE() << "loaded " << name;
        } catch (const TXBitmapLoad& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(name)) << e.what();
        }
    }
    // Compared after both failures: the loader must finish its checks before it touches the
    // palette, the table or the pixels.
    EXPECT_EQ(version, palette->Version());
    EXPECT_EQ(TRgbQuad{}, frame.Colors()[128]);
    EXPECT_EQ(0, Px(frame, 0, 0));
}

TEST_F(Picture64Test, MoreThan64ColoursUsesTheFirst64) {
    const std::string full = Write("E4.BMP", Picture64(8, 8, 0x55, 256));
    BitMap frame(8, 8);
    LoadPicture64(frame, full.c_str(), 0, 0, *palette);
    EXPECT_EQ(63, palette->Entry(191).green);
    // Colour 64 of the file is not zero, so a copy that ran one entry too far would show here.
    EXPECT_EQ(TRgbQuad{}, frame.Colors()[192]);
}

}  // namespace
