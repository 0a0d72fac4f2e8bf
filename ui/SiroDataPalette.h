// SiroDataPalette: the frame of the castle data window, 250 x 170 around its SiroDataClient,
// owned by the province map view that opened it. Its place is remembered in position pair 12,
// first that of the espionage province window when one is open, else of the province map.
#pragma once

#include "ui/InfoPalette.h"
#include "ui/SiroDataClient.h"

class SenClient;

class SiroDataPalette final : public InfoPalette<SiroDataClient> {
public:
    static constexpr int kPlace = 12;

    SiroDataPalette(TWindow* owner, const char* title, SiroDataClient* client = nullptr);

    // The province map's castle data window: "城情報" for the castle, owned by the view, shown.
    static TWindow* Open(SenClient& view, int castle);
};
