/*
 * Ties the shared status palette code to the message client, its saved place, open flag and window
 * pointer.
 */
#include "gfx/MsgPalette.h"

#include "app/TR5MDIClient.h"
#include "core/World.h"

MsgPalette::MsgPalette(TWindow* mainFrame, const char* caption, MsgClient* client)
    : StatusPaletteOf(mainFrame, caption, client, kPlace, world.ui.msgOpen, &TR5MDIClient::msgPalette) {}
