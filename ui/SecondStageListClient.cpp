/*
 * Runs the second step of a two-stage command and hands over to the first list when it ends.
 * SelectRow chains TargetSelect and Execute, and on success sets `executed` and closes. The
 * destructor reads that flag to either close the first list as well or refill it and put it back
 * in place.
 */
#include "ui/SecondStageListClient.h"

#include "app/TR5MDIClient.h"
#include "core/World.h"
#include "platform/text/Cp932.h"
#include "ui/CommandHost.h"
#include "ui/ListPalette.h"

SecondStageListClient::SecondStageListClient(int command, ListRows rows, TSize firstSize)
    : CommandListClient(command, rows, false), firstSize_(firstSize) {
    SetSingleButton(true, u8"閉じる"_sj);
    if (rows == ListRows::Kuni) EnablePageButton(false);
}

int SecondStageListClient::SelectRow(int entry) {
    CommandHost* host = Host();
    // A refusal by either call leaves the list open for another choice.
    if (!host || host->TargetSelect(Command(), entry) != 0) return 1;
    if (host->Execute(Command()) != 0) return 1;
    // Set before the list closes: its closing reads it.
    executed = 1;
    CmDecide();
    return 1;
}

int SecondStageListClient::UnselectRow(int entry) {
    if (CommandHost* host = Host()) host->TargetUnselect(Command(), entry);
    return 1;
}

// Rank 2 gives 10 * 3 * 3 = 90 for command 41 and 20 * 3 = 60 for the default case. A player
// number outside the table counts as rank 0.
void SecondStageListClient::ResetTotals() const {
    GameBlock& g = world.game;
    const int rank = world.game.playerDaimyo < kDaimyoCount ? world.daimyo[world.game.playerDaimyo].rank : 0;
    switch (Command()) {
        case 40:
            g.listAmount = 0;
            g.listCost = 3;
            break;
        case 41:
            g.listAmount = static_cast<uint16_t>(10 * (rank + 1) * (rank + 1));
            g.listCost = 2;
            break;
        default:
            g.listAmount = static_cast<uint16_t>(20 * (rank + 1));
            g.listCost = 3;
            break;
    }
}

// The frame has gone with its clean-up (the second-list flag, the list-open flag, the map
// reset); the first list takes its place again.
SecondStageListClient::~SecondStageListClient() {
    TR5MDIClient* main = MainClient();
    CommandHost* host = Host();
    if (!main || !host) return;
    auto* first = dynamic_cast<ListPalette*>(main->savedListPalette);
    // The saved pointer is moved back to current and then cleared, so the first list is known in
    // one place only.
    main->listPalette = main->savedListPalette;
    main->savedListPalette = nullptr;
    if (!first) return;  // the first list is going as well
    host->MakeGundanList();
    world.game.listPage = 0;
    ResetTotals();
    host->DrawList(ListRows::Gundan);
    // The second frame's destructor cleared this flag, though the first list is still there.
    world.ui.listOpen = 1;
    first->Client().SetMapMode(kMapGundan);
    if (executed) {
        first->ShutDownWindow();
        return;
    }
    const TPoint place = ListPalette::Place();
    first->SetWindowPos(nullptr, place.x, place.y, firstSize_.cx, firstSize_.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}
