// The label map of the national map against the geography of the age.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tools/datagen/NationalMap.h"
#include "tools/datagen/ProvinceCatalog.h"

namespace {

// Checks the label map, which gives a province number or kNoKuni for each pixel, against the lists
// of borders and sea lanes. The map is built once and shared. Contacts works out from the pixels
// which provinces touch, and the tests compare this with the neighbour lists of the map; a flood
// fill then counts the pieces of each province.
const NationalMap& Map() {
    static const NationalMap map = NationalMap::Build();
    return map;
}

// Looking right and down meets each pair of adjoining pixels once. Pairs are stored with the lower
// number first, so a lookup must order its numbers the same way. KuniAt is also asked one pixel
// past the right and bottom edges.
std::set<std::pair<int, int>> Contacts(const NationalMap& map) {
    std::set<std::pair<int, int>> c;
    for (int y = 0; y < kCanvasHeight; ++y)
        for (int x = 0; x < kCanvasWidth; ++x) {
            const int a = map.KuniAt(x, y);
            for (const int b : {map.KuniAt(x + 1, y), map.KuniAt(x, y + 1)})
                if (a != kNoKuni && b != kNoKuni && a != b) c.insert({std::min(a, b), std::max(a, b)});
        }
    return c;
}

bool Listed(const NationalMap& map, int a, int b) {
    const auto& n = map.Neighbours(a);
    return std::find(n.begin(), n.end(), b) != n.end();
}

}  // namespace

// Two lists work in opposite directions: MayBorder says which contacts are allowed, LandBorders
// which must be there. A contact that is allowed but not listed may be drawn or left out.
TEST(NationalMap, DrawsTheBordersOfTheAgeAndNoOthers) {
    const auto contacts = Contacts(Map());
    for (const auto& [a, b] : contacts) EXPECT_TRUE(MayBorder(a, b)) << "provinces " << a << " and " << b << " never met";
    for (const KuniPair& p : LandBorders())
        EXPECT_TRUE(contacts.count({std::min(p.a, p.b), std::max(p.a, p.b)})) << "provinces " << p.a << " and " << p.b;
}

TEST(NationalMap, NeighboursAreTheBordersAndTheSeaLanes) {
    const NationalMap& map = Map();
    const auto contacts = Contacts(map);
    for (int a = 0; a < kKuniCount; ++a) {
        EXPECT_LE(map.Neighbours(a).size(), 8u);
        // Being neighbours is mutual. The later checks rely on this and ask in one direction only.
        for (int b : map.Neighbours(a)) EXPECT_TRUE(Listed(map, b, a)) << a << " " << b;
    }
    for (const auto& [a, b] : contacts) EXPECT_TRUE(Listed(map, a, b)) << a << " " << b;
    for (const KuniPair& p : SeaLanes()) {
        EXPECT_TRUE(Listed(map, p.a, p.b)) << p.a << " " << p.b;
        // A sea lane joins provinces whose land does not touch; if it does, they are neighbours by
        // land already.
        EXPECT_FALSE(contacts.count({std::min(p.a, p.b), std::max(p.a, p.b)})) << "a lane over land: " << p.a << " " << p.b;
    }
    // Shikoku faces Honshu only across the straits; Mino and Ise meet, Owari and Omi do not.
    const struct {
        int a, b;
        bool neighbours;
    } cases[] = {{48, 56, true}, {46, 55, false}, {46, 54, true}, {17, 18, true}, {16, 31, false},
                 {8, 24, false}, {20, 9, false},  {38, 31, false}, {53, 59, true}};
    for (const auto& c : cases) EXPECT_EQ(Listed(map, c.a, c.b), c.neighbours) << c.a << " " << c.b;
    // These provinces may be neighbours of 55 or 56 by sea, as 48 and 56 are above, but never by
    // land. The numbers are already in the lower-first order of the set.
    for (const int a : {46, 48, 49, 50}) EXPECT_FALSE(contacts.count({a, 56}) || contacts.count({a, 55})) << a;
}

TEST(NationalMap, EveryProvinceIsOnePieceAndEchigoHasSado) {
    const NationalMap& map = Map();
    // One entry per pixel, row after row: pixel (x, y) is at y * kCanvasWidth + x, and -1 means
    // not visited.
    std::vector<int> piece(kCanvasWidth * kCanvasHeight, -1);
    std::vector<int> pieces(kKuniCount, 0);
    for (int y = 0; y < kCanvasHeight; ++y)
        for (int x = 0; x < kCanvasWidth; ++x) {
            const int k = map.KuniAt(x, y);
            if (k == kNoKuni || piece[y * kCanvasWidth + x] >= 0) continue;
            // The fill below marks a whole piece, so a pixel of k still unmarked when the scan
            // reaches it belongs to a new one.
            ++pieces[k];
            std::vector<std::pair<int, int>> stack = {{x, y}};
            piece[y * kCanvasWidth + x] = k;
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                const int next[4][2] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
                // The province is compared before piece is indexed, so a pixel outside the canvas
                // must not read as k. Marking on pushing keeps a pixel from entering the stack
                // twice.
                for (const auto& n : next)
                    if (map.KuniAt(n[0], n[1]) == k && piece[n[1] * kCanvasWidth + n[0]] < 0) {
                        piece[n[1] * kCanvasWidth + n[0]] = k;
                        stack.push_back({n[0], n[1]});
                    }
            }
        }
    // Province 24 has two pieces, mainland and island. Land joined only at a corner would count as
    // a further piece.
    for (int k = 0; k < kKuniCount; ++k) EXPECT_EQ(pieces[k], k == 24 ? 2 : 1) << "province " << k;
}
