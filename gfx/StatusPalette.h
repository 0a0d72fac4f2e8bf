// StatusPalette: the frame of a status palette: a floating frame sized to its client, placed by
// its position pair (first at the main frame's top-left corner), its open flag 1 while it exists.
#pragma once

#include <cstdint>

#include "platform/FloatingFrame.h"
#include "platform/PlacedFrame.h"

class TR5MDIClient;

class StatusPalette : public TPlacedFrame<TFloatingFrame> {
public:
    // `slot` is the main client's pointer to this kind of palette, cleared when the palette goes.
    StatusPalette(TWindow* mainFrame, const char* caption, TWindow* client, int pair, uint8_t& openFlag,
                  TWindow* TR5MDIClient::*slot);
    ~StatusPalette() override;

private:
    uint8_t& open_;
    TWindow* TR5MDIClient::*slot_;
};

// A status palette around its own kind of client.
template <class ClientWindow>
class StatusPaletteOf : public StatusPalette {
public:
    StatusPaletteOf(TWindow* mainFrame, const char* caption, ClientWindow* client, int pair, uint8_t& openFlag,
                    TWindow* TR5MDIClient::*slot)
        : StatusPalette(mainFrame, caption, client, pair, openFlag, slot), client_(client) {}

    ClientWindow& Client() const { return *client_; }

private:
    ClientWindow* client_;
};
