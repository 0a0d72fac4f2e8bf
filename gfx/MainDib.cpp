/*
 * Keeps the national map canvas and draws province overlays onto it. The constructor loads every
 * overlay up front, so later drawing needs no file access. DrawKuni turns a colour state into an
 * overlay set, changes the canvas, then invalidates the matching part of the view, if there is
 * one.
 */
#include "gfx/MainDib.h"

#include <cstdio>

#include "core/World.h"
#include "gfx/BlitDib.h"
#include "res/DefaultPalette.h"
#include "gfx/KuniPlacement.h"
#include "platform/Palette.h"
#include "platform/Scroller.h"
#include "platform/Window.h"

MainDib::MainDib(TWindow* view) : R5BitMap(kWidth, kHeight), view_(view) {
    // Without a shared palette the built-in default colours are used, so the canvas has a full
    // table either way.
    if (const TPalette* shared = world.game.palette)
        CopyPaletteColors(0, *shared, 0, 256);
    else
        for (int i = 0; i < 256; ++i) Colors()[i] = kDefaultPalette[static_cast<size_t>(i)];
    for (int set = 0; set < kOverlaySets; ++set)
        for (int p = 0; p < kKuniCount; ++p) {
            char name[32];
            std::snprintf(name, sizeof name, ".\\KMAP\\MAP%d_%02d.BMP", set, p);
            overlay_[set][p] = std::make_unique<TDib>(name);
        }
}

int MainDib::OverlaySet(int state) {
    switch (state) {
        case kKuniPartial: return 1;
        case kKuniFull: return 2;
        case kKuniMarked: return 3;
        // Unlisted states, kKuniPlain among them, use the plain set.
        default: return 0;
    }
}

TRect MainDib::KuniRect(int province) const {
    const KuniPlacement& p = kKuniPlacement[province];
    // The size comes from set 0 and stands for the other sets too.
    const TDib& o = Overlay(0, province);
    const int y = p.y - kKuniPlacementYOffset;
    return {p.x, y, p.x + o.Width(), y + o.Height()};
}

void MainDib::DrawKuni(int province, int state) {
    if (province < 0 || province >= kKuniCount) return;
    const TDib& o = Overlay(OverlaySet(state), province);
    const KuniPlacement& p = kKuniPlacement[province];
    const int y = p.y - kKuniPlacementYOffset;
    BlitDib(*this, true, p.x, y, o, 0, 0, kTransparentIndex);
    if (!view_) return;
    TRect r{p.x, y, p.x + o.Width(), y + o.Height()};
    // Canvas coordinates become client coordinates: with XPos 10 and XUnit 8, canvas x 200 is
    // invalidated at 120.
    if (const TScroller* s = view_->Scroller)
        r = r.Offset(static_cast<int>(-s->XPos * s->XUnit), static_cast<int>(-s->YPos * s->YUnit));
    view_->InvalidateRect(r, false);
}

int MainDib::KuniAt(int x, int y) const { return KuniHitTest(kKuniHitMask, x, y); }
