// The national map's drawing operations of TR5MDIClient. Each does nothing while the map
// child is closed; the map's canvas and overlays are not built yet, so for now they do nothing.
#include "app/TR5MDIClient.h"

void TR5MDIClient::ColourKuniMap(int, int) {}

void TR5MDIClient::RedrawNationalMap() {}

void TR5MDIClient::FillMapBackground() {}

void TR5MDIClient::DrawPlayerFrame() {}

void TR5MDIClient::ColourKuni(int, int) {}
