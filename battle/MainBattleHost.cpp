/*
 * Blocks in Execute until the battle window closes, with timer 1 stopped and the main command
 * suspended meanwhile.
 */
#include "battle/MainBattleHost.h"

#include "app/TR5MDIClient.h"
#include "battle/BattlePalette.h"
#include "core/R5Command.h"

void MainBattleHost::RunBattle(int castle) {
    SuspendGuard suspend(&client_.mainCommand);
    client_.KillTimer(1);
    BattlePalette frame(client_.TopLevel(), castle);
    frame.Execute();
    client_.SetTimer(1, 100);
}
