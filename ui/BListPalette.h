// BListPalette: the frame of the generals list of command 11 (640 x 413), first placed at
// the parent's top-left corner, its place remembered in position pair 11.
#pragma once

#include "gfx/PalettePlace.h"
#include "ui/BListClient.h"
#include "ui/InfoPalette.h"

class BListPalette final : public InfoPalette<BListClient> {
public:
    static constexpr int kPlace = 11;

    BListPalette(TWindow* parent, const char* title, BListClient* client = nullptr)
        : InfoPalette(PlaceOf(kPlace), FrameCorner(parent), parent, title, client) {}
};
