// AllGunCmdWindow (dialog 12): the orders for the whole army, opened by a right click while
// the player orders his units: end the orders (101), the retreat of the whole army after a
// confirmation (102), a reserve unit sent into the field (103), and the list of both sides'
// forces (104).
#pragma once

#include "battle/BattleDialog.h"

class BattleEngine;

class AllGunCmdWindow : public BattleDialog {
public:
    AllGunCmdWindow(TWindow* owner, BattleEngine& engine);

    void CmEndOrders();
    void CmRetreatAll();
    void CmDeployReserve();
    void CmForceList();

    void SetupWindow() override;
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;

private:
    BattleEngine& engine_;
};
