// The independent forces phase (major code 0x08).
#include "app/TR5MDIClient.h"
#include "rules/IndependentForces.h"

void TR5MDIClient::IndependentPhase() { RunIndependentStep(mainCommand); }
