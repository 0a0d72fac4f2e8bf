/*
 * Creates the pixel surface with each side held within 0 to 4096.
 */
#include "platform/Bitmap.h"

#include <algorithm>

namespace {
int Clamp(int v) { return std::clamp(v, 0, 4096); }
}

TBitmap::TBitmap(int width, int height) : pixels_(Clamp(width), Clamp(height), 0) {}

TBitmap::TBitmap(const TDC&, int width, int height) : TBitmap(width, height) {}
