// The background brushes of the list windows: bitmap resources 1 to 4 as pattern brushes, a
// plain colour while a resource is missing.
#pragma once

#include "platform/Brush.h"
#include "platform/Color.h"

TBrush PatternBrush(int resourceId, TColor withoutPicture);
