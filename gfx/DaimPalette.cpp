/*
 * Ties the shared status palette code to the daimyo client, its saved place, open flag and window
 * pointer.
 */
#include "gfx/DaimPalette.h"

#include "app/TR5MDIClient.h"
#include "core/World.h"

DaimPalette::DaimPalette(TWindow* mainFrame, const char* caption, DaimClient* client)
    : StatusPaletteOf(mainFrame, caption, client, kPlace, world.ui.daimOpen, &TR5MDIClient::daimPalette) {}
