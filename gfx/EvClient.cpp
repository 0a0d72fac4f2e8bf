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
    LoadPicture64(canvas_, kEventPictures[picture].file, 8, 8, *world.game.palette);
}

void EvClient::Paint(TDC& dc, bool, TRect&) {
    RealiseSharedPalette(dc);
    DCDibDevice device(dc);
    canvas_.Draw(device);
}
