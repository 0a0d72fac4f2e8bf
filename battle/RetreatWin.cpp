/*
 * Toggles the corps' choices directly in the caller's array, which must outlive the dialog. Toggle
 * keeps the count of withdrawals within the allowance and rewrites the button's text after each
 * change, so closing has nothing to copy back.
 */
#include "battle/RetreatWin.h"

#include "core/NameFormat.h"
#include "core/Sprintf.h"
#include "platform/text/Cp932.h"

namespace {
constexpr const char* kChoiceWords[3] = {u8"篭城"_sj, u8"退却"_sj, u8"－－"_sj};
}  // namespace

RetreatWin::RetreatWin(TWindow* owner, int16_t (&choices)[3], const int (&leaders)[3], int allowed)
    : BattleDialog(owner, kRetreatDialog, kScreenCentre), choices_(choices), allowed_(allowed) {
    for (int g = 0; g < 3; ++g) leaders_[g] = leaders[g];
}

std::string RetreatWin::ButtonText(int g) const {
    if (leaders_[g] < 0) return u8"－－－－－－－－  －－"_sj;
    // A value outside 0 to 2 is shown as the third word, which keeps the index inside the table.
    const int c = choices_[g] >= 0 && choices_[g] <= 2 ? choices_[g] : 2;
    return FormatBusyoName(Sprintf(u8"%12s軍団  %4s"_sj, BusyoName(leaders_[g]).c_str(), kChoiceWords[c]));
}

void RetreatWin::SetupWindow() {
    BattleDialog::SetupWindow();
    for (int g = 0; g < 3; ++g) {
        SetControlText(101 + g, ButtonText(g).c_str());
        EnableControl(101 + g, leaders_[g] >= 0);
    }
    // With an allowance the dialog shows its text and button 104; with none, the notice 1001 and
    // button 105.
    const bool may = allowed_ != 0;
    if (may) SetControlText(1000, Sprintf(u8"%2s軍団退却できます"_sj, ToFullWidthDigits(std::to_string(allowed_)).c_str()).c_str());
    ShowControl(1000, may);
    ShowControl(104, may);
    ShowControl(1001, !may);
    ShowControl(105, !may);
}

void RetreatWin::Toggle(int g) {
    if (choices_[g] == 1) {
        choices_[g] = 0;
        // Taking a mark back frees its share. With one allowed, marking group 0 blocks group 1
        // until group 0 is toggled again.
        --chosen_;
    } else if (choices_[g] == 0 && chosen_ < allowed_) {
        choices_[g] = 1;
        ++chosen_;
    } else {
        return;
    }
    SetControlText(101 + g, ButtonText(g).c_str());
}

bool RetreatWin::EvCommand(uint id, int notify, TWindow* control) {
    if (notify != BN_CLICKED) return BattleDialog::EvCommand(id, notify, control);
    if (id >= 101 && id <= 103) {
        Toggle(static_cast<int>(id) - 101);
        return true;
    }
    if (id == 104 || id == 105) {
        EndDialog(2);
        return true;
    }
    return BattleDialog::EvCommand(id, notify, control);
}
