// GunDataPalette: the frame of the corps data window, 392 x 128 around its GunDataClient,
// placed at the top-left corner of the window that owns it; it remembers no place.
#pragma once

#include "platform/FloatingFrame.h"
#include "ui/GunDataClient.h"

class GunDataPalette final : public TFloatingFrame {
public:
    // Without a client it holds a plain GunDataClient.
    GunDataPalette(TWindow* owner, const char* title, GunDataClient* client = nullptr);
    ~GunDataPalette() override;

    GunDataClient& View() const { return *client_; }

private:
    GunDataClient* client_;
};
