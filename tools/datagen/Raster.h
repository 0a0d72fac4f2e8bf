// The painter of the generated pictures: filled polygons and ellipses, brush strokes and
// gradients on an 8-bit index picture. A tone is dithered over a ramp of colour indexes with
// an ordered 8 × 8 dither, so that 64 colours (or the fixed palette) give soft shading.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tools/datagen/Bmp8.h"

struct Pt {
    double x = 0, y = 0;
};
inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(Pt a, double k) { return {a.x * k, a.y * k}; }
inline Pt Mix(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

using Path = std::vector<Pt>;

// Colour indexes from dark to light.
struct Ramp {
    std::vector<uint8_t> index;

    Ramp() = default;
    Ramp(std::initializer_list<uint8_t> list) : index(list) {}
    // `count` consecutive indexes from `first`.
    static Ramp Run(int first, int count);
    // The entry nearest to tone t (0 darkest, 1 lightest), without dithering.
    uint8_t Pick(double t) const;
    int size() const { return static_cast<int>(index.size()); }
};

// What a shape is filled with: one index, or a tone of a ramp that may vary across the
// picture (flat, along a line, around a centre), with an optional grain of value noise.
class Paint {
public:
    Paint(uint8_t index);  // NOLINT: a solid index reads naturally where a paint is expected
    static Paint Tone(const Ramp& ramp, double t);
    static Paint Linear(const Ramp& ramp, Pt a, double ta, Pt b, double tb);
    static Paint Radial(const Ramp& ramp, Pt centre, double radius, double tc, double te);
    // Adds noise of `amount` (in tone units) with features about `scale` pixels wide.
    Paint Grain(double amount, double scale = 6, uint32_t seed = 1) const;

    uint8_t At(int x, int y) const;

private:
    enum Kind { Solid, Flat, Along, Around };
    Paint() = default;
    Kind kind_ = Solid;
    uint8_t solid_ = 0;
    Ramp ramp_;
    Pt a_, b_;
    double ta_ = 0, tb_ = 0, radius_ = 1;
    double grain_ = 0, grainScale_ = 6;
    uint32_t seed_ = 1;
};


class Raster {
public:
    Raster(int width, int height, uint8_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    uint8_t Get(int x, int y) const;
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Painting is limited to the clip rectangle (the whole picture by default).
    void Clip(int x0, int y0, int x1, int y1);
    void Unclip();

    void Plot(int x, int y, const Paint& paint);
    void Fill(const Paint& paint);
    void Rect(double x0, double y0, double x1, double y1, const Paint& paint);
    void Polygon(const Path& points, const Paint& paint);
    void Ellipse(Pt centre, double rx, double ry, const Paint& paint, double angle = 0);
    // A brush stroke along the path whose width runs from w0 to w1, with round ends.
    void Stroke(const Path& path, double w0, double w1, const Paint& paint);
    void Line(Pt a, Pt b, double width, const Paint& paint) { Stroke({a, b}, width, width, paint); }
    // The closed outline of a polygon.
    void Outline(const Path& points, double width, const Paint& paint);
    Bmp8 ToBmp8(const std::vector<TRgbQuad>& colours) const;

private:
    bool Inside(int x, int y) const { return x >= cx0_ && y >= cy0_ && x < cx1_ && y < cy1_; }
    void Capsule(Pt a, Pt b, double ra, double rb, const Paint& paint);

    int width_, height_;
    std::vector<uint8_t> pixels_;
    int cx0_, cy0_, cx1_, cy1_;
};

// Curves as paths.
Path Bezier(Pt a, Pt b, Pt c, Pt d, int steps = 16);
Path Arc(Pt centre, double rx, double ry, double from, double to, int steps = 24);  // radians
Path Moved(const Path& path, Pt by);
// A path mirrored about the vertical line x = axis.
Path Mirrored(const Path& path, double axis);
