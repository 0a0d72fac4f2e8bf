#include "battle/BattleArt.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/Dib.h"
#include "platform/Resources.h"
#include "res/DefaultPalette.h"

namespace {

// Fixed entries of the shared palette.
constexpr uint8_t kBlack = 0, kWhite = 13, kGrey = 52, kLightGrey = 51, kYellow = 25;
constexpr uint8_t kBlue[3] = {29, 30, 241};  // light, middle, deep
constexpr uint8_t kRed[3] = {19, 21, 242};
constexpr uint8_t kIface = kInterfaceColourFirst;

TDib Blank(int w, int h, uint8_t fill) {
    TDib d(w, h, 256);
    for (int i = 0; i < 256; ++i) d.Colors()[i] = kDefaultPalette[static_cast<size_t>(i)];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) d.PixelRow(y)[x] = fill;
    return d;
}

void Box(TDib& d, int x0, int y0, int w, int h, uint8_t c) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (x >= 0 && y >= 0 && x < d.Width() && y < d.Height()) d.PixelRow(y)[x] = c;
}

void Frame(TDib& d, int x0, int y0, int w, int h, uint8_t c) {
    Box(d, x0, y0, w, 1, c);
    Box(d, x0, y0 + h - 1, w, 1, c);
    Box(d, x0, y0, 1, h, c);
    Box(d, x0 + w - 1, y0, 1, h, c);
}

// A body of troops seen from behind: a rounded mass in the side's colours with a black
// edge, a banner on a pole, and for a detachment a yellow crest on the banner.
TDib StandInSprite(int row, int kind) {
    const SpriteSize s = SpriteSizeOf(row, kind);
    TDib d = Blank(s.width, s.height, kTransparentIndex);
    const uint8_t* c = kind < 2 ? kBlue : kRed;
    const int top = s.height / 3;
    const double cx = (s.width - 1) / 2.0, cy = top + (s.height - 1 - top) / 2.0;
    const double rx = s.width / 2.0, ry = (s.height - top) / 2.0;
    for (int y = top; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            const double e = dx * dx + dy * dy;
            if (e > 1.0) continue;
            d.PixelRow(y)[x] = e > 0.8 ? kBlack : (y - top) < (s.height - top) / 3 ? c[0] : (x + y) % 5 ? c[1] : c[2];
        }
    const int pole = s.width / 4;
    Box(d, pole, 0, 1, top + 2, kBlack);
    const int bw = std::max(4, s.width / 5), bh = std::max(4, top - 1);
    Box(d, pole + 1, 0, bw, bh, kWhite);
    Frame(d, pole + 1, 0, bw, bh, c[2]);
    if (kind == 1 || kind == 3) Box(d, pole + 2, 1, std::max(1, bw - 2), std::max(1, bh / 2), kYellow);
    return d;
}

TDib StandInPreviewTiles() {
    TDib d = Blank(4 * kPreviewTile, kPreviewTile, kBlack);
    const uint8_t fill[4] = {kBlack, kIface + 1, kIface + 6, kBlack};
    for (int t = 0; t < 4; ++t) {
        const int x = t * kPreviewTile;
        Box(d, x + 1, 1, kPreviewTile - 2, kPreviewTile - 2, fill[t]);
        Frame(d, x + 1, 1, kPreviewTile - 2, kPreviewTile - 2, t == 0 ? kGrey : kWhite);
    }
    return d;
}

TDib StandInMapTiles() {
    TDib d = Blank(12 * kMapTile, kMapTile, kBlack);
    // Fill and frame of each value's tile.
    constexpr std::array<std::array<uint8_t, 2>, 12> look = {{
        {44, kGrey},               // 0 empty
        {29, kIface + 6},          // 1 the acting unit (a unit's place of a formation)
        {kIface + 6, kWhite},      // 2 the place being filled
        {kIface + 1, kWhite},      // 3 own unit
        {22, kIface + 6},          // 4 a selectable target
        {20, kWhite},              // 5 selectable, under the pointer
        {22, kBlack},              // 6 enemy
        {kIface + 5, kIface + 1},  // 7 the acting detachment
        {kBlack, kBlack},          // 8 unused
        {30, kWhite},              // 9 own unit in column 0
        {kGrey, kIface + 6},       // 10 the fog cell ahead of a gun unit
        {kLightGrey, kWhite},      // 11 that cell under the pointer
    }};
    for (int t = 0; t < 12; ++t) {
        const int x = t * kMapTile;
        Box(d, x + 1, 1, kMapTile - 2, kMapTile - 2, look[static_cast<size_t>(t)][0]);
        Frame(d, x + 1, 1, kMapTile - 2, kMapTile - 2, look[static_cast<size_t>(t)][1]);
        if (t == 4 || t == 5 || t == 10 || t == 11) Frame(d, x + 3, 3, kMapTile - 6, kMapTile - 6, look[static_cast<size_t>(t)][1]);
    }
    return d;
}

}  // namespace

SpriteSize SpriteSizeOf(int row, int kind) { return kSpriteSize[row & 7][kind & 3]; }

const TDib& SpritePicture(int row, int kind) {
    row &= 7;
    kind &= 3;
    if (const TDib* p = platform::Resources::Get().Bitmap(kSpriteFirstId + 4 * row + kind)) return *p;
    static const std::vector<TDib> standIns = [] {
        std::vector<TDib> v;
        for (int i = 0; i < 32; ++i) v.push_back(StandInSprite(i / 4, i % 4));
        return v;
    }();
    return standIns[static_cast<size_t>(4 * row + kind)];
}

const TDib& PreviewTiles() {
    if (const TDib* p = platform::Resources::Get().Bitmap(kPreviewTilesId)) return *p;
    static const TDib standIn = StandInPreviewTiles();
    return standIn;
}

const TDib& MapTiles() {
    if (const TDib* p = platform::Resources::Get().Bitmap(kMapTilesId)) return *p;
    static const TDib standIn = StandInMapTiles();
    return standIn;
}
