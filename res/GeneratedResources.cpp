/*
 * Turns each compiled-in picture into a 256-colour bitmap with the default palette and registers
 * it as a cursor or a bitmap.
 */
#include "res/GeneratedResources.h"

#include <cstring>

#include "res/DefaultPalette.h"
#include "platform/Dib.h"
#include "platform/Resources.h"

void RegisterGeneratedResources() {
    platform::Resources& r = platform::Resources::Get();
    for (int i = 0; i < kGeneratedPictureCount; ++i) {
        const GeneratedPicture& g = kGeneratedPictures[i];
        TDib dib(g.width, g.height, 256);
        for (int c = 0; c < 256; ++c) dib.Colors()[c] = kDefaultPalette[static_cast<size_t>(c)];
        // The source rows are packed at exactly width bytes, so each is copied to wherever
        // PixelRow places it.
        for (int y = 0; y < g.height; ++y)
            std::memcpy(dib.PixelRow(y), g.pixels + static_cast<size_t>(y) * g.width, static_cast<size_t>(g.width));
        if (g.cursor)
            r.AddCursor(g.id, dib, {g.hotX, g.hotY});
        else
            r.AddBitmap(g.id, dib);
    }
}
