// SenPalette: the province map window, a frame around SenClient (352 x 352). While it exists
// the interface flag `senOpen` is 1. It remembers its place in position pair 5, first below
// the main frame's top-left corner.
#pragma once

#include "platform/FrameWindow.h"
#include "platform/PlacedFrame.h"

class SenClient;

class SenPalette : public TPlacedFrame<TFrameWindow> {
public:
    static constexpr int kPlace = 5;

    // `view` is built when not given (TXBitmapLoad when the province's picture cannot be loaded).
    SenPalette(TWindow* mainFrame, const char* caption, SenClient* view = nullptr);
    ~SenPalette() override;

    SenClient& View() const { return *view_; }

private:
    SenClient* view_;
};
