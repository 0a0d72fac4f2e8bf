// EvClient: the event picture in its decorative frame: ".\EVENT\EWAKU.BMP" with the picture
// of the event copied in at (8, 8), its 64 colours shown in entries 128-191. It borrows those
// entries from the picture shown there before (the province map) and gives them back when it
// closes.
#pragma once

#include <array>

#include "gfx/BitMap.h"
#include "gfx/CanvasWindow.h"
#include "platform/Color.h"
#include "platform/Window.h"
#include "res/DefaultPalette.h"

class EvClient : public CanvasWindow<TWindow> {
public:
    static constexpr int kWidth = 400, kHeight = 163;

    // Loads the frame and the picture (TXBitmapLoad naming the file that cannot be loaded).
    explicit EvClient(int picture);

    const BitMap& Canvas() const { return canvas_; }
    // Entries 128-191 of the shared palette back as they were before the picture, unless
    // another picture has been shown there since; once.
    void GiveBackColours();

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    bool EvEraseBkgnd(TDC& dc) override { return true; }

private:
    BitMap canvas_;
    std::array<TPaletteEntry, kPictureColourCount> borrowed_{};
    bool holding_ = false;
};
