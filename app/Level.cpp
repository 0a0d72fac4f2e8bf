/*
 * Turns buttons 101 to 103 into the results 0 to 2, leaving other commands to the base dialog.
 */
#include "app/Level.h"

#include "res/DialogIds.h"

Level::Level(TWindow* parent) : TDialog(parent, kLevelDialogId) {}

bool Level::EvCommand(uint id, int notifyCode, TWindow* control) {
    if (notifyCode == BN_CLICKED && id >= 101 && id <= 103) {
        EndDialog(static_cast<int>(id) - 101);
        return true;
    }
    return TDialog::EvCommand(id, notifyCode, control);
}
