// The dialogs that the main script, the menu and the commands run: the start dialog, the
// scenario or slot choice and its load, the save dialog, the choice of a house and of the
// difficulty for a new game, and the confirmation of a command. Each runs modally over the
// main window with the sequencer suspended.
#include <cstdio>
#include <string>

#include "app/Confirm.h"
#include "app/HouseChoice.h"
#include "app/Level.h"
#include "app/LoadDlg.h"
#include "app/NewDataDlg.h"
#include "app/SelDaimyou.h"
#include "app/StartDlg.h"
#include "app/TR5MDIClient.h"
#include "core/DataFile.h"
#include "core/GameFiles.h"
#include "core/NameFormat.h"
#include "core/TableValidation.h"
#include "core/Texts.h"
#include "core/World.h"
#include "gfx/MainDib.h"
#include "gfx/NationalMap.h"
#include "gfx/TR5Window.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/FrameWindow.h"
#include "res/DialogIds.h"

namespace {

// Runs a dialog with the sequencer suspended (when it runs) and answers its result.
int RunModal(TDialog& dialog, R5Command& command) {
    SuspendGuard suspend(&command);
    return dialog.Execute();
}

// The line chosen in a line dialog, or -1 (cancelled).
int ChosenLine(int result, int lines) {
    const int line = result - kLineResult;
    return line >= 0 && line < lines ? line : -1;
}

// The five slot lines: a slot shows its header; in load mode only a slot that loads whole can
// be chosen, and one that would not shows as damaged. In save mode every slot can be chosen.
void FillSlotLines(LoadDlg& dialog, R5Command& command, bool saveMode) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::string name = GameFolder(slot) + "SYSTEM.BIN";
        CheckDataFile(&command, name);  // every slot holds a header
        const bool loadable = SlotLoadable(&command, slot);
        SlotHeader header;
        if (!TryReadDataFile(&command, name, &header, sizeof header).ok || !ValidSlotHeader(header, true)) {
            dialog.SetItem(slot, kSlotLineDamaged, saveMode);
            continue;
        }
        world.slots[slot] = header;
        std::string line;
        const bool used = FormatSlotLine(&command, slot, line);
        if (used && !loadable) line = kSlotLineDamaged;
        dialog.SetItem(slot, line.c_str(), saveMode || loadable);
    }
}

// A question stands clear of the national map, whose colours often show what it asks about
// (the province where a general appears, the house chosen): moved below the map's window when
// the two overlap and it fits on the screen there.
void PlaceClearOf(TDialog& dialog, const TWindow& map) {
    const TRect m = map.GetWindowRect();
    const TRect d = dialog.GetWindowRect();
    if (d.Intersect(m).IsEmpty() || m.bottom + d.Height() > platform::kDesktopHeight) return;
    dialog.MoveWindow(d.left, m.bottom, d.Width(), d.Height());
}

}  // namespace

int TR5MDIClient::RunStartDialog() {
    StartDlg dialog(MainFrame());
    const int result = RunModal(dialog, mainCommand);
    if (result == StartDlg::kNewGame) return 0;
    if (result == StartDlg::kContinue) return 1;
    // 終了: the program ends without asking.
    world.ui.closeCheck = 0;
    mainCommand.Suspend();
    CloseWindow();
    return 0;
}

int TR5MDIClient::ChooseScenario(int answer) {
    const bool continuing = answer == 1;
    // Clicks on the national map are ignored while the dialog runs.
    int modes[2] = {TR5Window::kNoClick, TR5Window::kNoClick};
    if (world.ui.mapOpen && mapWindow) {
        modes[0] = mapWindow->leftMode;
        modes[1] = mapWindow->rightMode;
        mapWindow->leftMode = mapWindow->rightMode = TR5Window::kNoClick;
    }
    int folder = -1;
    if (continuing) {
        LoadDlg dialog(MainFrame());
        FillSlotLines(dialog, mainCommand, false);
        folder = ChosenLine(RunModal(dialog, mainCommand), LoadDlg::kLines);
    } else {
        NewDataDlg dialog(MainFrame());
        for (int i = 0; i < NewDataDlg::kLines; ++i) {
            ReadSlotHeader(&mainCommand, kSlotCount + i);
            std::string line;
            FormatSlotLine(&mainCommand, kSlotCount + i, line);
            dialog.SetItem(i, line.c_str(), true);
        }
        const int line = ChosenLine(RunModal(dialog, mainCommand), NewDataDlg::kLines);
        if (line >= 0) folder = kSlotCount + line;
    }
    if (world.ui.mapOpen && mapWindow) {
        mapWindow->leftMode = modes[0];
        mapWindow->rightMode = modes[1];
    }
    if (folder < 0) return 1;
    if (TWindow* frame = MainFrame()) frame->ShowWindow(SW_SHOW);
    LoadGameFolder(&mainCommand, folder);
    if (world.ui.msgOpen) SetMsgPaletteClosable(true);
    return 0;
}

int TR5MDIClient::RunSaveDialog() {
    BuildSlotHeader();
    LoadDlg dialog(MainFrame());
    dialog.SetSaveMode(true);
    FillSlotLines(dialog, mainCommand, true);
    const int slot = ChosenLine(RunModal(dialog, mainCommand), LoadDlg::kLines);
    if (slot < 0) return -1;
    SaveGameSlot(&mainCommand, slot);
    return 0;
}

int TR5MDIClient::PickPlayerDaimyo() {
    GameBlock& g = world.game;
    g.mapHold = 0;
    ShowSelectableKuni();
    if (!world.ui.msgOpen) OpenMsgPalette(u8"メッセージ"_sj);
    SetMsgPaletteClosable(false);
    g.messagePrefix[0] = '\0';
    ShowMessage(kMsgPickDaimyo);
    if (mapWindow) mapWindow->leftClick = {-1, -1};
    SuspendGuard suspend(&mainCommand);
    world.ui.safePoint = 0;
    int house = -1;
    while (house < 0) {
        // The map stores its last click; the loop waits for it, pumping messages.
        const uint32_t deadline = platform::GetTickCount() + 100;
        platform::PumpMessagesUntil(deadline);
        if (static_cast<int32_t>(platform::GetTickCount() - deadline) < 0) break;  // the program is ending
        const MainDib* map = nationalMap->Canvas();
        if (!map || !mapWindow || mapWindow->leftClick.x < 0) continue;
        const TPoint click = mapWindow->leftClick;
        mapWindow->leftClick = {-1, -1};
        const int province = map->KuniAt(click.x, click.y);
        g.currentKuni = province < 0 ? kNone8 : static_cast<uint8_t>(province);
        if (province < 0 || world.kuni[province].mapState != kKuniFull) continue;
        const int chosen = ChooseDaimyoInKuni(province);
        if (chosen < 0) continue;
        ColourKuniMap(chosen, 1);
        char question[64];
        std::snprintf(question, sizeof question, kAskStartWith, DaimyoName(chosen).c_str());
        if (Confirm(question, kButtonDecide, kButtonCancel) == 0) {
            house = chosen;
        } else {
            ShowMessage(kMsgPickDaimyo);
            ShowSelectableKuni();
        }
    }
    world.ui.safePoint = 1;
    return house;
}

int TR5MDIClient::ChooseDaimyoInKuni(int province) {
    const std::vector<int> houses = KuniHouses(province);
    SelDaimyou dialog(MainFrame());
    for (size_t i = 0; i < houses.size(); ++i) dialog.SetItem(static_cast<int>(i), HouseChoiceLine(houses[i]).c_str());
    const int line = ChosenLine(RunModal(dialog, mainCommand), static_cast<int>(houses.size()));
    return line < 0 ? -1 : houses[static_cast<size_t>(line)];
}

int TR5MDIClient::ChooseLevel() {
    Level dialog(MainFrame());
    const int result = RunModal(dialog, mainCommand);
    return result >= 0 && result <= 2 ? result : 2;
}

int TR5MDIClient::Confirm(const char* question, const char* button1, const char* button2) {
    ::Confirm dialog(MainFrame());
    dialog.SetText(kCaptionConfirm, question, button1, button2);
    if (dialog.Create() && world.ui.mapOpen && mapWindow && mapWindow->IsWindowVisible()) PlaceClearOf(dialog, *mapWindow);
    return RunModal(dialog, mainCommand) == 1 ? 0 : 1;
}
