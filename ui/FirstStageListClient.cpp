/*
 * Passes a row click to the host's Select and, once accepted, swaps the first list for the second,
 * which is owned by the first frame and so depends on it staying alive.
 */
#include "ui/FirstStageListClient.h"

#include "app/TR5MDIClient.h"
#include "ui/CommandHost.h"
#include "ui/CommandLists.h"
#include "ui/ListPalette.h"
#include "ui/SecondStageListClient.h"
#include "ui/SecondStageListPalette.h"

FirstStageListClient::FirstStageListClient(int command) : CommandListClient(command, ListRows::Gundan) {}

int FirstStageListClient::SelectRow(int entry) {
    if (SecondStageListPalette::open) return 1;  // its targets are being chosen
    CommandHost* host = Host();
    if (!host || host->Select(Command(), entry) != 0) return 1;
    OpenSecondList();
    return 1;
}

int FirstStageListClient::UnselectRow(int entry) {
    if (CommandHost* host = Host()) host->Unselect(Command(), entry);
    return 1;
}

void FirstStageListClient::OpenSecondList() {
    TR5MDIClient* main = MainClient();
    TWindow* first = GetParent();
    CommandHost* host = Host();
    if (!main || !first || !host) return;
    // Measured now, because the frame is shrunk to 0 by 0 below.
    const TRect whole = first->GetWindowRect();
    ListPalette* second = BuildSecondList(Command(), first, whole.Size());
    if (!second) return;
    // The first list vanishes in its place: its window lives on, unseen, until the second goes.
    const TPoint place = ListPalette::Place();
    first->SetWindowPos(nullptr, place.x, place.y, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    SetHoverRow(-1);
    // The first list is saved before the slot is taken over, and Targets runs with the second list
    // already in the slot but its window not yet created.
    main->savedListPalette = main->listPalette;
    main->listPalette = second;
    host->Targets(Command());
    second->Create();
}
