// Phase850Window (dialog 10, "野戦不可能の確認"): the attacking player is too weak for a
// field battle and withdraws; "確認" only acknowledges. It stands at its owner's client corner.
#pragma once

#include "battle/BattleDialog.h"

class Phase850Window : public BattleDialog {
public:
    explicit Phase850Window(TWindow* owner) : BattleDialog(owner, kNoFieldDialog, kOwnerCorner) {}
};
