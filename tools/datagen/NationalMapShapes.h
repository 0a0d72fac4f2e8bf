// The drawn geography of the national map: coastlines, lakes and the seed points from which
// the provinces grow.
#pragma once

#include <vector>

#include "tools/datagen/NationalMap.h"

// Closed polygons of land (main islands and the larger small ones), in canvas pixels.
const std::vector<std::vector<MapPoint>>& LandPolygons();

struct LakeShape {
    int cx, cy, rx, ry;
};
const std::vector<LakeShape>& Lakes();

// Where each province starts to grow; a province may have more than one seed (an island).
struct KuniSeed {
    int kuni;
    int x, y;
};
const std::vector<KuniSeed>& KuniSeeds();
