/*
 * Shows an event picture in a frame by taking over a block of shared palette entries while the
 * window lives. The constructor saves those entries and loads the picture, Paint realises the
 * palette before drawing, and GiveBackColours puts the saved entries back.
 */
#include "gfx/EvClient.h"

#include "core/World.h"
#include "gfx/DCDibDevice.h"
#include "gfx/SharedPalette.h"
#include "platform/Palette.h"
#include "platform/text/Cp932.h"
#include "season/EventNames.h"

namespace {
constexpr const char* kFrameFile = ".\\EVENT\\EWAKU.BMP";
}  // namespace

EvClient::EvClient(int picture) : CanvasWindow<TWindow>(nullptr), canvas_(kFrameFile) {
    Attr.W = kWidth;
    Attr.H = kHeight;
    if (picture < 0 || picture >= kEventPictureCount) throw TXBitmapLoad("no event picture " + std::to_string(picture));
    if (!world.game.palette) throw TXBitmapLoad("no shared palette for the event picture");
    TPalette& shared = *world.game.palette;
    // Must come before LoadPicture64, which replaces these entries with the picture's own colours.
    shared.GetPaletteEntries(kPictureColourFirst, kPictureColourCount, borrowed_.data());
    LoadPicture64(canvas_, kEventPictures[picture].file, 8, 8, shared);
    holding_ = true;
}

void EvClient::GiveBackColours() {
    if (!holding_ || !world.game.palette) return;
    // Cleared before the comparison, so a refused return is not tried again later.
    holding_ = false;
    TPalette& shared = *world.game.palette;
    for (int i = kPictureColourFirst; i < kPictureColourFirst + kPictureColourCount; ++i) {
        const TPaletteEntry& e = shared.Entry(i);
        const TRgbQuad& q = canvas_.Colors()[i];
        // The canvas table still holds this picture's colours. A difference means the entries now
        // serve something else, which restoring would discolour.
        if (e.red != q.red || e.green != q.green || e.blue != q.blue) return;  // taken since
    }
    shared.SetPaletteEntries(kPictureColourFirst, kPictureColourCount, borrowed_.data());
}

void EvClient::Paint(TDC& dc, bool, TRect&) {
    RealiseSharedPalette(dc);
    DCDibDevice device(dc);
    canvas_.Draw(device);
}
