/*
 * Carries out the requests of the game-end checks on the main window. BeginChecks and EndChecks
 * work as a pair: resume_ remembers whether the main command was running, so a command that was
 * already halted is not started by mistake. The endings run through RunEnding while the frame is
 * hidden.
 */
#include "ending/MainEndHost.h"

#include "app/TR5MDIClient.h"
#include "ending/GameEndTexts.h"
#include "ending/TEndingWin.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/FrameWindow.h"
#include "platform/MessageBox.h"
#include "platform/WindowManager.h"

void MainEndHost::BeginChecks() {
    client_.StopMidi();
    resume_ = client_.mainCommand.IsState(R5Command::kRunning);
    if (resume_) client_.mainCommand.Suspend();
    client_.KillTimer(1);
    platform::WindowManager& wm = platform::WindowManager::Get();
    // Stops when no message waits; the limit of 10000 keeps a steady stream of messages from
    // holding the checks up.
    for (int i = 0; i < 10000 && wm.PumpOne(false); ++i) {
    }
}

void MainEndHost::EndChecks() {
    client_.SetTimer(1, 100);
    if (resume_) client_.mainCommand.Resume();
}

void MainEndHost::Pause(int ms) { platform::PumpMessagesUntil(platform::GetTickCount() + static_cast<uint32_t>(ms)); }

void MainEndHost::PlayEnding(int type, bool gameOver) {
    TWindow* frame = client_.TopLevel();
    // Nothing is shown again on this path, since the game is over and LeaveGame follows.
    if (gameOver) {
        client_.DeleteCommandPalette();
        client_.CloseStatusPalettes();
        frame->ShowWindow(SW_HIDE);
        RunEnding(&client_, type);
        return;
    }
    // The regent's ending: the palettes and the frame only hidden, and shown again after.
    TWindow* palettes[] = {client_.cmdPalette, client_.daimPalette, client_.kuniPalette, client_.msgPalette};
    // A palette may never have been created or may already be closed, so pointer and window are
    // both tested.
    for (TWindow* p : palettes)
        if (p && p->IsWindow()) p->ShowWindow(SW_HIDE);
    frame->ShowWindow(SW_HIDE);
    RunEnding(&client_, type);
    frame->ShowWindow(SW_SHOW);
    for (TWindow* p : palettes)
        if (p && p->IsWindow()) p->ShowWindow(SW_SHOW);
}

bool MainEndHost::AskPlayOn() {
    TApplication* app = client_.GetApplication();
    return MessageBox(client_.TopLevel(), kAskPlayOn, app ? app->GetName() : nullptr, MB_YESNO) == IDYES;
}

void MainEndHost::LeaveGame() {
    client_.DeleteCommandPalette();
    client_.CloseStatusPalettes();
    client_.TopLevel()->ShowWindow(SW_HIDE);
    client_.mainCommand.Reset();
}
