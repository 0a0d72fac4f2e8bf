/*
 * Draws the changed part of the desktop into the window's surface, enlarged by a whole factor.
 * Present works out scale and origin whenever the surface size changes, and ToDesktop inverts
 * them, so mouse points follow the layout last presented. ScaleInto does the copying for both the
 * direct path and the one that converts formats.
 */
#include "platform/sdl/SdlScreen.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/Backend.h"

namespace platform {

void ScaleInto(const Surface32& src, const TRect& r, int scale, uint8_t* dst, int pitch, TPoint origin) {
    const size_t rowBytes = static_cast<size_t>(r.Width()) * scale * 4;
    for (int y = r.top; y < r.bottom; ++y) {
        // `origin` places the whole picture, not `r`. With scale 2, origin (10, 20), r.left 5 and
        // y 3, writing starts at row 26, column 20, which is byte 80 of that row.
        uint8_t* first = dst + static_cast<ptrdiff_t>(origin.y + y * scale) * pitch + (origin.x + r.left * scale) * 4;
        auto* out = reinterpret_cast<uint32_t*>(first);
        const uint32_t* in = src.Row(y) + r.left;
        if (scale == 1) {
            std::memcpy(out, in, rowBytes);
        } else {
            for (int x = 0; x < r.Width(); ++x) std::fill_n(out + x * scale, scale, in[x]);
            // The first output row is complete by now, so the other scale - 1 rows are plain
            // copies.
            for (int k = 1; k < scale; ++k) std::memcpy(first + static_cast<ptrdiff_t>(k) * pitch, first, rowBytes);
        }
    }
}

void SdlScreen::Present(const Surface32& screen, const TRect& dirty) {
    // Fetched on every call, because SDL discards the old surface when the window is resized.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    TRect r = dirty.Intersect(screen.Bounds());
    const TSize size{surface->w, surface->h};
    if (size != surfaceSize_) {
        // A new surface: the largest whole factor that fits, centred on black.
        surfaceSize_ = size;
        scale_ = std::max(1, std::min(size.cx / screen.width, size.cy / screen.height));
        origin_ = {std::max(0, (size.cx - screen.width * scale_) / 2), std::max(0, (size.cy - screen.height * scale_) / 2)};
        SDL_FillRect(surface, nullptr, 0);
        // The fill wiped the earlier picture, so the dirty part alone would leave the rest black.
        r = screen.Bounds();
    }
    // The part that fits the surface.
    r = r.Intersect({0, 0, (size.cx - origin_.x) / scale_, (size.cy - origin_.y) / scale_});
    if (r.IsEmpty()) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const SDL_PixelFormat* f = surface->format;
    const bool ours = f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    if (ours) {
        ScaleInto(screen, r, scale_, pixels, surface->pitch, origin_);
    } else {
        // Scale into rows of our own format, then let SDL convert them.
        const int w = r.Width() * scale_, h = r.Height() * scale_;
        // The negative origin passed below cancels r's own offset, so its corner lands at the
        // buffer's start: r.left 5 at scale 2 gives -10 + 10 = 0.
        scaled_.resize(static_cast<size_t>(w) * h);
        ScaleInto(screen, r, scale_, reinterpret_cast<uint8_t*>(scaled_.data()), w * 4,
                  {-r.left * scale_, -r.top * scale_});
        uint8_t* at = pixels + static_cast<ptrdiff_t>(origin_.y + r.top * scale_) * surface->pitch +
                      (origin_.x + r.left * scale_) * f->BytesPerPixel;
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, scaled_.data(), w * 4, f->format, at, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    const SDL_Rect rect{origin_.x + r.left * scale_, origin_.y + r.top * scale_, r.Width() * scale_, r.Height() * scale_};
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
}

// Not clamped, so points in the border can fall outside the desktop. With origin (10, 20) and
// scale 2, (15, 27) becomes (2, 3).
TPoint SdlScreen::ToDesktop(int x, int y) const {
    return {(x - origin_.x) / scale_, (y - origin_.y) / scale_};
}

}  // namespace platform
