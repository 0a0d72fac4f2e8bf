/*
 * Runs a row click through the host as Select, then Targets, and decides when both answer 0;
 * SelectRow returns 1 on every path.
 */
#include "ui/EnvoyListClient.h"

#include "core/World.h"
#include "ui/CommandHost.h"
#include "ui/DaimListPalette.h"

EnvoyListClient::EnvoyListClient(int command) : CommandListClient(command, ListRows::Gundan) {}

int EnvoyListClient::SelectRow(int entry) {
    // The grid runs modally over this list, and a click must not start a second.
    if (DaimListPalette::IsOpen()) return 1;
    CommandHost* host = Host();
    if (!host || host->Select(Command(), entry) != 0) return 1;
    if (host->Targets(Command()) == 0) {
        CmDecide();
        return 1;
    }
    // Nothing done: the corps list afresh, without the chosen mark.
    if (world.ui.listOpen) host->OpenCommandList();
    return 1;
}

int EnvoyListClient::UnselectRow(int entry) {
    if (CommandHost* host = Host()) host->Unselect(Command(), entry);
    return 1;
}
