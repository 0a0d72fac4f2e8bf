// The one palette that every window shares, and the pictures that write its entries 128-191.
#pragma once

#include <memory>

class BitMap;
class TDib;
class TPalette;

// The shared palette built in its three steps: the colours of `paletteResource` (the program's
// 1 × 1 palette picture); PC_NOCOLLAPSE on entries 1-191 and 240-251, no flag on 192-239, entries
// 0 and 252-255 as created; entries 240-251 the interface colours with PC_NOCOLLAPSE.
std::unique_ptr<TPalette> CreateSharedPalette(const TDib& paletteResource);

// Loads a 64-colour picture (pixels 0-63) for showing in entries 128-191: its first 64 colours go
// into `canvas`'s table at 128-191, its pixels to (x, y) of `canvas` with colour offset 128
// (clipped to the canvas), and the same colours, marked PC_NOCOLLAPSE, into `shared` at 128-191.
// Throws TXBitmapLoad when the file cannot be loaded or has fewer than 64 colours.
void LoadPicture64(BitMap& canvas, const char* fileName, int x, int y, TPalette& shared);
// The same for a picture already loaded; `name` names it in the error.
void ShowPicture64(BitMap& canvas, const TDib& picture, const char* name, int x, int y, TPalette& shared);
