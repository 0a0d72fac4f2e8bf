// The main window's part in a battle with a human side: the game loop stopped while the
// modal battle window runs the battle over the main frame.
#pragma once

#include "battle/BattleHost.h"

class TR5MDIClient;

class MainBattleHost final : public BattleHost {
public:
    explicit MainBattleHost(TR5MDIClient& client) : client_(client) {}
    void RunBattle(int castle) override;

private:
    TR5MDIClient& client_;
};
