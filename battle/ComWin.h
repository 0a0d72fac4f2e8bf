// ComWin (dialog 14): the orders of an own unit. Button 101 + k writes order k (0 攻撃,
// 1 突撃, 2 鉄砲, 3 前進, 4 後退, 5 交替) into the shared selection cell and closes; a close
// without a button leaves the cell as its opener set it.
#pragma once

#include <cstdint>
#include <string>

#include "battle/BattleDialog.h"

class ComWin : public BattleDialog {
public:
    explicit ComWin(TWindow* owner) : BattleDialog(owner, kUnitOrderDialog, kOwnerCentre) {}

    // Line 0..2 (statics 1000, 1001, 1003); ignored for 160 bytes or more.
    void SetText(int line, const char* text);
    // Order 0..5: 1 enabled, 0 disabled (all enabled at first).
    void SetEnabled(int order, int flag);

    void SetupWindow() override;
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;

private:
    std::string lines_[3];
    uint8_t enabled_[6] = {1, 1, 1, 1, 1, 1};
};
