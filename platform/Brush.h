// TBrush: a solid colour, a pattern tiled from the window's client origin (made from an
// 8-bit picture), or hollow.
#pragma once

#include <memory>

#include "platform/Color.h"

class TDib;

class TBrush {
public:
    explicit TBrush(TColor colour);
    explicit TBrush(const TDib& pattern);  // the picture's colours, copied
    static TBrush Hollow();

    bool IsHollow() const { return kind_ == Kind::Hollow; }
    bool IsPattern() const { return kind_ == Kind::Pattern; }
    TColor Colour() const { return colour_; }
    const TDib* Pattern() const { return pattern_.get(); }

private:
    enum class Kind { Solid, Pattern, Hollow };
    TBrush() = default;
    Kind kind_ = Kind::Solid;
    TColor colour_ = 0;
    std::shared_ptr<const TDib> pattern_;
};
