// Presents the desktop in the host window through the window's own surface: scaled by a whole
// factor, nearest neighbour, centred, and only the changed rectangles sent. An 8-bit desktop
// needs no GPU; SDL_FRAMEBUFFER_ACCELERATION=1 in the environment lets SDL put the surface on
// its accelerated renderer instead.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Surface.h"

struct SDL_Window;

namespace platform {

// Copies the part `r` of `src` into 32-bit pixels 0x00RRGGBB at `dst` (rows of `pitch`
// bytes), each pixel `scale` times in both directions, the picture's origin at `origin`.
// The destination holds at least the scaled picture.
void ScaleInto(const Surface32& src, const TRect& r, int scale, uint8_t* dst, int pitch, TPoint origin);

class SdlScreen {
public:
    explicit SdlScreen(SDL_Window* window) : window_(window) {}
    void Present(const Surface32& screen, const TRect& dirty);
    // A point of the host window in desktop coordinates.
    TPoint ToDesktop(int x, int y) const;

private:
    SDL_Window* window_;
    int scale_ = 1;
    TPoint origin_;
    TSize surfaceSize_;
    std::vector<uint32_t> scaled_;  // scaled rows when the surface's format is not ours
};

}  // namespace platform
