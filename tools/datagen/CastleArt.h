// The castles of a castle's `picture` value, in fixed colours: 0 a small hill fort, 1 a castle
// of stone walls with a low keep, 2 a keep of three storeys, 3 a great castle of five. Drawn
// at the size of the castle data window (64 × 56) and of the siege view (144 × 120).
#pragma once

class Raster;

constexpr int kCastleKinds = 4;

void DrawCastleScene(Raster& r, int x, int y, int width, int height, int kind);
