// The main client opens the first list of the running command.
#include "app/TR5MDIClient.h"
#include "core/World.h"
#include "platform/Application.h"
#include "ui/CommandLists.h"
#include "ui/ListPalette.h"

// Does nothing new if a list is already open or the command's list is marked byStart, but still
// sets the map mode and rebuilds whatever list is current. listPalette is set before Create, so
// code that runs during creation already finds the list.
void TR5MDIClient::OpenCommandList() {
    const CommandList* kind = CommandListOf(world.game.command);
    if (!world.ui.listOpen && kind && !kind->byStart) {
        TApplication* app = TApplication::Current();
        ListPalette* palette = BuildCommandList(world.game.command, app ? app->GetMainWindow() : nullptr);
        listPalette = palette;
        palette->Create();
    }
    ListClient* list = CurrentListClient();
    if (!world.ui.listOpen || !list) return;
    list->SetMapMode(MapKindOf(kind ? kind->rows : list->Rows()));
    RebuildList(false);
}
