// Colour tables of the generated pictures: a 64-colour picture builds its own table ramp by
// ramp; fixed-index art picks from the entries of the default palette that art may use.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/Color.h"
#include "tools/datagen/ArtKit.h"
#include "tools/datagen/Raster.h"

struct Rgb {
    int r = 0, g = 0, b = 0;
};
Rgb MixRgb(Rgb a, Rgb b, double t);

// The table of a picture, built colour by colour up to its capacity: 64 for the pictures shown
// in entries 128-191, up to 255 for the endings' own palettes (the rest of the 256 stay black).
class PictureColours {
public:
    explicit PictureColours(int capacity = 64) : capacity_(capacity) {}

    // A ramp of `count` colours running evenly through the stops, darkest first.
    Ramp Add(std::initializer_list<Rgb> stops, int count);
    Ramp Add(const std::vector<Rgb>& stops, int count);
    uint8_t AddOne(Rgb colour);
    int size() const { return static_cast<int>(colours_.size()); }
    Rgb At(int index) const { return colours_[static_cast<size_t>(index)]; }
    std::vector<TRgbQuad> Table() const;

private:
    int capacity_;
    std::vector<Rgb> colours_;
};

// True for the entries of the default palette that fixed-index art may use: 0-106 and 240-254.
bool IsFixedArtIndex(int index);
// The default palette as a colour table (the table of every fixed-index picture).
std::vector<TRgbQuad> FixedArtTable();
// The inks of fixed-index art: ramps of default-palette entries, darkest first.
ArtInks FixedInks();
// Fire in fixed colours: dark red through orange to pale yellow.
Ramp FixedFire();
