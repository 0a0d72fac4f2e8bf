/*
 * Ties a floating palette to its stored position pair and works out its first opening point on the
 * screen.
 */
#include "gfx/PalettePlace.h"

#include "core/World.h"
#include "platform/Window.h"

// Pairs pass between world and frame unconverted, so both need one marker for an unset place.
static_assert(kNotPlaced == kUnplaced);

TPlaceRef PlaceOf(int pair) { return {world.palettePos[pair].x, world.palettePos[pair].y}; }

TPoint FrameCorner(const TWindow* frame, int dx, int dy) {
    const TPoint corner = frame ? frame->GetWindowRect().TopLeft() : TPoint{0, 0};
    return {corner.x + dx, corner.y + dy};
}
