// MainDib: the 640 x 288 canvas of the national map and the overlays that colour its 68
// provinces: four sets, one per colour state, each province's picture drawn over the base map
// with magenta (255) left out.
#pragma once

#include <array>
#include <memory>

#include "core/Records.h"
#include "gfx/R5BitMap.h"

class TWindow;

// Colour states of a province on the map (a province's `mapState`).
constexpr int kKuniFull = 2;     // the house holds 80 % or more
constexpr int kKuniPartial = 3;  // 1 to 79 %
constexpr int kKuniPlain = 4;
constexpr int kKuniMarked = 6;   // a selection or a highlight

class MainDib : public R5BitMap {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 288;
    static constexpr int kOverlaySets = 4;

    // The canvas, its colour table a copy of the shared palette, and the 272 overlays
    // ".\KMAP\MAP<set>_<province>.BMP"; throws TXBitmapLoad naming a file that cannot be loaded.
    // `view` is the window whose area a drawn province invalidates (none: nothing is invalidated).
    explicit MainDib(TWindow* view = nullptr);

    // The overlay set that shows a colour state: 0 plain, 1 partial, 2 full, 3 marked.
    static int OverlaySet(int state);

    // Lays the state's overlay of the province over the canvas at its place and invalidates that
    // rectangle of the view (moved by the view's scroll position), without erasing. It does not
    // write the province's `mapState`.
    void DrawKuni(int province, int state);
    // The province under a canvas point, or -1.
    int KuniAt(int x, int y) const;
    // Where a province's overlays lie on the canvas.
    TRect KuniRect(int province) const;

    const TDib& Overlay(int set, int province) const { return *overlay_[set][province]; }
    TWindow* View() const { return view_; }

private:
    TWindow* view_;
    std::array<std::array<std::unique_ptr<TDib>, kKuniCount>, kOverlaySets> overlay_;
};
