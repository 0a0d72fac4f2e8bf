// The pictures compiled into the program, all fixed-index art: the pattern brushes 1-4, the
// castle icon sheet 6, the castle pictures 7, the preview tiles 8, the battle tiles 9, the 32
// battle sprites 10-41 (index 255 transparent) and cursor 1000.
#pragma once

#include <vector>

#include "tools/datagen/Bmp8.h"

struct ResourcePicture {
    int id = 0;
    bool cursor = false;
    Bmp8 picture;
    int hotX = 0, hotY = 0;  // a cursor's hot spot
};

std::vector<ResourcePicture> DrawResourcePictures();
