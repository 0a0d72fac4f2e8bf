/*
 * Builds a captionless frame around an event picture and keeps a pointer to the current one. The
 * client is made first, then the frame is sized and placed; CloseCurrent drops the pointer,
 * returns the colours and shuts the window down.
 */
#include "gfx/EvPalette.h"

#include <memory>

#include "core/World.h"
#include "gfx/EvClient.h"
#include "gfx/MsgPalette.h"
#include "gfx/PalettePlace.h"

EvPalette* EvPalette::current_ = nullptr;

EvPalette::EvPalette(TWindow* mainFrame, int picture, int placement)
    : TFloatingFrame(mainFrame, nullptr, nullptr, true), client_(nullptr) {
    // Owned here until the frame takes it over, so an exception in between frees it.
    std::unique_ptr<EvClient> client(new EvClient(picture));
    Attr.Style &= ~WS_CAPTION;
    TRect r{0, 0, EvClient::kWidth, EvClient::kHeight};
    AdjustWindowRectEx(r, Attr.Style, false, Attr.ExStyle);
    const TPoint at = Place(mainFrame, placement, r.Height());
    Attr.X = at.x;
    Attr.Y = at.y;
    client_ = client.release();
    SetClientWindow(client_);
    current_ = this;
}

void EvPalette::CloseCurrent() {
    if (current_ == this) current_ = nullptr;
    client_->GiveBackColours();
    ShutDownWindow();
}

EvPalette::~EvPalette() {
    // A newer palette may already be current, so its pointer is left alone.
    if (current_ == this) current_ = nullptr;
}

TPoint EvPalette::Place(const TWindow* mainFrame, int placement, int frameHeight) {
    const PalettePosition& msg = world.palettePos[MsgPalette::kPlace];
    const TPoint ref = msg.x == kNotPlaced ? FrameCorner(mainFrame) : TPoint{msg.x, msg.y};
    // With the reference at y 300 and a frame 170 high, placement 1 gives 130 and other values
    // give 346.
    return placement == 1 ? TPoint{ref.x, ref.y - frameHeight} : TPoint{ref.x, ref.y + 46};
}
