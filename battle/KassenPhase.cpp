// The battle phase (major code 0x09).
#include "app/TR5MDIClient.h"

void TR5MDIClient::KassenPhase() {}
