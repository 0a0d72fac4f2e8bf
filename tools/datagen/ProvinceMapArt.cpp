#include "tools/datagen/ProvinceMapArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Records.h"

namespace {

// The 64 colours of a province map.
enum : uint8_t {
    kWater = 0,       // 0..5 deep to shallow
    kFoam = 6,
    kSand = 7,
    kOwn = 8,         // 7 kinds of ground × 3 shades: 8..28
    kOther = 29,      // 4 kinds × 3 shades: 29..40
    kRiver = 41,
    kBorder = 42,
    kCoastLine = 43,
    kLake = 44,
};
constexpr int kOwnKinds = 7, kOtherKinds = 4;

std::vector<TRgbQuad> ProvinceColours() {
    std::vector<TRgbQuad> c(256, TRgbQuad{});
    auto set = [&](int i, int r, int g, int b) { c[i] = {static_cast<uint8_t>(b), static_cast<uint8_t>(g), static_cast<uint8_t>(r), 0}; };
    const int water[6][3] = {{22, 52, 110}, {30, 66, 130}, {40, 84, 150}, {52, 104, 170}, {70, 126, 188}, {96, 150, 204}};
    for (int i = 0; i < 6; ++i) set(kWater + i, water[i][0], water[i][1], water[i][2]);
    set(kFoam, 176, 206, 226);
    set(kSand, 222, 208, 160);
    // Paddy plain, meadow, wood, forest, hills, mountain, high rock.
    const int own[kOwnKinds][3] = {{178, 196, 96}, {132, 180, 84}, {92, 152, 70}, {58, 116, 56},
                                   {128, 132, 72}, {128, 100, 68}, {150, 142, 134}};
    for (int k = 0; k < kOwnKinds; ++k)
        for (int s = 0; s < 3; ++s) {
            const double f = s == 0 ? 1.18 : s == 1 ? 1.0 : 0.78;
            set(kOwn + 3 * k + s, std::min(255, static_cast<int>(own[k][0] * f)),
                std::min(255, static_cast<int>(own[k][1] * f)), std::min(255, static_cast<int>(own[k][2] * f)));
        }
    const int other[kOtherKinds][3] = {{196, 190, 166}, {184, 178, 154}, {170, 164, 142}, {158, 152, 132}};
    for (int k = 0; k < kOtherKinds; ++k)
        for (int s = 0; s < 3; ++s) {
            const double f = s == 0 ? 1.06 : s == 1 ? 1.0 : 0.92;
            set(kOther + 3 * k + s, static_cast<int>(other[k][0] * f), static_cast<int>(other[k][1] * f),
                static_cast<int>(other[k][2] * f));
        }
    set(kRiver, 70, 120, 196);
    set(kBorder, 150, 40, 30);
    set(kCoastLine, 60, 70, 60);
    set(kLake, 86, 140, 200);
    // The rest of the 64: a grey ramp, so that no entry is left undefined.
    for (int i = kLake + 1; i < 64; ++i) set(i, 40 + (i - kLake) * 10, 40 + (i - kLake) * 10, 40 + (i - kLake) * 10);
    return c;
}

// Four octaves of noise; octaves finer than the sampling step (in noise units) are left out,
// so that a coarse sample grid shows no pattern.
double Fbm(double x, double y, uint32_t seed, double step = 0.0) {
    double sum = 0, amp = 0.5, f = 1, total = 0;
    for (int o = 0; o < 4; ++o) {
        if (o > 0 && f * step > 0.45) break;
        sum += amp * ValueNoise(x * f, y * f, seed + o);
        total += amp;
        amp *= 0.5;
        f *= 2.1;
    }
    return sum / total;
}

// What a national-map point is for the map of province k: 0 water, 1 lake, 2 own land, 3 other land.
int Kind(const NationalMap& map, int x, int y, int k) {
    const Water w = map.WaterAt(x, y);
    if (w == Water::Sea) return 0;
    if (w == Water::Lake) return 1;
    return map.KuniAt(x, y) == k ? 2 : 3;
}

}  // namespace

Bmp8 DrawProvinceMap(const Geography& geo, int k) {
    const NationalMap& map = geo.map();
    const KuniSite& site = geo.kuni[k];
    constexpr int N = kProvinceMapSide;
    Bmp8 b;
    b.width = b.height = N;
    b.pixels.assign(N * N, kWater);
    b.colours = ProvinceColours();
    const double s = site.mapScale;
    std::vector<int> kind(N * N);
    for (int v = 0; v < N; ++v)
        for (int u = 0; u < N; ++u) {
            // A slightly wobbled sample point gives smooth coasts and borders at any scale.
            double fx = site.mapOriginX + (u + 0.5) * s, fy = site.mapOriginY + (v + 0.5) * s;
            fx += (ValueNoise(u / 14.0, v / 14.0, 61) - 0.5) * std::min(1.2, 10 * s);
            fy += (ValueNoise(u / 14.0, v / 14.0, 62) - 0.5) * std::min(1.2, 10 * s);
            // Vote of the four nearest pixels, weighted by nearness.
            const int x0 = static_cast<int>(std::floor(fx - 0.5)), y0 = static_cast<int>(std::floor(fy - 0.5));
            const double ax = fx - 0.5 - x0, ay = fy - 0.5 - y0;
            double votes[4] = {0, 0, 0, 0};
            votes[Kind(map, x0, y0, k)] += (1 - ax) * (1 - ay);
            votes[Kind(map, x0 + 1, y0, k)] += ax * (1 - ay);
            votes[Kind(map, x0, y0 + 1, k)] += (1 - ax) * ay;
            votes[Kind(map, x0 + 1, y0 + 1, k)] += ax * ay;
            kind[v * N + u] = static_cast<int>(std::max_element(votes, votes + 4) - votes);
        }
    // Height and rivers on a grid of every second pixel, smoothed up: ground rises inland and
    // along noisy ridges.
    constexpr int G = N / 2 + 2;
    std::vector<double> gridHeight(G * G), gridRiver(G * G);
    for (int j = 0; j < G; ++j)
        for (int i = 0; i < G; ++i) {
            const double fx = site.mapOriginX + (2 * i + 0.5) * s, fy = site.mapOriginY + (2 * j + 0.5) * s;
            // Distance from the coast, smoothed between the pixels of the national map.
            const int cx = std::clamp(static_cast<int>(std::floor(fx - 0.5)), 0, kCanvasWidth - 2);
            const int cy = std::clamp(static_cast<int>(std::floor(fy - 0.5)), 0, kCanvasHeight - 2);
            const double ax = std::clamp(fx - 0.5 - cx, 0.0, 1.0), ay = std::clamp(fy - 0.5 - cy, 0.0, 1.0);
            const double coast = (map.CoastDistance(cx, cy) * (1 - ax) + map.CoastDistance(cx + 1, cy) * ax) * (1 - ay) +
                                 (map.CoastDistance(cx, cy + 1) * (1 - ax) + map.CoastDistance(cx + 1, cy + 1) * ax) * ay;
            const double inland = std::min(1.0, coast / 14.0);
            const double step = 2 * s;  // national-map pixels between grid points
            const double ridge = 1.0 - std::abs(2 * Fbm(fx / 9.0, fy / 9.0, 70, step / 9.0) - 1);
            gridHeight[j * G + i] = 0.35 * inland + 0.4 * Fbm(fx / 6.0, fy / 6.0, 80, step / 6.0) + 0.25 * ridge * ridge +
                                    0.06 * ValueNoise(i / 4.5, j / 4.5, 90);
            gridRiver[j * G + i] = Fbm(2 * i * s / 5.0 + 3, 2 * j * s / 5.0 + 7, 99, step / 5.0);
        }
    auto smooth = [&](const std::vector<double>& grid, int u, int v) {
        const double gx = u / 2.0, gy = v / 2.0;
        const int i = std::min(G - 2, static_cast<int>(gx)), j = std::min(G - 2, static_cast<int>(gy));
        const double ax = gx - i, ay = gy - j;
        return (grid[j * G + i] * (1 - ax) + grid[j * G + i + 1] * ax) * (1 - ay) +
               (grid[(j + 1) * G + i] * (1 - ax) + grid[(j + 1) * G + i + 1] * ax) * ay;
    };
    // The slope toward the light (north-west), taken on the grid so that it too is smooth.
    std::vector<double> gridSlope(G * G, 0.0);
    for (int j = 1; j + 1 < G; ++j)
        for (int i = 1; i + 1 < G; ++i) gridSlope[j * G + i] = gridHeight[(j - 1) * G + i - 1] - gridHeight[(j + 1) * G + i + 1];
    std::vector<double> height(N * N), river(N * N), slope(N * N);
    for (int v = 0; v < N; ++v)
        for (int u = 0; u < N; ++u) {
            height[v * N + u] = smooth(gridHeight, u, v);
            river[v * N + u] = smooth(gridRiver, u, v);
            slope[v * N + u] = smooth(gridSlope, u, v);
        }
    // Distance of each water pixel from the shore (breadth first, capped).
    std::vector<int> shore(N * N, 99);
    {
        std::vector<int> queue;
        for (int i = 0; i < N * N; ++i)
            if (kind[i] >= 2) shore[i] = 0, queue.push_back(i);
        for (size_t q = 0; q < queue.size(); ++q) {
            const int i = queue[q], u = i % N, v = i / N;
            if (shore[i] >= 30) continue;
            const int nb[4] = {u > 0 ? i - 1 : -1, u + 1 < N ? i + 1 : -1, v > 0 ? i - N : -1, v + 1 < N ? i + N : -1};
            for (int n : nb)
                if (n >= 0 && shore[n] > shore[i] + 1) shore[n] = shore[i] + 1, queue.push_back(n);
        }
    }
    auto at = [&](const std::vector<double>& h, int u, int v) {
        u = std::clamp(u, 0, N - 1);
        v = std::clamp(v, 0, N - 1);
        return h[v * N + u];
    };
    auto kindAt = [&](int u, int v) {
        if (u < 0 || v < 0 || u >= N || v >= N) return -1;
        return kind[v * N + u];
    };
    // Kinds of ground by the province's own spread of heights: rugged provinces have more hills.
    std::vector<double> own;
    for (size_t i = 0; i < kind.size(); ++i)
        if (kind[i] == 2) own.push_back(height[i]);
    std::sort(own.begin(), own.end());
    static const int kRugged[] = {3, 20, 21, 22, 23, 32, 39, 41, 47, 58, 65};
    const double shift = std::count(std::begin(kRugged), std::end(kRugged), k) ? 0.14 : 0.0;
    const double cut[kOwnKinds - 1] = {0.25, 0.45, 0.62, 0.77, 0.88, 0.96};
    double level[kOwnKinds - 1];
    for (int i = 0; i < kOwnKinds - 1; ++i) {
        const double q = std::clamp(cut[i] - shift * (i < 4 ? 1.0 : 0.6), 0.0, 1.0);
        level[i] = own.empty() ? 0.5 : own[std::min(own.size() - 1, static_cast<size_t>(q * own.size()))];
    }
    for (int v = 0; v < N; ++v)
        for (int u = 0; u < N; ++u) {
            const int kd = kind[v * N + u];
            uint8_t& px = b.pixels[v * N + u];
            if (kd <= 1) {
                // Water: deeper away from the shore.
                const int near = shore[v * N + u];
                if (kd == 1) {
                    px = near <= 1 ? kCoastLine : kLake;
                } else if (near <= 1) {
                    px = kCoastLine;
                } else if (near <= 3) {
                    px = kFoam;
                } else {
                    const double ripple = ValueNoise(u / 11.0, v / 5.0, 95);
                    const int depth = near <= 8 ? 5 : near <= 14 ? 4 : near <= 20 ? 3 : 2;
                    px = static_cast<uint8_t>(kWater + std::max(0, depth - (ripple > 0.78 ? 1 : 0)));
                }
                continue;
            }
            // Land: kind of ground by height, shade by the slope toward the light (north-west).
            const double h = at(height, u, v);
            const double sl = slope[v * N + u];
            const int shade = sl > 0.012 ? 2 : sl < -0.012 ? 0 : 1;
            bool beach = false;
            for (int o = -2; o <= 2 && !beach; ++o)
                beach = kindAt(u + o, v) == 0 || kindAt(u, v + o) == 0;
            if (kd == 2) {
                // The border with the neighbouring provinces.
                if (kindAt(u + 1, v) == 3 || kindAt(u - 1, v) == 3 || kindAt(u, v + 1) == 3 || kindAt(u, v - 1) == 3) {
                    px = kBorder;
                    continue;
                }
                if (beach && h < level[1]) {
                    px = kSand;
                    continue;
                }
                const double riverLine = std::abs(river[v * N + u] - 0.5);
                if (h < level[2] && riverLine < 0.012) {
                    px = kRiver;
                    continue;
                }
                int g = 0;
                while (g < kOwnKinds - 1 && h >= level[g]) ++g;
                px = static_cast<uint8_t>(kOwn + 3 * g + shade);
            } else {
                const int g = h < 0.38 ? 0 : h < 0.5 ? 1 : h < 0.62 ? 2 : 3;
                px = static_cast<uint8_t>(kOther + 3 * g + shade);
            }
        }
    return b;
}

std::vector<uint8_t> BuildSenzyutu(const Geography& geo) {
    std::vector<uint8_t> out(kKuniCount * kSenzyutuRecordSize, 0);
    for (int k = 0; k < kKuniCount; ++k) {
        uint8_t* rec = &out[k * kSenzyutuRecordSize + kSenzyutuIconOffset];
        int i = 0;
        for (int c = geo.kuni[k].firstSiro; c <= geo.kuni[k].lastSiro; ++c, ++i) {
            const SenzyutuIcon icon{static_cast<uint16_t>(c), static_cast<uint8_t>(geo.castles[c].iconX8),
                                    static_cast<uint8_t>(geo.castles[c].iconY8)};
            std::memcpy(rec + 4 * i, &icon, 4);
        }
        // Empty entries lie outside the picture, so that no click lands on them.
        for (; i < kSenzyutuIconCount; ++i) {
            const SenzyutuIcon icon{kNone16, 255, 255};
            std::memcpy(rec + 4 * i, &icon, 4);
        }
    }
    return out;
}
