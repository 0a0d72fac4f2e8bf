// The fixed geography shared by the three scenarios: the provinces with their castle ranges
// and neighbours, and the 431 castle sites with their roads, sea routes and places on the
// province maps. Only ownership and the state of the castles differ between scenarios.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Records.h"
#include "tools/datagen/NationalMap.h"

struct CastleLink {
    int to;
    int distance;  // 1..63
    bool sea;
};

struct CastleSite {
    std::string name;  // CP932, at most 6 bytes
    int kuni = 0;
    MapPoint pos;      // on the national map
    bool coastal = false;
    bool chief = false;  // the province's chief castle (its first)
    int terrain = 0;
    int levelMax = 0;
    int townMax = 0;
    int picture = 0;
    int iconX8 = 0, iconY8 = 0;  // icon cell on the province map (pixels ÷ 8)
    std::vector<CastleLink> links;
};

struct KuniSite {
    std::string name;  // CP932
    int firstSiro = 0, lastSiro = 0;
    std::vector<uint8_t> neighbours;
    // How the province map shows it: national-map pixels per province-map pixel and origin.
    double mapScale = 1.0;
    double mapOriginX = 0.0, mapOriginY = 0.0;
};

class Geography {
public:
    static Geography Build(const NationalMap& map);

    const NationalMap& map() const { return *map_; }
    std::array<KuniSite, kKuniCount> kuni;
    std::vector<CastleSite> castles;  // kSiroCount, sorted by province

private:
    const NationalMap* map_ = nullptr;
};

// Number of castles of each province (431 in all, at most 28 each).
std::array<int, kKuniCount> CastleCounts(const NationalMap& map);

// Province-map pixel of a national-map point for a province (the inverse of the map's scale).
MapPoint ToProvinceMap(const KuniSite& site, double x, double y);
