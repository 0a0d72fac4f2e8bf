// KojoComWin (dialog 17): the attacking player's siege order. Each button writes its order
// (0 強襲, 1 包囲, 2 内応, 3 退却) into the shared selection cell and closes; closing it by
// the cancel key leaves -1, no order this round.
#pragma once

#include "battle/BattleChoices.h"
#include "battle/BattleDialog.h"

class KojoComWin : public BattleDialog {
public:
    // The costs, the money and which orders may be given come with the question; the cell is
    // set to -1.
    KojoComWin(TWindow* owner, const SiegeOrderQuestion& question);

    void SetupWindow() override;
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;

private:
    SiegeOrderQuestion q_;
};
