// The policy and operations turns of a computer house as members of the main client: thin
// callers of the window-free rules, for the house in `currentDaimyo`.
#include "app/TR5MDIClient.h"
#include "core/World.h"
#include "rules/ComputerOperation.h"
#include "rules/ComputerPolicy.h"

void TR5MDIClient::ComputerPolicy() { ::ComputerPolicy(world.game.currentDaimyo); }
void TR5MDIClient::ComputerOperation() { ::ComputerOperation(world.game.currentDaimyo); }
