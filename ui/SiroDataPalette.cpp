/*
 * Opens a castle data window on the heap, gives its view the castle before the window is created,
 * and starts it at the place of whichever province window is in use.
 */
#include "ui/SiroDataPalette.h"

#include "gfx/InfoSenPalette.h"
#include "gfx/PalettePlace.h"
#include "gfx/SenClient.h"
#include "gfx/SenPalette.h"
#include "platform/text/Cp932.h"

namespace {

TPoint FirstPlace() {
    const TPlaceRef map = PlaceOf(InfoSenPalette::open ? InfoSenPalette::kPlace : SenPalette::kPlace);
    return {map.x, map.y};
}

}  // namespace

SiroDataPalette::SiroDataPalette(TWindow* owner, const char* title, SiroDataClient* client)
    : InfoPalette(PlaceOf(kPlace), FirstPlace(), owner, title, client) {}

TWindow* SiroDataPalette::Open(SenClient& view, int castle) {
    auto* palette = new SiroDataPalette(&view, u8"城情報"_sj);
    // The castle is set between construction and Create, so the view already knows it when the
    // window appears.
    palette->View().SetSiro(castle);
    palette->Create();
    return palette;
}
