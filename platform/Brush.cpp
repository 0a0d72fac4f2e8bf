/*
 * Builds the brush kinds; copies of a pattern brush share one picture.
 */
#include "platform/Brush.h"

#include "platform/Dib.h"

TBrush::TBrush(TColor colour) : kind_(Kind::Solid), colour_(colour) {}

TBrush::TBrush(const TDib& pattern) : kind_(Kind::Pattern), pattern_(std::make_shared<const TDib>(pattern)) {
    // An empty picture cannot be tiled, so the brush becomes solid with colour 0.
    if (pattern_->Width() <= 0 || pattern_->Height() <= 0) {
        kind_ = Kind::Solid;
        pattern_.reset();
    }
}

TBrush TBrush::Hollow() {
    TBrush b;
    b.kind_ = Kind::Hollow;
    return b;
}
