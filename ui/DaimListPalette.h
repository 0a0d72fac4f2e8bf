// DaimListPalette: the frame of the daimyo grid, 626 x 360 around its DaimListClient, placed
// first at the parent's top-left corner. While one exists the daimyo-list flag is up and the
// main client's grid slot holds it; a grid opened over another hands both back to the one
// below when it goes.
#pragma once

#include "platform/FloatingFrame.h"
#include "platform/PlacedFrame.h"
#include "ui/DaimListClient.h"

class DaimListPalette : public TPlacedFrame<TFloatingFrame> {
public:
    static constexpr int kPlace = 8;

    // Without a client it holds a plain DaimListClient.
    DaimListPalette(TWindow* parent, const char* title, DaimListClient* client = nullptr);
    ~DaimListPalette() override;

    DaimListClient& Client() const { return *client_; }
    // Whether a daimyo grid is open.
    static bool IsOpen() { return openCount_ > 0; }

private:
    DaimListClient* client_;
    TWindow* below_;  // the grid slot before this one
    static int openCount_;
};

// The client of the main client's current daimyo grid, or null.
DaimListClient* CurrentDaimListClient();
