// SelectUnitWindow (dialog 13): the place a reserve unit goes to, front position 0..4
// (buttons 101-105) or the detachment (106). A button runs the general choice for that place
// and sends the chosen unit there; a close without a choice leaves the cell at -1.
#pragma once

#include "battle/BattleDialog.h"

class BattleEngine;

class SelectUnitWindow : public BattleDialog {
public:
    // Sets the shared selection cell to -1.
    SelectUnitWindow(TWindow* owner, BattleEngine& engine);

    // The unit in the selection cell takes place k (nothing when the cell is -1); its panel
    // is redrawn in the battle window.
    void AssignUnit(int place);

    void SetupWindow() override;
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;

private:
    BattleEngine& engine_;
};
