// The canvas: copies with offset and key, colour tables, loading, showing.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/BitMap.h"
#include "platform/Bmp.h"
#include "platform/MessageBox.h"
#include "platform/Palette.h"
#include "platform/headless/Headless.h"
#include "tests/gfx/GfxTestUtil.h"

namespace {

using gfxtest::Px;

TEST(BitMap, NewCanvasHasAFullTableAndNoKey) {
    const BitMap canvas(97, 3);
    EXPECT_EQ(97, canvas.width);
    EXPECT_EQ(3, canvas.height);
    // Rows are padded to a multiple of four bytes, so 97 pixels take 100.
    EXPECT_EQ(100, canvas.stride);
    EXPECT_EQ(-1, canvas.transparent);
    EXPECT_EQ(256, canvas.NumColors());
    EXPECT_FALSE(canvas.IsTopDown());
}

// Sums wrap at 256: 200 + 128 is 328, which is stored as 72, and 255 + 128 becomes 127. The last
// case sets the key to 72, the shifted value of 200, and still expects that pixel to be drawn, so
// the key must be compared before the offset is added.
TEST(BitMap, BlitAddsTheOffsetModulo256AndSkipsTheKeyOnSourceValues) {
    const TDib src = gfxtest::Picture(4, 1, [](int x, int) { return std::vector<int>{0, 63, 200, 255}[x]; });
    struct Case {
        int transparent, offset;
        std::vector<int> row;
    } cases[] = {
        {-1, 128, {128, 191, 72, 127}},  // no key: every pixel, 0 becomes 128
        {255, 0, {0, 63, 200, 9}},       // sprites: 255 leaves the background
        {200, 128, {128, 191, 9, 127}},  // the key is the source value, not the shifted one
        {72, 128, {128, 191, 72, 127}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.transparent << " offset " << c.offset);
        BitMap canvas(4, 1);
        // The background of 9 is no expected result of a copy, so a 9 in a row marks a skipped
        // pixel.
        gfxtest::Fill(canvas, 9);
        canvas.SetTransparent(c.transparent);
        canvas.Blit(0, 0, src, 0, 0, 0, 0, c.offset);
        for (int x = 0; x < 4; ++x) EXPECT_EQ(c.row[x], Px(canvas, x, 0)) << x;
    }
}

// Each canvas pixel is checked against a simple model of the copy. The source holds 10 * y + x +
// 1, which is never 0, so a 0 on the canvas means untouched. In the first case canvas pixel (1,1)
// comes from source (2,1) and must be 13.
TEST(BitMap, BlitTakesTheSourceRectangleAndClipsToBothPictures) {
    const TDib src = gfxtest::Picture(6, 5, [](int x, int y) { return 10 * y + x + 1; });
    struct Case {
        const char* what;
        int x, y, sx, sy, w, h;
    } cases[] = {
        {"inside", 1, 1, 2, 1, 3, 2},
        {"0 means the source's size", 0, 0, 0, 0, 0, 0},
        {"past the canvas", 5, 2, 0, 0, 0, 0},
        {"left of and above the canvas", -2, -3, 0, 0, 0, 0},
        {"source rectangle past the source", 0, 0, 4, 3, 10, 10},
        {"source rectangle left of the source", 3, 1, -2, -1, 4, 3},
        {"far away", 1 << 30, 1 << 30, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BitMap canvas(8, 4);
        canvas.Blit(c.x, c.y, src, c.sx, c.sy, c.w, c.h, 0);
        const int w = c.w == 0 ? 6 : c.w, h = c.h == 0 ? 5 : c.h;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                // Worked out in 64 bits, so that large coordinates can't overflow the expectation
                // itself.
                const int64_t fx = int64_t{x} - c.x + c.sx, fy = int64_t{y} - c.y + c.sy;
                // Clipping the source must not shift the picture. With the source rectangle
                // starting at (-2,-1) and drawn at (3,1), the first pixel copied is source (0,0),
                // and it lands on (5,2).
                const bool inside = x - int64_t{c.x} < w && y - int64_t{c.y} < h && x >= c.x && y >= c.y && fx >= 0 &&
                                    fy >= 0 && fx < 6 && fy < 5;
                ASSERT_EQ(inside ? 10 * fy + fx + 1 : 0, Px(canvas, x, y)) << x << "," << y;
            }
    }
}

TEST(BitMap, CopyRectSkipsTheKeyClipsAndCopiesOverlapsAsTheyWere) {
    BitMap canvas(8, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x) canvas.PixelRow(y)[x] = static_cast<uint8_t>(10 * y + x);
    // A plain left-to-right copy would read pixels it had just written and spread the first 0
    // along the whole row. The expected x - 1 holds only if the source is taken as it was before
    // the copy.
    canvas.CopyRect(1, 0, 0, 0, 7, 1);  // overlapping, shifted right by one
    for (int x = 1; x < 8; ++x) EXPECT_EQ(x - 1, Px(canvas, x, 0));

    canvas.SetTransparent(12);
    // Value 12 sits at column 2 of row 1, so row 2 keeps its own 22 there.
    canvas.CopyRect(0, 2, 0, 1, 8, 1);  // row 1 onto row 2, except value 12
    for (int x = 0; x < 8; ++x) EXPECT_EQ(x == 2 ? 22 : 10 + x, Px(canvas, x, 2)) << x;

    canvas.SetTransparent(-1);
    // Source columns -2 and -1 don't exist, which moves the first target column from 5 to 7, the
    // canvas's last. Rows 0 and 1 land on rows 1 and 2, and column 6 keeps its 16.
    canvas.CopyRect(5, 1, -2, 0, 6, 9);  // both rectangles partly outside: one column is left
    EXPECT_EQ(0, Px(canvas, 7, 1));
    EXPECT_EQ(10, Px(canvas, 7, 2));
    EXPECT_EQ(16, Px(canvas, 6, 1));
}

TEST(BitMap, ColourCopiesStayInsideBothTables) {
    TDib src(1, 1, 64);
    // Blue is i + 1, so a 0 in the canvas's table means an entry that was not written.
    for (int i = 0; i < 64; ++i) src.Colors()[i] = {static_cast<uint8_t>(i + 1), 0, 0, 0};
    struct Case {
        const char* what;
        int first, srcFirst, count;
        int changedFirst, changedCount;  // entries expected to change
    } cases[] = {
        {"plain", 128, 0, 64, 128, 64},
        {"past the end of this table", 240, 0, 64, 240, 16},
        {"past the end of the source table", 0, 40, 64, 0, 24},
        {"first entry above 255", 256, 0, 64, 0, 0},
        {"negative first entry", -1, 0, 64, 0, 0},
        {"negative source entry", 0, -1, 64, 0, 0},
        {"negative count", 0, 0, -5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BitMap canvas(1, 1);
        // The count is cut by whichever table ends first: from entry 240 there is room for 16, and
        // from source entry 40 there are 24 left. A start outside either table copies nothing,
        // instead of being moved to the nearest valid entry.
        canvas.CopyColors(c.first, src, c.srcFirst, c.count);
        for (int i = 0; i < 256; ++i) {
            const bool changed = i >= c.changedFirst && i < c.changedFirst + c.changedCount;
            EXPECT_EQ(changed ? c.srcFirst + (i - c.first) + 1 : 0, canvas.Colors()[i].blue) << i;
        }
    }
}

TEST(BitMap, PaletteColourCopiesStayInsideBothTables) {
    std::vector<TPaletteEntry> entries(100);
    // Palette entries begin with red and table entries with blue, so different values in the two
    // show whether the copy swaps them. The flag must not reach the table's fourth byte.
    for (int i = 0; i < 100; ++i) entries[i] = {static_cast<uint8_t>(i), 1, static_cast<uint8_t>(i + 1), PC_NOCOLLAPSE};
    const TPalette palette(entries.data(), 100);
    BitMap canvas(1, 1);
    canvas.CopyPaletteColors(250, palette, 90, 20);  // 6 fit this table, 10 exist in the palette
    for (int i = 0; i < 256; ++i) {
        // Entry 250 comes from palette entry 90, so it holds red 90 and blue 91.
        const TRgbQuad expected = i >= 250 ? TRgbQuad{static_cast<uint8_t>(i - 250 + 91), 1,
                                                      static_cast<uint8_t>(i - 250 + 90), 0}
                                           : TRgbQuad{};
        EXPECT_EQ(expected, canvas.Colors()[i]) << i;
    }
    // Only palette entries 95 to 99 exist, so entry 4 is the last one written and entry 5 stays 0.
    canvas.CopyPaletteColors(0, palette, 95, 20);
    EXPECT_EQ(99, canvas.Colors()[4].red);
    EXPECT_EQ(0, canvas.Colors()[5].red);
    canvas.CopyPaletteColors(300, palette, 0, 1);  // nothing
}

TEST(BitMap, LoadBmpCopiesOpaqueClippedAndOptionallyTheTable) {
    const std::string dir = gfxtest::TempDir("canvas");
    TDib file = gfxtest::Picture(5, 4, [](int x, int y) { return x == 0 ? 255 : 10 * y + x; }, 64);
    for (int i = 0; i < 64; ++i) file.Colors()[i] = {7, 7, static_cast<uint8_t>(i), 0};
    ASSERT_TRUE(platform::WriteBmpFile(file, dir + "/PIC.BMP"));
    // The file was written under a path with a slash and is loaded with a backslash, so the loader
    // has to accept both.
    const std::string name = dir + "\\PIC.BMP";

    BitMap canvas(6, 3);
    canvas.SetTransparent(255);  // an opaque copy ignores the key
    // At (2,1) only four columns and two rows of the 5 by 4 picture fit. Canvas (5,1) shows source
    // (3,0), which is 3, and canvas (3,2) shows source (1,1), which is 11.
    canvas.LoadBmp(name.c_str(), 2, 1, false);
    EXPECT_EQ(0, Px(canvas, 1, 1));
    EXPECT_EQ(255, Px(canvas, 2, 1));
    EXPECT_EQ(3, Px(canvas, 5, 1));
    EXPECT_EQ(11, Px(canvas, 3, 2));
    EXPECT_EQ(TRgbQuad{}, canvas.Colors()[5]);

    canvas.LoadBmp(name.c_str(), 0, 0, true);
    EXPECT_EQ(63, canvas.Colors()[63].red);
    // The file brings 64 colours, so entry 63 is the last one replaced.
    EXPECT_EQ(TRgbQuad{}, canvas.Colors()[64]);

    EXPECT_THROW(canvas.LoadBmp((dir + "\\NONE.BMP").c_str(), 0, 0, false), TXBitmapLoad);
}

TEST(BitMap, LoadedCanvasHasA256EntryTable) {
    TDib file(3, 2, 64);
    file.Colors()[63] = {1, 2, 3, 0};
    const std::vector<uint8_t> bytes = platform::EncodeBmp(file);
    const BitMap canvas(bytes.data(), bytes.size(), "frame");
    // The 64-colour table of the file is widened to 256 entries with its own colours kept at the
    // front.
    EXPECT_EQ(256, canvas.NumColors());
    EXPECT_EQ((TRgbQuad{1, 2, 3, 0}), canvas.Colors()[63]);
    EXPECT_EQ(3, canvas.width);
    EXPECT_EQ(4, canvas.stride);
    EXPECT_EQ(-1, canvas.transparent);
}

// Notes each call before answering with `ok`, so a refused call is counted too. Of the source
// rectangle in a stretch only the top left corner is kept.
class RecordingDevice : public DibDevice {
public:
    bool StretchDIBits(const TRect& dest, const TRect& src, const TDib&) override {
        calls.push_back({"stretch", dest, src.TopLeft()});
        return ok;
    }
    bool SetDIBitsToDevice(const TRect& dest, TPoint src, const TDib&) override {
        calls.push_back({"set", dest, src});
        return ok;
    }
    struct Call {
        std::string kind;
        TRect dest;
        TPoint src;
    };
    std::vector<Call> calls;
    bool ok = true;
};

TEST(BitMap, DrawAndDrawRectCopyTheRightRectangles) {
    BitMap canvas(640, 288);
    RecordingDevice dc;
    canvas.Draw(dc);
    canvas.DrawRect(dc, TRect(10, 20, 30, 40));
    canvas.DrawRect(dc, TRect(5, 5, 5, 9));           // empty: nothing
    canvas.DrawRect(dc, TRect(600, 280, 700, 300));   // kept to the picture
    // Three calls for four requests: the empty rectangle never reaches the device.
    ASSERT_EQ(3u, dc.calls.size());
    EXPECT_EQ("stretch", dc.calls[0].kind);
    EXPECT_EQ(TRect(0, 0, 640, 288), dc.calls[0].dest);
    EXPECT_EQ("set", dc.calls[1].kind);
    EXPECT_EQ(TRect(10, 20, 30, 40), dc.calls[1].dest);
    EXPECT_EQ(TPoint(10, 20), dc.calls[1].src);
    // The right and bottom edges are cut from 700 and 300 to the canvas's 640 and 288.
    EXPECT_EQ(TRect(600, 280, 640, 288), dc.calls[2].dest);
}

TEST(BitMap, FailedDrawRectIsReportedAndDrawingGoesOn) {
    headless::Reset();
    // The answer is given in advance, since each failed draw opens a message box.
    headless::AnswerMessageBox("", IDOK);
    BitMap canvas(64, 64);
    RecordingDevice dc;
    dc.ok = false;
    canvas.DrawRect(dc, TRect(1, 2, 30, 40));
    canvas.DrawRect(dc, TRect(0, 0, 8, 8));
    // Two messages and two device calls show that the first failure neither stops nor silences the
    // next draw.
    ASSERT_EQ(2u, headless::MessageBoxLog().size());
    // The text gives the target rectangle, then the source point.
    EXPECT_EQ("[1 2 30 40] 1 2", headless::MessageBoxLog()[0].text);
    EXPECT_EQ("BitMap - SetDIBitsToDevice", headless::MessageBoxLog()[0].caption);
    EXPECT_EQ(2u, dc.calls.size());
    // Clears the logged boxes and the prepared answer, so that they don't leak into a later test.
    headless::Reset();
}

}  // namespace
