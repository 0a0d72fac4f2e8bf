/*
 * Builds the main window around the game client, answers F1 with the help file and silences the
 * music while the application is inactive. ProcessAppMsg handles messages before the default
 * processing and uses contextHelp to turn the next menu command into a help request. OpenHelp
 * records a successful opening, which CanClose needs to quit the help.
 */
#include "app/TR5App.h"

#include <memory>

#include "app/TR5MDIClient.h"
#include "core/World.h"
#include "platform/DecoratedMDIFrame.h"
#include "platform/Help.h"
#include "platform/Window.h"
#include "platform/text/Cp932.h"
#include "res/MenuIds.h"
#include "sound/Music.h"

namespace {
constexpr const char* kHelpFile = ".\\VESKA.HLP";
}  // namespace

TR5App::TR5App() : TApplication(u8"ヴェスカ ～ロマルダン～"_sj) {}

void TR5App::InitMainWindow() {
    auto client = std::make_unique<TR5MDIClient>();
    // release() gives the client up to the frame, so the unique_ptr does not delete it as well.
    auto* frame = new TDecoratedMDIFrame(GetName(), kMainMenuId, *client.release(), false);
    frame->SetIcon(kAppIconId);
    frame->SetIconSm(kAppIconId);
    SetMainWindow(frame);
    frame->SetMenuDescr(kMainMenuId);
    frame->SetAcceleratorTable(kMainAcceleratorsId);
    EnableCtl3d(true);
    nCmdShow = SW_HIDE;
}

bool TR5App::OpenHelp(uint command, uint32_t data) {
    const bool opened = WinHelp(GetMainWindow(), kHelpFile, command, data);
    if (opened) helpUsed = true;
    return opened;
}

bool TR5App::ProcessAppMsg(TMsg& msg) {
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1) {
        uint highlighted = 0;
        // With a menu item highlighted, the posted Return makes the item send its WM_COMMAND,
        // which the branch below answers with the item's help topic.
        if (platform::GetMenuHighlight(highlighted)) {
            contextHelp = true;
            if (GetMainWindow()) GetMainWindow()->PostMessage(WM_KEYDOWN, VK_RETURN);
            return true;
        }
        if (GetKeyState(VK_SHIFT) & 0x8000) return false;
        OpenHelp(HELP_FINDER, 0);
        return true;
    }
    if (msg.message == WM_COMMAND && (contextHelp || (GetKeyState(VK_F1) & 0x8000))) {
        contextHelp = false;
        OpenHelp(HELP_CONTEXT, msg.wParam);
        // Returning true ends the handling here, so the chosen command itself does not run.
        return true;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE && contextHelp) {
        contextHelp = false;
        if (GetMainWindow()) GetMainWindow()->SetCursor(0);
    }
    return TApplication::ProcessAppMsg(msg);
}

bool TR5App::CanClose() {
    const bool allowed = TApplication::CanClose();
    if (allowed && helpUsed) WinHelp(GetMainWindow(), kHelpFile, HELP_QUIT, 0);
    return allowed;
}

void TR5App::EvActivateApp(bool active) {
    TR5MDIClient* client = MainClient();
    if (active) {
        world.ui.appActive = 1;
        if (world.game.bgmOn == 1 && client) client->PlayMidi(world.musicTrack);
    } else {
        world.ui.appActive = 0;
        if (world.musicTrack != -1 && client) {
            // The player is stopped directly and musicTrack is not changed here, so activation
            // knows which tune to resume.
            client->music->Stop();
            client->music->Close();
        }
    }
}

bool TR5App::EvCommand(uint id, int notifyCode, TWindow* control) {
    if (id == kCmHelp) {
        OpenHelp(HELP_FINDER, 0);
        return true;
    }
    return TApplication::EvCommand(id, notifyCode, control);
}
