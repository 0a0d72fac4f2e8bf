/*
 * Keeps open grids stacked through below_: the constructor puts the palette in the main client's
 * slot and the destructor hands back the one it found.
 */
#include "ui/DaimListPalette.h"

#include "app/TR5MDIClient.h"
#include "gfx/PalettePlace.h"

int DaimListPalette::openCount_ = 0;

DaimListPalette::DaimListPalette(TWindow* parent, const char* title, DaimListClient* client)
    : TPlacedFrame<TFloatingFrame>(PlaceOf(kPlace), FrameCorner(parent), parent, title,
                                   client ? client : new DaimListClient, true),
      client_(static_cast<DaimListClient*>(ClientWnd)) {
    TR5MDIClient* main = MainClient();
    below_ = main ? main->daimListPalette : nullptr;
    if (main) main->daimListPalette = this;
    ++openCount_;
}

DaimListPalette::~DaimListPalette() {
    // The window goes first, so that handlers run by Destroy still find the grid counted as open.
    if (IsWindow()) Destroy();
    --openCount_;
    if (TR5MDIClient* main = MainClient(); main && main->daimListPalette == this) main->daimListPalette = below_;
}

DaimListClient* CurrentDaimListClient() {
    TR5MDIClient* main = MainClient();
    // The slot can hold a plain window, so another kind gives null.
    auto* palette = main ? dynamic_cast<DaimListPalette*>(main->daimListPalette) : nullptr;
    return palette ? &palette->Client() : nullptr;
}
