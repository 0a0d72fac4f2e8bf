// The program's pictures of the battle windows: the 32 unit sprites (bitmap resources 10 to
// 41, id = 10 + 4 × row + kind, colour 255 transparent), the formation preview tiles
// (resource 8, 16 × 16) and the target and deployment tiles (resource 9, 32 × 32). Until a
// resource is registered, a plain stand-in of the same size and layout is used.
#pragma once

#include "battle/FieldGeometry.h"

class TDib;

constexpr int kSpriteFirstId = kSpriteResourceFirst;
constexpr int kPreviewTilesId = 8;
constexpr int kMapTilesId = 9;
constexpr int kPreviewTile = 16;
constexpr int kMapTile = 32;

// Kind 0 a unit of side 0, 1 side 0's detachment, 2 a unit of side 1, 3 side 1's detachment.
using SpriteSize = FieldSize;
SpriteSize SpriteSizeOf(int row, int kind);

const TDib& SpritePicture(int row, int kind);
// At least 4 tiles of 16 × 16 side by side: 0 not in the formation, 1 a unit, 2 the place
// being filled, 3 a place left empty.
const TDib& PreviewTiles();
// Twelve tiles of 32 × 32 side by side, tile v for target-map value v.
const TDib& MapTiles();
