// ListPalette: the frame of a command's list window, 304 x 276 around its ListClient. While
// one exists the interface flag `listOpen` is 1 and the province map window is open: a list
// opens the map when it is closed (and closes it again when it goes), and links itself to it,
// so that the map's castle clicks reach the list. The lists share one remembered place, first
// 360 right of and 50 below the parent's top-left corner.
#pragma once

#include <cstdint>

#include "gfx/MapListLink.h"
#include "platform/FloatingFrame.h"
#include "platform/PlacedFrame.h"
#include "ui/ListClient.h"

class ListPalette : public TPlacedFrame<TFloatingFrame>, public MapListLink {
public:
    static constexpr int kPlace = 7;

    // Without a client it holds a plain ListClient.
    ListPalette(TWindow* parent, const char* title, ListClient* client = nullptr);
    ~ListPalette() override;

    ListClient& Client() const { return *client_; }
    // The remembered place of the lists.
    static TPoint Place();
    // Whether this list opened the province map window.
    bool OpenedMap() const { return openedMap_ != 0; }

    // The map's castle clicks.
    void PickCastle(int castle) override;
    void ShowRow(int row) override;

private:
    ListClient* client_;
    uint64_t openedMap_ = 0;  // the serial of the map window it opened
};

// The client of the main client's current list, or null.
ListClient* CurrentListClient();
