#include "gfx/MsgPalette.h"

#include "app/TR5MDIClient.h"
#include "core/World.h"
#include "gfx/MsgClient.h"

MsgPalette::MsgPalette(TWindow* mainFrame, const char* caption, MsgClient* client)
    : StatusPalette(mainFrame, caption, client, kPlace, world.ui.msgOpen, &TR5MDIClient::msgPalette), client_(client) {}
