// The independent forces phase (major code 0x08). Until the independent forces act, only its
// head stands: while a game runs it enters the phase.
#include "app/TR5MDIClient.h"
#include "core/World.h"

void TR5MDIClient::IndependentPhase() {
    if (mainCommand.GetCode() == StepCode(0x08) && world.game.gameRunning == 1) world.game.phase = 5;
}
