/*
 * Shows the date, place and two sides of a battle and passes the player's orders for the whole
 * army to the battle engine. SetupWindow fills the texts once from the world and the engine's
 * state, then EvCommand routes button clicks to the handlers. Ending orders or a confirmed retreat
 * closes the dialog with result 2, while the force list leaves it open.
 */
#include "battle/AllGunCmdWindow.h"

#include "battle/BattleEngine.h"
#include "battle/ForcePalette.h"
#include "battle/SelectUnitWindow.h"
#include "core/NameFormat.h"
#include "core/Sprintf.h"
#include "core/Texts.h"
#include "core/World.h"
#include "platform/ConfirmWindow.h"
#include "platform/text/Cp932.h"

AllGunCmdWindow::AllGunCmdWindow(TWindow* owner, BattleEngine& engine)
    : BattleDialog(owner, kAllArmyDialog, kOwnerCentre), engine_(engine) {}

void AllGunCmdWindow::SetupWindow() {
    BattleDialog::SetupWindow();
    const GameBlock& g = world.game;
    const KassenState& k = engine_.State();
    // The masks keep the indexes within 0..3 and 0..15, so a season of 5 reads name 1.
    SetControlText(1000, Sprintf(u8"%4d年 %2s (%4s%2d年)"_sj, g.year, kSeasonNames[g.season & 3], kEraNames[g.era & 15], g.eraYear).c_str());
    // A province number of kKuniCount or more gives an empty name instead of indexing past the
    // table.
    const std::string province = k.province < kKuniCount ? std::string(FieldText(world.kuni[k.province].name)) : "";
    const std::string castle(FieldText(world.siro[k.castle].name));
    SetControlText(1001, Sprintf(u8" %6s国  %6s城 "_sj, province.c_str(), castle.c_str()).c_str());
    // The side names are formatted from copies: the state's name fields stay as they are.
    const std::string side0 = FormatBusyoName(FieldText(k.sides[0].name));
    const std::string side1 = FormatBusyoName(FieldText(k.sides[1].name));
    SetControlText(1002, Sprintf(u8" %8s 対 %8s "_sj, side0.c_str(), side1.c_str()).c_str());
    EnableControl(103, engine_.CanDeployReserve());
}

void AllGunCmdWindow::CmEndOrders() {
    engine_.OnEndOrders();
    EndDialog(2);
}

void AllGunCmdWindow::CmRetreatAll() {
    if (ConfirmBox(this, u8"退却確認"_sj, u8"全軍退却します"_sj, u8"決定"_sj, u8"中止"_sj) != 1) return;
    engine_.OnRetreatAll();
    EndDialog(2);
}

void AllGunCmdWindow::CmDeployReserve() {
    SelectUnitWindow places(this, engine_);
    places.Execute();
    // The outcome is read from world.selection, not from Execute; -1 keeps this dialog open for
    // another order.
    if (world.selection != -1) EndDialog(2);
}

void AllGunCmdWindow::CmForceList() {
    ForcePalette forces(this, engine_);
    forces.Execute();
}

bool AllGunCmdWindow::EvCommand(uint id, int notify, TWindow* control) {
    if (notify == BN_CLICKED) {
        switch (id) {
            case 101: CmEndOrders(); return true;
            case 102: CmRetreatAll(); return true;
            case 103: CmDeployReserve(); return true;
            case 104: CmForceList(); return true;
            default: break;
        }
    }
    // Other ids and notifications fall through to the base dialog.
    return BattleDialog::EvCommand(id, notify, control);
}
