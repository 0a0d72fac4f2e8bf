/*
 * Supplies the castle icon sheet and the panel brush, taking the registered bitmap resource when
 * there is one and building a substitute otherwise. The substitute sheet is painted cell by cell
 * from filled boxes, one-pixel frames and the program's icon, in palette indexes of the default
 * palette. The resource is looked up again on each call, so one registered later takes over from
 * the substitute.
 */
#include "gfx/ArtResources.h"

#include "res/DefaultPalette.h"
#include "platform/Brush.h"
#include "platform/Dib.h"
#include "platform/Resources.h"
#include "res/MenuIds.h"

namespace {

constexpr uint8_t kBlack = kInterfaceColourFirst + 0;
constexpr uint8_t kWhite = kInterfaceColourFirst + 7;
constexpr uint8_t kGroupColour[4] = {kInterfaceColourFirst + 1, kInterfaceColourFirst + 2, kInterfaceColourFirst + 4,
                                     kInterfaceColourFirst + 6};  // blue, red, green, yellow
constexpr TColor kPanelColour = RGB(0xF7, 0xCE, 0xA5);          // beige, entry 251

void Box(TDib& d, int x0, int y0, int w, int h, uint8_t c) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) d.PixelRow(y)[x] = c;
}

void Frame(TDib& d, int x0, int y0, int w, int h, uint8_t c) {
    Box(d, x0, y0, w, 1, c);
    Box(d, x0, y0 + h - 1, w, 1, c);
    Box(d, x0, y0, 1, h, c);
    Box(d, x0 + w - 1, y0, 1, h, c);
}

// The program's icon in a 24 x 24 cell, centred across and three rows from the top; its
// transparent pixels are left out.
void Keep(TDib& d, int x0, int y0) {
    const TDib* icon = platform::Resources::Get().Icon(kAppIconId);
    if (!icon) return;
    // A 16-pixel-wide icon gets (24 - 16) / 2 = 4 free columns on its left.
    const int ox = x0 + (kIconSize - icon->Width()) / 2, oy = y0 + 3;
    for (int y = 0; y < icon->Height() && y < kIconSize; ++y)
        for (int x = 0; x < icon->Width() && x < kIconSize; ++x) {
            const uint8_t v = icon->PixelRow(y)[x];
            if (v != kTransparentIndex) d.PixelRow(oy + y)[ox + x] = v;
        }
}

// Group colour for the owner, a white inner frame as wide as the level band is high, the
// program's icon, and one yellow mark per garrison corps below it.
TDib StandInIconSheet() {
    TDib sheet(kIconSheetWidth, kIconSheetHeight);
    for (int i = 0; i < 256; ++i) sheet.Colors()[i] = kDefaultPalette[static_cast<size_t>(i)];
    // The cells cover 96 columns and 312 rows, so column 96 and row 312 keep this black.
    Box(sheet, 0, 0, kIconSheetWidth, kIconSheetHeight, kBlack);
    for (int g = 0; g < 4; ++g)
        for (int band = 0; band < 3; ++band)
            for (int k = 0; k < 4; ++k) {
                const int x = k * kIconSize, y = g * kIconGroupRows + band * kIconSize;
                Box(sheet, x, y, kIconSize, kIconSize, kGroupColour[g]);
                Frame(sheet, x, y, kIconSize, kIconSize, kBlack);
                // Band 0 gets two nested white frames (22 and 20 pixels square), band 1 gets one,
                // band 2 none.
                for (int w = 0; w < 2 - band; ++w) Frame(sheet, x + 1 + w, y + 1 + w, kIconSize - 2 - 2 * w, kIconSize - 2 - 2 * w, kWhite);
                Keep(sheet, x, y);
                // Drawn after the icon so that the marks stay on top; for k = 3 they start at x +
                // 5, x + 10 and x + 15.
                for (int mark = 0; mark < k; ++mark) Box(sheet, x + 5 + 5 * mark, y + 19, 4, 2, kInterfaceColourFirst + 6);
            }
    Box(sheet, 0, kBadgeRow, kIconSize, kIconSize, kInterfaceColourFirst + 2);
    Frame(sheet, 0, kBadgeRow, kIconSize, kIconSize, kInterfaceColourFirst + 6);
    Frame(sheet, 1, kBadgeRow + 1, kIconSize - 2, kIconSize - 2, kInterfaceColourFirst + 6);
    Keep(sheet, 0, kBadgeRow);
    return sheet;
}

}  // namespace

const TDib& IconSheet() {
    if (const TDib* sheet = platform::Resources::Get().Bitmap(kIconSheetId)) return *sheet;
    // Built once, on the first call that finds no resource, and kept, so the returned reference
    // stays valid.
    static const TDib standIn = StandInIconSheet();
    return standIn;
}

TBrush PanelBrush() {
    if (const TDib* picture = platform::Resources::Get().Bitmap(kPanelBrushId)) return TBrush(*picture);
    return TBrush(kPanelColour);
}
