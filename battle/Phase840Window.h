// Phase840Window (dialog 9, "野戦"): the defending player's sortie question, or, when no
// field battle can be fought (mode 0), only the notice. "はい" answers 1, "いいえ", "確認"
// and every other close 2.
#pragma once

#include <string>

#include "battle/BattleDialog.h"

class Phase840Window : public BattleDialog {
public:
    // Mode 1 offers the field battle, 0 only acknowledges.
    Phase840Window(TWindow* owner, int mode);

    // Line 0..3; ignored for another line or a text of 160 bytes or more.
    void SetLine(int line, const char* text);

    void SetupWindow() override;
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;

private:
    int mode_;
    std::string lines_[4];
};
