// TPen: lines and outlines in one colour, `width` pixels wide.
#pragma once

#include "platform/Color.h"

class TPen {
public:
    explicit TPen(TColor colour, int width = 1) : colour_(colour), width_(width < 1 ? 1 : (width > 64 ? 64 : width)) {}
    TColor Colour() const { return colour_; }
    int Width() const { return width_; }

private:
    TColor colour_;
    int width_;
};
