// Device contexts: pictures through the selected palette, palette notices, text, brushes.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Bitmap.h"
#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/Palette.h"
#include "platform/Window.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"

namespace {

// Drives device contexts and checks the call results, the recorded texts or the pixels that the
// headless screen then shows. A test gives a Canvas its drawing as a paint callback, creates it,
// lets pending work run and reads the screen back; palette counts and bad input are tried on a
// client DC directly. MakePalette makes entry i the colour red i, so a red value read from the
// screen tells which index was drawn. Palettes, bitmaps and brushes captured by a callback are
// declared before the Canvas, so they outlive it.
TPalette MakePalette() {
    std::vector<TPaletteEntry> e(256);
    for (int i = 0; i < 256; ++i) e[static_cast<size_t>(i)] = {static_cast<uint8_t>(i), 0, 0, PC_NOCOLLAPSE};
    return TPalette(e.data(), 256);
}

// A captionless popup whose client is exactly `r` on the screen and whose Paint is `paint`.
class Canvas : public TWindow {
public:
    // Right and bottom are exclusive: {10, 10, 14, 12} gives a 4 by 2 client, in which client
    // point (2, 0) is screen point (12, 10).
    explicit Canvas(TRect r, TWindow* owner = nullptr) : TWindow(owner) {
        Attr.Style = WS_POPUP | WS_VISIBLE;
        Attr.X = r.left, Attr.Y = r.top, Attr.W = r.Width(), Attr.H = r.Height();
    }
    // Counts the call even when no callback is set; a test may clear the callback to get a repaint
    // that draws nothing.
    void Paint(TDC& dc, bool, TRect& rect) override {
        ++paints;
        if (paint) paint(dc, rect);
    }
    // Counts the notice first, so notices about its own change and those that come without a
    // palette are included. After that it realises the palette and asks for a repaint only if
    // entries differ from what this window last realised.
    void EvPaletteChanged(TWindow* changer) override {
        ++notices;
        if (changer == this || !palette) return;
        TClientDC dc(*this);
        dc.SelectPalette(*palette);
        if (dc.RealizePalette() > 0) Invalidate(false);
    }
    std::function<void(TDC&, TRect&)> paint;
    // Not owned. While it is null the window ignores palette notices, and a test has to invalidate
    // by hand.
    TPalette* palette = nullptr;
    int paints = 0, notices = 0;
};

// Screen pixels are 0x00RRGGBB, with red in bits 16 to 23. RGB() values have red in the low byte,
// so the two forms can't be compared directly.
uint32_t Red(uint32_t rgb) { return (rgb >> 16) & 0xFF; }

TEST(DCTest, APictureShownThroughThePaletteTakesItsNewColoursOnRepaint) {
    TPalette palette = MakePalette();
    TDib dib(4, 2);
    // Column x holds index 128 + x, which lies inside the range 128 to 191 that is recoloured
    // later.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) dib.PixelRow(y)[x] = static_cast<uint8_t>(128 + x);
    Canvas c({10, 10, 14, 12});
    c.palette = &palette;
    c.paint = [&](TDC& dc, TRect&) {
        dc.SelectPalette(palette);
        dc.RealizePalette();
        EXPECT_EQ(dc.SetDIBitsToDevice({0, 0, 4, 2}, {0, 0}, dib), 2);
    };
    ASSERT_TRUE(c.Create());
    headless::RunPending();
    // Screen (12, 10) is client (2, 0), which holds index 130 and so shows red 130.
    EXPECT_EQ(Red(headless::ScreenPixel(12, 10)), 130u);

    // Entries 128-191 get the colours of a new picture: the old picture shows them.
    std::vector<TPaletteEntry> fresh(64, TPaletteEntry{0, 200, 0, PC_NOCOLLAPSE});
    palette.SetPaletteEntries(128, 64, fresh.data());
    // Taken after the entries change but before the loop runs, so a higher count later must come
    // from the loop handling the change.
    const int paints = c.paints;
    headless::RunPending();
    // Counted since creation. This notice must name another changer than the window itself, or the
    // handler would return before invalidating.
    EXPECT_EQ(c.notices, 1);
    EXPECT_GT(c.paints, paints);
    // The picture's bytes were not touched: index 130 now means green 200, which is 0xC8.
    EXPECT_EQ(headless::ScreenPixel(12, 10), 0x00C800u);
}

TEST(DCTest, RealizePaletteCountsTheEntriesChangedSinceThisWindowLastRealisedIt) {
    TPalette palette = MakePalette();
    Canvas a({0, 0, 8, 8}), b({20, 0, 28, 8});
    ASSERT_TRUE(a.Create());
    ASSERT_TRUE(b.Create());
    // Makes a new client DC for each call. The second call on a window still returns 0, so what
    // was realised has to be remembered with the window and not with the DC.
    auto realise = [&](TWindow& w) {
        TClientDC dc(w);
        dc.SelectPalette(palette);
        return dc.RealizePalette();
    };
    EXPECT_EQ(realise(a), 256);
    EXPECT_EQ(realise(a), 0);
    TPaletteEntry three[3] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
    palette.SetPaletteEntries(10, 3, three);
    EXPECT_EQ(realise(a), 3);
    EXPECT_EQ(realise(b), 256);  // b never realised it
    palette.SetPaletteEntries(10, 3, three);  // written again, same colours
    EXPECT_EQ(realise(a), 0);
}

TEST(DCTest, DibCopiesFailLikeTheRealCallOnBadInput) {
    Canvas c({0, 0, 16, 16});
    ASSERT_TRUE(c.Create());
    TClientDC dc(c);
    TDib empty(0, 0);
    TDib dib(8, 8);
    struct Case {
        const TDib* dib;
        TRect dst;
        TPoint src;
        int rows;
    };
    // The expected count is the rows found in the picture, before clipping to the window. Starting
    // at source row 4 of 8 leaves 4, while a target wholly off the 16 by 16 client still gives 8.
    const Case cases[] = {
        {&empty, {0, 0, 8, 8}, {0, 0}, 0},   // no pixels
        {&dib, {0, 0, 8, 8}, {8, 0}, 0},     // source right of the picture
        {&dib, {0, 0, 8, 8}, {0, -8}, 0},    // source above it
        {&dib, {0, 0, 0, 8}, {0, 0}, 0},     // nothing to copy
        {&dib, {0, 0, 8, 8}, {0, 0}, 8},
        {&dib, {0, 0, 8, 8}, {0, 4}, 4},     // the rows the picture holds
        {&dib, {-100, -100, -92, -92}, {0, 0}, 8},  // clipped away, still a success
    };
    for (const Case& k : cases)
        EXPECT_EQ(dc.SetDIBitsToDevice(k.dst, k.src, *k.dib), k.rows) << k.src.x << "," << k.src.y;
    EXPECT_EQ(dc.StretchDIBits({0, 0, 8, 8}, {0, 0, 8, 8}, empty), 0);
}

TEST(DCTest, TextIsFixedPitchAndRecordedPerWindow) {
    Canvas c({200, 200, 400, 260});
    // "ab" and one double-byte character (全).
    const char text[] = "ab\x91\x53";
    c.paint = [&](TDC& dc, TRect&) {
        TFont large("\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e", 16);
        dc.SelectObject(large);
        dc.SetTextColor(RGB(255, 0, 0));
        dc.SetBkMode(TRANSPARENT);
        // A byte is half the font height wide, and a double-byte character fills two such cells: 4
        // bytes times 8 is 32 pixels here, and 4 times 6 is 24 with the 12 pixel font.
        EXPECT_EQ(dc.GetTextExtent(text, 4), TSize(32, 16));
        dc.TextOut(4, 2, text, 4);
        TFont small("", 12);
        dc.SelectObject(small);
        EXPECT_EQ(dc.GetTextExtent(text, 4), TSize(24, 12));
        TEXTMETRIC tm;
        dc.GetTextMetrics(tm);
        EXPECT_EQ(tm.tmAveCharWidth, 6);
        dc.TextOut(4, 30, "x");
    };
    ASSERT_TRUE(c.Create());
    const auto texts = headless::TextsOf(c);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, std::string(text));
    EXPECT_EQ(texts[0].pos, TPoint(4, 2));
    EXPECT_EQ(texts[0].colour, RGB(255, 0, 0));
    EXPECT_TRUE(headless::ShowsText(c, "x"));
    // A repaint of part of the window forgets only the texts it covers.
    c.paint = nullptr;
    // The "x" covers rows 30 to 41, inside the rectangle, and its record goes. The first text
    // covers rows 2 to 17 and stays. With no callback, nothing is recorded anew.
    c.InvalidateRect({0, 28, 50, 50});
    EXPECT_EQ(headless::TextsOf(c).size(), 1u);
}

TEST(DCTest, PatternBrushesTileFromTheWindowOrigin) {
    TDib tile(2, 2, 2);
    tile.Colors()[0] = {0, 0, 0, 0};
    tile.Colors()[1] = {255, 255, 255, 0};
    // One pixel of the four is white, so a filled client is white just where both its x and y are
    // even.
    tile.PixelRow(0)[0] = 1;  // white at the tile's top-left
    TBrush brush(tile);
    auto fill = [&](TDC& dc, TRect&) { dc.FillRect({0, 0, 8, 8}, brush); };
    // The origins are chosen so that tiling from the screen's corner would show: (101, 100) and
    // (300, 333) would then fall on black pixels of the tile.
    Canvas a({101, 100, 109, 108}), b({300, 333, 308, 341});
    a.paint = fill;
    b.paint = fill;
    ASSERT_TRUE(a.Create());
    ASSERT_TRUE(b.Create());
    headless::RunPending();
    for (TPoint p : {TPoint{0, 0}, TPoint{2, 4}}) {
        EXPECT_EQ(headless::ScreenPixel(101 + p.x, 100 + p.y), 0xFFFFFFu);
        EXPECT_EQ(headless::ScreenPixel(300 + p.x, 333 + p.y), 0xFFFFFFu);
        EXPECT_EQ(headless::ScreenPixel(102 + p.x, 100 + p.y), 0u);
    }
}

TEST(DCTest, MemoryBitmapHoldsIndexesShownThroughTheDestinationPalette) {
    TPalette palette = MakePalette();
    TBitmap bitmap(16, 16);
    TMemoryDC mem;
    mem.SelectObject(bitmap);
    mem.SelectPalette(palette);
    // The bitmap stores the index 200 itself, not a colour, which is what lets a later palette
    // change alter the picture.
    mem.FillRect({0, 0, 16, 16}, TBrush(PALETTEINDEX(200)));
    mem.SetPixel(3, 3, RGB(50, 0, 0));  // nearest entry: 50
    EXPECT_EQ(bitmap.Pixels().At(0, 0), 200);
    EXPECT_EQ(bitmap.Pixels().At(3, 3), 50);
    Canvas c({500, 500, 516, 516});
    c.paint = [&](TDC& dc, TRect&) {
        dc.SelectPalette(palette);
        dc.BitBlt({0, 0, 16, 16}, mem, {0, 0});
    };
    ASSERT_TRUE(c.Create());
    headless::RunPending();
    EXPECT_EQ(Red(headless::ScreenPixel(500, 500)), 200u);
    // A fade: the palette's entries change, the bitmap stays.
    TPaletteEntry dim{100, 0, 0, PC_RESERVED};
    palette.SetPaletteEntries(200, 1, &dim);
    // The Canvas has no palette of its own set, so its notice handler returns early and the
    // repaint has to be requested here.
    c.Invalidate(false);
    headless::RunPending();
    EXPECT_EQ(Red(headless::ScreenPixel(500, 500)), 100u);
    // Stretching doubles each pixel.
    c.paint = [&](TDC& dc, TRect&) {
        dc.SelectPalette(palette);
        // Source pixel (3, 3) covers client pixels 6 and 7 both ways, so screen 506 and 507 show
        // index 50. Screen 508 begins source pixel (4, 4), index 200, now red 100.
        dc.StretchBlt({0, 0, 16, 16}, mem, {0, 0, 8, 8});
    };
    c.Invalidate(false);
    headless::RunPending();
    EXPECT_EQ(Red(headless::ScreenPixel(506, 506)), 50u);
    EXPECT_EQ(Red(headless::ScreenPixel(507, 507)), 50u);
    EXPECT_EQ(Red(headless::ScreenPixel(508, 508)), 100u);
}

TEST(DCTest, LinesLeaveTheirEndPointAndClipToTheWindow) {
    Canvas c({600, 10, 610, 20});
    c.paint = [&](TDC& dc, TRect&) {
        dc.SelectObject(TPen(RGB(0, 0, 255)));
        dc.MoveTo(0, 0);
        dc.LineTo(5, 0);
        dc.MoveTo(-100000, 5);
        dc.LineTo(100000, 5);  // from far outside: clipped
    };
    ASSERT_TRUE(c.Create());
    headless::RunPending();
    // The line from 0 to 5 covers client x 0 to 4, so screen 604 is its last pixel and 605 is the
    // end point left out.
    EXPECT_EQ(headless::ScreenPixel(604, 10), 0x0000FFu);
    EXPECT_NE(headless::ScreenPixel(605, 10), 0x0000FFu);
    EXPECT_EQ(headless::ScreenPixel(609, 15), 0x0000FFu);
}

}  // namespace

namespace {

TEST(DCTest, VerticalTextRunsDownLeftOfItsPointAndClipsToTheClipRectangle) {
    Canvas c({0, 600, 200, 700});
    c.paint = [&](TDC& dc, TRect&) {
        // A black ground makes a pixel that no glyph touches read as 0.
        dc.FillRect({0, 0, 200, 100}, TBrush(RGB(0, 0, 0)));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(255, 255, 255));
        // The angles are in tenths of a degree, so 2700 is 270 degrees, and the leading @ asks for
        // the vertical form of the face.
        TFont vertical("@\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e", 19, 0, 2700, 2700, FW_BOLD);
        dc.SelectObject(vertical);
        dc.TextOut(100, 10, "\x91\x53\x91\x53", 4);  // two double-byte characters: 38 pixels down
        // Set after the first text, so it limits only the second, which starts at y 60 while the
        // clip ends at y 50.
        dc.IntersectClipRect({150, 0, 200, 50});
        dc.TextOut(180, 60, "\x91\x53", 2);  // wholly outside the clip
    };
    ASSERT_TRUE(c.Create());
    headless::RunPending();
    // The built-in glyphs are outlined boxes one pixel inside their cells.
    EXPECT_EQ(headless::ScreenPixel(100 - 19 + 1, 600 + 10 + 1), 0xFFFFFFu);
    EXPECT_EQ(headless::ScreenPixel(100 - 19 + 1, 600 + 10 + 19 + 1), 0xFFFFFFu);  // the second, below
    EXPECT_EQ(headless::ScreenPixel(100 - 19 + 1, 600 + 10 + 38 + 1), 0u);
    EXPECT_EQ(headless::ScreenPixel(100 + 1, 600 + 10 + 1), 0u);  // nothing right of the point
    EXPECT_EQ(headless::ScreenPixel(180 - 19 + 1, 600 + 60 + 1), 0u);
}

}  // namespace
