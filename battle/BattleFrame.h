// BattleFrame: the frame of the battle's small modal windows (the choice windows and the
// popups): a popup tool window of a given style around its client, centred over its owner's
// window rectangle (halves rounded toward zero), run modally by its opener.
#pragma once

#include <cstdint>

#include "platform/FrameWindow.h"

class BattleFrame : public TFrameWindow {
public:
    // `size` is the client's size, or with `windowSized` the whole window's.
    BattleFrame(TWindow* owner, const char* title, TWindow* client, uint32_t style, TSize size, bool windowSized = false);

    bool Create() override;

    // Where a frame of `frame` size goes over `owner` (the desktop's middle without one).
    static TPoint CentreOver(const TWindow* owner, TSize frame);

private:
    TSize size_;
    bool windowSized_;
};
