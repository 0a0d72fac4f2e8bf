// DaimInfoPalette: the frame of the house information window of command 8 (624 x 88), first placed at
// the parent's top-left corner, its place remembered in position pair 9.
#pragma once

#include "gfx/PalettePlace.h"
#include "ui/DaimInfoClient.h"
#include "ui/InfoPalette.h"

class DaimInfoPalette final : public InfoPalette<DaimInfoClient> {
public:
    static constexpr int kPlace = 9;

    DaimInfoPalette(TWindow* parent, const char* title, DaimInfoClient* client = nullptr)
        : InfoPalette(PlaceOf(kPlace), FrameCorner(parent), parent, title, client) {}
};
