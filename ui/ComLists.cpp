/*
 * Hands the house clicked in command 8's grid to the command host, if there is one.
 */
#include "ui/ComLists.h"

#include "ui/CommandHost.h"

int Com08DaimListClient::SelectDaimyo(int house) {
    if (CommandHost* host = Host()) host->ExecuteOn(8, house);
    return 0;
}
