/*
 * Fills the dialog from the question it was given and turns a click on one of four buttons into a
 * number in world.selection.
 */
#include "battle/KojoComWin.h"

#include "core/Sprintf.h"
#include "core/World.h"
#include "platform/text/Cp932.h"

KojoComWin::KojoComWin(TWindow* owner, const SiegeOrderQuestion& question)
    : BattleDialog(owner, kSiegeOrderDialog, kScreenCentre), q_(question) {
    world.selection = -1;
}

void KojoComWin::SetupWindow() {
    BattleDialog::SetupWindow();
    for (int o = 0; o < 3; ++o) EnableControl(101 + o, q_.enabled[o]);
    EnableControl(104, true);
    SetControlText(102, Sprintf(u8"包囲   %4d"_sj, q_.encircleCost).c_str());
    SetControlText(103, Sprintf(u8"内応   %4d"_sj, q_.betrayalCost).c_str());
    // With no order possible, the last button reads as a confirmation instead of a retreat, though
    // it still answers 3.
    const bool none = !q_.enabled[0] && !q_.enabled[1] && !q_.enabled[2];
    SetControlText(104, none ? u8"確認"_sj : u8"退却"_sj);
    SetControlText(1000, Sprintf(u8"残金 %6ld"_sj, static_cast<long>(q_.money)).c_str());
}

bool KojoComWin::EvCommand(uint id, int notify, TWindow* control) {
    if (notify == BN_CLICKED && id >= 101 && id <= 104) {
        // Button 103 gives 2, which is kBetrayal.
        world.selection = static_cast<int32_t>(id) - 101;
        EndDialog(2);
        return true;
    }
    return BattleDialog::EvCommand(id, notify, control);
}
