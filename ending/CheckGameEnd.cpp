// The game-end and court-title checks (major code 0x0B) of the main client.
#include "app/TR5MDIClient.h"
#include "ending/GameEndChecks.h"
#include "ending/MainEndHost.h"

void TR5MDIClient::CheckGameEnd() {
    MainEndHost host(*this);
    RunGameEndChecks(host);
}
