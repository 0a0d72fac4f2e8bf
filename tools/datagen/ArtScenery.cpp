// Landscape, weather, buildings and things of the generated scenes.
#include <algorithm>
#include <cmath>

#include "tools/datagen/ArtKit.h"
#include "tools/datagen/DataRng.h"
#include "tools/datagen/NationalMap.h"

namespace {

// Angles are in radians and y grows downwards, so -kPi / 2 points up the picture.
constexpr double kPi = 3.14159265358979323846;

// The outline must follow the fill or the fill would cover its inner half; a line of 0 or less
// leaves it out.
void InkShape(Raster& r, const Path& p, const Paint& fill, uint8_t ink, double line = 1.0) {
    r.Polygon(p, fill);
    if (line > 0) r.Outline(p, line, ink);
}

// A roof seen from the front: the ridge between rx0 and rx1 at ry, eaves from ex0 to ex1 at ey,
// the corners swept up by `sweep`.
Path Roof(double rx0, double rx1, double ry, double ex0, double ex1, double ey, double sweep) {
    // The path runs along the ridge, down the right slope, back under the eaves and up the left
    // slope.
    Path p = {{rx0, ry}, {rx1, ry}};
    const Path right = Bezier({rx1, ry}, {rx1 + (ex1 - rx1) * 0.4, ey - sweep * 0.2}, {ex1 - (ex1 - rx1) * 0.2, ey}, {ex1 + sweep * 0.6, ey - sweep}, 8);
    p.insert(p.end(), right.begin() + 1, right.end());
    // The underside gives the upturned corner its thickness. With ex1 100 and sweep 10, the tip is
    // at x 106, 10 above ey, and this corner at x 97, 3.5 below it.
    p.push_back({ex1 - sweep * 0.3, ey + sweep * 0.35});
    p.push_back({ex0 + sweep * 0.3, ey + sweep * 0.35});
    const Path left = Bezier({ex0 - sweep * 0.6, ey - sweep}, {ex0 + (rx0 - ex0) * 0.2, ey}, {rx0 - (rx0 - ex0) * 0.4, ey - sweep * 0.2}, {rx0, ry}, 8);
    // The last point is dropped because it is the ridge end that already opens the path.
    p.insert(p.end(), left.begin(), left.end() - 1);
    return p;
}


// The ridge of a range at x.
double RidgeAt(double x, double x0, double x1, double top, double base, double rough, uint32_t seed) {
    // The floor of 1 keeps a range of no width from dividing by zero.
    const double span = std::max(1.0, x1 - x0);
    const double u = (x - x0) / span;
    // Three layers of noise, from broad to fine. Only the finest is scaled by rough, so roughness
    // changes the small jags and not the broad masses.
    double h = 0.55 * ValueNoise(u * 3.0, 0.5, seed) + 0.3 * ValueNoise(u * 7.0, 1.5, seed + 1) +
               0.15 * rough * ValueNoise(u * 19.0, 2.5, seed + 2);
    // Clamp first: a negative number raised to 1.4 would give NaN. The power lowers middling
    // heights more than peaks, so 0.5 becomes about 0.38 while 1 stays 1.
    h = std::pow(std::clamp(h, 0.0, 1.0), 1.4);
    // The ridge lies between 0.25 and 1.15 of the way from base to top, so a high peak can rise
    // above top. Base 100 and top 20 give y from 80 to 8.
    return base - (base - top) * (0.25 + 0.9 * h);
}

}  // namespace

// --- landscape ----------------------------------------------------------------------------

void Mountains(Raster& r, const Ramp& ramp, double x0, double x1, double top, double base, double rough, uint32_t seed,
               double ridge, double mist) {
    // A range that ends inside the picture slopes down to its foot there.
    const bool taperLeft = x0 > 0, taperRight = x1 < r.width();
    // Each tapered end takes 30% of the range's width. An end at or beyond the picture's edge is
    // cut off at its full height instead.
    const double fade = (x1 - x0) * 0.3;
    for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x) {
        double ry = RidgeAt(x + 0.5, x0, x1, top, base, rough, seed);
        double envelope = 1;
        if (taperLeft) envelope = std::min(envelope, (x + 0.5 - x0) / fade);
        if (taperRight) envelope = std::min(envelope, (x1 - x - 0.5) / fade);
        envelope = std::clamp(envelope, 0.0, 1.0);
        // Smoothstep levels off both ends of the taper, so the slope meets the foot and the full
        // range without a kink: 0.25 becomes about 0.16, 0.5 stays 0.5.
        envelope = envelope * envelope * (3 - 2 * envelope);
        ry = base - (base - ry) * envelope;
        // Starts at the first row whose centre is not above the ridge: 10.3 gives row 10, 10.6
        // gives row 11.
        for (int y = static_cast<int>(std::ceil(ry - 0.5)); y < static_cast<int>(base); ++y) {
            const double depth = std::clamp((y + 0.5 - ry) / std::max(1.0, base - ry), 0.0, 1.0);
            // The tone moves from ridge at the crest to mist at the foot. The power of 0.7 brings
            // the mist in early, with 0.62 of the change done halfway down, and the noise mottles
            // the slope.
            const double t = ridge + (mist - ridge) * std::pow(depth, 0.7) + 0.08 * (ValueNoise(x / 5.0, y / 9.0, seed + 7) - 0.5);
            r.Plot(x, y, Paint::Tone(ramp, t));
        }
    }
}

// The pads go on from low to high, so upper ones overlap lower ones. Snow draws no random numbers,
// so one seed gives the same tree in summer and winter.
void Pine(Raster& r, const ArtInks& k, Pt root, double h, int lean, uint32_t seed, double snow) {
    DataRng rng(seed);
    const uint8_t ink = k.Black();
    const Pt top = {root.x + lean * h * 0.25, root.y - h};
    // The first control point lies against the lean, which bends the trunk into an S. With lean 0
    // all four points share one x and it stands straight.
    const Path trunk = Bezier(root, {root.x - lean * h * 0.15, root.y - h * 0.35}, {top.x - lean * h * 0.1, root.y - h * 0.7}, top, 12);
    // This stroke is 2 wider than the wood painted over it, and the margin left showing is the
    // outline.
    r.Stroke(trunk, h * 0.09 + 2, h * 0.03 + 2, ink);
    r.Stroke(trunk, h * 0.09, h * 0.03, Paint::Tone(k.earth, 0.3));
    // Pads of needles on branches, broad and flat, as painted pines are.
    const int pads = 4 + static_cast<int>(h / 30);
    for (int i = 0; i < pads; ++i) {
        // t starts at 0.35, which keeps the lower trunk bare. A tree 60 high has 6 pads, at 0.35,
        // 0.48, 0.61, 0.74, 0.87 and 1.
        const double t = 0.35 + 0.65 * i / std::max(1, pads - 1);
        const size_t at = std::min(trunk.size() - 1, static_cast<size_t>(t * (trunk.size() - 1)));
        const Pt on = trunk[at];
        const int side = (i % 2 == 0) ? 1 : -1;
        // Before the random factor, reach falls from 0.343 h at the lowest pad to 0.2 h at the
        // top, which tapers the crown.
        const double reach = h * (0.42 - 0.22 * t) * (0.8 + 0.4 * rng.Unit());
        const Pt pad = {on.x + side * reach, on.y - h * 0.03};
        r.Line(on, pad, std::max(1.0, h * 0.025), Paint::Tone(k.earth, 0.25));
        const double rx = h * (0.28 - 0.13 * t), ry = h * 0.07;
        // Being larger and 1 lower, the ink shows 0.2 above the pad and 2.2 below it, so the
        // underside looks shaded.
        r.Ellipse({pad.x, pad.y + 1}, rx + 1.2, ry + 1.2, ink);
        r.Ellipse(pad, rx, ry, Paint::Linear(k.leaf, {pad.x, pad.y - ry}, 0.45, {pad.x, pad.y + ry}, 0.1));
        // Snow scales only the cap's thickness; its width stays at 0.9 of the pad.
        if (snow > 0) r.Ellipse({pad.x, pad.y - ry * 0.45}, rx * 0.9, ry * 0.55 * snow, k.White());
    }
}

void BareTree(Raster& r, const ArtInks& k, Pt root, double h, uint32_t seed) {
    DataRng rng(seed);
    const uint8_t ink = k.Black();
    struct Branch {
        Pt from;
        double angle, length, width;
    };
    // A stack of unfinished branches takes the place of recursion. It starts with a trunk that
    // points straight up and takes 0.45 of the height.
    std::vector<Branch> open = {{root, -kPi / 2, h * 0.45, h * 0.07}};
    while (!open.empty()) {
        // This has to be a copy: pop_back destroys the element, and the pushes below may move the
        // storage.
        const Branch b = open.back();
        open.pop_back();
        const Pt to = {b.from.x + std::cos(b.angle) * b.length, b.from.y + std::sin(b.angle) * b.length};
        const Pt mid = Mix(b.from, to, 0.5) + Pt{(rng.Unit() - 0.5) * b.length * 0.3, 0};
        r.Stroke({b.from, mid, to}, b.width, b.width * 0.7, ink);
        // The test comes after the stroke so that the last twigs are drawn too. Children are at
        // most 0.75 as long as their parent, so with a positive h the lengths fall from 0.45 h to
        // below 0.07 h within eight generations and the loop ends.
        if (b.length < h * 0.07) continue;
        for (int i = 0; i < 2; ++i) {
            // One child turns to each side, by 0.35 to 0.75 radians, or about 20 to 43 degrees.
            const double a = b.angle + (i == 0 ? -1 : 1) * (0.35 + 0.4 * rng.Unit());
            open.push_back({to, a, b.length * (0.6 + 0.15 * rng.Unit()), std::max(0.8, b.width * 0.62)});
        }
    }
}

void Grass(Raster& r, const Ramp& ramp, double x0, double y0, double x1, double y1, int count, uint32_t seed, double droop) {
    DataRng rng(seed);
    for (int i = 0; i < count; ++i) {
        const Pt at = {x0 + rng.Unit() * (x1 - x0), y0 + rng.Unit() * (y1 - y0)};
        // Blades lower in the patch count as nearer and grow longer: 3 to 4.6 at y0, 3 to 8.6 at
        // y1.
        const double len = 3 + 4 * rng.Unit() * ((at.y - y0) / std::max(1.0, y1 - y0) + 0.4);
        const double lean = (rng.Unit() - 0.5) * 2;
        // Droop pushes the tip to the right and lowers it; at 1 it has moved 3 across and stands
        // at half its height.
        r.Stroke({at, {at.x + lean * 1.5 + droop * 3, at.y - len * (1 - 0.5 * droop)}}, 1.2, 0.5, Paint::Tone(ramp, 0.2 + 0.5 * rng.Unit()));
    }
}

void RiceField(Raster& r, const ArtInks& k, double x0, double y0, double x1, double y1, double ripe, double sparse,
               double droop, uint32_t seed, const Ramp* stalks) {
    DataRng rng(seed);
    // A ramp passed in wins over the choice by ripeness. Without one, stalks turn gold above 0.5
    // while ears appear above 0.3, so a ripeness of 0.4 gives gold ears on green stalks.
    const Ramp& stalk = stalks ? *stalks : ripe > 0.5 ? k.gold : k.leaf;
    // Rows go from back to front so that nearer plants cover farther ones. Their spacing widens on
    // the way, from 3 at y0 to 7 at 50 below it.
    for (double y = y0; y < y1; y += 3.0 + (y - y0) * 0.08) {
        const double depth = (y - y0) / std::max(1.0, y1 - y0);
        const double step = 3 + depth * 6;
        const double size = 3 + depth * 10;
        for (double x = x0 + rng.Unit() * step; x < x1; x += step) {
            // sparse is the share of plants left out; x still moves on, so a missing plant leaves
            // a gap in its row.
            if (rng.Unit() < sparse) continue;
            const int blades = 3;
            for (int b = 0; b < blades; ++b) {
                const double spread = (b - 1) * size * 0.3;
                // Droop shifts the three blades unequally and shortens them. At size 10 and droop
                // 1 the tips lie at -5.5, 2.5 and 10.5 from x and stand 5.5 high instead of 10.
                const Pt tip = {x + spread + droop * size * 0.5 * (b - 0.5), y - size * (1 - droop * 0.45)};
                r.Stroke({{x, y}, Mix({x, y}, tip, 0.6) + Pt{0, -size * 0.1}, tip}, 1.0 + depth, 0.5,
                         Paint::Tone(stalk, 0.25 + 0.45 * rng.Unit()));
            }
            // Drawn after the blades so that the ear sits on top of them; its tone brightens with
            // ripeness, up to 0.85 at 1.
            if (ripe > 0.3)
                r.Ellipse({x + droop * size * 0.5, y - size * (1 - droop * 0.5)}, 0.8 + depth * 1.5, 0.8 + depth,
                          Paint::Tone(k.gold, 0.45 + ripe * 0.4));
        }
    }
}

void CrackedEarth(Raster& r, const Paint& ground, uint8_t crack, double x0, double y0, double x1, double y1, uint32_t seed) {
    r.Rect(x0, y0, x1, y1, ground);
    // Plates: jittered grid points, each pixel belongs to its nearest; borders are cracks.
    DataRng rng(seed);
    std::vector<Pt> seeds;
    // The grid runs past the left, right and lower edges so that pixels there still have seeds
    // beyond them to measure against. Both spacings grow downwards, which makes the nearer plates
    // larger.
    for (double y = y0; y < y1 + 12; y += 6 + (y - y0) * 0.25)
        for (double x = x0 - 10; x < x1 + 10; x += 10 + (y - y0) * 0.35) seeds.push_back({x + rng.Unit() * 8, y + rng.Unit() * 4});
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
            double d1 = 1e9, d2 = 1e9;
            const double sy = 1.0 + (y - y0) * 0.02;
            // Each pixel is measured against every seed, so the cost grows with the area times the
            // number of plates.
            for (const Pt& s : seeds) {
                // Vertical distance counts 1.8 times at the top, which flattens the plates as if
                // seen at a slant. The factor eases downwards and is 0.9 at 50 rows below y0.
                const double d = std::hypot(x - s.x, (y - s.y) * 1.8 / sy);
                // The old nearest distance must move to d2 before d1 is overwritten.
                if (d < d1) d2 = d1, d1 = d;
                else if (d < d2) d2 = d;
            }
            // Two seeds at nearly the same distance mean that the pixel lies on a border. The
            // tolerance grows from 0.9 at the top to 1.5 at 50 rows down, so nearer cracks are
            // wider.
            if (d2 - d1 < 0.9 + (y - y0) * 0.012) r.Plot(x, y, crack);
        }
}

// The halo goes first, under the disc; one no larger than the disc would be hidden and is skipped.
void Sun(Raster& r, Pt c, double radius, const Paint& disc, const Paint& halo, double haloRadius) {
    if (haloRadius > radius) r.Ellipse(c, haloRadius, haloRadius, halo);
    r.Ellipse(c, radius, radius, disc);
}

void CloudBand(Raster& r, double x0, double x1, double y, double h, const Paint& fill, uint8_t edge) {
    Path p;
    // A half circle runs from top to bottom at the right, and another from bottom to top at the
    // left. Joining their ends makes the straight sides, with y as the band's middle line.
    const Path right = Arc({x1 - h / 2, y}, h / 2, h / 2, -kPi / 2, kPi / 2, 10);
    const Path left = Arc({x0 + h / 2, y}, h / 2, h / 2, kPi / 2, 3 * kPi / 2, 10);
    p.insert(p.end(), right.begin(), right.end());
    p.insert(p.end(), left.begin(), left.end());
    r.Polygon(p, fill);
    r.Outline(p, 1.0, edge);
}

void StormClouds(Raster& r, const Ramp& ramp, double x0, double x1, double y0, double y1, uint32_t seed) {
    DataRng rng(seed);
    const int n = static_cast<int>((x1 - x0) / 14) + 4;
    // Layers go from high and dark to low and lighter, each over the last. Centres lie 0.2 to 0.4
    // of the way down in the first layer and 0.7 to 0.9 in the third.
    for (int layer = 0; layer < 3; ++layer)
        for (int i = 0; i < n; ++i) {
            // Each cloud stays in its own nth of the width, so random placing can't crowd a whole
            // layer to one side.
            const double x = x0 + (x1 - x0) * (i + rng.Unit()) / n;
            const double y = y0 + (y1 - y0) * (0.2 + 0.25 * layer + 0.2 * rng.Unit());
            const double rx = 14 + 14 * rng.Unit(), ry = 7 + 6 * rng.Unit();
            r.Ellipse({x, y}, rx, ry, Paint::Linear(ramp, {x, y - ry}, 0.35 + 0.15 * layer, {x, y + ry}, 0.05 + 0.1 * layer).Grain(0.08, 5, seed + i));
        }
}

void Rain(Raster& r, const Paint& drop, double x0, double y0, double x1, double y1, int count, double slant, double length, uint32_t seed) {
    DataRng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Only the start of a streak is held inside the rectangle; its end may pass y1.
        const Pt a = {x0 + rng.Unit() * (x1 - x0), y0 + rng.Unit() * (y1 - y0)};
        const double l = length * (0.6 + 0.6 * rng.Unit());
        // l is the height fallen and slant the sideways shift for each unit of it: slant 0.5 with
        // l 10 moves the end 5 across.
        r.Line(a, {a.x + slant * l, a.y + l}, 0.9, drop);
    }
}

void Snowfall(Raster& r, const Paint& flake, double x0, double y0, double x1, double y1, int count, uint32_t seed) {
    DataRng rng(seed);
    for (int i = 0; i < count; ++i) {
        const Pt a = {x0 + rng.Unit() * (x1 - x0), y0 + rng.Unit() * (y1 - y0)};
        // Multiplying two draws favours small flakes: two draws of 0.5 give a radius of 1.025,
        // where one alone would give 1.35.
        const double s = 0.7 + 1.3 * rng.Unit() * rng.Unit();
        r.Ellipse(a, s, s, flake);
    }
}

void Flames(Raster& r, const Ramp& fire, Pt base, double w, double h, uint32_t seed) {
    DataRng rng(seed);
    const int tongues = 3 + static_cast<int>(w / 10);
    // The second pass lays tongues of 0.6 the size and a brighter tone over the first, as the hot
    // heart of the fire.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < tongues; ++i) {
            const double u = (i + 0.5) / tongues - 0.5;
            // Tongues shrink away from the middle. With w 20 there are five, and their height
            // factors before the random part are 0.64, 0.82, 1, 0.82 and 0.64.
            const double th = h * (0.55 + 0.45 * rng.Unit()) * (1 - std::abs(u) * 0.9) * (pass == 0 ? 1 : 0.6);
            // An outer tongue is 1.6 to 2.6 slots wide, so neighbours overlap at the foot and the
            // fire has no gaps there.
            const double tw = w / tongues * (1.6 + rng.Unit()) * (pass == 0 ? 1 : 0.6);
            const double x = base.x + u * w;
            const double sway = (rng.Unit() - 0.5) * tw * 1.2;
            const Path tongue = Bezier({x - tw / 2, base.y}, {x - tw * 0.6, base.y - th * 0.5}, {x + sway, base.y - th * 0.7}, {x + sway * 1.5, base.y - th}, 8);
            Path back = Bezier({x + sway * 1.5, base.y - th}, {x + sway + tw * 0.2, base.y - th * 0.6}, {x + tw * 0.6, base.y - th * 0.4}, {x + tw / 2, base.y}, 8);
            Path p = tongue;
            // Both curves share the tip, so the second one's first point is left out.
            p.insert(p.end(), back.begin() + 1, back.end());
            const double lo = pass == 0 ? 0.25 : 0.6, hi = pass == 0 ? 0.85 : 1.0;
            // hi belongs to the base and lo to the tip, so the flame is brightest at its foot.
            r.Polygon(p, Paint::Linear(fire, {x, base.y}, hi, {x, base.y - th}, lo));
        }
}

void Smoke(Raster& r, const Ramp& ramp, Pt base, double w, double h, double drift, uint32_t seed) {
    DataRng rng(seed);
    const int puffs = 6 + static_cast<int>(h / 10);
    for (int i = 0; i < puffs; ++i) {
        const double t = static_cast<double>(i) / puffs;
        // Drift grows with the square of the height, so the plume first rises straight and then
        // bends away: halfway up it has only a quarter of its drift.
        const Pt c = {base.x + drift * h * t * t + (rng.Unit() - 0.5) * w * 0.4, base.y - h * t};
        // Puffs swell as they rise; the later, higher and larger ones cover those below.
        const double rad = w * (0.25 + 0.5 * t) * (0.8 + 0.4 * rng.Unit());
        r.Ellipse(c, rad, rad * 0.75, Paint::Radial(ramp, c, rad, 0.35 + 0.3 * t, 0.15 + 0.3 * t).Grain(0.1, 4, seed + i));
    }
}

void Ripples(Raster& r, const Ramp& water, double x0, double y0, double x1, double y1, uint32_t seed, double flow) {
    r.Rect(x0, y0, x1, y1, Paint::Linear(water, {0, y0}, 0.62, {0, y1}, 0.3).Grain(0.06, 8, seed));
    DataRng rng(seed);
    for (double y = y0 + 2; y < y1; y += 2.5 + (y - y0) * 0.06) {
        const double depth = (y - y0) / std::max(1.0, y1 - y0);
        // Far strokes are 4 to 12 long and start 10 to 40 apart, near ones are up to 32 long and
        // start 10 to 25 apart, so the water grows busier towards the viewer.
        for (double x = x0 + rng.Unit() * 20; x < x1; x += 10 + rng.Unit() * 30 * (1 - depth * 0.5)) {
            const double len = 4 + rng.Unit() * (8 + 20 * depth);
            const bool light = rng.Chance(55);
            // Flow tilts the strokes: at 1 each drops 1 for every 5 of its length, at 0 they lie
            // level.
            r.Line({x, y}, {x + len, y + flow * len * 0.2}, 0.8 + depth * 0.8, water.Pick(light ? 0.85 : 0.12));
        }
    }
}

void Waves(Raster& r, const ArtInks& k, double x0, double x1, double y, double y1, double swell, uint32_t seed) {
    r.Rect(x0, y, x1, y1, Paint::Linear(k.water, {0, y}, 0.55, {0, y1}, 0.2));
    DataRng rng(seed);
    // Rows of crests, larger nearer.
    for (double row = y; row < y1 + swell; row += swell * (0.5 + (row - y) / std::max(1.0, y1 - y))) {
        const double depth = (row - y) / std::max(1.0, y1 - y);
        const double len = swell * (2.5 + 3 * depth);
        // Starting up to one crest left of x0 keeps the rows from lining up and fills the left
        // edge.
        for (double x = x0 - rng.Unit() * len; x < x1; x += len * (0.8 + 0.4 * rng.Unit())) {
            const double a = swell * (0.3 + 0.7 * depth);
            // From kPi to 2 * kPi is the upper half of the ellipse. Its centre sits a below row,
            // so the top of the crest touches row.
            const Path crest = Arc({x + len / 2, row + a}, len / 2, a, kPi, 2 * kPi, 12);
            r.Stroke(crest, 1.0 + depth * 1.5, 0.8, k.water.Pick(0.85));
            // The dark line just below the light one gives the crest its shadow.
            r.Stroke(Moved(crest, {0, 1.5 + depth * 2}), 1.0 + depth, 0.6, k.water.Pick(0.3));
        }
    }
}

void GreatWave(Raster& r, const ArtInks& k, Pt foot, double s, int facing) {
    const double d = facing >= 0 ? 1 : -1;
    // The wave is laid out once, facing right: u runs across and v up from foot, both in units of
    // s, and d mirrors it. Offsets added outside P must apply d themselves, as the claws do.
    auto P = [&](double u, double v) { return Pt{foot.x + u * s * d, foot.y - v * s}; };
    // After its foremost point at 0.62 the outline turns back to 0.2 and then out again, which
    // hollows the wave under its lip.
    const Path body = {P(-0.9, 0), P(-0.6, 0.45), P(-0.2, 0.85), P(0.2, 1.0), P(0.5, 0.92), P(0.62, 0.72),
                       P(0.48, 0.62), P(0.3, 0.7), P(0.2, 0.55), P(0.32, 0.3), P(0.6, 0)};
    r.Polygon(body, Paint::Linear(k.water, P(0, 1), 0.5, P(0, 0), 0.15));
    r.Outline(body, 1.2, k.Black());
    // Foam along the crest, with claws at the lip.
    const Path lip = Bezier(P(-0.5, 0.55), P(-0.1, 0.95), P(0.3, 1.05), P(0.58, 0.74), 14);
    r.Stroke(lip, s * 0.1, s * 0.04, k.White());
    for (int i = 0; i < 6; ++i) {
        // The height falls with the square of i, from 0.98 to 0.355, while u goes evenly from 0.2
        // to 0.55, so the claws bend over the front.
        const Pt at = P(0.2 + 0.07 * i, 0.98 - 0.05 * i * i / 2.0);
        r.Stroke({at, {at.x + d * s * 0.07, at.y + s * (0.06 + 0.02 * i)}}, s * 0.04, 0.8, k.White());
    }
    for (int i = 0; i < 4; ++i) {
        // One curve is repeated, each copy 0.12 s lower, so the lines on the wave's back run
        // parallel.
        const Path inner = Moved(Bezier(P(-0.6, 0.2), P(-0.3, 0.6), P(0.0, 0.75), P(0.2, 0.62), 10), {0, s * 0.12 * i});
        r.Stroke(inner, 1.0, 0.6, k.water.Pick(0.75));
    }
}

void Crows(Raster& r, uint8_t ink, double x0, double y0, double x1, double y1, int count, uint32_t seed) {
    DataRng rng(seed);
    for (int i = 0; i < count; ++i) {
        const Pt c = {x0 + rng.Unit() * (x1 - x0), y0 + rng.Unit() * (y1 - y0)};
        const double s = 3 + rng.Unit() * 3;
        // Two strokes meet at the body. The right wing tip stands slightly higher than the left,
        // so the bird is not symmetrical.
        r.Stroke({{c.x - s, c.y - s * 0.5}, {c.x - s * 0.4, c.y - s * 0.1}, c}, 1.4, 1.0, ink);
        r.Stroke({c, {c.x + s * 0.4, c.y - s * 0.1}, {c.x + s, c.y - s * 0.6}}, 1.0, 1.4, ink);
    }
}

void Spiral(Raster& r, const Paint& paint, Pt c, double radius, double turns, double width) {
    Path p;
    // Forty points to a turn keep the curve smooth; 2.5 turns make 100 steps.
    const int steps = static_cast<int>(turns * 40);
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double a = t * turns * 2 * kPi;
        // The radius grows evenly from 0 at the centre, and the height is cut to 0.6, so the
        // spiral seems to lie flat. The stroke widens outwards too.
        p.push_back({c.x + std::cos(a) * radius * t, c.y + std::sin(a) * radius * t * 0.6});
    }
    r.Stroke(p, width * 0.3, width, paint);
}

// --- buildings ----------------------------------------------------------------------------

void Farmhouse(Raster& r, const ArtInks& k, Pt base, double w, double h, double tilt, double snow, bool broken) {
    const uint8_t ink = k.Black();
    // Lean every point about the foot of the wall.
    auto T = [&](double u, double v) { return Pt{base.x + u + tilt * v, base.y - v}; };
    const double wallH = h * 0.38;
    const Path wall = {T(-w / 2, 0), T(w / 2, 0), T(w / 2, wallH), T(-w / 2, wallH)};
    InkShape(r, wall, Paint::Linear(k.earth, T(0, wallH), 0.7, T(0, 0), 0.5), ink);
    for (double u : {-w / 2 + 2, -w / 6, w / 6, w / 2 - 2}) r.Line(T(u, 0), T(u, wallH), 1.5, k.earth.Pick(0.2));
    const Path door = {T(-w * 0.1, 0), T(w * 0.1, 0), T(w * 0.1, wallH * 0.8), T(-w * 0.1, wallH * 0.8)};
    InkShape(r, door, k.ink.Pick(0.1), ink);
    // The thatch: a steep hipped roof.
    Path roof = {T(-w * 0.62, wallH - 1), T(w * 0.62, wallH - 1), T(w * 0.3, h), T(-w * 0.3, h)};
    // The broken roof has a notch in its lower edge and a ridge that sinks from 0.9 h to 0.75 h.
    // The straw lines and ridge beam are skipped for it because they are laid out for the whole
    // roof.
    if (broken) roof = {T(-w * 0.62, wallH - 1), T(w * 0.1, wallH + h * 0.1), T(w * 0.62, wallH - 1), T(w * 0.2, h * 0.9), T(-w * 0.35, h * 0.75)};
    r.Polygon(roof, Paint::Linear(k.gold, T(0, h), 0.55, T(0, wallH), 0.2).Grain(0.12, 3, static_cast<uint32_t>(base.x)));
    for (double u = -w * 0.55; u < w * 0.55; u += 3) {
        // The upper end is half as far from the middle as the lower one, so the straws close in
        // with the slopes. Stopping at 0.1 and 0.9 keeps them clear of the edges.
        const Pt a = T(u, wallH), b = T(u * 0.5, h * 0.95);
        if (!broken) r.Line(Mix(a, b, 0.1), Mix(a, b, 0.9), 0.6, k.gold.Pick(0.15));
    }
    r.Outline(roof, 1.0, ink);
    if (!broken) r.Line(T(-w * 0.3, h), T(w * 0.3, h), 2.5, k.ink.Pick(0.2));  // the ridge
    if (snow > 0) {
        const Path cap = {T(-w * 0.64, wallH - 1), T(-w * 0.3, h), T(w * 0.3, h), T(w * 0.64, wallH - 1), T(w * 0.5, wallH + h * 0.12 * snow),
                          T(0, wallH + h * 0.2 * snow), T(-w * 0.5, wallH + h * 0.12 * snow)};
        // Snow raises only the upper edge, by 0.12 h at 1. The lower edge stays fixed and rises
        // between the eaves, which leaves a strip of thatch in view.
        Path top = {T(-w * 0.66, wallH - 2), T(-w * 0.32, h + h * 0.12 * snow), T(w * 0.32, h + h * 0.12 * snow), T(w * 0.66, wallH - 2),
                    T(w * 0.45, wallH + h * 0.25), T(-w * 0.45, wallH + h * 0.25)};
        r.Polygon(top, Paint::Linear(k.paper, T(0, h), 1.0, T(0, wallH), 0.75));
        r.Outline(top, 0.8, k.ink.Pick(0.5));
        (void)cap;
    }
}

void StoneBase(Raster& r, const ArtInks& k, Pt base, double w, double h) {
    const uint8_t ink = k.Black();
    // Concave sides, steeper at the top.
    Path p;
    // w is the width at the top; the foot reaches 0.45 h further on each side. With w 100 and h 40
    // the foot is 136 wide.
    const Path left = Bezier({base.x - w / 2 - h * 0.45, base.y}, {base.x - w / 2 - h * 0.08, base.y - h * 0.35}, {base.x - w / 2, base.y - h * 0.7}, {base.x - w / 2, base.y - h}, 8);
    const Path right = Mirrored(left, base.x);
    p.insert(p.end(), left.begin(), left.end());
    // The mirrored side is added in reverse, from top to foot; in its own order the outline would
    // cross itself.
    p.insert(p.end(), right.rbegin(), right.rend());
    r.Polygon(p, Paint::Linear(k.ink, {base.x, base.y - h}, 0.62, {base.x, base.y}, 0.42).Grain(0.06, 3, 11));
    // Courses of stone.
    for (double v = 3; v < h; v += 3.5) {
        const double t = v / h;
        // A power curve approximates the Bezier side, which can't be asked for its width at a
        // given height. It adds 0.45 h at the foot and nothing at the top.
        const double half = w / 2 + h * 0.45 * std::pow(1 - t, 1.6);
        r.Line({base.x - half + 1, base.y - v}, {base.x + half - 1, base.y - v}, 0.6, k.ink.Pick(0.35));
    }
    r.Outline(p, 1.0, ink);
}

void Keep(Raster& r, const ArtInks& k, Pt base, double w, int tiers, double th, bool gold, int scaffold) {
    const uint8_t ink = k.Black();
    const double baseH = th * 1.1;
    StoneBase(r, k, base, w, baseH);
    // y is the level on which the next storey stands; every tier must move it up before the next
    // one is drawn.
    double y = base.y - baseH;
    for (int i = 0; i < tiers; ++i) {
        // Widths shrink by 0.17 w a tier, 0.92, 0.75, 0.58 and so on, and stay positive for up to
        // six tiers.
        const double ww = w * (0.92 - 0.17 * i);
        const double wallH = th * (i == tiers - 1 ? 0.75 : 0.62);
        // The scaffold counts tiers from the top: with 5 tiers and scaffold 2, those with i 3 and
        // 4 are bare frames.
        const bool frame = i >= tiers - scaffold;
        if (frame) {
            // Timber frame: posts and beams, open.
            for (int p = 0; p <= 4; ++p) {
                const double x = base.x - ww / 2 + ww * p / 4;
                r.Line({x, y}, {x, y - wallH - th * 0.3}, 1.4, k.earth.Pick(0.45));
            }
            r.Line({base.x - ww / 2, y - wallH * 0.5}, {base.x + ww / 2, y - wallH * 0.5}, 1.2, k.earth.Pick(0.45));
            r.Line({base.x - ww / 2, y - wallH - th * 0.3}, {base.x + ww / 2, y - wallH - th * 0.3}, 1.4, k.earth.Pick(0.45));
            r.Line({base.x - ww / 2, y}, {base.x + ww / 2, y - wallH - th * 0.3}, 0.8, k.earth.Pick(0.35));
            y -= wallH + th * 0.3;
            // Skips the roof as well, so a keep whose top tier is a frame has no ridge ornaments,
            // even when gold is set.
            continue;
        }
        const Path wall = {{base.x - ww / 2, y}, {base.x + ww / 2, y}, {base.x + ww / 2, y - wallH}, {base.x - ww / 2, y - wallH}};
        InkShape(r, wall, Paint::Linear(k.paper, {0, y - wallH}, 0.95, {0, y}, 0.75), ink);
        // Windows.
        const int n = std::max(2, static_cast<int>(ww / 9));
        for (int j = 0; j < n; ++j) {
            const double x = base.x - ww / 2 + ww * (j + 0.5) / n;
            r.Rect(x - 1.5, y - wallH * 0.65, x + 1.5, y - wallH * 0.3, k.ink.Pick(0.12));
        }
        // The roof over this storey.
        const double ey = y - wallH, over = th * 0.38;
        // The top roof closes to a short ridge and rises higher; the others stay broad because the
        // next storey stands on them.
        const double topW = i == tiers - 1 ? ww * 0.35 : ww * 0.62;
        const double rise = i == tiers - 1 ? th * 0.55 : th * 0.3;
        const Path roof = Roof(base.x - topW / 2, base.x + topW / 2, ey - rise, base.x - ww / 2 - over, base.x + ww / 2 + over, ey + 1, th * 0.14);
        r.Polygon(roof, Paint::Linear(k.ink, {0, ey - rise}, 0.42, {0, ey}, 0.18));
        r.Outline(roof, 1.0, ink);
        if (i == tiers - 1 || i == 1) {
            // A gable in the middle of the roof.
            const Path gable = {{base.x - topW * 0.4, ey - rise * 0.1}, {base.x, ey - rise - th * 0.22}, {base.x + topW * 0.4, ey - rise * 0.1}};
            InkShape(r, gable, Paint::Tone(k.ink, 0.32), ink);
            r.Polygon({{base.x - topW * 0.22, ey - rise * 0.25}, {base.x, ey - rise - th * 0.08}, {base.x + topW * 0.22, ey - rise * 0.25}}, k.paper.Pick(0.9));
        }
        if (i == tiers - 1) {
            const uint8_t orn = gold ? k.gold.Pick(0.85) : k.ink.Pick(0.3);
            for (int m : {-1, 1}) r.Stroke({{base.x + m * topW / 2, ey - rise}, {base.x + m * (topW / 2 + 1), ey - rise - th * 0.22}}, th * 0.12, th * 0.05, orn);
            if (gold) r.Line({base.x - topW / 2, ey - rise}, {base.x + topW / 2, ey - rise}, 1.4, k.gold.Pick(0.8));
        }
        // The next storey starts 0.45 of the way up this roof, so its wall covers the upper part
        // and no gap shows. With th 20 the roof rises 6 and the wall starts 2.7 above the eaves.
        y = ey - rise * (i == tiers - 1 ? 1 : 0.45);
    }
}

void Hall(Raster& r, const ArtInks& k, Pt base, double w, double h, bool vermilion, double tilt) {
    const uint8_t ink = k.Black();
    auto T = [&](double u, double v) { return Pt{base.x + u + tilt * v, base.y - v}; };
    // Platform, posts, walls, then the roof.
    const Path step = {T(-w * 0.55, 0), T(w * 0.55, 0), T(w * 0.52, h * 0.08), T(-w * 0.52, h * 0.08)};
    InkShape(r, step, Paint::Tone(k.ink, 0.55), ink);
    const double wallH = h * 0.42;
    const Path wall = {T(-w * 0.45, h * 0.08), T(w * 0.45, h * 0.08), T(w * 0.45, h * 0.08 + wallH), T(-w * 0.45, h * 0.08 + wallH)};
    InkShape(r, wall, vermilion ? Paint::Tone(k.paper, 0.85) : Paint::Tone(k.earth, 0.6), ink);
    const int posts = 6;
    // posts counts the bays, so seven posts are drawn. The paper panels fill the bays between them
    // and stop one earlier.
    for (int i = 0; i <= posts; ++i) {
        const double u = -w * 0.45 + w * 0.9 * i / posts;
        r.Line(T(u, h * 0.08), T(u, h * 0.08 + wallH), std::max(1.5, w * 0.022), vermilion ? k.red.Pick(0.5) : k.earth.Pick(0.3));
        // Rect needs upright sides, so the corners are passed through T one coordinate at a time.
        // In a tilted hall the panels shift but do not slant.
        if (i < posts && !vermilion) r.Rect(T(u + 2, h * 0.1).x, T(u, h * 0.08 + wallH - 2).y, T(u + w * 0.9 / posts - 2, h * 0.1).x, T(u, h * 0.12).y, k.paper.Pick(0.8));
    }
    r.Line(T(-w * 0.45, h * 0.08 + wallH), T(w * 0.45, h * 0.08 + wallH), 2.0, vermilion ? k.red.Pick(0.4) : k.earth.Pick(0.25));
    const double ey = base.y - h * 0.08 - wallH;
    Path roof = Roof(base.x - w * 0.3, base.x + w * 0.3, base.y - h, base.x - w * 0.62, base.x + w * 0.62, ey + 1, h * 0.1);
    // Roof builds an upright shape, so its points are sheared here by the same rule as T;
    // otherwise a tilted hall would slide out from under it.
    for (Pt& p : roof) p.x += tilt * (base.y - p.y);
    r.Polygon(roof, Paint::Linear(k.ink, {0, base.y - h}, 0.45, {0, ey}, 0.15));
    // Tile lines down the roof.
    for (int i = -12; i <= 12; ++i) {
        // The lines fan out from 0.3 w at the ridge to 0.6 w below. They end at about 0.58 h,
        // above the eaves at 0.5 h, which leaves the roof's swept edge plain.
        const Pt a = T(w * 0.3 * i / 12.0, h), b = T(w * 0.6 * i / 12.0, h * 0.5 + wallH * 0.2);
        r.Line(Mix(a, b, 0.05), Mix(a, b, 0.95), 0.6, k.ink.Pick(0.32));
    }
    r.Outline(roof, 1.0, ink);
    r.Line(T(-w * 0.31, h), T(w * 0.31, h), 2.5, ink);
}

void Gate(Raster& r, const ArtInks& k, Pt base, double w, double h, bool vermilion) {
    const uint8_t ink = k.Black();
    const uint8_t post = vermilion ? k.red.Pick(0.5) : k.earth.Pick(0.3);
    for (double u : {-0.42, -0.14, 0.14, 0.42}) r.Line({base.x + u * w, base.y}, {base.x + u * w, base.y - h * 0.55}, std::max(2.0, w * 0.05), post);
    r.Rect(base.x - w * 0.14, base.y - h * 0.5, base.x + w * 0.14, base.y, k.ink.Pick(0.15));
    // The roofs have to come after what they cover: post tops at 0.55 h run in under eaves at 0.54
    // h, and the upper storey's top at 0.82 h under eaves at 0.8 h.
    const Path lower = Roof(base.x - w * 0.35, base.x + w * 0.35, base.y - h * 0.68, base.x - w * 0.6, base.x + w * 0.6, base.y - h * 0.54, h * 0.06);
    InkShape(r, lower, Paint::Linear(k.ink, {0, base.y - h * 0.68}, 0.42, {0, base.y - h * 0.54}, 0.18), ink);
    r.Rect(base.x - w * 0.38, base.y - h * 0.82, base.x + w * 0.38, base.y - h * 0.68, vermilion ? Paint::Tone(k.red, 0.45) : Paint::Tone(k.paper, 0.85));
    r.Outline({{base.x - w * 0.38, base.y - h * 0.82}, {base.x + w * 0.38, base.y - h * 0.82}, {base.x + w * 0.38, base.y - h * 0.68}, {base.x - w * 0.38, base.y - h * 0.68}}, 1.0, ink);
    const Path upper = Roof(base.x - w * 0.25, base.x + w * 0.25, base.y - h, base.x - w * 0.58, base.x + w * 0.58, base.y - h * 0.8, h * 0.08);
    InkShape(r, upper, Paint::Linear(k.ink, {0, base.y - h}, 0.42, {0, base.y - h * 0.8}, 0.18), ink);
}

void Wall(Raster& r, const ArtInks& k, double x0, double x1, double base, double height) {
    const uint8_t ink = k.Black();
    r.Rect(x0, base - height, x1, base, Paint::Linear(k.paper, {0, base - height}, 0.95, {0, base}, 0.7));
    r.Rect(x0, base - height * 0.25, x1, base, Paint::Tone(k.ink, 0.55));
    // The coping stands 4 above height and 2 beyond each end, so the wall takes up more room than
    // its arguments say.
    r.Rect(x0 - 2, base - height - 4, x1 + 2, base - height, Paint::Tone(k.ink, 0.25));
    r.Line({x0 - 2, base - height - 4}, {x1 + 2, base - height - 4}, 1.0, ink);
    r.Line({x0, base - height}, {x1, base - height}, 0.8, ink);
}

void Room(Raster& r, const ArtInks& k, double floor, bool lamp) {
    const uint8_t ink = k.Black();
    const int W = r.width(), H = r.height();
    // Paper doors with their lattice, a beam above, tatami below.
    r.Rect(0, 0, W, floor, Paint::Linear(k.paper, {0, 0}, lamp ? 0.55 : 0.8, {0, floor}, lamp ? 0.85 : 0.95));
    for (double x = 0; x < W; x += 12) r.Line({x, 10}, {x, floor}, 0.8, k.earth.Pick(0.45));
    for (double y = 22; y < floor; y += 16) r.Line({0, y}, {static_cast<double>(W), y}, 0.8, k.earth.Pick(0.45));
    // Every fourth lattice bar is covered by a heavy post, since 48 is four times 12.
    for (double x = 0; x < W; x += 48) r.Rect(x - 2, 0, x + 2, floor, Paint::Tone(k.earth, 0.3));
    // Painted after the posts so that the beam runs across their tops.
    r.Rect(0, 0, W, 10, Paint::Tone(k.earth, 0.28));
    r.Line({0, 10}, {static_cast<double>(W), 10}, 1.0, ink);
    // Tatami: pale straw mats edged in black cloth, in perspective.
    r.Rect(0, floor, W, H, Paint::Linear(k.gold, {0, floor}, 0.55, {0, static_cast<double>(H)}, 0.4).Grain(0.05, 2, 9));
    // Mat edges fan out from 36 apart at the back to 80 at the bottom edge. Starting at -240 lets
    // lines from outside slant in: in a picture 320 wide the first one meets the floor line at x
    // -20.
    for (double x = -240; x < W + 240; x += 80) r.Line({W / 2.0 + (x - W / 2.0) * 0.45, floor}, {x, static_cast<double>(H)}, 1.6, k.ink.Pick(0.12));
    for (double t : {0.35, 0.75}) {
        // The cross joints fall at about 0.19 and 0.71 of the floor's depth, so the far mats look
        // shorter.
        const double y = floor + (H - floor) * t * t + (H - floor) * 0.2 * t;
        r.Line({0, y}, {static_cast<double>(W), y}, 1.0 + t, k.ink.Pick(0.12));
    }
    r.Line({0, floor}, {static_cast<double>(W), floor}, 1.0, ink);
}

// The ground disc comes first for every kind, so the crest hides what is under it. Kinds outside 0
// to 3 draw the wheel.
void Crest(Raster& r, Pt c, double rad, uint8_t colour, uint8_t ground, int kind) {
    r.Ellipse(c, rad, rad, ground);
    switch (kind) {
        case 0:  // two bars in a ring
            r.Stroke(Arc(c, rad * 0.85, rad * 0.85, 0, 2 * kPi, 24), rad * 0.22, rad * 0.22, colour);
            r.Rect(c.x - rad * 0.7, c.y - rad * 0.38, c.x + rad * 0.7, c.y - rad * 0.14, colour);
            r.Rect(c.x - rad * 0.7, c.y + rad * 0.14, c.x + rad * 0.7, c.y + rad * 0.38, colour);
            break;
        case 1:  // three commas
            for (int i = 0; i < 3; ++i) {
                const double a = i * 2 * kPi / 3 - kPi / 2;
                const Pt h = {c.x + std::cos(a) * rad * 0.38, c.y + std::sin(a) * rad * 0.38};
                r.Ellipse(h, rad * 0.3, rad * 0.3, colour);
                // Each tail follows a circle for 1.6 radians, about 92 degrees, and thins from
                // 0.25 to 0.05 of the radius.
                r.Stroke(Arc(c, rad * 0.55, rad * 0.55, a, a + 1.6, 8), rad * 0.25, rad * 0.05, colour);
            }
            break;
        case 2:  // a five-petalled flower
            for (int i = 0; i < 5; ++i) {
                const double a = i * 2 * kPi / 5 - kPi / 2;
                r.Ellipse({c.x + std::cos(a) * rad * 0.5, c.y + std::sin(a) * rad * 0.5}, rad * 0.36, rad * 0.36, colour);
            }
            // The middle is painted back in the ground colour, which opens a hole where the petals
            // meet.
            r.Ellipse(c, rad * 0.18, rad * 0.18, ground);
            break;
        case 3:  // four diamonds
            for (int i = 0; i < 4; ++i) {
                const double a = i * kPi / 2;
                const Pt m = {c.x + std::cos(a) * rad * 0.42, c.y + std::sin(a) * rad * 0.42};
                // Centres lie 0.42 of the radius out and the points reach 0.34, so a small gap
                // stays open in the middle.
                r.Polygon({{m.x, m.y - rad * 0.34}, {m.x + rad * 0.34, m.y}, {m.x, m.y + rad * 0.34}, {m.x - rad * 0.34, m.y}}, colour);
            }
            break;
        default:  // a wheel
            r.Stroke(Arc(c, rad * 0.8, rad * 0.8, 0, 2 * kPi, 24), rad * 0.2, rad * 0.2, colour);
            for (int i = 0; i < 8; ++i) {
                const double a = i * kPi / 4;
                r.Line(c, {c.x + std::cos(a) * rad * 0.8, c.y + std::sin(a) * rad * 0.8}, rad * 0.12, colour);
            }
            // The hub goes last to cover the point where the spokes meet.
            r.Ellipse(c, rad * 0.2, rad * 0.2, colour);
            break;
    }
}

void Banner(Raster& r, const ArtInks& k, Pt foot, double h, double w, uint8_t cloth, int crest, double wave) {
    const uint8_t ink = k.Black();
    const Pt top = {foot.x, foot.y - h};
    r.Line(foot, top, std::max(1.0, h * 0.012), k.earth.Pick(0.25));
    const double clothTop = top.y + h * 0.04, clothBottom = top.y + h * 0.5;
    Path c;
    const int n = 8;
    for (int i = 0; i <= n; ++i) {
        const double v = clothTop + (clothBottom - clothTop) * i / n;
        // wave is the swing as a share of the cloth's width, and 0 hangs flat. The right edge runs
        // half a radian ahead, so the two sides do not ripple in step.
        c.push_back({foot.x + 1 + std::sin(i * 0.9) * wave * w, v});
    }
    // The right edge is walked from bottom to top, so the outline closes without crossing itself.
    for (int i = n; i >= 0; --i) {
        const double v = clothTop + (clothBottom - clothTop) * i / n;
        c.push_back({foot.x + 1 + w + std::sin(i * 0.9 + 0.5) * wave * w, v});
    }
    r.Polygon(c, cloth);
    r.Outline(c, 0.9, ink);
    r.Line({foot.x, clothTop}, {foot.x + w + 1, clothTop}, std::max(1.0, h * 0.01), k.earth.Pick(0.25));
    // A negative crest means none. The disc reaches 1.11 w below the cloth's top and the cloth is
    // 0.46 h long, so the crest fits while w is under about 0.41 h.
    if (crest >= 0) Crest(r, {foot.x + 1 + w / 2, clothTop + w * 0.75}, w * 0.36, ink, k.White(), crest);
}

// --- things -------------------------------------------------------------------------------

void Carrack(Raster& r, const ArtInks& k, Pt wl, double L) {
    const uint8_t ink = k.Black();
    // Everything is measured in ship lengths from the point wl on the waterline, and negative v
    // lies below it.
    auto P = [&](double u, double v) { return Pt{wl.x + u * L, wl.y - v * L}; };
    // Masts and sails first, the hull over their feet.
    const double masts[3] = {-0.22, 0.05, 0.3};
    const double heights[3] = {0.62, 0.78, 0.55};
    for (int i = 0; i < 3; ++i) {
        const Pt foot = P(masts[i], 0.12), top = P(masts[i], heights[i]);
        r.Line(foot, top, std::max(1.5, L * 0.012), k.earth.Pick(0.2));
        for (int s = 0; s < 2; ++s) {
            // The lower sail comes first, then the upper. On the middle mast, 0.78 high, they hang
            // from 0.41 to 0.17 and from 0.66 to 0.44.
            const double v0 = heights[i] * (s == 0 ? 0.52 : 0.84), v1 = heights[i] * (s == 0 ? 0.22 : 0.56);
            const double half = L * (s == 0 ? 0.12 : 0.085) * (i == 1 ? 1.1 : 0.9);
            // The middle of the foot hangs 0.02 L lower than its corners, which makes the sail
            // belly out.
            const Path sail = {{top.x - half, P(0, v0).y}, {top.x + half, P(0, v0).y}, {top.x + half * 1.1, P(0, v1).y + L * 0.02}, {top.x, P(0, v1).y + L * 0.04}, {top.x - half * 1.1, P(0, v1).y + L * 0.02}};
            r.Polygon(sail, Paint::Linear(k.paper, {top.x - half, 0}, 0.7, {top.x + half, 0}, 1.0));
            r.Outline(sail, 0.9, ink);
            if (s == 0) r.Ellipse({top.x, (P(0, v0).y + P(0, v1).y) / 2 + L * 0.01}, L * 0.03, L * 0.03, k.red.Pick(0.5));
        }
        r.Polygon({top, {top.x + L * 0.06, top.y + L * 0.015}, {top.x, top.y + L * 0.03}}, k.red.Pick(0.55));
    }
    // Rigging.
    r.Line(P(-0.48, 0.22), P(masts[0], heights[0]), 0.7, k.ink.Pick(0.3));
    r.Line(P(masts[2], heights[2]), P(0.55, 0.2), 0.7, k.ink.Pick(0.3));
    r.Line(P(masts[0], heights[0]), P(masts[1], heights[1]), 0.7, k.ink.Pick(0.3));
    r.Line(P(masts[1], heights[1]), P(masts[2], heights[2]), 0.7, k.ink.Pick(0.3));
    // The black hull with its high stern castle.
    const Path hull = {P(-0.5, 0.26), P(-0.36, 0.26), P(-0.32, 0.16), P(0.3, 0.14), P(0.42, 0.19), P(0.56, 0.22), P(0.45, 0.04), P(0.3, -0.02), P(-0.3, -0.02), P(-0.44, 0.06)};
    r.Polygon(hull, Paint::Linear(k.ink, P(0, 0.26), 0.2, P(0, 0), 0.04));
    r.Outline(hull, 1.0, ink);
    r.Line(P(-0.42, 0.1), P(0.48, 0.1), 1.2, k.gold.Pick(0.6));
    // Seven gilded openings, 0.02 L wide and 0.08 L apart, spread evenly about the middle of the
    // hull.
    for (int i = 0; i < 7; ++i) r.Rect(P(-0.25 + 0.08 * i, 0.07).x, P(0, 0.07).y, P(-0.23 + 0.08 * i, 0.07).x, P(0, 0.045).y, k.gold.Pick(0.5));
}

void Boat(Raster& r, const ArtInks& k, Pt wl, double L, bool sail) {
    const uint8_t ink = k.Black();
    auto P = [&](double u, double v) { return Pt{wl.x + u * L, wl.y - v * L}; };
    if (sail) {
        r.Line(P(0, 0.08), P(0, 0.7), std::max(1.0, L * 0.02), k.earth.Pick(0.25));
        const Path s = {P(-0.18, 0.66), P(0.18, 0.66), P(0.2, 0.2), P(-0.2, 0.2)};
        r.Polygon(s, Paint::Linear(k.paper, P(-0.2, 0), 0.75, P(0.2, 0), 0.95));
        // The corners run round the sail, so s[0] to s[1] is the top and s[3] to s[2] the foot.
        // Matching quarter points on both give the three seams.
        for (int i = 1; i < 4; ++i) r.Line(Mix(s[0], s[1], i / 4.0), Mix(s[3], s[2], i / 4.0), 0.8, k.earth.Pick(0.4));
        r.Outline(s, 0.9, ink);
    }
    const Path hull = {P(-0.5, 0.12), P(0.5, 0.16), P(0.38, 0.0), P(-0.4, 0.0)};
    // Drawn after the mast, whose foot at 0.08 lies inside the hull and is hidden by it.
    InkShape(r, hull, Paint::Tone(k.earth, 0.35), ink);
}

void Bales(Raster& r, const ArtInks& k, Pt base, double bw, int rows) {
    const uint8_t ink = k.Black();
    const double bh = bw * 0.62;
    for (int row = 0; row < rows; ++row) {
        // Each row has one bale fewer than the row below: 3 rows make 3, 2 and 1, six in all.
        const int n = rows - row;
        for (int i = 0; i < n; ++i) {
            // Centres each row on base.x: three bales sit at -1, 0 and 1, two at -0.5 and 0.5, so
            // a bale rests over the joint below it. The factors 0.96 and 0.86 pack them a little
            // into each other.
            const Pt c = {base.x + (i - (n - 1) / 2.0) * bw * 0.96, base.y - bh / 2 - row * bh * 0.86};
            r.Ellipse(c, bw / 2 + 1, bh / 2 + 1, ink);
            r.Ellipse(c, bw / 2, bh / 2, Paint::Radial(k.gold, {c.x - bw * 0.1, c.y - bh * 0.15}, bw * 0.6, 0.85, 0.35).Grain(0.1, 2.5, static_cast<uint32_t>(c.x)));
            for (double u : {-0.28, 0.0, 0.28}) r.Line({c.x + u * bw, c.y - bh * 0.47}, {c.x + u * bw, c.y + bh * 0.47}, std::max(1.0, bw * 0.06), k.earth.Pick(0.3));
            r.Ellipse({c.x - bw * 0.47, c.y}, bw * 0.08, bh * 0.38, k.gold.Pick(0.35));
        }
    }
}

void Globe(Raster& r, const ArtInks& k, Pt c, double rad) {
    const uint8_t ink = k.Black();
    // Stand, ring, then the sphere with its land.
    r.Polygon({{c.x - rad * 0.5, c.y + rad * 1.5}, {c.x + rad * 0.5, c.y + rad * 1.5}, {c.x + rad * 0.12, c.y + rad * 1.05}, {c.x - rad * 0.12, c.y + rad * 1.05}}, k.earth.Pick(0.3));
    r.Ellipse(c, rad, rad, Paint::Radial(k.water, {c.x - rad * 0.3, c.y - rad * 0.3}, rad * 1.4, 0.85, 0.25));
    r.Ellipse({c.x - rad * 0.25, c.y - rad * 0.2}, rad * 0.32, rad * 0.5, Paint::Tone(k.leaf, 0.45), 0.4);
    r.Ellipse({c.x + rad * 0.4, c.y + rad * 0.15}, rad * 0.25, rad * 0.35, Paint::Tone(k.earth, 0.6), -0.3);
    // A sphere's half width at height v is sqrt(1 - v * v) of its radius, 0.87 at v 0.5, so the
    // lines end on the rim. The lower half of a flat ellipse makes them bow downwards.
    for (double v : {-0.5, 0.0, 0.5}) r.Stroke(Arc({c.x, c.y + v * rad}, rad * std::sqrt(1 - v * v), rad * 0.12, 0, kPi, 10), 0.6, 0.6, k.ink.Pick(0.5));
    r.Stroke(Arc(c, rad * 0.45, rad, -kPi / 2, kPi / 2, 12), 0.6, 0.6, k.ink.Pick(0.5));
    r.Stroke(Arc(c, rad, rad, 0, 2 * kPi, 30), 1.0, 1.0, ink);
    // The ring runs from 0.6 to 2.4 kPi and leaves a gap of 36 degrees at the bottom, above the
    // stand.
    r.Stroke(Arc(c, rad * 1.15, rad * 1.15, kPi * 0.6, kPi * 2.4, 30), rad * 0.08, rad * 0.08, k.gold.Pick(0.7));
}

void OpenScroll(Raster& r, const ArtInks& k, Pt c, double w, double h) {
    const uint8_t ink = k.Black();
    r.Rect(c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2, k.paper.Pick(0.95));
    r.Outline({{c.x - w / 2, c.y - h / 2}, {c.x + w / 2, c.y - h / 2}, {c.x + w / 2, c.y + h / 2}, {c.x - w / 2, c.y + h / 2}}, 0.8, ink);
    // Columns of writing.
    for (double x = c.x + w / 2 - 3; x > c.x - w / 2 + 2; x -= 3) {
        // The length comes from x alone, between 0.2 h and 0.8 h, so the writing looks uneven yet
        // is the same each time. At h 20 the columns are 4 to 16 long.
        const double len = h * (0.5 + 0.3 * std::sin(x * 1.7));
        r.Line({x, c.y - h / 2 + 2}, {x, c.y - h / 2 + 2 + len}, 0.7, k.ink.Pick(0.2));
    }
    // The rods cover the paper's side edges and stick out 2 above and below.
    for (double x : {c.x - w / 2, c.x + w / 2}) r.Line({x, c.y - h / 2 - 2}, {x, c.y + h / 2 + 2}, std::max(1.5, h * 0.12), k.earth.Pick(0.3));
}
