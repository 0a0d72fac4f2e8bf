// One displayed row of a list window or one cell of the daimyo grid, and the colours of the
// rows' colour codes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Color.h"

constexpr int kListTextBytes = 160;    // a row's text is shorter
constexpr int kListHeaderBytes = 120;  // headers and footers are shorter

struct ListItem {
    std::string text;
    TColor colour = 0;
    bool hovered = false;
};

// Colour codes of the rows: 2 red, 6 yellow, 7 white, any other cyan.
constexpr TColor ListColour(int code) {
    switch (code) {
        case 2: return RGB(255, 0, 0);
        case 6: return RGB(255, 255, 0);
        case 7: return RGB(255, 255, 255);
        default: return RGB(0, 255, 255);
    }
}
