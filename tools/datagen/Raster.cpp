/*
 * Turns shapes given in fractional pixel coordinates into colour indexes on an 8-bit picture. A
 * shape method limits its bounding box to the clip rectangle first, then decides by pixel centres
 * (x + 0.5, y + 0.5) what is covered, and asks the Paint for the index at each covered pixel. The
 * fill loops write straight into the buffer, so those limits are what keeps them inside it.
 * Strokes and outlines break down into tapered capsules, curves are turned into point lists
 * beforehand, and ToBmp8 finally joins the indexes to a colour table.
 */
#include "tools/datagen/Raster.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/NationalMap.h"

namespace {

// Each value from 0 to 63 stands here once, so a tone a quarter of the way between two ramp
// entries gives the upper one to exactly 16 pixels of every 8 × 8 block.
constexpr uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21},
};

// The ordered-dither threshold at a pixel, in (0, 1).
double DitherThreshold(int x, int y) { return (kBayer[y & 7][x & 7] + 0.5) / 64.0; }

}  // namespace

// first + count must not exceed 256, as the cast would wrap to low indexes.
Ramp Ramp::Run(int first, int count) {
    Ramp r;
    for (int i = 0; i < count; ++i) r.index.push_back(static_cast<uint8_t>(first + i));
    return r;
}

// Rounds to the nearest entry: with five entries, t = 0.6 gives 2.4 and so entry 2. The ramp must
// not be empty.
uint8_t Ramp::Pick(double t) const {
    const int n = size();
    const int i = static_cast<int>(std::lround(std::clamp(t, 0.0, 1.0) * (n - 1)));
    return index[static_cast<size_t>(i)];
}

Paint::Paint(uint8_t index) : solid_(index) {}

Paint Paint::Tone(const Ramp& ramp, double t) {
    Paint p;
    p.kind_ = Flat;
    p.ramp_ = ramp;
    p.ta_ = t;
    return p;
}

Paint Paint::Linear(const Ramp& ramp, Pt a, double ta, Pt b, double tb) {
    Paint p = Tone(ramp, ta);
    p.kind_ = Along;
    p.a_ = a;
    p.b_ = b;
    p.tb_ = tb;
    return p;
}

Paint Paint::Radial(const Ramp& ramp, Pt centre, double radius, double tc, double te) {
    Paint p = Tone(ramp, tc);
    p.kind_ = Around;
    p.a_ = centre;
    // At divides by the radius, hence the tiny lower bound.
    p.radius_ = std::max(radius, 1e-6);
    p.tb_ = te;
    return p;
}

Paint Paint::Grain(double amount, double scale, uint32_t seed) const {
    Paint p = *this;
    p.grain_ = amount;
    p.grainScale_ = std::max(scale, 1e-6);
    p.seed_ = seed;
    return p;
}

// Works out a tone first and turns it into an index last, so that gradient, grain and dither add
// up. A solid paint returns before all that, and grain has no effect on it.
uint8_t Paint::At(int x, int y) const {
    if (kind_ == Solid) return solid_;
    const double px = x + 0.5, py = y + 0.5;
    double t = ta_;
    if (kind_ == Along) {
        const Pt d = b_ - a_;
        const double len2 = d.x * d.x + d.y * d.y;
        // Projects the pixel centre on the line from a to b: 0 at a, 1 at b. Where both points
        // coincide the tone stays at ta_.
        const double u = len2 > 0 ? ((px - a_.x) * d.x + (py - a_.y) * d.y) / len2 : 0;
        t = ta_ + (tb_ - ta_) * std::clamp(u, 0.0, 1.0);
    } else if (kind_ == Around) {
        const double u = std::hypot(px - a_.x, py - a_.y) / radius_;
        t = ta_ + (tb_ - ta_) * std::clamp(u, 0.0, 1.0);
    }
    // Noise between 0 and 1 is centred here, so it moves the tone by at most grain_ either way;
    // the clamp below catches what leaves the ramp.
    if (grain_ != 0) t += grain_ * (ValueNoise(px / grainScale_, py / grainScale_, seed_) - 0.5) * 2;
    const int n = ramp_.size();
    if (n == 0) return 0;
    // With four entries and t = 0.5 the position is 1.5: half the pixels take entry 1 and half
    // entry 2, as the threshold decides.
    const double pos = std::clamp(t, 0.0, 1.0) * (n - 1);
    int i = static_cast<int>(std::floor(pos));
    if (i < n - 1 && pos - i > DitherThreshold(x, y)) ++i;
    return ramp_.index[static_cast<size_t>(std::min(i, n - 1))];
}

Raster::Raster(int width, int height, uint8_t fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill),
      cx0_(0), cy0_(0), cx1_(width), cy1_(height) {}

// Outside the picture the answer is 0, which is also a valid index. The clip rectangle plays no
// part in reading.
uint8_t Raster::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

// The right and bottom edges are exclusive. Clamping them from cx0_ and cy0_ upward makes a
// reversed rectangle empty instead of negative.
void Raster::Clip(int x0, int y0, int x1, int y1) {
    cx0_ = std::clamp(x0, 0, width_);
    cy0_ = std::clamp(y0, 0, height_);
    cx1_ = std::clamp(x1, cx0_, width_);
    cy1_ = std::clamp(y1, cy0_, height_);
}

void Raster::Unclip() { Clip(0, 0, width_, height_); }

void Raster::Plot(int x, int y, const Paint& paint) {
    if (Inside(x, y)) pixels_[static_cast<size_t>(y) * width_ + x] = paint.At(x, y);
}

// Goes through Rect, so a clip in force limits this too.
void Raster::Fill(const Paint& paint) { Rect(0, 0, width_, height_, paint); }

void Raster::Rect(double x0, double y0, double x1, double y1, const Paint& paint) {
    // Covers the pixels whose centre lies in [left, right): 2.5 to 5 gives columns 2, 3 and 4.
    // Rectangles sharing an edge thus neither overlap nor leave a gap, but one narrower than a
    // pixel, such as 3.6 to 4.4, may cover nothing. Corners may come in either order.
    const int ix0 = std::max(cx0_, static_cast<int>(std::ceil(std::min(x0, x1) - 0.5)));
    const int ix1 = std::min(cx1_, static_cast<int>(std::ceil(std::max(x0, x1) - 0.5)));
    const int iy0 = std::max(cy0_, static_cast<int>(std::ceil(std::min(y0, y1) - 0.5)));
    const int iy1 = std::min(cy1_, static_cast<int>(std::ceil(std::max(y0, y1) - 0.5)));
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) pixels_[static_cast<size_t>(y) * width_ + x] = paint.At(x, y);
}

// Even-odd scanline fill: each row collects its crossings with the edges and fills between them in
// pairs. The direction of the points does not matter, and overlapping parts cancel out.
void Raster::Polygon(const Path& poly, const Paint& paint) {
    if (poly.size() < 3) return;
    double ymin = poly[0].y, ymax = poly[0].y;
    for (const Pt& p : poly) ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    const int y0 = std::max(cy0_, static_cast<int>(std::floor(ymin)));
    const int y1 = std::min(cy1_ - 1, static_cast<int>(std::ceil(ymax)));
    std::vector<double> xs;
    for (int y = y0; y <= y1; ++y) {
        const double cy = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const Pt a = poly[i], b = poly[(i + 1) % poly.size()];
            // Counting an end on the scanline as above it makes a shared vertex count correctly
            // and keeps the number of crossings even. Horizontal edges drop out here, which also
            // keeps the division below from meeting zero.
            if ((a.y <= cy) == (b.y <= cy)) continue;
            xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Both ends are inclusive, unlike in Rect: a span from 2.5 to 5.5 paints columns 2 to
            // 5.
            const int xa = std::max(cx0_, static_cast<int>(std::ceil(xs[i] - 0.5)));
            const int xb = std::min(cx1_ - 1, static_cast<int>(std::floor(xs[i + 1] - 0.5)));
            for (int x = xa; x <= xb; ++x) pixels_[static_cast<size_t>(y) * width_ + x] = paint.At(x, y);
        }
    }
}

void Raster::Ellipse(Pt c, double rx, double ry, const Paint& paint, double angle) {
    if (rx <= 0 || ry <= 0) return;
    const double ca = std::cos(angle), sa = std::sin(angle);
    // The larger radius bounds the shape at any angle, so the box needs no rotation.
    const double ext = std::max(rx, ry) + 1;
    const int x0 = std::max(cx0_, static_cast<int>(std::floor(c.x - ext)));
    const int x1 = std::min(cx1_ - 1, static_cast<int>(std::ceil(c.x + ext)));
    const int y0 = std::max(cy0_, static_cast<int>(std::floor(c.y - ext)));
    const int y1 = std::min(cy1_ - 1, static_cast<int>(std::ceil(c.y + ext)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double dx = x + 0.5 - c.x, dy = y + 0.5 - c.y;
            // Turns the offset into the ellipse's own axes, where the test is that of a unit
            // circle. A positive angle turns the rx axis from x toward y.
            const double u = (dx * ca + dy * sa) / rx, v = (-dx * sa + dy * ca) / ry;
            if (u * u + v * v <= 1) pixels_[static_cast<size_t>(y) * width_ + x] = paint.At(x, y);
        }
}

void Raster::Capsule(Pt a, Pt b, double ra, double rb, const Paint& paint) {
    const double ext = std::max(ra, rb) + 1;
    const int x0 = std::max(cx0_, static_cast<int>(std::floor(std::min(a.x, b.x) - ext)));
    const int x1 = std::min(cx1_ - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + ext)));
    const int y0 = std::max(cy0_, static_cast<int>(std::floor(std::min(a.y, b.y) - ext)));
    const int y1 = std::min(cy1_ - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + ext)));
    const Pt d = b - a;
    const double len2 = d.x * d.x + d.y * d.y;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5 - a.x, py = y + 0.5 - a.y;
            // Nearest point on the segment, 0 at a and 1 at b. The clamp makes the round ends, and
            // a zero-length segment becomes a disc of radius ra.
            const double t = len2 > 0 ? std::clamp((px * d.x + py * d.y) / len2, 0.0, 1.0) : 0;
            const double r = ra + (rb - ra) * t;
            const double ex = px - d.x * t, ey = py - d.y * t;
            if (ex * ex + ey * ey <= r * r) pixels_[static_cast<size_t>(y) * width_ + x] = paint.At(x, y);
        }
}

void Raster::Stroke(const Path& path, double w0, double w1, const Paint& paint) {
    if (path.empty()) return;
    if (path.size() == 1) {
        Ellipse(path[0], w0 / 2, w0 / 2, paint);
        return;
    }
    double total = 0;
    for (size_t i = 1; i < path.size(); ++i) total += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
    double run = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        const double len = std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
        // Width follows the length covered, not the point count: segments of 3 and 1 with widths 4
        // to 0 taper from 4 to 1, then from 1 to 0. Neighbouring capsules share the circle at
        // their joint, which leaves no notch there.
        const double ta = total > 0 ? run / total : 0, tb = total > 0 ? (run + len) / total : 1;
        Capsule(path[i - 1], path[i], (w0 + (w1 - w0) * ta) / 2, (w0 + (w1 - w0) * tb) / 2, paint);
        run += len;
    }
}

// The stroke is centred on the edge, so half its width lies outside the polygon.
void Raster::Outline(const Path& poly, double width, const Paint& paint) {
    if (poly.size() < 2) return;
    Path closed = poly;
    closed.push_back(poly.front());
    Stroke(closed, width, width, paint);
}

Bmp8 Raster::ToBmp8(const std::vector<TRgbQuad>& colours) const {
    Bmp8 b;
    b.width = width_;
    b.height = height_;
    b.pixels = pixels_;
    b.colours = colours;
    // Fills a short table with zero entries, so that any 8-bit index has a colour.
    b.colours.resize(256, TRgbQuad{});
    return b;
}

// Gives steps + 1 points including both ends a and d; steps must be at least 1.
Path Bezier(Pt a, Pt b, Pt c, Pt d, int steps) {
    Path p;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps, u = 1 - t;
        p.push_back(a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t));
    }
    return p;
}

Path Arc(Pt c, double rx, double ry, double from, double to, int steps) {
    Path p;
    for (int i = 0; i <= steps; ++i) {
        const double a = from + (to - from) * i / steps;
        p.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return p;
}

Path Moved(const Path& path, Pt by) {
    Path p;
    p.reserve(path.size());
    for (const Pt& q : path) p.push_back(q + by);
    return p;
}

// With axis 8, x = 3 becomes 13. The order of points stays, so a polygon's winding turns round.
Path Mirrored(const Path& path, double axis) {
    Path p;
    p.reserve(path.size());
    for (const Pt& q : path) p.push_back({2 * axis - q.x, q.y});
    return p;
}
