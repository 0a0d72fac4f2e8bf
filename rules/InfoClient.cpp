// The main client's members of the information commands that need no window of their own:
// the look at a house from the grid and the share colouring of the national map.
#include "app/TR5MDIClient.h"
#include "rules/InfoCommands.h"

uint16_t TR5MDIClient::Com08Execute(int house) {
    if (!info::Com08Look(house)) return 1;
    Com08ShowInfo(house);
    return 0;
}

void TR5MDIClient::ColorKuniByShare(int mode) { info::ColorKuniByShare(mode); }
