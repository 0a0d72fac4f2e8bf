/*
 * Turns the national map and the catalogs into the realm's castles, links and province-map icons.
 * CastleCounts first shares the fixed number of castles among the provinces; Build then places and
 * names them province by province, so each province owns one unbroken range of castle numbers.
 * Once the castles stand complete, LinkBuilder joins them: a tree inside each province, a link
 * between neighbours, then extra roads while castles have room for more. Icons come last. A castle
 * cut off, a repeated name or a neighbour that can't be reached ends the build with an exception.
 */
#include "tools/datagen/Geography.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <stdexcept>

#include "tools/datagen/Cp932Text.h"
#include "tools/datagen/DataRng.h"
#include "tools/datagen/HouseCatalog.h"
#include "tools/datagen/ProvinceCatalog.h"

namespace {

constexpr int kMaxLinks = 5;
// Pixels along one side of the square province map: 44 cells of 8, which is why a three-cell icon
// can start no further than cell 41.
constexpr int kMapSide = 352;
constexpr int kIconCells = 3;     // an icon is 24 pixels, 3 cells of 8
constexpr int kMaxIconCell = 41;  // the icon stays inside the picture

double Dist(MapPoint a, MapPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Place names for the castles whose sites the catalog does not name.
const char* const kNameHead[] = {"上", "下", "中", "大", "小", "高", "北", "南", "東", "西", "新", "古",
                                 "長", "平", "黒", "白", "赤", "松", "杉", "竹", "梅", "桜", "柳", "岩",
                                 "石", "金", "鷹", "鶴", "亀", "鹿", "熊", "花", "月", "日", "雲", "霧",
                                 "水", "葛", "菅", "榎", "椿", "桐", "檜", "楠", "藤", "荒", "深", "宮"};
const char* const kNameTail[] = {"山", "川", "田", "野", "原", "沢", "谷", "森", "岡", "崎", "島", "浦",
                                 "根", "尾", "倉", "井", "木", "坂", "瀬", "館", "塚", "淵", "窪", "峰",
                                 "江", "里", "津", "口", "台", "橋"};

// Walks the straight line in steps of about one pixel and counts the wet ones, leaving out both
// end points. Over 20 pixels it takes 19 samples: five wet ones still make a road (5 × 4 is not
// above 20), six make a sea route. The minimum of two steps gives even adjacent castles one
// sample.
bool SegmentCrossesWater(const NationalMap& map, MapPoint a, MapPoint b) {
    const int steps = std::max(2, static_cast<int>(Dist(a, b)));
    int wet = 0;
    for (int i = 1; i < steps; ++i) {
        const int x = a.x + (b.x - a.x) * i / steps, y = a.y + (b.y - a.y) * i / steps;
        if (map.WaterAt(x, y) != Water::Land) ++wet;
    }
    return wet * 4 > steps;  // more than a quarter of the way over water
}

// The pieces of a province's land, the largest first.
std::vector<std::vector<MapPoint>> PiecesOf(const NationalMap& map, int k) {
    // Flood fill over the province's bounding box through the four direct neighbours, so pixels
    // touching only at a corner fall into separate pieces. `piece` holds each pixel's piece
    // number, row by row from the box's top left, or -1 while unvisited.
    const KuniArea b = map.Bounds(k);
    const int w = b.right - b.left, h = b.bottom - b.top;
    std::vector<int> piece(static_cast<size_t>(w) * h, -1);
    std::vector<std::vector<MapPoint>> pieces;
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x) {
            if (map.KuniAt(x, y) != k || piece[(y - b.top) * w + x - b.left] >= 0) continue;
            const int id = static_cast<int>(pieces.size());
            pieces.emplace_back();
            std::vector<MapPoint> stack = {{x, y}};
            piece[(y - b.top) * w + x - b.left] = id;
            while (!stack.empty()) {
                const MapPoint p = stack.back();
                stack.pop_back();
                pieces[id].push_back(p);
                const MapPoint next[4] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
                for (const MapPoint& n : next)
                    if (map.KuniAt(n.x, n.y) == k && piece[(n.y - b.top) * w + n.x - b.left] < 0) {
                        piece[(n.y - b.top) * w + n.x - b.left] = id;
                        stack.push_back(n);
                    }
            }
        }
    std::stable_sort(pieces.begin(), pieces.end(), [](const auto& p, const auto& q) { return p.size() > q.size(); });
    return pieces;
}

// The place of a known castle: the pixel of its piece of land nearest to its place there, on the
// coast or inland as it stood, and apart from the castles placed before it.
MapPoint PlaceKnownCastle(const NationalMap& map, const std::vector<std::vector<MapPoint>>& pieces, const CastleInfo& info,
                          const std::vector<MapPoint>& placed) {
    // An island castle goes on the second largest piece when there is one, any other castle on the
    // largest; `pieces` must not be empty.
    const std::vector<MapPoint>& land = info.site == Site::kIsland && pieces.size() > 1 ? pieces[1] : pieces[0];
    int left = kCanvasWidth, top = kCanvasHeight, right = 0, bottom = 0;
    for (const MapPoint& p : land) {
        left = std::min(left, p.x), top = std::min(top, p.y);
        right = std::max(right, p.x + 1), bottom = std::max(bottom, p.y + 1);
    }
    // `u` and `v` count tenths of the piece's bounding box, and the half aims at the middle of the
    // tenth: left 100, right 150 and `u` 4 give 122.5. The target may lie off the land, hence the
    // search for the nearest pixel.
    const double tx = left + (info.u + 0.5) * (right - left) / 10.0, ty = top + (info.v + 0.5) * (bottom - top) / 10.0;
    const int k = map.KuniAt(land[0].x, land[0].y);
    auto inner = [&](const MapPoint& p) {
        for (const MapPoint& n : {MapPoint{p.x + 1, p.y}, MapPoint{p.x - 1, p.y}, MapPoint{p.x, p.y + 1}, MapPoint{p.x, p.y - 1}})
            if (map.KuniAt(n.x, n.y) != k) return false;
        return true;
    };
    auto sited = [&](const MapPoint& p) {
        const int coast = map.CoastDistance(p.x, p.y);
        return info.site == Site::kCoast ? coast <= 2 : info.site == Site::kInland ? coast >= 3 : true;
    };
    // The pixels where it may stand: inside the province and as it stood, as far as the land allows.
    for (int strict = 2; strict >= 0; --strict) {
        // The strictest round that finds a pixel decides: round 2 wants an inner pixel at the
        // right distance from the coast, round 1 only an inner one, round 0 takes any pixel of the
        // piece.
        double best = 1e9;
        const MapPoint* pick = nullptr;
        for (const MapPoint& p : land) {
            if ((strict >= 1 && !inner(p)) || (strict >= 2 && !sited(p))) continue;
            double nearest = 1e9;
            for (const MapPoint& q : placed) nearest = std::min(nearest, Dist(p, q));
            // Standing closer than 3 pixels to a placed castle costs 12 pixels of distance instead
            // of being forbidden, so a crowded piece still yields a place. For the first castle
            // `nearest` stays at 1e9 and nothing is added.
            const double score = std::hypot(p.x + 0.5 - tx, p.y + 0.5 - ty) + (nearest < 3 ? 12 : 0);
            if (score < best) best = score, pick = &p;
        }
        if (pick) return *pick;
    }
    return land[0];
}

// Writes links straight into the castle list it refers to and keeps three rules: a link is stored
// at both ends with the same distance and kind, no pair is linked twice, and no castle exceeds
// kMaxLinks. Positions and coastal flags must be set beforehand.
class LinkBuilder {
public:
    LinkBuilder(const NationalMap& map, std::vector<CastleSite>& castles) : map_(map), castles_(castles) {}

    bool Linked(int a, int b) const {
        for (const CastleLink& l : castles_[a].links)
            if (l.to == b) return true;
        return false;
    }
    bool Free(int c) const { return static_cast<int>(castles_[c].links.size()) < kMaxLinks; }

    bool Add(int a, int b, bool forceSea = false) {
        if (a == b || Linked(a, b) || !Free(a) || !Free(b)) return false;
        const double len = Dist(castles_[a].pos, castles_[b].pos);
        const bool sea = forceSea || SegmentCrossesWater(map_, castles_[a].pos, castles_[b].pos);
        // A third of the pixel distance, rounded, with 2 more by sea: 20 pixels give 7 by road and
        // 9 by water. The lower bound covers castles so close that the rounding gives 0.
        const int d = std::clamp(static_cast<int>(std::lround(len / 3.0)) + (sea ? 2 : 0), 1, 63);
        castles_[a].links.push_back({b, d, sea});
        castles_[b].links.push_back({a, d, sea});
        return true;
    }

    // The closest free pair between two castle sets (penalising busy castles); false if none.
    bool AddClosest(const std::vector<int>& as, const std::vector<int>& bs, bool needCoast, bool forceSea,
                    std::set<int>* avoid = nullptr) {
        double best = 1e9;
        int ba = -1, bb = -1;
        for (int a : as)
            for (int b : bs) {
                if (!Free(a) || !Free(b) || Linked(a, b)) continue;
                if (needCoast && (!castles_[a].coastal || !castles_[b].coastal)) continue;
                if (avoid && (avoid->count(a) || avoid->count(b))) continue;
                // Each link already held at either end weighs as much as 4 pixels. A pair 10
                // pixels apart holding three links in all scores 22 and loses to an unlinked pair
                // 20 pixels apart.
                const double score = Dist(castles_[a].pos, castles_[b].pos) +
                                     4.0 * (castles_[a].links.size() + castles_[b].links.size());
                if (score < best) best = score, ba = a, bb = b;
            }
        if (ba < 0) return false;
        if (avoid) avoid->insert(ba), avoid->insert(bb);
        return Add(ba, bb, forceSea);
    }

private:
    const NationalMap& map_;
    std::vector<CastleSite>& castles_;
};

}  // namespace

// Gives each province a share of kSiroCount, weighted three quarters by `kokuMax` and one quarter
// by area, cut to a whole number and held between 2 and 14. Cutting and clamping can leave the sum
// off target, so the loop corrects it one castle at a time.
std::array<int, kKuniCount> CastleCounts(const NationalMap& map) {
    const auto& provinces = Provinces();
    double kokuSum = 0, areaSum = 0;
    for (int k = 0; k < kKuniCount; ++k) kokuSum += provinces[k].kokuMax, areaSum += map.Area(k);
    std::array<double, kKuniCount> raw{};
    std::array<int, kKuniCount> count{};
    constexpr int kMin = 2, kMax = 14;
    int sum = 0;
    for (int k = 0; k < kKuniCount; ++k) {
        raw[k] = kSiroCount * (0.75 * provinces[k].kokuMax / kokuSum + 0.25 * map.Area(k) / areaSum);
        count[k] = std::clamp(static_cast<int>(raw[k]), kMin, kMax);
        sum += count[k];
    }
    while (sum != kSiroCount) {
        int pick = -1;
        for (int k = 0; k < kKuniCount; ++k) {
            if (sum < kSiroCount ? count[k] >= kMax : count[k] <= kMin) continue;
            // `gap` measures how far the count lies on the wrong side of its exact share. When
            // castles are short, a province with share 5.8 and count 5 gains before one with 7.3
            // and 7; when there are too many, the one furthest above its share loses first. Ties
            // go to the lower province number.
            const double gap = sum < kSiroCount ? raw[k] - count[k] : count[k] - raw[k];
            if (pick < 0 || gap > (sum < kSiroCount ? raw[pick] - count[pick] : count[pick] - raw[pick])) pick = k;
        }
        if (pick < 0) throw std::runtime_error("castle counts do not add up");
        count[pick] += sum < kSiroCount ? 1 : -1;
        sum += sum < kSiroCount ? 1 : -1;
    }
    return count;
}

MapPoint ToProvinceMap(const KuniSite& site, double x, double y) {
    return {static_cast<int>(std::lround((x - site.mapOriginX) / site.mapScale)),
            static_cast<int>(std::lround((y - site.mapOriginY) / site.mapScale))};
}

Geography Geography::Build(const NationalMap& map) {
    Geography g;
    // Only a pointer is kept, so the map must outlive the returned Geography.
    g.map_ = &map;
    const auto& provinces = Provinces();
    const std::array<int, kKuniCount> counts = CastleCounts(map);
    // One generator with a fixed seed serves all provinces in turn; an added or removed draw
    // shifts the names, terrain and sizes drawn after it.
    DataRng rng(0x5EED0001);
    // A made-up castle name borrows no known castle, province, famous place or house.
    std::set<std::string> usedNames;
    for (const ProvinceInfo& p : provinces) {
        usedNames.insert(Sjis(p.name));
        for (const CastleInfo& c : p.castles) usedNames.insert(Sjis(c.name));
    }
    for (const CastleRebuild& r : CastleRebuilds()) usedNames.insert(Sjis(r.newName));
    for (const FamousPlace& f : FamousPlaces()) usedNames.insert(Sjis(f.name));
    for (const HouseInfo& h : Houses()) usedNames.insert(Sjis(h.clan));

    for (int k = 0; k < kKuniCount; ++k) {
        KuniSite& site = g.kuni[k];
        site.name = Sjis(provinces[k].name);
        if (site.name.size() > 6) throw std::runtime_error("province name too long");
        site.neighbours = map.Neighbours(k);
        // Castle numbers run on from province to province and `lastSiro` is inclusive: counts of 5
        // and 7 give 0-4 and 5-11.
        site.firstSiro = static_cast<int>(g.castles.size());
        site.lastSiro = site.firstSiro + counts[k] - 1;

        // How the province map frames the province.
        const KuniArea b = map.Bounds(k);
        const double bw = b.right - b.left, bh = b.bottom - b.top;
        // The frame is a square around the middle of the bounding box. A box of 60 × 40 gets a
        // margin of 9 on each side and a side of 78, so one province-map pixel covers 78 / 352,
        // about 0.22, national pixels on both axes.
        const double pad = std::max(3.0, 0.15 * std::max(bw, bh));
        const double side = std::max(bw, bh) + 2 * pad;
        site.mapScale = side / kMapSide;
        site.mapOriginX = (b.left + b.right) / 2.0 - side / 2.0;
        site.mapOriginY = (b.top + b.bottom) / 2.0 - side / 2.0;

        // Castle sites: the known castles at their places, then each other farthest from those placed.
        const std::vector<std::vector<MapPoint>> pieces = PiecesOf(map, k);
        const int known = std::min<int>(counts[k], static_cast<int>(provinces[k].castles.size()));
        std::vector<MapPoint> sites;
        for (int i = 0; i < known; ++i) sites.push_back(PlaceKnownCastle(map, pieces, provinces[k].castles[i], sites));
        std::vector<MapPoint> candidates;
        auto depth = [&](int x, int y, int r) {
            for (int oy = -r; oy <= r; ++oy)
                for (int ox = -r; ox <= r; ++ox)
                    if (map.KuniAt(x + ox, y + oy) != k) return false;
            return true;
        };
        // Looks well inside the border first, where a 5 × 5 square is all own land, and loosens
        // the margin while there are fewer than four candidates per castle. The list is cleared
        // between rounds because the pixels of a stricter round turn up again in a looser one.
        for (int r : {2, 1, 0}) {
            for (int y = b.top; y < b.bottom; ++y)
                for (int x = b.left; x < b.right; ++x)
                    if (depth(x, y, r)) candidates.push_back({x, y});
            if (static_cast<int>(candidates.size()) >= counts[k] * 4) break;
            candidates.clear();
        }
        // Each new site is the candidate whose nearest placed castle is farthest away. With
        // nothing placed yet, all distances stay at 1e9 and the first candidate in scan order is
        // taken.
        while (static_cast<int>(sites.size()) < counts[k]) {
            double best = -1;
            MapPoint pick{};
            for (const MapPoint& c : candidates) {
                double d = 1e9;
                for (const MapPoint& s : sites) d = std::min(d, Dist(c, s));
                if (d > best) best = d, pick = c;
            }
            sites.push_back(pick);
        }

        for (int i = 0; i < counts[k]; ++i) {
            CastleSite c;
            c.kuni = k;
            c.pos = sites[i];
            c.chief = i == 0;
            c.coastal = map.CoastDistance(c.pos.x, c.pos.y) <= 4;
            if (i < known) {
                c.name = Sjis(provinces[k].castles[i].name);
            } else {
                for (;;) {
                    std::string n = Sjis(std::string(kNameHead[rng.Range(0, std::size(kNameHead) - 1)]) +
                                         kNameTail[rng.Range(0, std::size(kNameTail) - 1)]);
                    if (usedNames.insert(n).second) {
                        c.name = n;
                        break;
                    }
                }
            }
            if (c.name.size() > 6) throw std::runtime_error("castle name too long: " + c.name);
            const double e = ValueNoise(c.pos.x / 12.0, c.pos.y / 12.0, 51) * 0.7 +
                             ValueNoise(c.pos.x / 4.0, c.pos.y / 4.0, 52) * 0.3;
            // A noise value `e` of 0.5 gives 7, or 4 on the coast, plus a draw of 0 to 2.
            c.terrain = std::clamp(static_cast<int>(std::lround(e * 14)) - (c.coastal ? 3 : 0) + rng.Range(0, 2), 0, 15);
            if (c.chief) {
                c.levelMax = std::clamp(16 + provinces[k].kokuMax / 35, 18, 40);
                c.townMax = std::clamp(30 + provinces[k].kokuMax / 6, 40, 180);
            } else {
                c.levelMax = std::min(28, 6 + rng.Range(0, 14) + (e > 0.6 ? 3 : 0));
                c.townMax = rng.Chance(25) ? 0 : 5 + rng.Range(0, 55) + (c.coastal ? 10 : 0);
            }
            // The castle data window's four pictures, by the size of the castle.
            c.picture = c.levelMax < 12 ? 0 : c.levelMax < 20 ? 1 : c.levelMax < 30 ? 2 : 3;
            g.castles.push_back(c);
        }
    }
    if (static_cast<int>(g.castles.size()) != kSiroCount) throw std::runtime_error("castle count");
    // Names must be unique across the realm.
    {
        // Made-up names were already tested against `usedNames`. This catches a known castle name
        // listed twice in the catalog, whose second insert there went by without a check.
        std::set<std::string> seen;
        for (const CastleSite& c : g.castles)
            if (!seen.insert(c.name).second) throw std::runtime_error("castle name used twice: " + c.name);
    }

    // Roads inside each province: a shortest spanning tree.
    LinkBuilder links(map, g.castles);
    struct Edge {
        double len;
        int a, b;
    };
    std::vector<std::vector<Edge>> inner(kKuniCount);
    for (int k = 0; k < kKuniCount; ++k) {
        const int first = g.kuni[k].firstSiro, last = g.kuni[k].lastSiro;
        std::vector<Edge>& edges = inner[k];
        for (int a = first; a <= last; ++a)
            for (int b = a + 1; b <= last; ++b) edges.push_back({Dist(g.castles[a].pos, g.castles[b].pos), a, b});
        std::stable_sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.len < q.len; });
        std::vector<int> group(last - first + 1);
        std::iota(group.begin(), group.end(), 0);
        auto root = [&](int i) {
            while (group[i] != i) i = group[i] = group[group[i]];
            return i;
        };
        for (const Edge& e : edges) {
            const int ra = root(e.a - first), rb = root(e.b - first);
            if (ra == rb) continue;
            // The groups merge only if the link was really made. Where Add refuses because a
            // castle is full, they stay apart and a longer edge may still join them.
            if (links.Add(e.a, e.b)) group[ra] = rb;
        }
    }
    // A road to every neighbour across the border, or a sea route to one across the water; a
    // second road over a wide border.
    auto castlesOf = [&](int k) {
        std::vector<int> v;
        for (int c = g.kuni[k].firstSiro; c <= g.kuni[k].lastSiro; ++c) v.push_back(c);
        return v;
    };
    std::vector<std::set<int>> used(kKuniCount * kKuniCount);
    for (int a = 0; a < kKuniCount; ++a)
        for (uint8_t b : g.kuni[a].neighbours) {
            if (b < a) continue;
            // A pair with a common border can still get a sea link, if Add finds the line between
            // the castles wet enough. Without a border, two coastal castles are tried first, then
            // any free pair, and the link is a sea route either way.
            const bool joined = map.BorderLength(a, b) > 0
                                    ? links.AddClosest(castlesOf(a), castlesOf(b), false, false, &used[a * kKuniCount + b])
                                    : links.AddClosest(castlesOf(a), castlesOf(b), true, true) ||
                                          links.AddClosest(castlesOf(a), castlesOf(b), false, true);
            if (!joined) throw std::runtime_error("no road between provinces " + std::to_string(a) + " and " + std::to_string(b));
        }
    // Runs after all neighbours have their first link, so an extra road can't take the last free
    // place from a needed one. A false result is ignored, since these provinces are already
    // joined.
    for (int a = 0; a < kKuniCount; ++a)
        for (uint8_t b : g.kuni[a].neighbours)
            if (b > a && map.BorderLength(a, b) >= 24)
                links.AddClosest(castlesOf(a), castlesOf(b), false, false, &used[a * kKuniCount + b]);
    // A second road for the dead ends inside a province.
    for (int k = 0; k < kKuniCount; ++k)
        for (int a = g.kuni[k].firstSiro; a <= g.kuni[k].lastSiro; ++a) {
            // Links to other provinces count too, so only a castle with a single link in all is
            // treated. The edges run shortest first and Add turns down existing links and full
            // castles, so the nearest possible partner gets the road.
            if (g.castles[a].links.size() != 1) continue;
            for (const Edge& e : inner[k])
                if ((e.a == a || e.b == a) && links.Add(e.a, e.b)) break;
        }

    // The road network must hold the whole realm together.
    {
        // Links are stored at both ends, so one search from castle 0 finds everything connected to
        // it.
        std::vector<int> seen(kSiroCount, 0);
        std::vector<int> stack = {0};
        seen[0] = 1;
        while (!stack.empty()) {
            const int c = stack.back();
            stack.pop_back();
            for (const CastleLink& l : g.castles[c].links)
                if (!seen[l.to]) seen[l.to] = 1, stack.push_back(l.to);
        }
        for (int c = 0; c < kSiroCount; ++c)
            if (!seen[c]) throw std::runtime_error("castle cut off from the realm: " + std::to_string(c));
    }

    // Icons on the province maps: each castle at its place, moved aside to stay clear of the others.
    for (int k = 0; k < kKuniCount; ++k) {
        const KuniSite& site = g.kuni[k];
        std::vector<MapPoint> taken;
        for (int c = site.firstSiro; c <= site.lastSiro; ++c) {
            CastleSite& cs = g.castles[c];
            const MapPoint centre = ToProvinceMap(site, cs.pos.x + 0.5, cs.pos.y + 0.5);
            // Subtracting 12 turns the icon's centre into its left edge, and adding 4 rounds to
            // the nearest cell: centre 100 gives 92 / 8, cell 11, whose icon spans 88 to 112.
            const int tx = std::clamp((centre.x - 12 + 4) / 8, 0, kMaxIconCell);
            const int ty = std::clamp((centre.y - 12 + 4) / 8, 0, kMaxIconCell);
            auto clear = [&](int x, int y) {
                for (const MapPoint& t : taken)
                    if (std::abs(t.x - x) < kIconCells && std::abs(t.y - y) < kIconCells) return false;
                return true;
            };
            auto onLand = [&](int x, int y) {
                const double nx = site.mapOriginX + (x * 8 + 12) * site.mapScale;
                const double ny = site.mapOriginY + (y * 8 + 12) * site.mapScale;
                return map.KuniAt(static_cast<int>(nx), static_cast<int>(ny)) == k;
            };
            bool placed = false;
            // The first pass accepts only cells whose icon centre falls in the province; the
            // second drops that condition. Each pass searches square rings around the wanted cell,
            // and rings up to 41 reach the whole grid from any start. Castles placed earlier keep
            // their cells, so the chief castle chooses first.
            for (int pass = 0; pass < 2 && !placed; ++pass)
                for (int r = 0; r <= kMaxIconCell && !placed; ++r)
                    for (int oy = -r; oy <= r && !placed; ++oy)
                        for (int ox = -r; ox <= r && !placed; ++ox) {
                            if (std::max(std::abs(ox), std::abs(oy)) != r) continue;
                            const int x = tx + ox, y = ty + oy;
                            if (x < 0 || y < 0 || x > kMaxIconCell || y > kMaxIconCell) continue;
                            if (!clear(x, y) || (pass == 0 && !onLand(x, y))) continue;
                            cs.iconX8 = x;
                            cs.iconY8 = y;
                            taken.push_back({x, y});
                            placed = true;
                        }
            if (!placed) throw std::runtime_error("no room for a castle icon");
        }
    }
    return g;
}
