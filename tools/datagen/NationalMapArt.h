// The pictures of the national map drawn from its label map: the base map MAP000.BMP and the
// four overlay sets KMAP\MAP%d_%02d.BMP, in the fixed colours of the default palette.
#pragma once

#include "tools/datagen/Bmp8.h"
#include "tools/datagen/NationalMap.h"

constexpr int kBaseMapLeft = 8, kBaseMapTop = 8;
constexpr int kBaseMapWidth = 624, kBaseMapHeight = 272;
constexpr int kOverlaySets = 4;  // plain, partial, full, marked

Bmp8 DrawBaseMap(const NationalMap& map);

// The overlay of one province in one set: drawn at (x, y - 80) of the placement table it covers
// exactly the province; 255 elsewhere.
Bmp8 DrawOverlay(const NationalMap& map, int kuni, int set);

// Where the overlay of a province is drawn on the canvas (its top-left corner).
MapPoint OverlayOrigin(int kuni);
