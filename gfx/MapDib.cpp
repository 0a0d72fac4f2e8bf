/*
 * Draws the current province's picture and puts castle icons on it. SiroIconOf turns a castle
 * record into a sheet position and style, and DrawIcon copies those pixels into the canvas. Icons
 * overwrite the picture, so LoadKuniMap belongs before DrawSiroIcons. Drawing and lookup both read
 * the shared icon table, so they follow its current contents.
 */
#include "gfx/MapDib.h"

#include <cstdio>

#include "core/World.h"
#include "gfx/ArtResources.h"
#include "res/DefaultPalette.h"
#include "gfx/SharedPalette.h"
#include "platform/Palette.h"

namespace {

constexpr int kAttacked = 8, kGarrisoned = 4;

int UsedSlots(const int16_t (&slots)[3]) {
    int n = 0;
    for (int16_t s : slots) n += s != -1;
    return n;
}

// The first entry of the table equal to a colour (0 when there is none).
uint8_t FirstEntry(const TDib& dib, uint8_t r, uint8_t g, uint8_t b) {
    for (int i = 0; i < dib.NumColors(); ++i) {
        const TRgbQuad& q = dib.Colors()[i];
        if (q.red == r && q.green == g && q.blue == b) return static_cast<uint8_t>(i);
    }
    return 0;
}

}  // namespace

SiroIcon SiroIconOf(int castle) {
    const SiroRecord& s = world.siro[castle];
    // An attacker in the first slot overrides relation and garrison: flags becomes 8, which
    // selects row group 0 and column 0.
    const int flags = s.attackers[0] != -1 ? kAttacked : (s.relMark & 3) + (s.gundan[0] != -1 ? kGarrisoned : 0);
    // Levels below 10 use the third icon row of a group, 10 to 14 the second, and 15 or more the
    // first.
    const int band = s.level < 10 ? 2 * kIconSize : s.level < 15 ? kIconSize : 0;
    SiroIcon icon;
    // Relation 2 with a garrison and level 12 gives flags 6, so the row is 2 * kIconGroupRows +
    // kIconSize. Two used garrison slots then select column 2 * kIconSize.
    icon.row = kIconGroupRows * (flags % 4) + band;
    icon.column = (flags & kGarrisoned) ? kIconSize * UsedSlots(s.gundan) : 0;
    icon.style = s.reach <= 2 ? s.reach : 0;
    // Icons marked out of reach or as the start of a move go without the badge.
    icon.badge = (flags & kAttacked) && icon.style == 0;
    return icon;
}

MapDib::MapDib() : BitMap(kSize, kSize) {
    if (const TPalette* shared = world.game.palette)
        CopyPaletteColors(0, *shared, 0, 256);
    else
        for (int i = 0; i < 256; ++i) Colors()[i] = kDefaultPalette[static_cast<size_t>(i)];
}

void MapDib::LoadKuniMap() {
    const int p = world.game.currentKuni;
    // An index past the last province means there is none to load; the canvas then stays as it is.
    if (p >= kKuniCount || !world.game.palette) return;
    char name[32];
    std::snprintf(name, sizeof name, ".\\SMAP\\SMAP%02d.BMP", p);
    LoadPicture64(*this, name, 0, 0, *world.game.palette);
}

bool MapDib::IconDrawable(int entry) {
    // The highest cell is 41: 41 * 8 + 24 = 352, exactly the picture's edge. DrawIcon does not
    // check the position itself and relies on this test.
    const SenzyutuIcon& e = world.senzyutu.icon[entry];
    return e.siro < kSiroCount && e.x8 <= kMaxIconCell && e.y8 <= kMaxIconCell;
}

void MapDib::DrawSiroIcons() {
    for (int i = 0; i < kSenzyutuIconCount; ++i) {
        if (!IconDrawable(i)) continue;
        const SenzyutuIcon& e = world.senzyutu.icon[i];
        DrawIcon(8 * e.x8, 8 * e.y8, SiroIconOf(e.siro));
    }
}

void MapDib::DrawIcon(int x, int y, const SiroIcon& icon) {
    const TDib& sheet = IconSheet();
    // An icon that would reach past the sheet is dropped, so the row pointers below stay inside
    // it.
    if (icon.row + kIconSize > sheet.Height() || icon.column + kIconSize > sheet.Width()) return;
    const uint8_t white = FirstEntry(*this, 255, 255, 255);
    const uint8_t black = FirstEntry(*this, 0, 0, 0);
    for (int j = 0; j < kIconSize; ++j) {
        const uint8_t* src = sheet.PixelRow(icon.row + j) + icon.column;
        uint8_t* dst = PixelRow(y + j) + x;
        for (int i = 0; i < kIconSize; ++i) {
            // Sheet bytes are copied as palette indexes, so their colours come from this canvas's
            // table, not the sheet's.
            uint8_t v = src[i];
            if (icon.style == 1) {
                const TRgbQuad& q = Colors()[v];
                // Splits at an average brightness of 128: a grey of 128 gives 768 and turns white,
                // 127 gives 762 and turns black.
                v = (q.red + q.green + q.blue) * 2 >= 768 ? white : black;
            } else if (icon.style == 2 && ((j == 2 || j == 21) && i >= 2 && i <= 21)) {
                // Together with the next branch this draws a square outline one pixel wide, from 2
                // to 21 both ways.
                v = white;
            } else if (icon.style == 2 && ((i == 2 || i == 21) && j >= 2 && j <= 21)) {
                v = white;
            }
            dst[i] = v;
        }
    }
    if (icon.badge) Blit(x + 1, y + 1, sheet, 0, kBadgeRow, kIconSize, kIconSize, 0);
}

int MapDib::GetSiroPos(int castle, TPoint& corner) const {
    for (int i = 0; i < kSenzyutuIconCount; ++i) {
        const SenzyutuIcon& e = world.senzyutu.icon[i];
        // When a castle appears more than once, the first drawable entry answers; corner is left
        // untouched if none does.
        if (e.siro != castle || !IconDrawable(i)) continue;
        corner = {8 * e.x8, 8 * e.y8};
        return 0;
    }
    return -1;
}

int MapDib::SiroAt(int x, int y) const {
    for (const SenzyutuIcon& e : world.senzyutu.icon) {
        const int left = 8 * e.x8, top = 8 * e.y8;
        // Both edges are inclusive: a 24-pixel icon at cell (3, 2) covers x 24 to 47 and y 16 to
        // 39.
        if (x < left || x > left + kIconSize - 1 || y < top || y > top + kIconSize - 1) continue;
        return e.siro < kSiroCount ? e.siro : -1;
    }
    return -1;
}
