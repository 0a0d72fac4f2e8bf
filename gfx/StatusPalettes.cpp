// Opening the status palettes (daimyo, province, messages) from TR5MDIClient. The palette
// windows are not built yet: opening does nothing for now.
#include "app/TR5MDIClient.h"

void TR5MDIClient::OpenDaimPalette(const char*) {}

void TR5MDIClient::OpenKuniPalette(const char*) {}

void TR5MDIClient::OpenMsgPalette(const char*) {}

void TR5MDIClient::SetMsgPaletteClosable(bool) {}

void TR5MDIClient::OpenEventPicture(int) {}

void TR5MDIClient::CloseEventPicture() {}
