// The game-end and court-title checks run once a season (major code 0x0B).
#include "app/TR5MDIClient.h"

void TR5MDIClient::CheckGameEnd() {}
