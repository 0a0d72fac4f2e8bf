// KuniPalette: the province palette ("国内情報"): KuniClient, position pair 1, flag kuniOpen.
#pragma once

#include "gfx/KuniClient.h"
#include "gfx/StatusPalette.h"

class KuniPalette : public StatusPaletteOf<KuniClient> {
public:
    static constexpr int kPlace = 1;

    KuniPalette(TWindow* mainFrame, const char* caption, KuniClient* client);
};
