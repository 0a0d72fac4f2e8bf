/*
 * Builds the palette common to the windows and loads 64-colour pictures into its picture range. A
 * picture's colours go both into the canvas table and into the shared palette, so the shifted
 * pixels mean the same in each.
 */
#include "gfx/SharedPalette.h"

#include <string>

#include "gfx/BitMap.h"
#include "platform/Dib.h"
#include "platform/Palette.h"
#include "res/DefaultPalette.h"

std::unique_ptr<TPalette> CreateSharedPalette(const TDib& paletteResource) {
    auto palette = std::make_unique<TPalette>(paletteResource);
    TPaletteEntry entries[256];
    const int n = palette->GetPaletteEntries(0, 256, entries);
    // Entry 191 is still marked, 192 to 239 are not, and 240 is marked again; n bounds the loop
    // for a shorter palette.
    for (int i = 1; i < n && i < 252; ++i) entries[i].flags = (i < 192 || i >= 240) ? PC_NOCOLLAPSE : 0;
    for (int i = 0; i < kInterfaceColourCount && kInterfaceColourFirst + i < n; ++i) {
        const TRgbQuad& q = kInterfaceColours[static_cast<size_t>(i)];
        entries[kInterfaceColourFirst + i] = {q.red, q.green, q.blue, PC_NOCOLLAPSE};
    }
    palette->SetPaletteEntries(0, n, entries);
    return palette;
}

void ShowPicture64(BitMap& canvas, const TDib& picture, const char* name, int x, int y, TPalette& shared) {
    // Checked before anything is written, so a rejected picture leaves canvas and palette
    // unchanged.
    if (picture.NumColors() < kPictureColourCount)
        throw TXBitmapLoad(std::string("cannot load the picture ") + (name ? name : "") +
                           ": fewer than 64 colours");
    canvas.CopyColors(kPictureColourFirst, picture, 0, kPictureColourCount);
    // Pixel value 5 is stored as 128 + 5 = 133, matching the table entries copied above.
    canvas.Blit(x, y, picture, 0, 0, 0, 0, kPictureColourFirst);
    TPaletteEntry entries[kPictureColourCount];
    for (int i = 0; i < kPictureColourCount; ++i) {
        const TRgbQuad& q = picture.Colors()[i];
        entries[i] = {q.red, q.green, q.blue, PC_NOCOLLAPSE};
    }
    shared.SetPaletteEntries(kPictureColourFirst, kPictureColourCount, entries);
}

void LoadPicture64(BitMap& canvas, const char* fileName, int x, int y, TPalette& shared) {
    const TDib picture(fileName);
    ShowPicture64(canvas, picture, fileName, x, y, shared);
}
