// What the castle data window and the corps data window show, window-free: the castle's four
// lines and the captions of its three corps buttons, and a corps' table of its four generals
// with its summary line. Both windows take their background from the castle's relation mark.
#pragma once

#include <array>
#include <string>

struct SiroDataTexts {
    struct Button {
        std::string caption;
        bool enabled = false;
    };
    int relMark = 0;   // 0..3
    int picture = 0;   // the castle's picture column
    std::array<std::string, 4> lines;
    std::array<Button, 3> buttons;
};

struct GunDataTexts {
    struct Line {
        std::string text;
        int colour = 7;  // 5 cyan, 6 yellow, 7 white
    };
    int relMark = 0;
    std::array<Line, 6> lines;
};

SiroDataTexts SiroDataOf(int castle);
// The corps `corps` of castle `castle`'s garrison.
GunDataTexts GunDataOf(int castle, int corps);
