/*
 * Offers the places a reserve can enter, runs the unit choice for the one pressed and deploys the
 * result. The unit comes back through world.selection, with -1 for no choice; the dialog closes in
 * either case.
 */
#include "battle/SelectUnitWindow.h"

#include "battle/BattleEngine.h"
#include "battle/SelBPalette.h"
#include "core/World.h"

SelectUnitWindow::SelectUnitWindow(TWindow* owner, BattleEngine& engine)
    : BattleDialog(owner, kReserveDialog, kOwnerCentre), engine_(engine) {
    world.selection = -1;
}

void SelectUnitWindow::SetupWindow() {
    BattleDialog::SetupWindow();
    // Tested once at setup; OnDeployReserve checks the place and the unit again.
    for (int k = 0; k <= kDetachment; ++k) EnableControl(101 + k, engine_.ReserveSlotOpen(k));
}

void SelectUnitWindow::AssignUnit(int place) {
    if (world.selection == -1) return;
    engine_.OnDeployReserve(place, world.selection & 0xFF);
}

bool SelectUnitWindow::EvCommand(uint id, int notify, TWindow* control) {
    if (notify == BN_CLICKED && id >= 101 && id <= 106) {
        const int place = static_cast<int>(id) - 101;
        SelBPalette choice(this, engine_, place);
        choice.Execute();
        AssignUnit(place);
        EndDialog(2);
        return true;
    }
    return BattleDialog::EvCommand(id, notify, control);
}
