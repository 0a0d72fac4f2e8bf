// Windows that show a canvas share one palette: painting selects and realises it, and the
// palette messages realise it again and repaint the window when entries were remapped.
#pragma once

#include "platform/Window.h"

class TDC;

// Selects the shared palette (the game block's) into `dc` as the foreground palette and
// realises it; answers the number of entries remapped (0 when there is no shared palette).
int RealiseSharedPalette(TDC& dc);

// Realises the shared palette in a client DC of `window` and invalidates the window without
// erasing when entries were remapped; answers whether they were.
bool RefreshSharedPalette(TWindow& window);

template <class Base>
class CanvasWindow : public Base {
public:
    using Base::Base;

    // WM_PALETTECHANGED: a change caused by the window itself is ignored.
    void EvPaletteChanged(TWindow* changer) override {
        if (changer != this) RefreshSharedPalette(*this);
    }
    // WM_QUERYNEWPALETTE.
    bool EvQueryNewPalette() override { return RefreshSharedPalette(*this); }
};
