/*
 * Places the frame at its owner's client corner, or at screen position 0, 0 without an owner, and
 * destroys a still existing window on destruction.
 */
#include "ui/GunDataPalette.h"

GunDataPalette::GunDataPalette(TWindow* owner, const char* title, GunDataClient* client)
    : TFloatingFrame(owner, title, client ? client : new GunDataClient, true),
      client_(static_cast<GunDataClient*>(ClientWnd)) {
    const TPoint corner = owner ? owner->ClientOriginOnScreen() : TPoint{0, 0};
    Attr.X = corner.x;
    Attr.Y = corner.y;
}

GunDataPalette::~GunDataPalette() {
    if (IsWindow()) Destroy();
}
