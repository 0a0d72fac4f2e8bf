// TBitmap: an off-screen picture of palette indexes, drawn into through a TMemoryDC and
// shown through the palette selected where it is copied to a window. Black at creation.
#pragma once

#include "platform/Surface.h"

class TDC;

class TBitmap {
public:
    TBitmap(int width, int height);
    TBitmap(const TDC& compatible, int width, int height);  // the same: every device is 8-bit here

    int Width() const { return pixels_.width; }
    int Height() const { return pixels_.height; }
    platform::Surface8& Pixels() { return pixels_; }
    const platform::Surface8& Pixels() const { return pixels_; }

private:
    platform::Surface8 pixels_;
};
