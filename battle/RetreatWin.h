// RetreatWin (dialog 16): the defending player marks which corps leave the besieged castle.
// Each group's button toggles between "篭城" (0, stays) and "退却" (1, withdraws), at most
// `allowed` of them; a group with choice 2 ("－－") cannot change. "決定" and "確認" close
// with the choices as they stand.
#pragma once

#include <cstdint>
#include <string>

#include "battle/BattleDialog.h"

class RetreatWin : public BattleDialog {
public:
    // `leaders` holds the groups' first generals, -1 for a group without a corps; the dialog
    // toggles `choices`.
    RetreatWin(TWindow* owner, int16_t (&choices)[3], const int (&leaders)[3], int allowed);

    int Chosen() const { return chosen_; }
    // The text of group i's button.
    std::string ButtonText(int group) const;

    void SetupWindow() override;
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;

private:
    void Toggle(int group);

    int16_t (&choices_)[3];
    int leaders_[3];
    int allowed_;
    int chosen_ = 0;
};
