// InfoSenPalette: the espionage variant of the province map window: SenClient in click mode 6
// with the three province lines in a strip below the map (352 x 412). It remembers its place in
// position pair 6, first right of and below the main frame's top-left corner.
#pragma once

#include <cstdint>

#include "platform/FrameWindow.h"
#include "platform/PlacedFrame.h"

class SenClient;

class InfoSenPalette : public TPlacedFrame<TFrameWindow> {
public:
    static constexpr int kPlace = 6;
    static uint8_t open;  // 1 while one exists

    InfoSenPalette(TWindow* mainFrame, const char* caption, SenClient* view = nullptr);
    ~InfoSenPalette() override;

    SenClient& View() const { return *view_; }

private:
    SenClient* view_;
};
