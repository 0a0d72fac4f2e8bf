// The provinces of the data set: names, regions, yields, mines, troops and the names of
// their castles (the first one the province's chief castle).
#pragma once

#include <string>
#include <vector>

#include "core/Records.h"

// A known castle and where it stands in its province: u from west (0) to east (9) and v from
// north (0) to south (9) across the province's land, on the coast or on an island of its own.
enum class Site { kInland, kCoast, kIsland };
struct CastleInfo {
    const char* name;  // UTF-8
    int u, v;
    Site site = Site::kInland;
};

struct ProvinceInfo {
    const char* name;        // UTF-8, at most three kanji
    int region;              // 0..9, as the region table lists them
    int kokuMax;             // units of 1000 koku
    int mineMax;             // 0: no mine
    int troopQuality;
    int people;              // mood of the population at the start of the age
    std::vector<CastleInfo> castles;  // known castle sites, chief castle first
};

const std::vector<ProvinceInfo>& Provinces();

// The region table: first province and number of provinces of each region.
struct RegionRange {
    int first, count;
};
constexpr RegionRange kRegions[10] = {{0, 4},  {4, 8},  {12, 8}, {20, 4}, {24, 6},
                                      {30, 10}, {40, 7}, {47, 7}, {54, 5}, {59, 9}};
int RegionOf(int kuni);

// Two provinces that meet, by land or by sea.
struct KuniPair {
    int a, b;
};
// The land borders of the age, which the map must draw; the short ones it may draw or not; and
// the sea crossings where boats plied between provinces. Every other pair never meets by land.
const std::vector<KuniPair>& LandBorders();
const std::vector<KuniPair>& MinorBorders();
const std::vector<KuniPair>& SeaLanes();
bool MayBorder(int a, int b);

// Places a player of the age knows, which a made-up castle name must not borrow, with their
// provinces (the provinces' own names and the known castles count as well).
struct FamousPlace {
    const char* name;  // UTF-8
    int kuni;
};
const std::vector<FamousPlace>& FamousPlaces();

// Provinces that other rules name by number.
constexpr int kCapitalKuni = 33;  // Yamashiro: the court, the regent and the realm's heart
