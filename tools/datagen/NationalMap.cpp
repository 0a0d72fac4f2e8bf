#include "tools/datagen/NationalMap.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <stdexcept>
#include <string>

#include "gfx/KuniPlacement.h"
#include "tools/datagen/NationalMapShapes.h"

namespace {

constexpr int kFrame = 8;  // the pattern border around the map
constexpr size_t Index(int x, int y) { return static_cast<size_t>(y) * kCanvasWidth + x; }

uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

double Lattice(int x, int y, uint32_t seed) { return (Hash(x, y, seed) & 0xFFFFFF) / 16777216.0; }

void FillPolygon(const std::vector<MapPoint>& poly, std::vector<Water>& water) {
    for (int y = 0; y < kCanvasHeight; ++y) {
        const double cy = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < poly.size(); ++i) {
            const MapPoint a = poly[i], b = poly[(i + 1) % poly.size()];
            if ((a.y <= cy) == (b.y <= cy)) continue;
            xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            const int x0 = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5)));
            const int x1 = std::min(kCanvasWidth - 1, static_cast<int>(std::floor(xs[i + 1] - 0.5)));
            for (int x = x0; x <= x1; ++x) water[Index(x, y)] = Water::Land;
        }
    }
}

}  // namespace

double ValueNoise(double x, double y, uint32_t seed) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
    const double c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

KuniArea AllowedAreaOf(int kuni) {
    const KuniPlacement& p = kKuniPlacement[kuni];
    const KuniMaskBox box = MaskBoxOf(kuni);
    return {p.x, p.y - kKuniPlacementYOffset, box.left + box.width, box.top + box.height};
}

NationalMap NationalMap::Build() {
    NationalMap map;
    for (const auto& poly : LandPolygons()) FillPolygon(poly, map.water_);
    for (const LakeShape& lake : Lakes()) {
        for (int y = lake.cy - lake.ry; y <= lake.cy + lake.ry; ++y)
            for (int x = lake.cx - lake.rx; x <= lake.cx + lake.rx; ++x) {
                const double dx = (x - lake.cx) / (lake.rx + 0.5), dy = (y - lake.cy) / (lake.ry + 0.5);
                if (dx * dx + dy * dy <= 1.0 && map.water_[Index(x, y)] == Water::Land)
                    map.water_[Index(x, y)] = Water::Lake;
            }
    }
    // Land outside the frame or outside every province's area stays sea.
    for (int y = 0; y < kCanvasHeight; ++y)
        for (int x = 0; x < kCanvasWidth; ++x) {
            Water& w = map.water_[Index(x, y)];
            if (w != Water::Land) continue;
            bool inside = x >= kFrame && y >= kFrame && x < kCanvasWidth - kFrame && y < kCanvasHeight - kFrame;
            if (inside) {
                inside = false;
                for (int k = 0; k < kKuniCount && !inside; ++k) inside = AllowedAreaOf(k).Contains(x, y);
            }
            if (!inside) w = Water::Sea;
        }
    map.Grow();
    map.MeasureCoast();
    map.FindNeighbours();
    map.FindTestPoints();
    return map;
}

void NationalMap::Grow() {
    struct Step {
        double cost;
        int x, y, kuni;
        bool operator>(const Step& o) const {
            if (cost != o.cost) return cost > o.cost;
            if (kuni != o.kuni) return kuni > o.kuni;
            return Index(x, y) > Index(o.x, o.y);
        }
    };
    std::priority_queue<Step, std::vector<Step>, std::greater<Step>> queue;
    for (const KuniSeed& seed : KuniSeeds()) {
        // Start at the land pixel of the province's area nearest to the seed point.
        const KuniArea a = AllowedAreaOf(seed.kuni);
        int best = -1, bx = 0, by = 0;
        for (int y = a.top; y < a.bottom; ++y)
            for (int x = a.left; x < a.right; ++x) {
                if (water_[Index(x, y)] != Water::Land) continue;
                const int d = (x - seed.x) * (x - seed.x) + (y - seed.y) * (y - seed.y);
                if (best < 0 || d < best) best = d, bx = x, by = y;
            }
        if (best < 0) throw std::runtime_error("province without land: " + std::to_string(seed.kuni));
        queue.push({0.0, bx, by, seed.kuni});
    }
    const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
    while (!queue.empty()) {
        const Step s = queue.top();
        queue.pop();
        if (label_[Index(s.x, s.y)] != kNoKuni) continue;
        label_[Index(s.x, s.y)] = static_cast<uint8_t>(s.kuni);
        const KuniArea a = AllowedAreaOf(s.kuni);
        for (int d = 0; d < 4; ++d) {
            const int nx = s.x + dx[d], ny = s.y + dy[d];
            if (!a.Contains(nx, ny) || water_[Index(nx, ny)] != Water::Land) continue;
            if (label_[Index(nx, ny)] != kNoKuni) continue;
            // Each province has its own ground, so that borders wander.
            const uint32_t ks = static_cast<uint32_t>(s.kuni);
            const double n = ValueNoise(nx / 9.0, ny / 9.0, 100 + ks) * 0.65 + ValueNoise(nx / 3.0, ny / 3.0, 200 + ks) * 0.35;
            queue.push({s.cost + 1.0 + 3.0 * n, nx, ny, s.kuni});
        }
    }
    for (int k = 0; k < kKuniCount; ++k) {
        bounds_[k] = {kCanvasWidth, kCanvasHeight, 0, 0};
        area_[k] = 0;
    }
    for (int y = 0; y < kCanvasHeight; ++y)
        for (int x = 0; x < kCanvasWidth; ++x) {
            const uint8_t k = label_[Index(x, y)];
            if (k == kNoKuni) {
                if (water_[Index(x, y)] == Water::Land) water_[Index(x, y)] = Water::Sea;
                continue;
            }
            KuniArea& b = bounds_[k];
            b.left = std::min(b.left, x);
            b.top = std::min(b.top, y);
            b.right = std::max(b.right, x + 1);
            b.bottom = std::max(b.bottom, y + 1);
            ++area_[k];
        }
}

void NationalMap::MeasureCoast() {
    // Breadth-first distance from water, capped at 255.
    std::queue<int> q;
    std::vector<int> dist(kCanvasWidth * kCanvasHeight, -1);
    for (int i = 0; i < kCanvasWidth * kCanvasHeight; ++i)
        if (water_[i] != Water::Land) {
            dist[i] = 0;
            q.push(i);
        }
    while (!q.empty()) {
        const int i = q.front();
        q.pop();
        const int x = i % kCanvasWidth, y = i / kCanvasWidth;
        const int nb[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& n : nb) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= kCanvasWidth || n[1] >= kCanvasHeight) continue;
            const size_t j = Index(n[0], n[1]);
            if (dist[j] >= 0) continue;
            dist[j] = dist[i] + 1;
            q.push(static_cast<int>(j));
        }
    }
    for (int i = 0; i < kCanvasWidth * kCanvasHeight; ++i)
        coastDistance_[i] = static_cast<uint8_t>(std::min(255, std::max(0, dist[i])));
}

void NationalMap::FindNeighbours() {
    // Border contacts: 4-neighbour pixel pairs of two provinces. Strait contacts: the closest
    // approach of two provinces across water within a few pixels.
    std::vector<int> contact(kKuniCount * kKuniCount, 0);
    for (int y = 0; y + 1 < kCanvasHeight; ++y)
        for (int x = 0; x + 1 < kCanvasWidth; ++x) {
            const uint8_t a = KuniAt(x, y);
            if (a == kNoKuni) continue;
            for (const uint8_t b : {KuniAt(x + 1, y), KuniAt(x, y + 1)}) {
                if (b == kNoKuni || b == a) continue;
                ++contact[a * kKuniCount + b];
                ++contact[b * kKuniCount + a];
            }
        }
    constexpr int kStrait = 6;
    std::vector<int> gap(kKuniCount * kKuniCount, 1000);
    for (int y = 0; y < kCanvasHeight; ++y)
        for (int x = 0; x < kCanvasWidth; ++x) {
            const uint8_t a = KuniAt(x, y);
            if (a == kNoKuni || CoastDistance(x, y) != 1) continue;
            for (int oy = -kStrait; oy <= kStrait; ++oy)
                for (int ox = -kStrait; ox <= kStrait; ++ox) {
                    const uint8_t b = KuniAt(x + ox, y + oy);
                    if (b == kNoKuni || b == a) continue;
                    // Only across open water: every pixel between the two is water.
                    const int d = std::max(std::abs(ox), std::abs(oy));
                    bool open = true;
                    for (int i = 1; i < d && open; ++i)
                        open = KuniAt(x + ox * i / d, y + oy * i / d) == kNoKuni;
                    if (!open) continue;
                    int& g = gap[a * kKuniCount + b];
                    g = std::min(g, d);
                }
        }
    // Strength of a link: border contacts first, then straits by closeness.
    auto strength = [&](int a, int b) {
        const int c = contact[a * kKuniCount + b];
        if (c > 0) return 1000 + c;
        const int g = std::min(gap[a * kKuniCount + b], gap[b * kKuniCount + a]);
        return g <= kStrait ? 100 - g : 0;
    };
    std::vector<std::vector<int>> links(kKuniCount);
    for (int a = 0; a < kKuniCount; ++a)
        for (int b = 0; b < kKuniCount; ++b)
            if (a != b && strength(a, b) > 0) links[a].push_back(b);
    // At most 8 each: drop the weakest link of a crowded province from both ends.
    for (;;) {
        int worst = -1;
        for (int a = 0; a < kKuniCount; ++a)
            if (links[a].size() > 8 && (worst < 0 || links[a].size() > links[worst].size())) worst = a;
        if (worst < 0) break;
        auto& l = links[worst];
        const auto weakest = std::min_element(l.begin(), l.end(), [&](int p, int q) {
            return strength(worst, p) < strength(worst, q);
        });
        const int b = *weakest;
        l.erase(weakest);
        links[b].erase(std::find(links[b].begin(), links[b].end(), worst));
    }
    for (int a = 0; a < kKuniCount; ++a) {
        auto l = links[a];
        std::stable_sort(l.begin(), l.end(), [&](int p, int q) { return strength(a, p) > strength(a, q); });
        neighbours_[a].assign(l.begin(), l.end());
    }
}

void NationalMap::FindTestPoints() {
    // The even point of the province farthest from its border (ties: the first found).
    for (int k = 0; k < kKuniCount; ++k) {
        const KuniArea b = bounds_[k];
        int best = -1;
        for (int y = b.top + (b.top & 1); y < b.bottom; y += 2)
            for (int x = b.left + (b.left & 1); x < b.right; x += 2) {
                if (KuniAt(x, y) != k) continue;
                int r = 0;
                while (r < 12) {
                    bool ok = true;
                    for (int o = -r - 1; o <= r + 1 && ok; ++o)
                        ok = KuniAt(x + o, y - r - 1) == k && KuniAt(x + o, y + r + 1) == k &&
                             KuniAt(x - r - 1, y + o) == k && KuniAt(x + r + 1, y + o) == k;
                    if (!ok) break;
                    ++r;
                }
                if (r > best) {
                    best = r;
                    testPoint_[k] = {x, y};
                }
            }
    }
}
