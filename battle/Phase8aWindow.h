// Phase8aWindow (dialog 11, "降伏"): a corps surrendered to the player; "家臣にする" answers 1
// (it is taken), "追放する" and every other close 2 (it is sent away).
#pragma once

#include <string>

#include "battle/BattleDialog.h"

class Phase8aWindow : public BattleDialog {
public:
    explicit Phase8aWindow(TWindow* owner) : BattleDialog(owner, kSurrenderDialog, kScreenCentre) {}

    // Ignored for 160 bytes or more; a text that begins with a special family code is shown
    // with the family's name.
    void SetText(const char* text);
    const std::string& Text() const { return text_; }

    void SetupWindow() override;

private:
    std::string text_;
};
