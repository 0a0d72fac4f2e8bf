/*
 * Wraps a province map view in a placed frame, creating the view when none is passed. The open
 * flag spans construction to destruction; the click mode is set before the information lines are
 * updated.
 */
#include "gfx/InfoSenPalette.h"

#include "gfx/PalettePlace.h"
#include "gfx/SenClient.h"

uint8_t InfoSenPalette::open = 0;

InfoSenPalette::InfoSenPalette(TWindow* mainFrame, const char* caption, SenClient* view)
    : TPlacedFrame<TFrameWindow>(PlaceOf(kPlace), FrameCorner(mainFrame, 50, 50), mainFrame, caption, nullptr, true),
      view_(view ? view : new SenClient(true)) {
    SetClientWindow(view_);
    open = 1;
    view_->SetClickMode(kSenInfo);
    view_->UpdateInfoLines();
}

InfoSenPalette::~InfoSenPalette() { open = 0; }
