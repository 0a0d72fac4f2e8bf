// EvClient: the event picture in its decorative frame: ".\EVENT\EWAKU.BMP" with the picture
// of the event copied in at (8, 8), its 64 colours shown in entries 128-191.
#pragma once

#include "gfx/BitMap.h"
#include "gfx/CanvasWindow.h"
#include "platform/Window.h"

class EvClient : public CanvasWindow<TWindow> {
public:
    static constexpr int kWidth = 400, kHeight = 163;

    // Loads the frame and the picture (TXBitmapLoad naming the file that cannot be loaded).
    explicit EvClient(int picture);

    const BitMap& Canvas() const { return canvas_; }

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    bool EvEraseBkgnd(TDC& dc) override { return true; }

private:
    BitMap canvas_;
};
