// The battle phase (major code 0x09) of the main client.
#include "app/TR5MDIClient.h"
#include "battle/BattlePhase.h"
#include "battle/MainBattleHost.h"

void TR5MDIClient::KassenPhase() {
    MainBattleHost host(*this);
    RunKassenPhase(host);
}
