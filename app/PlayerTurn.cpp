// The player's turn, the message line, the refreshes of the status palettes and the province
// map, the choice of the current province on the national map and the end of a command.
#include <string_view>

#include "app/TR5MDIClient.h"
#include "core/GameFiles.h"
#include "core/NameFormat.h"
#include "core/World.h"
#include "gfx/MainDib.h"
#include "gfx/MsgClient.h"
#include "gfx/NationalMap.h"
#include "gfx/SenClient.h"
#include "gfx/SenPalette.h"
#include "gfx/StatusPalettes.h"
#include "gfx/TR5Window.h"
#include "platform/Application.h"
#include "platform/FrameWindow.h"
#include "platform/text/Cp932.h"
#include "rules/ComputerArmament.h"
#include "ui/CmdPalette.h"
#include "ui/ListClient.h"
#include "ui/ListPalette.h"
#include "ui/UsrCmd.h"

namespace {
std::string_view Prefix() { return FieldText(world.game.messagePrefix); }
// A string_view must not be built from a null pointer, so null becomes an empty view.
std::string_view Text(const char* text) { return text ? std::string_view(text) : std::string_view(); }

constexpr uint kGameTimer = 1;
constexpr uint kGameTimerMs = 100;
}  // namespace

// Left clicks on the national map choose a province from here until EndPlayerInput turns them off.
void TR5MDIClient::BeginPlayerInput() {
    OpenCommandPalette();
    if (world.ui.mapOpen && mapWindow) mapWindow->leftMode = TR5Window::kSelectKuni;
}

void TR5MDIClient::WaitPlayerInput() {
    // The palette's closing releases the sequencer; without a palette the turn ends at once.
    if (world.ui.cmdOpen) mainCommand.Hold();
    // A held row of a target list acts again on the game's tick.
    if (world.ui.listOpen)
        if (ListClient* list = CurrentListClient()) list->RepeatTick();
}

void TR5MDIClient::EndPlayerInput() {
    if (world.ui.mapOpen && mapWindow) mapWindow->leftMode = TR5Window::kNoClick;
}

// An open palette is refreshed and shown again, so repeated calls do not create a second window.
void TR5MDIClient::OpenCommandPalette() {
    if (world.ui.cmdOpen && cmdPalette) {
        if (auto* palette = dynamic_cast<CmdPalette*>(cmdPalette)) palette->Panel().ShowCurrentGroup();
        cmdPalette->ShowWindow(SW_SHOW);
        return;
    }
    auto* palette = new CmdPalette(MainFrame(), u8"命令"_sj);
    // The pointer is stored before Create, so it is already set while the window is being made.
    cmdPalette = palette;
    palette->Create();
}

void TR5MDIClient::EndCommand() {
    // The prefix goes first: ShowMessage passes it along with the text, so the empty message below
    // would still carry the old one.
    world.game.messagePrefix[0] = '\0';
    ShowMessage("");
    world.ui.busy = 0;
    if (auto* palette = dynamic_cast<CmdPalette*>(cmdPalette); palette && world.ui.cmdOpen) palette->Panel().ShowCurrentGroup();
    if (world.ui.mapOpen && mapWindow) {
        mapWindow->leftMode = TR5Window::kSelectKuni;
        mapWindow->rightMode = TR5Window::kNoClick;
    }
    if (world.ui.senOpen && senPalette) static_cast<SenPalette*>(senPalette)->View().Redraw();
}

int TR5MDIClient::HasNoCorpsIn(int house, int province) { return ::HasNoCorpsIn(house, province); }

void TR5MDIClient::ShowMessage(const char* text) {
    statusPalettes->ShowMessage(Prefix(), Text(text), kMessageColour, Prefix());
}

void TR5MDIClient::ShowPrefixedMessage(const char* prefix, const char* text) {
    statusPalettes->ShowMessage(Text(prefix), Text(text), kMessageColour, Text(prefix));
}

// Unlike ShowMessage, this plays effect 0, uses the error colour and passes an empty last argument
// in place of the prefix.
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

// The first pass runs with mapHold set, the second repeats only the palettes with it clear. The
// earlier value is not restored: mapHold is 0 afterwards.
void TR5MDIClient::RefreshAllStatus() {
    world.game.mapHold = 1;
    RefreshStatusAndKuniMap();
    world.game.mapHold = 0;
    RefreshStatusPalettes();
}

// Makes the province under a click the current one. pickedKuni records the hit first, so it
// changes even when the province is then refused.
void TR5MDIClient::SelectKuniAt(int x, int y) {
    const MainDib* map = nationalMap->Canvas();
    if (!map) return;
    GameBlock& g = world.game;
    const int hit = map->KuniAt(x, y);
    const uint8_t c = hit < 0 ? kNone8 : static_cast<uint8_t>(hit);
    g.pickedKuni = c;
    // A second click on the current province only refreshes. A click on no province lands here too
    // when none is current.
    if (c == g.currentKuni) {
        RefreshAllStatus();
        return;
    }
    // kNone8 is tested first because it is no valid index into world.kuni.
    if (c == kNone8 || world.kuni[c].mapState == kKuniPlain) return;
    // The old province gets its own colour back before currentKuni is overwritten, since its
    // number is lost after that. The range test skips the case where none was current.
    if (g.currentKuni < kKuniCount) ColourKuni(g.currentKuni, world.kuni[g.currentKuni].mapState);
    g.currentKuni = c;
    ColourKuni(c, kKuniFull);
    LoadSenzyutu(&mainCommand, c);
    RefreshKuniPalette();
    // The palette is open here, so this only refreshes its command group for the new province.
    if (world.ui.cmdOpen) OpenCommandPalette();
    if (world.ui.senOpen) RefreshAllStatus();
}
