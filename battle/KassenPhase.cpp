// The battle phase (major code 0x09). Until the battles are fought, only its head stands:
// while a game runs it enters the phase.
#include "app/TR5MDIClient.h"
#include "core/World.h"

void TR5MDIClient::KassenPhase() {
    if (mainCommand.GetCode() == StepCode(0x09) && world.game.gameRunning == 1) world.game.phase = 6;
}
