/*
 * Makes the colours that generated pictures are drawn with, in two ways. A picture with its own
 * table asks PictureColours for ramps; each colour is appended, its index goes into the ramp, and
 * Table writes them all out at the end. Fixed-index art skips that and takes ready ramps of
 * default-palette entries.
 */
#include "tools/datagen/ArtColours.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "res/DefaultPalette.h"

Rgb MixRgb(Rgb a, Rgb b, double t) {
    return {static_cast<int>(std::lround(a.r + (b.r - a.r) * t)), static_cast<int>(std::lround(a.g + (b.g - a.g) * t)),
            static_cast<int>(std::lround(a.b + (b.b - a.b) * t))};
}

Ramp PictureColours::Add(std::initializer_list<Rgb> stops, int count) {
    return Add(std::vector<Rgb>(stops), count);
}

Ramp PictureColours::Add(const std::vector<Rgb>& stops, int count) {
    Ramp r;
    for (int i = 0; i < count; ++i) {
        // Spreads the colours evenly over the stops: 3 stops and 5 colours give positions 0, 0.5,
        // 1, 1.5 and 2. One colour takes the first stop, which also avoids dividing by zero. The
        // stops must not be empty.
        const double pos = count == 1 ? 0 : static_cast<double>(i) * (stops.size() - 1) / (count - 1);
        const size_t k = std::min(stops.size() - 1, static_cast<size_t>(pos));
        const Rgb c = k + 1 < stops.size() ? MixRgb(stops[k], stops[k + 1], pos - k) : stops[k];
        r.index.push_back(AddOne(c));
    }
    return r;
}

uint8_t PictureColours::AddOne(Rgb c) {
    // Checked before adding, so a full table stays unchanged.
    if (static_cast<int>(colours_.size()) >= capacity_) throw std::runtime_error("a picture asked for more colours than its table holds");
    colours_.push_back({std::clamp(c.r, 0, 255), std::clamp(c.g, 0, 255), std::clamp(c.b, 0, 255)});
    return static_cast<uint8_t>(colours_.size() - 1);
}

std::vector<TRgbQuad> PictureColours::Table() const {
    std::vector<TRgbQuad> t(256, TRgbQuad{});
    for (size_t i = 0; i < colours_.size(); ++i)
        t[i] = {static_cast<uint8_t>(colours_[i].b), static_cast<uint8_t>(colours_[i].g), static_cast<uint8_t>(colours_[i].r), 0};
    return t;
}

bool IsFixedArtIndex(int i) { return (i >= 0 && i <= 106) || (i >= 240 && i <= 254); }

std::vector<TRgbQuad> FixedArtTable() { return std::vector<TRgbQuad>(kDefaultPalette.begin(), kDefaultPalette.end()); }

ArtInks FixedInks() {
    ArtInks k;
    k.ink = {0, 67, 70, 60, 52, 73, 51, 61};
    k.paper = {37, 33, 251, 61, 13};
    k.earth = {106, 248, 105, 104, 249, 250, 36, 251};
    k.leaf = {44, 91, 90, 87, 56, 244, 3, 6, 8};
    k.water = {43, 83, 78, 84, 81, 82, 62};
    k.red = {23, 22, 21, 93, 20, 46, 34, 19};
    k.gold = {41, 38, 100, 36, 33, 96};
    k.skin = {101, 77, 53, 251};
    return k;
}

Ramp FixedFire() { return {22, 21, 20, 58, 57, 25, 97, 96}; }
