// DaimPalette: the daimyo palette ("大名情報"): DaimClient, position pair 2, flag daimOpen.
#pragma once

#include "gfx/StatusPalette.h"

class DaimClient;

class DaimPalette : public StatusPalette {
public:
    static constexpr int kPlace = 2;

    DaimPalette(TWindow* mainFrame, const char* caption, DaimClient* client);

    DaimClient& Client() const { return *client_; }

private:
    DaimClient* client_;
};
