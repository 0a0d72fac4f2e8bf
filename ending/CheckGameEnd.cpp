// The game-end and court-title checks (major code 0x0B) of the main client: the
// window-free checks, with the main window's pauses, endings and question.
#include "app/TR5MDIClient.h"
#include "ending/GameEndChecks.h"
#include "ending/GameEndHost.h"
#include "ending/RunEnding.h"
#include "ending/EndingTexts.h"
#include "core/World.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/FrameWindow.h"
#include "platform/MessageBox.h"
#include "platform/WindowManager.h"

void TR5MDIClient::CheckGameEnd() {
    class MainEndHost final : public GameEndHost {
    public:
        explicit MainEndHost(TR5MDIClient& c) : c_(c) {}

        void BeginChecks() override {
            c_.StopMidi();
            resume_ = c_.mainCommand.IsState(R5Command::kRunning);
            if (resume_) c_.mainCommand.Suspend();
            c_.KillTimer(1);
            platform::WindowManager& wm = platform::WindowManager::Get();
            for (int i = 0; i < 10000 && wm.PumpOne(false); ++i) {
            }
        }
        void EndChecks() override {
            c_.SetTimer(1, 100);
            if (resume_) c_.mainCommand.Resume();
        }
        void Pause(int ms) override { platform::PumpMessagesUntil(platform::GetTickCount() + static_cast<uint32_t>(ms)); }
        void PlayEnding(int type, bool gameOver) override {
            TWindow* frame = c_.TopLevel();
            if (gameOver) {
                c_.DeleteCommandPalette();
                c_.CloseStatusPalettes();
                frame->ShowWindow(SW_HIDE);
                RunEnding(frame, type);
                return;
            }
            TWindow* palettes[] = {c_.cmdPalette, c_.daimPalette, c_.kuniPalette, c_.msgPalette};
            for (TWindow* p : palettes)
                if (p && p->IsWindow()) p->ShowWindow(SW_HIDE);
            frame->ShowWindow(SW_HIDE);
            RunEnding(frame, type);
            frame->ShowWindow(SW_SHOW);
            for (TWindow* p : palettes)
                if (p && p->IsWindow()) p->ShowWindow(SW_SHOW);
        }
        bool AskPlayOn() override { TApplication* app = c_.GetApplication();
            return MessageBox(c_.TopLevel(), kAskPlayOn, app ? app->GetName() : nullptr, MB_YESNO) == IDYES; }
        void LeaveGame() override {
            c_.DeleteCommandPalette();
            c_.CloseStatusPalettes();
            c_.TopLevel()->ShowWindow(SW_HIDE);
            c_.mainCommand.Reset();
        }

    private:
        TR5MDIClient& c_;
        bool resume_ = false;
    };
    MainEndHost host(*this);
    RunGameEndChecks(host);
}
