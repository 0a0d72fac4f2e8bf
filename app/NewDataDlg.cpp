/*
 * Binds the line dialog to its resource and three lines.
 */
#include "app/NewDataDlg.h"

#include "res/DialogIds.h"

NewDataDlg::NewDataDlg(TWindow* parent) : LineDialog(parent, kNewDataDialogId, kLines) {}
