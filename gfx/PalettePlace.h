// The remembered places of the floating palettes (the world's 14 position pairs) and the point
// they are first opened at, beside the main frame's top-left corner.
#pragma once

#include "platform/Geometry.h"
#include "platform/PlacedFrame.h"

class TWindow;

// Position pair `pair` (0 the message palette, 1 the province palette, 2 the daimyo palette,
// 5 and 6 the province map windows).
TPlaceRef PlaceOf(int pair);

// The frame's top-left corner on the screen moved by (dx, dy); (dx, dy) without a frame.
TPoint FrameCorner(const TWindow* frame, int dx = 0, int dy = 0);
