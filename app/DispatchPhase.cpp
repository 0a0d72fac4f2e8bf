// The game loop: one code of the main script per timer tick, routed by its major code.
#include "app/TR5MDIClient.h"
#include "core/DataCheck.h"
#include "core/EventAccess.h"
#include "core/GameFiles.h"
#include "core/World.h"
#include "platform/Application.h"
#include "platform/FrameWindow.h"
#include "platform/MessageBox.h"
#include "platform/text/Cp932.h"

// Runs one script code per call. The top byte picks the action: 0x12000000 shifts down to 0x12 and
// runs the start dialog. The cast to unsigned keeps the shift from copying the sign, so -1 gives
// 0xFF, which matches no case.
void TR5MDIClient::DispatchPhase() {
    GameBlock& g = world.game;
    try {
        const uint32_t major = static_cast<uint32_t>(mainCommand.Step()) >> 24;
        switch (major) {
            case 0x01: CheckScenarioFiles(&mainCommand); break;
            case 0x02:
                // A non-zero answer means that no folder was chosen, so the script returns to the
                // start dialog.
                if (ChooseScenario(startAnswer_) != 0) mainCommand.Seek(StepCode(0x12));
                break;
            case 0x03: RunDataCheck(&mainCommand); break;
            case 0x04: SeasonPhase(); break;
            case 0x05: ArmamentPhase(); break;
            case 0x06: PolicyPhase(); break;
            case 0x07: OperationPhase(); break;
            case 0x08: IndependentPhase(); break;
            case 0x09: KassenPhase(); break;
            case 0x0B: CheckGameEnd(); break;
            case 0x0C: mainCommand.Seek(StepCode(0x16)); break;
            case 0x0D: ResetScreen(); break;
            case 0x0E: QuitGame(); break;
            case 0x0F:
                if (!g.startShown) mainCommand.Seek(StepCode(0x0E));
                break;
            case 0x11: OpenStatusPalettes(); break;
            case 0x12: startAnswer_ = RunStartDialog(); break;
            case 0x13: g.gameStarted = 1; break;
            case 0x14:
                if (!g.gameStarted) mainCommand.Seek(StepCode(0x0F));
                break;
            case 0x15: g.gameRunning = 1; break;
            case 0x16:
                if (!g.gameRunning) mainCommand.Seek(StepCode(0x14));
                break;
            case 0xF0: events->Tick(); break;
            default: break;  // -1 while suspended, and codes without a step
        }
    } catch (...) {
        // Nothing thrown by a step may escape into the timer's caller; the game ends in an orderly
        // way instead.
        StepFailed();
    }
}

void TR5MDIClient::StepFailed() {
    mainCommand.Suspend();
    // With this flag clear, CanClose neither asks the player nor refuses because a command is
    // busy.
    world.ui.closeCheck = 0;
    if (world.ui.msgOpen) SetMsgPaletteClosable(true);
    // The timer stops before the message box, whose message loop could otherwise deliver more
    // ticks.
    KillTimer(1);
    TApplication* app = GetApplication();
    MessageBox(app ? app->GetMainWindow() : nullptr, u8"ゲーム中に問題が発生しました。終了します"_sj, u8"エラー"_sj,
               MB_OK | MB_ICONINFORMATION);
    CloseWindow();
}
