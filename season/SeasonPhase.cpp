// The season update phase: every step of major code 0x04.
#include "app/TR5MDIClient.h"
#include "season/SeasonUpdate.h"

void TR5MDIClient::SeasonPhase() { RunSeasonStep(mainCommand); }
