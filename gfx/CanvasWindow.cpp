/*
 * Realises the game's shared palette in a device context and, when entries were remapped, has the
 * window repainted without erasing its background first.
 */
#include "gfx/CanvasWindow.h"

#include "core/World.h"
#include "platform/DC.h"
#include "platform/Palette.h"

int RealiseSharedPalette(TDC& dc) {
    if (!world.game.palette) return 0;
    dc.SelectPalette(*world.game.palette, false);
    return dc.RealizePalette();
}

bool RefreshSharedPalette(TWindow& window) {
    if (!window.IsWindow()) return false;
    TClientDC dc(window);
    const bool remapped = RealiseSharedPalette(dc) > 0;
    if (remapped) window.Invalidate(false);
    return remapped;
}
