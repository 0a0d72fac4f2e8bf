// The castle sites of the geography: known castles at their places, made-up names that borrow
// nothing famous, roads only between neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tools/datagen/Cp932Text.h"
#include "tools/datagen/Geography.h"
#include "tools/datagen/HouseCatalog.h"
#include "tools/datagen/ProvinceCatalog.h"

namespace {

// Checks the castle geography built on the national map against the catalogues of provinces,
// houses and famous places. One World, built on first use, serves the tests, which read it through
// Built() and Castle() and never change it. Castle positions are checked against the map by flood
// fill and coast distance, and names and roads by collecting them in sets and comparing both ways.
// A province's castles are the run firstSiro to lastSiro, both ends included, catalogue castles
// first and made-up ones after them.
struct World {
    NationalMap map = NationalMap::Build();
    // Must stay below map: members are initialised in order of declaration, and this one is built
    // from the finished map.
    Geography geo = Geography::Build(map);
};

const World& Built() {
    static const World w;
    return w;
}

// The name is converted by Sjis before the search, since castle names are stored in that form; a
// plain UTF-8 comparison would not match.
const CastleSite& Castle(const char* utf8) {
    for (const CastleSite& c : Built().geo.castles)
        if (c.name == Sjis(utf8)) return c;
    // A reference needs a castle to refer to, so an unknown name throws, and the running test
    // fails with that name.
    throw std::runtime_error(std::string("no castle ") + utf8);
}

// The pixels of a province's largest piece of land.
std::set<std::pair<int, int>> MainPiece(const NationalMap& map, int k) {
    const MapPoint start = map.TestPoint(k);
    std::set<std::pair<int, int>> piece = {{start.x, start.y}};
    std::vector<std::pair<int, int>> stack = {{start.x, start.y}};
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        // Only the four side neighbours are followed, so land touching at a corner alone counts as
        // separate. The insert both tests and marks a pixel, which keeps it from being stacked
        // twice.
        for (const auto& n : {std::pair{x + 1, y}, std::pair{x - 1, y}, std::pair{x, y + 1}, std::pair{x, y - 1}})
            if (map.KuniAt(n.first, n.second) == k && piece.insert(n).second) stack.push_back(n);
    }
    return piece;
}

}  // namespace

TEST(Geography, KnownCastlesStandAtTheirPlaces) {
    const World& w = Built();
    const auto& provinces = Provinces();
    for (int k = 0; k < kKuniCount; ++k) {
        const auto piece = MainPiece(w.map, k);
        int left = kCanvasWidth, top = kCanvasHeight, right = 0, bottom = 0;
        // right and bottom lie one past the last pixel: a piece with x from 10 to 19 gives left
        // 10, right 20 and a width of 10.
        for (const auto& [x, y] : piece) left = std::min(left, x), top = std::min(top, y), right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
        const KuniSite& site = w.geo.kuni[k];
        for (int c = site.firstSiro; c <= site.lastSiro; ++c) {
            const CastleSite& cs = w.geo.castles[c];
            ASSERT_EQ(w.map.KuniAt(cs.pos.x, cs.pos.y), k) << cs.name;
            const int i = c - site.firstSiro;
            // Castles past the end of the catalogue list are made up. They have no place to
            // compare with, so for them lying in the province is enough.
            if (i >= static_cast<int>(provinces[k].castles.size())) continue;
            const CastleInfo& info = provinces[k].castles[i];
            EXPECT_EQ(cs.name, Sjis(info.name));
            // Holds in both directions: an island castle must be off the main piece, and any other
            // castle must be on it.
            EXPECT_EQ(piece.count({cs.pos.x, cs.pos.y}) == 0, info.site == Site::kIsland) << info.name;
            if (info.site == Site::kCoast) {
                EXPECT_LE(w.map.CoastDistance(cs.pos.x, cs.pos.y), 2) << info.name << " stands off the coast";
            } else if (info.site == Site::kInland) {
                // Inland castles stand within a third of the province of their place.
                const double u = (cs.pos.x + 0.5 - left) * 10.0 / (right - left), v = (cs.pos.y + 0.5 - top) * 10.0 / (bottom - top);
                // u and v measure the castle's place in tenths of the bounding box, and 0.5 moves
                // the catalogue's figure to the middle of its tenth. With left 100, right 200 and
                // x 149, u is 4.95; for a catalogue u of 4 that is 0.45 from the middle, well
                // under 3.5.
                EXPECT_LT(std::max(std::abs(u - info.u - 0.5), std::abs(v - info.v - 0.5)), 3.5) << info.name;
            }
        }
    }
    // Edo on the bay, Kawagoe inland; Sado's castles on Sado.
    EXPECT_LE(w.map.CoastDistance(Castle("江戸").pos.x, Castle("江戸").pos.y), 2);
    EXPECT_GE(w.map.CoastDistance(Castle("河越").pos.x, Castle("河越").pos.y), 3);
    const auto echigo = MainPiece(w.map, 24);
    for (const char* sado : {"羽茂", "河原田"}) EXPECT_FALSE(echigo.count({Castle(sado).pos.x, Castle(sado).pos.y})) << sado;
    EXPECT_TRUE(echigo.count({Castle("春日山").pos.x, Castle("春日山").pos.y}));
}

TEST(Geography, MadeUpNamesBorrowNothingFamous) {
    std::set<std::string> taken;
    for (const ProvinceInfo& p : Provinces()) {
        taken.insert(Sjis(p.name));
        for (const CastleInfo& c : p.castles) taken.insert(Sjis(c.name));
    }
    for (const FamousPlace& f : FamousPlaces()) taken.insert(Sjis(f.name));
    for (const CastleRebuild& r : CastleRebuilds()) taken.insert(Sjis(r.newName));
    for (const HouseInfo& h : Houses()) taken.insert(Sjis(h.clan));
    std::set<std::string> seen;
    int madeUp = 0;
    for (int k = 0; k < kKuniCount; ++k) {
        const KuniSite& site = Built().geo.kuni[k];
        for (int c = site.firstSiro; c <= site.lastSiro; ++c) {
            const std::string& name = Built().geo.castles[c].name;
            // Done before catalogue castles are skipped, so a made-up name that repeats a
            // catalogue one is caught too.
            EXPECT_TRUE(seen.insert(name).second) << "castle name used twice";
            if (c - site.firstSiro < static_cast<int>(Provinces()[k].castles.size())) continue;
            ++madeUp;
            EXPECT_FALSE(taken.count(name)) << "castle " << c << " borrows a famous name";
        }
    }
    // Without this the test would pass on a geography that has no made-up castles at all.
    EXPECT_GT(madeUp, 20);
}

TEST(Geography, PicturesAreTheFourOfTheCastleWindowBySize) {
    std::set<int> used;
    for (const CastleSite& c : Built().geo.castles) {
        ASSERT_LE(c.picture, 3);
        // The limits belong to the larger picture: levelMax 11 gives 0, 12 gives 1, 20 gives 2 and
        // 30 gives 3.
        EXPECT_EQ(c.picture, c.levelMax < 12 ? 0 : c.levelMax < 20 ? 1 : c.levelMax < 30 ? 2 : 3);
        used.insert(c.picture);
    }
    EXPECT_EQ(used.size(), 4u);
}

TEST(Geography, RoadsRunBetweenNeighboursAndJoinEveryPair) {
    const Geography& g = Built().geo;
    // Pairs are ordered, from and to. A road found from a to b does not stand for the way back,
    // which needs a link of its own.
    std::set<std::pair<int, int>> joined;
    for (const CastleSite& c : g.castles)
        for (const CastleLink& l : c.links) {
            const int a = c.kuni, b = g.castles[l.to].kuni;
            // Roads inside a province are free of the neighbour rule.
            if (a == b) continue;
            joined.insert({a, b});
            const auto& n = g.kuni[a].neighbours;
            EXPECT_NE(std::find(n.begin(), n.end(), b), n.end()) << "a road from " << a << " to " << b;
        }
    for (int a = 0; a < kKuniCount; ++a)
        for (int b : g.kuni[a].neighbours) EXPECT_TRUE(joined.count({a, b})) << "no road from " << a << " to " << b;
    // The sea lanes are sea routes.
    for (const KuniPair& p : SeaLanes()) {
        // One sea link from any castle of p.a to any castle of p.b is enough for the lane.
        bool sea = false;
        for (int c = g.kuni[p.a].firstSiro; c <= g.kuni[p.a].lastSiro; ++c)
            for (const CastleLink& l : g.castles[c].links) sea = sea || (l.sea && g.castles[l.to].kuni == p.b);
        EXPECT_TRUE(sea) << p.a << " " << p.b;
    }
}
