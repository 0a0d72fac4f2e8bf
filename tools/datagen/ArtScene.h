// A 64-colour scene: its picture, its colour table of eight ramps and the inks that paint
// with them. A mood gives the ramps' colours, so that one drawing can be lit as day, night,
// storm or snow.
#pragma once

#include <vector>

#include "tools/datagen/ArtColours.h"
#include "tools/datagen/ArtKit.h"

struct Mood {
    std::vector<Rgb> ink, paper, earth, leaf, water, red, gold, skin;
};
// The plain daylight of the pictures: washi paper, sumi, earth, pine green, indigo,
// vermilion, gold and skin.
Mood DayMood();

class Scene {
public:
    // Eight ramps of `shades` colours each, plus room for `extra` more.
    Scene(int width, int height, const Mood& mood, int shades = 8, int extra = 0);

    Raster raster;
    ArtInks inks;
    PictureColours colours;

    // Sky: the paper ramp from tone `top` at the top to `bottom` at `horizon`.
    void Sky(double top, double bottom, double horizon);
    Bmp8 Finish() const { return raster.ToBmp8(colours.Table()); }
};
