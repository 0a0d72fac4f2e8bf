// The independent forces phase (major code 0x08).
#include "app/TR5MDIClient.h"

void TR5MDIClient::IndependentPhase() {}
