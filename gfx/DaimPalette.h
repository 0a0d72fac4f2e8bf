// DaimPalette: the daimyo palette ("大名情報"): DaimClient, position pair 2, flag daimOpen.
#pragma once

#include "gfx/DaimClient.h"
#include "gfx/StatusPalette.h"

class DaimPalette : public StatusPaletteOf<DaimClient> {
public:
    static constexpr int kPlace = 2;

    DaimPalette(TWindow* mainFrame, const char* caption, DaimClient* client);
};
