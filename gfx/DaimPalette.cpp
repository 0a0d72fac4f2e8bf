#include "gfx/DaimPalette.h"

#include "app/TR5MDIClient.h"
#include "core/World.h"
#include "gfx/DaimClient.h"

DaimPalette::DaimPalette(TWindow* mainFrame, const char* caption, DaimClient* client)
    : StatusPalette(mainFrame, caption, client, kPlace, world.ui.daimOpen, &TR5MDIClient::daimPalette), client_(client) {}
