/*
 * Ties the shared status palette code to the province client, its saved place, open flag and
 * window pointer.
 */
#include "gfx/KuniPalette.h"

#include "app/TR5MDIClient.h"
#include "core/World.h"

KuniPalette::KuniPalette(TWindow* mainFrame, const char* caption, KuniClient* client)
    : StatusPaletteOf(mainFrame, caption, client, kPlace, world.ui.kuniOpen, &TR5MDIClient::kuniPalette) {}
