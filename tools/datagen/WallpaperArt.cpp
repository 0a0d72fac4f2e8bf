#include "tools/datagen/WallpaperArt.h"

#include <algorithm>
#include <cmath>


namespace {


void Plot(Bmp8& b, int x, int y, uint8_t colour) {
    x = ((x % b.width) + b.width) % b.width;  // the tile wraps, so the motif repeats seamlessly
    y = ((y % b.height) + b.height) % b.height;
    b.pixels[static_cast<size_t>(y) * b.width + x] = colour;
}

void Line(Bmp8& b, int x0, int y0, int x1, int y1, uint8_t colour) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Plot(b, x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

// Seigaiha: rows of concentric half-rings, each row laid over the one above it.
Bmp8 Waves() {
    constexpr int kW = 64, kH = 32, kRadius = 32, kRow = 16;
    constexpr uint8_t kSea = 43, kRing = 83, kRim = 81;
    Bmp8 b = FixedArtBmp8(kW, kH, kSea);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The lowest row whose scale covers the pixel is drawn last, so it wins.
            for (int row = 3; row >= -1; --row) {
                const int cy = row * kRow;
                const int shift = (row & 1) ? kW / 2 : 0;
                double best = 1e9;
                for (int k = -1; k <= 2; ++k) best = std::min(best, std::hypot(x - (k * kW + shift), y - cy));
                if (best < kRadius && y <= cy) {
                    const int ring = static_cast<int>(best) / 5;
                    const bool rim = static_cast<int>(best) % 5 == 0;
                    b.pixels[static_cast<size_t>(y) * kW + x] = rim ? kRim : (ring % 2 ? kRing : kSea);
                    break;
                }
            }
        }
    return b;
}

// Asanoha: a triangular lattice with each triangle split by lines from its centre.
Bmp8 HempLeaves() {
    constexpr int kSide = 32, kRowH = 28, kW = 64, kH = 56;
    constexpr uint8_t kGround = 105, kLine = 101;
    Bmp8 b = FixedArtBmp8(kW, kH, kGround);
    for (int row = 0; row < 2; ++row)
        for (int k = -1; k < 3; ++k) {
            const int x = k * kSide + (row & 1) * (kSide / 2), y = row * kRowH;
            // The two triangles below this lattice point: pointing down and pointing up.
            const int tri[2][3][2] = {{{x, y}, {x + kSide, y}, {x + kSide / 2, y + kRowH}},
                                      {{x + kSide / 2, y + kRowH}, {x - kSide / 2, y + kRowH}, {x, y}}};
            for (const auto& t : tri) {
                const int cx = (t[0][0] + t[1][0] + t[2][0]) / 3, cy = (t[0][1] + t[1][1] + t[2][1]) / 3;
                for (int i = 0; i < 3; ++i) {
                    Line(b, t[i][0], t[i][1], t[(i + 1) % 3][0], t[(i + 1) % 3][1], kLine);
                    Line(b, cx, cy, t[i][0], t[i][1], kLine);
                }
            }
        }
    return b;
}

// Kikko: a honeycomb of hexagons, each with an inner outline.
Bmp8 TortoiseShell() {
    constexpr int kW = 48, kH = 28;
    constexpr uint8_t kGround = 90, kOuter = 56, kInner = 86;
    Bmp8 b = FixedArtBmp8(kW, kH, kGround);
    const auto hexagon = [&](int cx, int cy, int r, int half, uint8_t colour) {
        const int v[6][2] = {{cx - r, cy}, {cx - r / 2, cy - half}, {cx + r / 2, cy - half},
                             {cx + r, cy}, {cx + r / 2, cy + half}, {cx - r / 2, cy + half}};
        for (int i = 0; i < 6; ++i) Line(b, v[i][0], v[i][1], v[(i + 1) % 6][0], v[(i + 1) % 6][1], colour);
    };
    for (const auto& c : {std::pair{0, 0}, std::pair{24, 14}}) {
        hexagon(c.first, c.second, 16, 14, kOuter);
        hexagon(c.first, c.second, 11, 9, kInner);
    }
    return b;
}

}  // namespace

Bmp8 DrawWallpaper(int index) {
    switch (index) {
        case 0: return Waves();
        case 1: return HempLeaves();
        default: return TortoiseShell();
    }
}
