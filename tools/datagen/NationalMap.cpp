/*
 * Builds the label map by rasterising the land polygons and lakes, letting all provinces grow at
 * once from their seeds over the land, and deriving measurements from the result. Build drives it
 * all on one map object, and each step reads what earlier ones left in the shared label and water
 * grids. Growth, gap filling and spur removal all ask the same rule before a pixel joins a
 * province, so no border appears that the rule forbids. Shapes that break the map's promises, such
 * as inland holes, missing borders or too many neighbours, end the build with an exception.
 */
#include "tools/datagen/NationalMap.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <stdexcept>
#include <string>

#include "gfx/KuniPlacement.h"
#include "tools/datagen/NationalMapShapes.h"
#include "tools/datagen/ProvinceCatalog.h"

namespace {

constexpr int kFrame = 8;  // the pattern border around the map
constexpr size_t Index(int x, int y) { return static_cast<size_t>(y) * kCanvasWidth + x; }
constexpr int kDx[4] = {1, -1, 0, 0}, kDy[4] = {0, 0, 1, -1};

// Which provinces may share a border: the borders of the age, nothing else.
const std::vector<bool>& BorderAllowed() {
    // Built once, on first use, as a flat matrix with row a and column b. The diagonal is true so
    // that a province may always touch itself.
    static const std::vector<bool> allowed = [] {
        std::vector<bool> m(kKuniCount * kKuniCount, false);
        for (int a = 0; a < kKuniCount; ++a)
            for (int b = 0; b < kKuniCount; ++b) m[a * kKuniCount + b] = a == b || MayBorder(a, b);
        return m;
    }();
    return allowed;
}

// Unsigned arithmetic wraps, so negative coordinates and large products are well defined and the
// same input gives the same noise on every run.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Keeps the low 24 bits and divides by 2^24, so the result reaches 0 but never 1.
double Lattice(int x, int y, uint32_t seed) { return (Hash(x, y, seed) & 0xFFFFFF) / 16777216.0; }

// Even-odd scanline fill: each row is cut at its pixel centres, and the sorted crossings are taken
// in pairs as the spans inside the polygon.
void FillPolygon(const std::vector<MapPoint>& poly, std::vector<Water>& water) {
    for (int y = 0; y < kCanvasHeight; ++y) {
        const double cy = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < poly.size(); ++i) {
            const MapPoint a = poly[i], b = poly[(i + 1) % poly.size()];
            // Corners are whole numbers and cy ends in .5, so no corner lies on the scanline.
            // Horizontal edges are skipped here, which also keeps the division below from meeting
            // zero.
            if ((a.y <= cy) == (b.y <= cy)) continue;
            xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // A pixel belongs to the span when its centre does: crossings at 2.0 and 5.0 give x0 =
            // 2 and x1 = 4. The clamps let polygons run off the canvas.
            const int x0 = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5)));
            const int x1 = std::min(kCanvasWidth - 1, static_cast<int>(std::floor(xs[i + 1] - 0.5)));
            for (int x = x0; x <= x1; ++x) water[Index(x, y)] = Water::Land;
        }
    }
}

}  // namespace

// Blends the four lattice values around the point. The smoothstep weights flatten out at lattice
// lines, so no creases show there; fx = 0.25 gives a weight of 0.15625.
double ValueNoise(double x, double y, uint32_t seed) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
    const double c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Left and top come from the placement point, right and bottom from the mask box. Every step that
// labels a pixel keeps to this area, so the province stays within reach of its overlay.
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
                // The extra half pixel rounds the ellipse's tips and keeps a radius of 0 from
                // dividing by zero. Only land turns into lake, so a lake drawn over the sea
                // changes nothing.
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
    // Grow must come first: it settles the labels and turns leftover land into sea, which the
    // coast distances depend on. It also fills the bounds that FindTestPoints scans.
    map.Grow();
    map.MeasureCoast();
    map.FindNeighbours();
    map.FindTestPoints();
    return map;
}

// Grows all provinces together, cheapest step first, as in Dijkstra's algorithm with many sources.
// Afterwards it tidies and checks the shapes, then measures bounds and areas.
void NationalMap::Grow() {
    struct Step {
        double cost;
        int x, y, kuni;
        bool operator>(const Step& o) const {
            // Equal costs are ordered by province and then by pixel, so the result does not depend
            // on how the queue arranges ties.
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
                // Squared distance is enough for comparing; on a tie the first pixel in row order
                // stays.
                const int d = (x - seed.x) * (x - seed.x) + (y - seed.y) * (y - seed.y);
                if (best < 0 || d < best) best = d, bx = x, by = y;
            }
        if (best < 0) throw std::runtime_error("province without land: " + std::to_string(seed.kuni));
        queue.push({0.0, bx, by, seed.kuni});
    }
    while (!queue.empty()) {
        const Step s = queue.top();
        queue.pop();
        // A pixel can be queued several times, and the first step allowed to take it wins. The
        // border rule is tested here and not when queueing, because the pixels around may have
        // been labelled in between.
        if (label_[Index(s.x, s.y)] != kNoKuni || !MayTake(s.x, s.y, s.kuni)) continue;
        label_[Index(s.x, s.y)] = static_cast<uint8_t>(s.kuni);
        const KuniArea a = AllowedAreaOf(s.kuni);
        for (int d = 0; d < 4; ++d) {
            const int nx = s.x + kDx[d], ny = s.y + kDy[d];
            if (!a.Contains(nx, ny) || water_[Index(nx, ny)] != Water::Land) continue;
            if (label_[Index(nx, ny)] != kNoKuni) continue;
            // Each province has its own ground, so that borders wander.
            const uint32_t ks = static_cast<uint32_t>(s.kuni);
            // The weights add up to 1, so n stays in [0, 1) and a step costs from 1 to just under
            // 4; n = 0.5 costs 2.5. The province number in the seed gives each one different
            // noise.
            const double n = ValueNoise(nx / 9.0, ny / 9.0, 100 + ks) * 0.65 + ValueNoise(nx / 3.0, ny / 3.0, 200 + ks) * 0.35;
            queue.push({s.cost + 1.0 + 3.0 * n, nx, ny, s.kuni});
        }
    }
    // Filling a gap can create a spur, and removing a spur can open the way for a fill, so the two
    // alternate. Removal comes last because CheckShapes rejects any spur left over.
    for (int pass = 0; pass < 4; ++pass) {
        FillGaps();
        RemoveSpurs();
    }
    // Has to run before the loop below turns unclaimed land into sea, as that would hide the holes
    // it looks for.
    CheckShapes();
    for (int k = 0; k < kKuniCount; ++k) {
        // An inside-out rectangle, so that the first pixel sets all four sides. A lone pixel at
        // (5, 7) ends as {5, 7, 6, 8}.
        bounds_[k] = {kCanvasWidth, kCanvasHeight, 0, 0};
        area_[k] = 0;
    }
    for (int y = 0; y < kCanvasHeight; ++y)
        for (int x = 0; x < kCanvasWidth; ++x) {
            const uint8_t k = label_[Index(x, y)];
            if (k == kNoKuni) {
                // From here on, land and labelled pixels are the same set.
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

bool NationalMap::MayTake(int x, int y, int kuni) const {
    // A pixel joins a province only where that draws no border the age did not have.
    const std::vector<bool>& allowed = BorderAllowed();
    // Only the four side neighbours count, so forbidden provinces may still touch at a corner.
    // Off-canvas pixels read as kNoKuni and need no test of their own.
    for (int d = 0; d < 4; ++d) {
        const uint8_t n = KuniAt(x + kDx[d], y + kDy[d]);
        if (n != kNoKuni && !allowed[kuni * kKuniCount + n]) return false;
    }
    return true;
}

int NationalMap::SameNeighbours(int x, int y) const {
    const uint8_t k = KuniAt(x, y);
    int same = 0;
    // Each comparison adds 0 or 1. For a labelled pixel the canvas edge counts as a different
    // neighbour.
    for (int d = 0; d < 4; ++d) same += KuniAt(x + kDx[d], y + kDy[d]) == k;
    return same;
}

void NationalMap::FillGaps() {
    // Land that no province could take where two provinces that never met come close: it goes
    // to a province around it that may border all the others.
    for (bool changed = true; changed;) {
        // A filled pixel can give the next one a province to join, so the scan repeats until
        // nothing changes. It ends because labels are only added here.
        changed = false;
        for (int y = 0; y < kCanvasHeight; ++y)
            for (int x = 0; x < kCanvasWidth; ++x) {
                if (label_[Index(x, y)] != kNoKuni || water_[Index(x, y)] != Water::Land) continue;
                int votes[kKuniCount] = {};
                for (int d = 0; d < 4; ++d) {
                    const uint8_t n = KuniAt(x + kDx[d], y + kDy[d]);
                    if (n != kNoKuni) ++votes[n];
                }
                // The permitted province with the most sides on the pixel wins, and the lower
                // number on a tie. With one vote for 3 and two for 7 it is 7, or 3 if 7 may not
                // take the pixel.
                int best = -1;
                for (int j = 0; j < kKuniCount; ++j)
                    if (votes[j] > 0 && (best < 0 || votes[j] > votes[best]) && AllowedAreaOf(j).Contains(x, y) &&
                        MayTake(x, y, j))
                        best = j;
                if (best < 0) continue;
                label_[Index(x, y)] = static_cast<uint8_t>(best);
                changed = true;
            }
    }
}

void NationalMap::RemoveSpurs() {
    // A pixel with at most one neighbour of its own province sticks out of the border or the
    // coast: it goes to the province (or the sea) around it, until none is left.
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 0; y < kCanvasHeight; ++y)
            for (int x = 0; x < kCanvasWidth; ++x) {
                const uint8_t k = label_[Index(x, y)];
                if (k == kNoKuni || SameNeighbours(x, y) > 1) continue;
                // The extra last slot counts neighbours without a province, including those off
                // the canvas.
                int votes[kKuniCount + 1] = {};
                for (int d = 0; d < 4; ++d) {
                    const uint8_t n = KuniAt(x + kDx[d], y + kDy[d]);
                    if (n != k) ++votes[n == kNoKuni ? kKuniCount : n];
                }
                int best = kKuniCount;  // the sea unless a province surrounds it more
                for (int j = 0; j < kKuniCount; ++j)
                    if (votes[j] > votes[best] && AllowedAreaOf(j).Contains(x, y)) best = j;
                // Cleared ahead of the choice: the sea branch relies on it, and the other two set
                // a label again. With one neighbour of its own, two of province 4 and one
                // unlabelled, the pixel goes to 4 if the borders allow it, otherwise to the sea.
                label_[Index(x, y)] = kNoKuni;
                if (best < kKuniCount && MayTake(x, y, best)) {
                    label_[Index(x, y)] = static_cast<uint8_t>(best);
                } else if (votes[kKuniCount] > 0) {
                    water_[Index(x, y)] = Water::Sea;
                } else {
                    label_[Index(x, y)] = k;  // inland, with nowhere to go
                    // Not counted as a change, since a pixel that cannot move would keep the outer
                    // loop running forever.
                    continue;
                }
                changed = true;
            }
    }
}

void NationalMap::CheckShapes() const {
    auto at = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
    for (int y = 0; y < kCanvasHeight; ++y)
        for (int x = 0; x < kCanvasWidth; ++x) {
            if (label_[Index(x, y)] != kNoKuni && SameNeighbours(x, y) <= 1)
                throw std::runtime_error("a spur of province " + std::to_string(label_[Index(x, y)]) + " at " + at(x, y));
            if (label_[Index(x, y)] != kNoKuni || water_[Index(x, y)] != Water::Land) continue;
            // Land no province took becomes sea: harmless on the coast, a hole inland.
            std::vector<int> stack = {static_cast<int>(Index(x, y))};
            // Floods the patch of unclaimed land from this pixel and stops at the first contact
            // with the sea. A lake does not count as coast, so a patch that touches only a lake is
            // still a hole.
            std::vector<bool> seen(label_.size(), false);
            seen[stack[0]] = true;
            bool coast = false;
            while (!stack.empty() && !coast) {
                const int i = stack.back();
                stack.pop_back();
                for (int d = 0; d < 4; ++d) {
                    // Splits the flat index back into coordinates: with a width of 640, 1290 is x
                    // = 10, y = 2.
                    const int nx = i % kCanvasWidth + kDx[d], ny = i / kCanvasWidth + kDy[d];
                    if (nx < 0 || ny < 0 || nx >= kCanvasWidth || ny >= kCanvasHeight) continue;
                    const size_t j = Index(nx, ny);
                    if (water_[j] == Water::Sea) coast = true;
                    if (!seen[j] && water_[j] == Water::Land && label_[j] == kNoKuni) seen[j] = true, stack.push_back(static_cast<int>(j));
                }
            }
            if (!coast) throw std::runtime_error("a hole in the land at " + at(x, y));
        }
}

void NationalMap::MeasureCoast() {
    // Breadth-first distance from water, capped at 255.
    std::queue<int> q;
    // -1 marks pixels not reached yet. All water, lakes included, starts in the queue at 0, so the
    // first visit to a land pixel already gives its shortest distance in side steps.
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
    // Provinces that share a border, the longest border first, then those joined by a sea lane.
    std::vector<int>& contact = contact_;
    // Looking only right and down counts each shared pixel edge once. Leaving out the last row and
    // column loses nothing, as Build keeps land out of the frame.
    for (int y = 0; y + 1 < kCanvasHeight; ++y)
        for (int x = 0; x + 1 < kCanvasWidth; ++x) {
            const uint8_t a = KuniAt(x, y);
            if (a == kNoKuni) continue;
            for (const uint8_t b : {KuniAt(x + 1, y), KuniAt(x, y + 1)}) {
                if (b == kNoKuni || b == a) continue;
                // Both directions are counted, so BorderLength gives the same answer for either
                // order of the pair.
                ++contact[a * kKuniCount + b];
                ++contact[b * kKuniCount + a];
            }
        }
    // Collects every missing border first, so that one failed run names them all.
    std::string missing;
    for (const KuniPair& p : LandBorders())
        if (contact[p.a * kKuniCount + p.b] == 0) missing += " " + std::to_string(p.a) + "-" + std::to_string(p.b);
    if (!missing.empty()) throw std::runtime_error("the map lacks the borders" + missing);
    for (int a = 0; a < kKuniCount; ++a) {
        std::vector<int> l;
        for (int b = 0; b < kKuniCount; ++b)
            if (contact[a * kKuniCount + b] > 0) l.push_back(b);
        // A stable sort keeps provinces with equally long borders in ascending number.
        std::stable_sort(l.begin(), l.end(), [&](int p, int q) { return contact[a * kKuniCount + p] > contact[a * kKuniCount + q]; });
        for (int b : l) neighbours_[a].push_back(static_cast<uint8_t>(b));
    }
    // Added after the sort so that lanes follow all land neighbours, and to both provinces so that
    // the lists stay symmetric.
    for (const KuniPair& p : SeaLanes()) {
        if (contact[p.a * kKuniCount + p.b] > 0) throw std::runtime_error("a sea lane between provinces that share a border");
        neighbours_[p.a].push_back(static_cast<uint8_t>(p.b));
        neighbours_[p.b].push_back(static_cast<uint8_t>(p.a));
    }
    for (int a = 0; a < kKuniCount; ++a)
        if (neighbours_[a].size() > 8) throw std::runtime_error("more than 8 neighbours: " + std::to_string(a));
}

void NationalMap::FindTestPoints() {
    // The even point of the province farthest from its border (ties: the first found).
    for (int k = 0; k < kKuniCount; ++k) {
        const KuniArea b = bounds_[k];
        int best = -1;
        // Rounds an odd start up to the next even coordinate: 13 becomes 14, while 14 stays.
        for (int y = b.top + (b.top & 1); y < b.bottom; y += 2)
            for (int x = b.left + (b.left & 1); x < b.right; x += 2) {
                if (KuniAt(x, y) != k) continue;
                int r = 0;
                // Tests one square ring after another around the point; r is the number of rings
                // wholly inside the province, so r = 2 means a 5 by 5 block. Growth stops at 12,
                // and points that reach it tie.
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
