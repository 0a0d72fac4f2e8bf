// EvPalette: the captionless floating frame of the event picture (client 400 x 163), placed
// against the message palette's remembered place: below it (placement 0) or above it (1). Only
// one exists at a time.
#pragma once

#include "platform/FloatingFrame.h"

class EvClient;

class EvPalette : public TFloatingFrame {
public:
    // Builds the client (TXBitmapLoad when a picture cannot be loaded).
    EvPalette(TWindow* mainFrame, int picture, int placement);
    ~EvPalette() override;

    // The one open, or null.
    static EvPalette* Current() { return current_; }
    // Closes this one, which stops being the current one at once.
    void CloseCurrent();
    EvClient& Client() const { return *client_; }

    // Where the frame goes: against the message palette's place, or the main frame's corner
    // while that is not placed; 46 pixels below it, or its own height above it (not clamped).
    static TPoint Place(const TWindow* mainFrame, int placement, int frameHeight);

private:
    static EvPalette* current_;
    EvClient* client_;
};
