/*
 * Sends page flips and scroll redraws to the host with the list's own row kind, and ends the
 * command when a first list is destroyed.
 */
#include "ui/CommandListClient.h"

#include "core/World.h"
#include "ui/CommandHost.h"

CommandListClient::CommandListClient(int command, ListRows rows, bool firstList)
    : ListClient(rows), command_(command), firstList_(firstList) {
    SetSingleButton(true);
}

CommandListClient::~CommandListClient() {
    if (!firstList_) return;
    if (CommandHost* host = Host()) host->EndCommand();
}

void CommandListClient::TogglePage() {
    // Any page other than 0 goes back to 0.
    world.game.listPage = world.game.listPage == 0 ? 1 : 0;
    if (CommandHost* host = Host()) host->DrawList(Rows());
}

void CommandListClient::DrawRows() {
    if (CommandHost* host = Host()) host->DrawRows(Rows());
}
