// The dialogs that the main script and the menu run: the start dialog, the slot or scenario
// choice, and the save dialog. The dialog windows are not built yet: the start dialog answers
// "new game" and the scenario choice "cancelled", so the script goes back and forth between
// them; the save dialog runs dialog resource 1 as it stands.
#include "app/TR5MDIClient.h"
#include "core/GameFiles.h"
#include "platform/Application.h"
#include "platform/FrameWindow.h"
#include "platform/Dialog.h"

int TR5MDIClient::RunStartDialog() { return 0; }

int TR5MDIClient::ChooseScenario(int) { return 1; }

int TR5MDIClient::RunSaveDialog() {
    SuspendGuard suspend(&mainCommand);
    BuildSlotHeader();
    TApplication* app = GetApplication();
    TDialog dialog(app ? app->GetMainWindow() : nullptr, 1);
    const int result = dialog.Execute();
    if (result < 1000 || result >= 1000 + kSlotCount) return -1;
    SaveGameSlot(&mainCommand, result - 1000);
    return 0;
}
