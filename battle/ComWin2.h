// ComWin2 (dialog 15): what the player learns of a clicked enemy unit. It has no button: the
// cancel key, a click anywhere or its close box ends it.
#pragma once

#include <string>

#include "battle/BattleDialog.h"

class ComWin2 : public BattleDialog {
public:
    explicit ComWin2(TWindow* owner) : BattleDialog(owner, kUnitInfoDialog, kOwnerCentre) {}

    // Line 0..2 (statics 1000 to 1002); ignored for 160 bytes or more.
    void SetText(int line, const char* text);

    void SetupWindow() override;
    void CleanupWindow() override;
    void EvLButtonUp(uint modKeys, const TPoint& point) override;
    void EvRButtonUp(uint modKeys, const TPoint& point) override;

private:
    std::string lines_[3];
};
