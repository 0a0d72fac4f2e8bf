// NewDataDlg: the choice of a scenario for a new game, one line per scenario folder.
#pragma once

#include "app/LineDialog.h"

class NewDataDlg : public LineDialog {
public:
    static constexpr int kLines = 3;
    explicit NewDataDlg(TWindow* parent);
    void SetItem(int line, const char* text, bool enabled) { SetLine(line, text, enabled); }
};
