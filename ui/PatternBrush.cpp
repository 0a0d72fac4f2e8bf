/*
 * Makes a brush from a bitmap resource, or from the given colour when the bitmap is not found.
 */
#include "ui/PatternBrush.h"

#include "platform/Resources.h"

TBrush PatternBrush(int resourceId, TColor withoutPicture) {
    if (const TDib* picture = platform::Resources::Get().Bitmap(resourceId)) return TBrush(*picture);
    return TBrush(withoutPicture);
}
