// The compositor: paints the windows that need it into their top-level surfaces, composes the
// surfaces and the open menu into the screen, presents what changed, and sends the
// palette-changed message to every window after palette entries were written.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Geometry.h"
#include "platform/Surface.h"

class TPalette;
class TWindow;

namespace platform {

class WindowManager;

class Compositor {
public:
    explicit Compositor(WindowManager& wm);

    // The screen changed inside `screenRect` (an empty one: a paint is due).
    void Changed(const TRect& screenRect);
    // Paints every visible window with an invalid part or a dirty frame; true when any did.
    bool PaintAll();
    // Composes the screen when something changed and presents the changed part.
    void Compose();
    // Paints, composes and answers the whole screen.
    const Surface32& ComposedScreen();

    // Palette entries were written (during the running handler's window, if any).
    void PaletteWritten();
    // Sends the palette-changed message to every window when entries were written; true
    // when it did.
    bool BroadcastPalette();

private:
    // Visits w, then its created child windows depth first; a window destroyed by an
    // earlier visit is skipped.
    void VisitTree(TWindow* w, const std::function<void(TWindow*)>& visit);
    void PaintWindow(TWindow* w);

    WindowManager& wm_;
    Surface32 screen_;
    TRect dirty_;
    bool composeNeeded_ = true;
    bool paletteChanged_ = false;
    uint64_t paletteChanger_ = 0;
};

// Where a window draws: the surface of its top-level window, the device position of its
// client (or window) origin, the part of the surface it may draw into, and the surface's
// place on the screen. False when the window has nowhere to draw.
bool WindowSurface(TWindow* w, bool client, Surface32*& surface, TPoint& origin, TRect& clip, TPoint& screenOffset);

}  // namespace platform
