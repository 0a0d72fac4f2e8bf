/*
 * Wraps a given or newly built province map view in a placed frame and maintains its open flag.
 */
#include "gfx/SenPalette.h"

#include "app/TR5MDIClient.h"
#include "core/World.h"
#include "gfx/PalettePlace.h"
#include "gfx/SenClient.h"

SenPalette::SenPalette(TWindow* mainFrame, const char* caption, SenClient* view)
    : TPlacedFrame<TFrameWindow>(PlaceOf(kPlace), FrameCorner(mainFrame, 0, 50), mainFrame, caption, nullptr, true),
      view_(view ? view : new SenClient) {
    SetClientWindow(view_);
    world.ui.senOpen = 1;
}

SenPalette::~SenPalette() {
    world.ui.senOpen = 0;
    // Clears the client's pointer only if it still names this window.
    if (TR5MDIClient* client = MainClient(); client && client->senPalette == this) client->senPalette = nullptr;
}
