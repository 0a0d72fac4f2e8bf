/*
 * Ends with kNewGame for button 101 and kContinue for 102, leaving other commands to the base
 * dialog.
 */
#include "app/StartDlg.h"

#include "res/DialogIds.h"

StartDlg::StartDlg(TWindow* parent) : TDialog(parent, kStartDialogId) {}

bool StartDlg::EvCommand(uint id, int notifyCode, TWindow* control) {
    if (notifyCode == BN_CLICKED && (id == 101 || id == 102)) {
        EndDialog(id == 101 ? kNewGame : kContinue);
        return true;
    }
    return TDialog::EvCommand(id, notifyCode, control);
}
