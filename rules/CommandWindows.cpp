// The main client's side of the windows of the policy and operations commands: the port's
// operations on the lists, the grids and the maps, and the corps handed between them.
#include "rules/CommandWindows.h"

#include <memory>

#include "app/TR5MDIClient.h"
#include "core/GameFiles.h"
#include "core/World.h"
#include "gfx/SenClient.h"
#include "gfx/SenPalette.h"
#include "gfx/TR5Window.h"
#include "rules/CommandSteps.h"
#include "platform/Application.h"
#include "platform/text/Cp932.h"
#include "ui/ComLists.h"
#include "ui/CommandLists.h"
#include "ui/ListPalette.h"

namespace {

// Null when the map is not flagged open or the palette is of another class; the redraw methods
// below then do nothing.
SenClient* ProvinceMap(TR5MDIClient& main) {
    auto* palette = world.ui.senOpen ? dynamic_cast<SenPalette*>(main.senPalette) : nullptr;
    return palette ? &palette->View() : nullptr;
}

SecondStageListClient* SecondList() { return dynamic_cast<SecondStageListClient*>(CurrentListClient()); }

}  // namespace

// The mark is read from the shared list buffer, so this has to run before the buffer is refilled
// with the second list's rows. The corps, which may be -1, is answered even when no second list is
// there to receive it.
int HandChosenCorps() {
    const int corps = commands::ChosenCorps();
    if (SecondStageListClient* second = SecondList()) second->SetGundan(corps);
    return corps;
}

// Reads back what HandChosenCorps stored, so the corps stays known after the first list's rows are
// gone.
int SecondListCorps() {
    const SecondStageListClient* second = SecondList();
    return second ? second->GetGundan() : -1;
}

int GridCorps() {
    const auto* grid = dynamic_cast<const CommandGridClient*>(CurrentDaimListClient());
    return grid ? grid->GetGundan() : -1;
}

void TR5MDIClient::BuildOwnList() {
    const CommandList* kind = CommandListOf(world.game.command);
    // Does nothing while a list is already open, or for a command whose list is not one that the
    // start builds itself.
    if (world.ui.listOpen || !kind || !kind->byStart) return;
    TApplication* app = TApplication::Current();
    ListPalette* palette = BuildCommandList(world.game.command, app ? app->GetMainWindow() : nullptr);
    // Stored before Create, so code that runs during creation already finds the new palette here.
    listPalette = palette;
    palette->Create();
}

void TR5MDIClient::HideCommandList() {
    auto* list = dynamic_cast<ListPalette*>(listPalette);
    if (!world.ui.listOpen || !list) return;
    // A second list hides the map that its first list opened.
    const auto* first = dynamic_cast<ListPalette*>(savedListPalette);
    // The map goes only if one of the two lists opened it; a map that was already open before them
    // stays visible.
    const bool openedMap = list->OpenedMap() || (first && first->OpenedMap());
    list->ShowWindow(SW_HIDE);
    if (openedMap && world.ui.senOpen && senPalette) senPalette->ShowWindow(SW_HIDE);
}

void TR5MDIClient::HideDaimyoGrid() {
    if (!daimListPalette) return;
    const TPoint place = ListPalette::Place();
    // The grid is not hidden but moved to the list's place and given a size of 0 by 0, since
    // SWP_NOSIZE is absent. SWP_NOREDRAW leaves the screen as it was.
    daimListPalette->SetWindowPos(nullptr, place.x, place.y, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void TR5MDIClient::RunEnvoyResultGrid() {
    // The palette belongs to this call and is destroyed on return, so nothing may keep a pointer
    // to it after Execute.
    std::unique_ptr<DaimListPalette> palette(
        new Com36InfoDaimListPalette(MainFrame(), u8"大名一覧(使者派遣結果)"_sj, new Com36InfoDaimListClient));
    MakeDaimyoList();
    DrawDaimyoList();
    palette->Execute();
}

void TR5MDIClient::SetKuniClickMode(int mode) {
    // Without an open map the mode is dropped, not remembered for a map opened later.
    if (world.ui.mapOpen && mapWindow) mapWindow->leftMode = mode;
}

void TR5MDIClient::LoadKuniRecord(int province) { LoadSenzyutu(&mainCommand, province); }

void TR5MDIClient::RedrawProvinceMap() {
    if (SenClient* map = ProvinceMap(*this)) map->RedrawKuniMap();
}

void TR5MDIClient::RedrawProvinceIcons() {
    if (SenClient* map = ProvinceMap(*this)) map->RedrawIcons();
}

void TR5MDIClient::SetListMapHighlight(bool on) {
    // The current list client is asked for only while a list is open; otherwise the request is
    // ignored.
    if (ListClient* list = world.ui.listOpen ? CurrentListClient() : nullptr) list->SetMapHighlight(on);
}
