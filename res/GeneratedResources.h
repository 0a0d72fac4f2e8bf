// The program's pictures made by the data generator and compiled in from its generated source:
// bitmaps 1-4 and 6-41 and cursor 1000, all in the indexes of the default palette.
#pragma once

#include <cstdint>

struct GeneratedPicture {
    int id;
    bool cursor;
    int width, height;
    const uint8_t* pixels;  // top row first
    int hotX, hotY;         // a cursor's hot spot
};

extern const GeneratedPicture kGeneratedPictures[];
extern const int kGeneratedPictureCount;

// Registers them with the window layer, each with the default palette as its colour table.
void RegisterGeneratedResources();
