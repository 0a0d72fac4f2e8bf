/*
 * Runs the two steps of command 32, first a corps row and then a castle on the map.
 * `awaitingGundan` says which step is open, and SelectRow and PickCastle each ignore calls meant
 * for the other. A finished pick or an unselected row returns to the corps choice through
 * BackToCorpsChoice.
 */
#include "ui/Com32ListClient.h"

#include "app/TR5MDIClient.h"
#include "core/World.h"
#include "gfx/SenClient.h"
#include "gfx/TR5Window.h"
#include "platform/text/Cp932.h"
#include "ui/CommandHost.h"

namespace {
constexpr int kCommand = 32;
}

Com32ListClient::Com32ListClient() : CommandListClient(kCommand, ListRows::Gundan) {}

Com32ListClient::~Com32ListClient() {
    CommandHost* host = Host();
    if (!host) return;
    if (TR5MDIClient* main = MainClient(); main && world.ui.mapOpen && main->mapWindow)
        main->mapWindow->leftMode = TR5Window::kSelectKuni;
    // The reach marks are wiped before RedrawIcons below, so the map is redrawn without them.
    for (SiroRecord& s : world.siro) s.reach = 0;
    host->CloseMove();
    if (SenClient* map = MapView()) map->RedrawIcons();
}

// Only a 0 from Select opens the castle step; otherwise the list goes on waiting for a corps.
int Com32ListClient::SelectRow(int entry) {
    CommandHost* host = Host();
    if (!host || !awaitingGundan) return 1;
    if (host->Select(kCommand, entry) == 0) {
        SetMapMode(kMapPick);
        awaitingGundan = 0;
    }
    return 1;
}

void Com32ListClient::PickCastle(int castle) {
    CommandHost* host = Host();
    if (!host || awaitingGundan) return;
    SetMapMode(kMapOther);  // map clicks wait while the pick is handled
    // The corps stays chosen here: `awaitingGundan` is still 0, so the next click on the new map
    // is taken as the destination. Any other result ends the pick.
    if (host->ExecuteOn(kCommand, castle) == kOtherProvince) {
        SetMapMode(kMapPick);
        SetMapHighlight(false);
        return;
    }
    BackToCorpsChoice();
}

int Com32ListClient::UnselectRow(int entry) {
    CommandHost* host = Host();
    if (!host) return 1;
    host->Unselect(kCommand, entry);
    BackToCorpsChoice();
    return 1;
}

// Uses the host unchecked, so callers must test it first.
void Com32ListClient::BackToCorpsChoice() {
    CommandHost* host = Host();
    host->BackToStartKuni();
    host->ResetMove();
    awaitingGundan = 1;
    SetMapHighlight(true);
}
