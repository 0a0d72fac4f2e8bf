#include "gfx/KuniPalette.h"

#include "app/TR5MDIClient.h"
#include "core/World.h"
#include "gfx/KuniClient.h"

KuniPalette::KuniPalette(TWindow* mainFrame, const char* caption, KuniClient* client)
    : StatusPalette(mainFrame, caption, client, kPlace, world.ui.kuniOpen, &TR5MDIClient::kuniPalette), client_(client) {}
