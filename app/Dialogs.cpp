// The dialogs that the main script and the menu run: the start dialog, the slot or scenario
// choice, and the save dialog. The dialog classes are not built yet: the start dialog answers
// "new game" and the scenario choice "cancelled", so the script goes back and forth between
// them; the save dialog runs the slot dialog's resource as it stands (only its cancel button
// answers) and saves into the slot it answers.
#include "app/TR5MDIClient.h"
#include "core/GameFiles.h"
#include "platform/Application.h"
#include "platform/FrameWindow.h"
#include "platform/Dialog.h"
#include "res/MenuIds.h"

int TR5MDIClient::RunStartDialog() { return 0; }

int TR5MDIClient::ChooseScenario(int) { return 1; }

int TR5MDIClient::Confirm(const char*, const char*, const char*) { return 1; }

int TR5MDIClient::RunSaveDialog() {
    SuspendGuard suspend(&mainCommand);
    BuildSlotHeader();
    TApplication* app = GetApplication();
    TDialog dialog(app ? app->GetMainWindow() : nullptr, kSlotDialogId);
    const int result = dialog.Execute();
    if (result < 1000 || result >= 1000 + kSlotCount) return -1;
    SaveGameSlot(&mainCommand, result - 1000);
    return 0;
}
