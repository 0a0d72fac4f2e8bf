/*
 * Runs command 44 in two steps, a corps row and then a target castle on the map, with
 * `awaitingGundan` holding the open step. An order that succeeds or an unselected row rebuilds the
 * list through Refill, ready for another corps.
 */
#include "ui/Com44ListClient.h"

#include "gfx/SenClient.h"
#include "platform/text/Cp932.h"
#include "rules/SiroMarks.h"
#include "ui/CommandHost.h"

namespace {
constexpr int kCommand = 44;
}

Com44ListClient::Com44ListClient() : CommandListClient(kCommand, ListRows::Gundan) {}

// Without a host, neither the marks nor the map icons are touched.
Com44ListClient::~Com44ListClient() {
    if (!Host()) return;
    ClearSiroMarks();
    if (SenClient* map = MapView()) map->RedrawIcons();
}

int Com44ListClient::SelectRow(int entry) {
    CommandHost* host = Host();
    if (!host || !awaitingGundan) return 1;
    if (host->Select(kCommand, entry) == 0) {
        // Targets runs only after Select has accepted the corps with 0.
        host->Targets(kCommand);
        awaitingGundan = 0;
        SetMapMode(kMapPick);
    }
    return 1;
}

void Com44ListClient::PickCastle(int castle) {
    CommandHost* host = Host();
    if (!host || awaitingGundan) return;
    SetMapMode(kMapOther);
    // A refused castle keeps the corps chosen and reopens the map for another pick.
    if (host->ExecuteOn(kCommand, castle) != 0) {
        SetMapMode(kMapPick);
        return;
    }
    Refill();
    awaitingGundan = 1;
}

int Com44ListClient::UnselectRow(int entry) {
    CommandHost* host = Host();
    if (!host) return 1;
    host->Unselect(kCommand, entry);
    awaitingGundan = 1;
    Refill();
    return 1;
}

// Needs a host, which both callers check. The marks go before the icons are redrawn, or the map
// would still show them.
void Com44ListClient::Refill() {
    CommandHost* host = Host();
    host->OpenCommandList();
    host->ShowMessage(u8"どの軍団に命令しますか"_sj);
    ClearSiroMarks();
    if (SenClient* map = MapView()) map->RedrawIcons();
}
