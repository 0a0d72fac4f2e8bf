// The player's turn, the command dispatch, the message line and the refreshes of the status
// palettes. Not built yet: the message line and the refreshes show nothing for now.
#include "app/TR5MDIClient.h"

void TR5MDIClient::ShowMessage(const char*) {}

void TR5MDIClient::ShowPrefixedMessage(const char*, const char*) {}

void TR5MDIClient::ShowError(const char*) { PlayWave(0); }

void TR5MDIClient::RefreshDaimPalette() {}

void TR5MDIClient::RefreshKuniPalette() {}
