/*
 * Frames the command panel and ties its lifetime to the player's turn. The constructor adds the
 * tabs of the current phase and sets `cmdOpen`; the destructor clears it, lets go of the main
 * window's pointer, releases the held sequencer and closes the province map.
 */
#include "ui/CmdPalette.h"

#include "app/TR5MDIClient.h"
#include "core/World.h"
#include "gfx/PalettePlace.h"
#include "platform/Application.h"
#include "res/CommandNames.h"
#include "ui/UsrCmd.h"

CmdPalette::CmdPalette(TWindow* parent, const char* title, UsrCmd* client)
    : TPlacedFrame<TFrameWindow>(PlaceOf(kPlace), FrameCorner(parent), parent, title, client ? client : new UsrCmd,
                                 true),
      panel_(static_cast<UsrCmd*>(GetClientWindow())) {
    Attr.Style = WS_POPUP | WS_CAPTION | WS_VISIBLE | WS_CLIPCHILDREN;
    Attr.ExStyle |= WS_EX_TOOLWINDOW;
    // The range test guards the index into kPhaseTabGroups; outside 0 to 6 the panel gets no tabs.
    // Group entries 0 and 255 add none either.
    const int phase = world.game.phase;
    if (phase >= 0 && phase < 7)
        for (uint8_t group : kPhaseTabGroups[phase])
            if (group != 0 && group != 255 && group < kGroupCount) panel_->AddTab(kCommandGroups[group].label);
    world.ui.cmdOpen = 1;
}

CmdPalette::~CmdPalette() {
    world.ui.cmdOpen = 0;
    TR5MDIClient* client = MainClient();
    if (!client) return;
    // Cleared only if it still points here, so a newer panel's pointer survives.
    if (client->cmdPalette == this) client->cmdPalette = nullptr;
    // The player's turn ends.
    if (client->mainCommand.IsState(R5Command::kHeld)) client->mainCommand.Release();
    if (world.ui.senOpen && client->senPalette) client->senPalette->ShutDownWindow();
}

// The low four bits of a system command are used by Windows itself, so they are masked off before
// comparing.
void CmdPalette::EvSysCommand(uint cmdType, const TPoint& point) {
    if ((cmdType & 0xFFF0) != SC_CLOSE) return TPlacedFrame<TFrameWindow>::EvSysCommand(cmdType, point);
    TApplication* app = GetApplication();
    // Posted, not sent, so the exit is handled after this handler has returned.
    if (TWindow* main = app ? app->GetMainWindow() : nullptr) main->PostMessage(WM_COMMAND, CM_EXIT);
}
