// BattleDialog: the base of the battle's resource dialogs (9 to 17). The templates are the
// program's own resources, registered the first time a battle dialog is built. A dialog
// stands centred on the screen, at its owner's client corner, or centred over its owner.
#pragma once

#include "platform/Dialog.h"

enum BattleDialogId : int {
    kSortieDialog = 9,        // Phase840Window "野戦"
    kNoFieldDialog = 10,      // Phase850Window "野戦不可能の確認"
    kSurrenderDialog = 11,    // Phase8aWindow "降伏"
    kAllArmyDialog = 12,      // AllGunCmdWindow
    kReserveDialog = 13,      // SelectUnitWindow
    kUnitOrderDialog = 14,    // ComWin
    kUnitInfoDialog = 15,     // ComWin2
    kRetreatDialog = 16,      // RetreatWin
    kSiegeOrderDialog = 17,   // KojoComWin
};

// Registers the templates of dialogs 9 to 17 (once).
void RegisterBattleDialogs();

class BattleDialog : public TDialog {
public:
    enum Placement { kScreenCentre, kOwnerCorner, kOwnerCentre };
    BattleDialog(TWindow* owner, int resId, Placement placement);

    bool Create() override;
    // A control by id: its text, shown or hidden, enabled or not.
    void SetControlText(int id, const char* text);
    void ShowControl(int id, bool shown);
    void EnableControl(int id, bool enabled);

private:
    Placement placement_;
};
