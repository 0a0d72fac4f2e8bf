/*
 * Keeps a status palette's open flag and the client's pointer to it in step with the frame's
 * lifetime.
 */
#include "gfx/StatusPalette.h"

#include "app/TR5MDIClient.h"
#include "gfx/PalettePlace.h"

StatusPalette::StatusPalette(TWindow* mainFrame, const char* caption, TWindow* client, int pair, uint8_t& openFlag,
                             TWindow* TR5MDIClient::*slot)
    : TPlacedFrame<TFloatingFrame>(PlaceOf(pair), FrameCorner(mainFrame), mainFrame, caption, client, true),
      open_(openFlag),
      slot_(slot) {
    open_ = 1;
}

StatusPalette::~StatusPalette() {
    open_ = 0;
    // A pointer that already names another palette is left alone.
    if (TR5MDIClient* client = MainClient(); client && client->*slot_ == this) client->*slot_ = nullptr;
}
