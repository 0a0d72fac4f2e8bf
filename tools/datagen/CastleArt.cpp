/*
 * Paints one castle picture into a given rectangle of a larger raster. Sky, ridge, ground and hill
 * are common to every kind, and the switch then adds the buildings. Positions are fractions of the
 * rectangle and building sizes are multiples of its width, so one drawing serves different picture
 * sizes.
 */
#include "tools/datagen/CastleArt.h"

#include <algorithm>

#include "tools/datagen/ArtColours.h"
#include "tools/datagen/ArtKit.h"
#include "tools/datagen/Raster.h"

void DrawCastleScene(Raster& r, int x, int y, int w, int h, int kind) {
    const ArtInks k = FixedInks();
    const Ramp sky = {84, 81, 82, 62, 61};
    // Maps fractions of the rectangle to pixels, with v growing downwards. Values outside 0 to 1
    // are allowed: the hill runs from -0.1 to 1.1 so that the clip cuts off its side outlines.
    auto P = [&](double u, double v) { return Pt{x + u * w, y + v * h}; };
    // Size unit: 1 for a picture 64 wide, 2.25 for one 144 wide.
    const double s = w / 64.0;
    r.Clip(x, y, x + w, y + h);
    r.Rect(x, y, x + w, y + h, Paint::Linear(sky, P(0, 0), 0.15, P(0, 0.7), 0.8));
    Mountains(r, Ramp{88, 86, 89, 74, 85}, x, x + w, y + h * 0.3, y + h * 0.7, 0.5, 70 + kind, 0.2, 0.9);
    r.Rect(x, y + h * 0.8, x + w, y + h, Paint::Tone(k.leaf, 0.2));
    // The hill the castle stands on.
    const Path hill = {P(-0.1, 1.05), P(-0.1, 0.8), P(0.1, 0.72), P(0.3, 0.64), P(0.7, 0.62), P(0.9, 0.7), P(1.1, 0.78), P(1.1, 1.05)};
    r.Polygon(hill, Paint::Linear(k.leaf, P(0, 0.62), 0.5, P(0, 1), 0.15).Grain(0.1, 3 * s, 5));
    r.Outline(hill, 1.0, k.Black());
    const Pt base = P(0.5, 0.68);
    switch (kind) {
        // Stakes between u 0.3 and 0.7 are raised by a tenth of the height to follow the hilltop.
        case 0: {
            // A palisade and a wooden watchtower.
            for (double u = 0.18; u <= 0.82; u += 0.045) r.Line(P(u, 0.72 - 0.1 * (u > 0.3 && u < 0.7)), P(u, 0.6 - 0.1 * (u > 0.3 && u < 0.7)), std::max(1.0, s), k.earth.Pick(0.35));
            const Pt t = P(0.56, 0.62);
            for (int m : {-1, 1}) r.Line({t.x + m * 5 * s, t.y}, {t.x + m * 3.5 * s, t.y - 22 * s}, std::max(1.0, 1.2 * s), k.earth.Pick(0.3));
            r.Rect(t.x - 5 * s, t.y - 30 * s, t.x + 5 * s, t.y - 22 * s, Paint::Tone(k.earth, 0.55));
            r.Polygon({{t.x - 8 * s, t.y - 29 * s}, {t.x, t.y - 36 * s}, {t.x + 8 * s, t.y - 29 * s}}, Paint::Tone(k.earth, 0.2));
            r.Outline({{t.x - 8 * s, t.y - 29 * s}, {t.x, t.y - 36 * s}, {t.x + 8 * s, t.y - 29 * s}}, 1.0, k.Black());
            Farmhouse(r, k, P(0.32, 0.64), 16 * s, 13 * s);
            Banner(r, k, P(0.7, 0.6), 22 * s, 4 * s, 13, -1);
            break;
        }
        case 1:
            Wall(r, k, P(0.14, 0).x, P(0.86, 0).x, P(0, 0.72).y, 5 * s);
            Keep(r, k, base, 22 * s, 2, 9 * s);
            break;
        case 2:
            Wall(r, k, P(0.08, 0).x, P(0.92, 0).x, P(0, 0.74).y, 5 * s);
            // The side tower comes before the main keep, so the keep covers it where they overlap.
            Keep(r, k, P(0.24, 0.7), 10 * s, 1, 7 * s);
            Keep(r, k, base, 24 * s, 3, 8.5 * s);
            break;
        // Takes kind 3 and any value outside 0 to 2.
        default:
            Wall(r, k, P(0.04, 0).x, P(0.96, 0).x, P(0, 0.76).y, 5 * s);
            Keep(r, k, P(0.2, 0.72), 11 * s, 2, 6 * s);
            Keep(r, k, P(0.8, 0.72), 11 * s, 2, 6 * s);
            Keep(r, k, P(0.5, 0.72), 26 * s, 5, 7.2 * s, true);
            break;
    }
    r.Unclip();
}
