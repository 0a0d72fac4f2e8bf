// StartDlg: the first dialog of every game: a new game (1000), a saved one (1001) or the end
// of the program (2).
#pragma once

#include "platform/Dialog.h"

class StartDlg : public TDialog {
public:
    static constexpr int kNewGame = 1000;
    static constexpr int kContinue = 1001;

    explicit StartDlg(TWindow* parent);
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;
};
