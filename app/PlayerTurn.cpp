// The message line, the refreshes of the status palettes and the province map, and the choice
// of the current province on the national map.
#include <string_view>

#include "app/TR5MDIClient.h"
#include "core/GameFiles.h"
#include "core/NameFormat.h"
#include "core/World.h"
#include "gfx/MainDib.h"
#include "gfx/MsgClient.h"
#include "gfx/NationalMap.h"
#include "gfx/StatusPalettes.h"

namespace {
std::string_view Prefix() { return FieldText(world.game.messagePrefix); }
std::string_view Text(const char* text) { return text ? std::string_view(text) : std::string_view(); }
}  // namespace

void TR5MDIClient::ShowMessage(const char* text) {
    statusPalettes->ShowMessage(Prefix(), Text(text), kMessageColour, Prefix());
}

void TR5MDIClient::ShowPrefixedMessage(const char* prefix, const char* text) {
    statusPalettes->ShowMessage(Text(prefix), Text(text), kMessageColour, Text(prefix));
}

void TR5MDIClient::ShowError(const char* text) {
    PlayWave(0);
    statusPalettes->ShowMessage(Prefix(), Text(text), kErrorColour, {});
}

void TR5MDIClient::RefreshDaimPalette() { statusPalettes->RefreshDaim(); }

void TR5MDIClient::RefreshKuniPalette() { statusPalettes->RefreshKuni(); }

void TR5MDIClient::RefreshStatusPalettes() {
    RefreshDaimPalette();
    RefreshKuniPalette();
}

void TR5MDIClient::RefreshStatusAndKuniMap() {
    RefreshStatusPalettes();
    OpenKuniMap();
}

void TR5MDIClient::RefreshAllStatus() {
    world.game.mapHold = 1;
    RefreshStatusAndKuniMap();
    world.game.mapHold = 0;
    RefreshStatusPalettes();
}

void TR5MDIClient::SelectKuniAt(int x, int y) {
    const MainDib* map = nationalMap->Canvas();
    if (!map) return;
    GameBlock& g = world.game;
    const int hit = map->KuniAt(x, y);
    const uint8_t c = hit < 0 ? kNone8 : static_cast<uint8_t>(hit);
    g.pickedKuni = c;
    if (c == g.currentKuni) {
        RefreshAllStatus();
        return;
    }
    if (c == kNone8 || world.kuni[c].mapState == kKuniPlain) return;
    if (g.currentKuni < kKuniCount) ColourKuni(g.currentKuni, world.kuni[g.currentKuni].mapState);
    g.currentKuni = c;
    ColourKuni(c, kKuniFull);
    LoadSenzyutu(&mainCommand, c);
    RefreshKuniPalette();
    if (world.ui.senOpen) RefreshAllStatus();
}
