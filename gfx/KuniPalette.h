// KuniPalette: the province palette ("国内情報"): KuniClient, position pair 1, flag kuniOpen.
#pragma once

#include "gfx/StatusPalette.h"

class KuniClient;

class KuniPalette : public StatusPalette {
public:
    static constexpr int kPlace = 1;

    KuniPalette(TWindow* mainFrame, const char* caption, KuniClient* client);

    KuniClient& Client() const { return *client_; }

private:
    KuniClient* client_;
};
