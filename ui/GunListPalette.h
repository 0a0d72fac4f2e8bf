// GunListPalette: the frame of the corps list of command 10 (672 x 389), first placed at
// the parent's top-left corner, its place remembered in position pair 10.
#pragma once

#include "gfx/PalettePlace.h"
#include "ui/GunListClient.h"
#include "ui/InfoPalette.h"

class GunListPalette final : public InfoPalette<GunListClient> {
public:
    static constexpr int kPlace = 10;

    GunListPalette(TWindow* parent, const char* title, GunListClient* client = nullptr)
        : InfoPalette(PlaceOf(kPlace), FrameCorner(parent), parent, title, client) {}
};
