/*
 * Keeps a list window and the province map in step for as long as the list lives. The constructor
 * finds or opens the map, raises the list-open flag and links the two; the destructor undoes those
 * steps. Requests from the map then go through this frame to its client.
 */
#include "ui/ListPalette.h"

#include "app/TR5MDIClient.h"
#include "core/World.h"
#include "gfx/PalettePlace.h"
#include "gfx/SenClient.h"
#include "gfx/SenPalette.h"
#include "platform/text/Cp932.h"

namespace {

// The open flag is tested before the stored pointer is cast; a window of another type also gives
// null.
SenPalette* OpenMap(TR5MDIClient* client) {
    return world.ui.senOpen && client ? dynamic_cast<SenPalette*>(client->senPalette) : nullptr;
}

}  // namespace

ListPalette::ListPalette(TWindow* parent, const char* title, ListClient* client)
    : TPlacedFrame<TFloatingFrame>(PlaceOf(kPlace), FrameCorner(parent, 360, 50), parent, title,
                                   client ? client : new ListClient, true),
      client_(static_cast<ListClient*>(ClientWnd)) {
    TR5MDIClient* main = MainClient();
    SenPalette* map = OpenMap(main);
    if (!map && main) {
        map = new SenPalette(parent, u8"国内地図"_sj);
        main->senPalette = map;
        map->Create();
        openedMap_ = platform::SerialOf(map);
    }
    world.ui.listOpen = 1;
    if (map) map->View().SetListLinked(true);
}

ListPalette::~ListPalette() {
    if (IsWindow()) Destroy();
    world.ui.listOpen = 0;
    TR5MDIClient* main = MainClient();
    // This list may be the current one or the one set aside for a second list, so both pointers
    // are checked.
    if (main && main->listPalette == this) main->listPalette = nullptr;
    if (main && main->savedListPalette == this) main->savedListPalette = nullptr;
    SenPalette* map = OpenMap(main);
    if (!map) return;
    SenClient& view = map->View();
    view.SetListLinked(false);
    // The serial tells whether this list opened the map; a map that was already open is only
    // unlinked and put back to its plain click mode.
    if (platform::SerialOf(map) == openedMap_) {
        // Deferred: the map may be inside one of its handlers (a castle click that closed us).
        map->ShutDownWindow();
        return;
    }
    view.SetClickMode(kSenShowSiro);
    view.HighlightRow(-1);
    view.Invalidate(false);
}

TPoint ListPalette::Place() {
    const TPlaceRef place = PlaceOf(kPlace);
    return {place.x, place.y};
}

void ListPalette::PickCastle(int castle) { client_->MapCastleClicked(castle); }

void ListPalette::ShowRow(int row) {
    world.game.listTop = static_cast<uint16_t>(row);
    client_->ScrollTo(row);
    client_->DrawRows();
}

ListClient* CurrentListClient() {
    TR5MDIClient* main = MainClient();
    auto* palette = main ? dynamic_cast<ListPalette*>(main->listPalette) : nullptr;
    return palette ? &palette->Client() : nullptr;
}
