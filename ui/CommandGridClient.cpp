/*
 * Answers a house click in two steps, the host's check and then Execute; only when both give 0
 * does it zero world.selection and close the grid.
 */
#include "ui/CommandGridClient.h"

#include "core/World.h"
#include "ui/CommandHost.h"

CommandGridClient::CommandGridClient(int command) : command_(command) { HideRankButtons(true); }

int CommandGridClient::SelectDaimyo(int house) {
    CommandHost* host = Host();
    if (!host) return 0;
    if (const uint16_t refused = host->CheckDaimyoChoice(house) & 0xFF; refused != 0) return refused;
    if (const uint16_t declined = host->Execute(command_); declined != 0) return declined;
    world.selection = 0;
    CloseGrid();
    return 0;
}
