/*
 * Paints the label map into 8-bit pictures, choosing a palette index for each pixel. The base map
 * and the overlays share one land routine that works in canvas coordinates, so an overlay's edges
 * and texture fall exactly on those of the base map beneath it. Only the colour set differs.
 */
#include "tools/datagen/NationalMapArt.h"

#include "gfx/KuniPlacement.h"
#include "res/DefaultPalette.h"

namespace {

struct LandColours {
    uint8_t light, dark, edge;
};
// Plain, partial control, full control, marked.
constexpr LandColours kSetColours[kOverlaySets] = {
    {7, 5, 1},
    {32, 33, 27},
    {57, 58, 42},
    {14, 15, 18},
};


// Both provinces along a border see a foreign neighbour, so the line is two pixels wide, one on
// each side. Coasts get theirs on the land side only.
bool OnEdge(const NationalMap& map, int x, int y) {
    const uint8_t k = map.KuniAt(x, y);
    return map.KuniAt(x + 1, y) != k || map.KuniAt(x - 1, y) != k || map.KuniAt(x, y + 1) != k ||
           map.KuniAt(x, y - 1) != k;
}

uint8_t LandColour(const NationalMap& map, int x, int y, int set) {
    const LandColours& c = kSetColours[set];
    if (OnEdge(map, x, y)) return c.edge;
    const double n = ValueNoise(x / 5.0, y / 5.0, 31) * 0.6 + ValueNoise(x / 2.0, y / 2.0, 32) * 0.4;
    return n > 0.62 ? c.dark : c.light;
}

uint8_t WaterColour(const NationalMap& map, int x, int y) {
    if (map.WaterAt(x, y) == Water::Lake) return 65;
    // Distance to the nearest land, from the land side's coast distance of the neighbours.
    int near = 99;
    // Searches a 9 by 9 window, counting a diagonal step as one: land at offset (3, 2) is 3 away.
    // Without land in it, near stays 99 and the open-water noise decides.
    for (int oy = -4; oy <= 4; ++oy)
        for (int ox = -4; ox <= 4; ++ox)
            if (map.WaterAt(x + ox, y + oy) == Water::Land) {
                const int d = std::max(std::abs(ox), std::abs(oy));
                if (d < near) near = d;
            }
    if (near <= 1) return 65;
    if (near <= 4) return 63;
    // The larger divisor for x stretches the patches sideways.
    const double n = ValueNoise(x / 9.0, y / 4.0, 41);
    return n > 0.8 ? 63 : 64;
}

}  // namespace

MapPoint OverlayOrigin(int kuni) {
    return {kKuniPlacement[kuni].x, kKuniPlacement[kuni].y - kKuniPlacementYOffset};
}

Bmp8 DrawBaseMap(const NationalMap& map) {
    Bmp8 b = FixedArtBmp8(kBaseMapWidth, kBaseMapHeight, 64);
    for (int v = 0; v < kBaseMapHeight; ++v)
        for (int u = 0; u < kBaseMapWidth; ++u) {
            const int x = u + kBaseMapLeft, y = v + kBaseMapTop;
            b.pixels[static_cast<size_t>(v) * kBaseMapWidth + u] =
                map.WaterAt(x, y) == Water::Land ? LandColour(map, x, y, 0) : WaterColour(map, x, y);
        }
    return b;
}

Bmp8 DrawOverlay(const NationalMap& map, int kuni, int set) {
    const MapPoint o = OverlayOrigin(kuni);
    const KuniArea bounds = map.Bounds(kuni);
    // The picture starts at the placement point, which is never right of or below the province's
    // pixels, and ends at its last column and row.
    const int w = bounds.right - o.x, h = bounds.bottom - o.y;
    Bmp8 b = FixedArtBmp8(w, h, kTransparentIndex);
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) {
            const int x = o.x + u, y = o.y + v;
            if (map.KuniAt(x, y) == kuni) b.pixels[static_cast<size_t>(v) * w + u] = LandColour(map, x, y, set);
        }
    return b;
}
