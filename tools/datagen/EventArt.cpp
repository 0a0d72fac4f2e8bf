/*
 * Paints the event pictures and the frame around them as 8-bit bitmaps. DrawEventPicture picks a
 * scene function by number; that function starts from the day mood, often changes some ramps, and
 * gives Picture a lambda that paints the scene from back to front. EventPictureFile names the file
 * for the same number, so its table and the switch must stay in step. The props and figure makers
 * keep no state between calls, and random detail comes from seeds fixed in the code.
 * DrawEventFrame uses no mood and paints with the numbers of a fixed colour table.
 */
#include "tools/datagen/EventArt.h"

#include <cmath>
#include <stdexcept>

#include "tools/datagen/ArtColours.h"
#include "tools/datagen/ArtScene.h"
#include "tools/datagen/DataRng.h"

namespace {

// Many shapes below write their far edges out as 384 and 147 instead of W and H, so a new size in
// the header alone would leave them behind.
constexpr int W = kEventPictureWidth, H = kEventPictureHeight;
constexpr double kPi = 3.14159265358979323846;

// The position in this table is the picture's number and must match the case in DrawEventPicture.
// The order is not that of the names: E14 stands last, at 25, and belongs to MineWorkedOut, while
// E13 at 11 belongs to MineFound. Too many names do not compile, but too few leave null pointers
// at the end, which EventPictureFile would then add to a string.
const char* const kFiles[kEventPictureCount] = {"E1",  "E2",  "E3",  "E4",  "E5",    "E6",  "E7",    "E8",  "E9",
                                                "E10", "E11", "E13", "E16", "E17",   "E18", "E19",   "E20", "E20_1",
                                                "E23", "E24", "E25", "E25_1", "E26", "E27", "E28", "E14"};

// The fill goes down first, so the ink line stays whole on top of it. A line width of 0 or less
// leaves the outline out.
void InkShape(Raster& r, const Path& p, const Paint& fill, uint8_t ink, double line = 1.0) {
    r.Polygon(p, fill);
    if (line > 0) r.Outline(p, line, ink);
}

// Corners run round the box from (x0, y0), so the result is a proper loop for Polygon and Outline.
// As y grows downwards in these pictures, y0 is the top edge.
Path Box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// --- people -----------------------------------------------------------------------------------

Figure Peasant(const ArtInks& k, Pt feet, double height, int facing, Pose pose, Held held, int which) {
    // `which` varies the crowd: every third man wears a headband, and even numbers wear the water
    // ramp, odd ones the earth ramp. So 0 is headband and water, 1 topknot and earth, 2 topknot
    // and water, 3 headband and earth; the mix repeats after six.
    return MakeFigure(feet, height, facing, pose, which % 3 == 0 ? Head::Headband : Head::Topknot, held, which % 2 ? k.earth : k.water,
                  k.skin, Garment::Short);
}

// `flag` is a single palette number, as Ramp::Pick returns it, while `colour` is a whole ramp for
// the clothes.
Figure Soldier(const ArtInks& k, Pt feet, double height, int facing, Pose pose, Held held, const Ramp& colour, uint8_t flag) {
    Figure f = MakeFigure(feet, height, facing, pose, Head::Jingasa, held, colour, k.ink, Garment::Short);
    f.armour = true;
    f.backFlag = true;
    f.flag = flag;
    return f;
}

// Returns the figure by value without drawing it, so callers can still change its garment, head,
// armour or tilt before they pass it to DrawFigure.
Figure Samurai(const ArtInks& k, Pt feet, double height, int facing, Pose pose, Held held, const Ramp& robe) {
    return MakeFigure(feet, height, facing, pose, Head::Topknot, held, robe, k.ink, Garment::Long);
}

// --- props ------------------------------------------------------------------------------------

// Short arcs beside a shaking thing.
void ShakeMarks(Raster& r, uint8_t ink, Pt c, double size) {
    // m chooses the side, -1 left and 1 right, and i the nearer or farther arc.
    for (int m : {-1, 1})
        for (int i = 0; i < 2; ++i) {
            // A size of 18 gives arcs 13.5 and 18.9 pixels out, each a quarter taller than wide.
            // The left pair is the right pair turned by kPi.
            const double rad = size * (0.75 + 0.3 * i);
            r.Stroke(Arc(c, rad, rad * 1.25, m > 0 ? -0.45 : kPi - 0.45, m > 0 ? 0.45 : kPi + 0.45, 6), 1.3, 1.3, ink);
        }
}

// A jagged rift in the ground from `from` to `to`, widening from w0 to w1, its far lip caught
// by the light.
void Fissure(Raster& r, uint8_t dark, uint8_t lip, Pt from, Pt to, double w0, double w1, uint32_t seed) {
    // The same seed has to give the same rift, so the number and order of the Unit() calls below
    // matter: one more call shifts each random value after it.
    DataRng rng(seed);
    const Pt d = to - from;
    const double len = std::hypot(d.x, d.y);
    // n is d turned by a quarter and scaled to length 1, so a multiple of it is a distance in
    // pixels across the rift. `from` and `to` must differ, or len is 0 and the division yields no
    // usable numbers.
    const Pt n = {-d.y / len, d.x / len};
    // About one step for each 5 pixels, and at least 4 so that a short rift is still jagged. From
    // {250, 84} to {200, 112} the length is 57.3, which gives 11 steps and 12 points on each side.
    const int steps = std::max(4, static_cast<int>(len / 5));
    Path left, right;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        // The centre line wanders by up to 3 % of the length to either side, about 1.7 pixels for
        // a rift 57 pixels long.
        const Pt c = Mix(from, to, t) + n * ((rng.Unit() - 0.5) * len * 0.06);
        // Half the width at this point: w0 to w1 by t, varied between 0.6 and 1.4 times. At the
        // end of a rift with w1 = 18 that is 5.4 to 12.6 pixels on each side. The next two lines
        // add up to a pixel more, separately for each edge, so the edges are not mirror images.
        const double w = (w0 + (w1 - w0) * t) * (0.6 + 0.8 * rng.Unit()) / 2;
        left.push_back(c + n * (w + rng.Unit()));
        right.push_back(c - n * (w + rng.Unit()));
    }
    // One edge forwards and the other backwards makes a closed loop. Without the reversal the
    // polygon would cross over itself from the end of one edge to the start of the other.
    Path shape = left;
    shape.insert(shape.end(), right.rbegin(), right.rend());
    r.Polygon(shape, dark);
    // The light edge comes after the dark fill, which would otherwise cover its inner half.
    r.Stroke(left, 0.8, 1.6, lip);
}

void Scarecrow(Raster& r, const ArtInks& k, Pt foot, double h) {
    const uint8_t ink = k.Black();
    // The two poles go first, as the coat, head and hat are painted over them. The sizes are
    // shares of h measured up from the foot, and the tip of the hat reaches 1.08 h, a little above
    // the given height.
    r.Line(foot, {foot.x, foot.y - h}, 1.5, k.earth.Pick(0.3));
    r.Line({foot.x - h * 0.35, foot.y - h * 0.7}, {foot.x + h * 0.35, foot.y - h * 0.68}, 1.5, k.earth.Pick(0.3));
    InkShape(r, {{foot.x - h * 0.2, foot.y - h * 0.74}, {foot.x + h * 0.2, foot.y - h * 0.74}, {foot.x + h * 0.25, foot.y - h * 0.3}, {foot.x - h * 0.25, foot.y - h * 0.3}},
             Paint::Tone(k.water, 0.35), ink);
    r.Ellipse({foot.x, foot.y - h * 0.85}, h * 0.1, h * 0.1, k.paper.Pick(0.8));
    InkShape(r, {{foot.x - h * 0.3, foot.y - h * 0.88}, {foot.x, foot.y - h * 1.08}, {foot.x + h * 0.3, foot.y - h * 0.88}}, Paint::Tone(k.gold, 0.55), ink);
}

void OxCart(Raster& r, const ArtInks& k, Pt ground, double s) {
    const uint8_t ink = k.Black();
    // Cart units: u runs to the right and v upwards from the ground point, s pixels to the unit.
    // With ground {110, 140} and s = 52, P(0.55, 0.55) is {138.6, 111.4}. The minus sign turns v
    // over, because y grows downwards.
    auto P = [&](double u, double v) { return Pt{ground.x + u * s, ground.y - v * s}; };
    // The ox, then the lacquered cart with its bamboo blind and great wheel.
    InkShape(r, {P(0.55, 0.55), P(0.95, 0.58), P(1.05, 0.5), P(1.02, 0.32), P(0.92, 0.3), P(0.6, 0.3), P(0.52, 0.38)}, Paint::Tone(k.ink, 0.12), ink);
    InkShape(r, {P(0.95, 0.58), P(1.12, 0.6), P(1.2, 0.45), P(1.1, 0.4), P(1.02, 0.46)}, Paint::Tone(k.ink, 0.12), ink);
    r.Stroke({P(1.1, 0.6), P(1.14, 0.68)}, 1.6, 0.8, k.paper.Pick(0.85));
    for (double u : {0.62, 0.7, 0.9, 0.98}) r.Line(P(u, 0.32), P(u + 0.02, 0), s * 0.05, Paint::Tone(k.ink, 0.1));
    // The shaft starts at u = 0.15, inside the cart's box, which reaches to 0.25. The box is
    // painted next and hides that end, so the shaft seems to come out from under it.
    r.Line(P(0.15, 0.42), P(0.9, 0.5), s * 0.03, k.ink.Pick(0.2));
    // Box wants separate edges, so each P here supplies one coordinate. The x depends on u alone
    // and the y on v alone; the other argument is a filler.
    InkShape(r, Box(P(-0.5, 0.95).x, P(0, 0.95).y, P(0.25, 0).x, P(0, 0.3).y), Paint::Tone(k.ink, 0.08), ink);
    InkShape(r, {P(-0.56, 0.95), P(0.31, 0.95), P(0.2, 1.08), P(-0.45, 1.08)}, Paint::Tone(k.ink, 0.2), ink);
    // Nine slats, at v = 0.4, 0.46 and so on up to 0.88; the next step would be 0.94, past the
    // limit.
    for (double v = 0.4; v < 0.9; v += 0.06) r.Line(P(-0.05, v), P(0.22, v), 0.7, k.gold.Pick(0.6));
    r.Rect(P(-0.46, 0).x, P(0, 0.85).y, P(-0.1, 0).x, P(0, 0.4).y, Paint::Tone(k.red, 0.35));
    const Pt hub = P(-0.2, 0.28);
    // The dark disc shows as a rim round the smaller one: with s = 52 the radii are 15.6 and 13,
    // which leaves 2.6 pixels. The wheel follows the box because it stands in front of it.
    r.Ellipse(hub, s * 0.3, s * 0.3, ink);
    r.Ellipse(hub, s * 0.25, s * 0.25, Paint::Tone(k.earth, 0.3));
    // Eight spokes, 45 degrees apart, each from the hub to the edge of the inner disc. They need
    // the disc under them and the gold hub after them, which covers the point where they meet.
    for (int i = 0; i < 8; ++i) r.Line(hub, {hub.x + std::cos(i * kPi / 4) * s * 0.25, hub.y + std::sin(i * kPi / 4) * s * 0.25}, 1.0, ink);
    r.Ellipse(hub, s * 0.05, s * 0.05, k.gold.Pick(0.7));
}

void Palanquin(Raster& r, const ArtInks& k, Pt ground, double s, const Ramp& bearers) {
    const uint8_t ink = k.Black();
    // `s` is the scale of the whole group, and the pole reaches 0.9 s to each side. With s = 56 at
    // x = 120 it spans 69.6 to 170.4, so anyone walking beside the palanquin has to stand outside
    // that range.
    const Pt pole0 = {ground.x - s * 0.9, ground.y - s * 0.62}, pole1 = {ground.x + s * 0.9, ground.y - s * 0.6};
    // Bearers at both ends, the black box hung from the pole between them.
    for (double u : {-0.75, 0.72}) {
        // The bearers are 0.72 s tall, higher than the pole at about 0.6 s. They are painted
        // before it, so the pole passes in front of them at the shoulder.
        Figure b = MakeFigure({ground.x + u * s, ground.y}, s * 0.72, 1, Pose::Walk, Head::Headband, Held::None, bearers, k.skin, Garment::Short);
        DrawFigure(r, k, b);
    }
    r.Line(pole0, pole1, s * 0.05, k.earth.Pick(0.25));
    // The box ends 0.12 s above the ground, which makes it hang. The roof that follows, from 0.58
    // s to 0.72 s up, covers the middle of the pole.
    InkShape(r, Box(ground.x - s * 0.35, ground.y - s * 0.58, ground.x + s * 0.35, ground.y - s * 0.12), Paint::Tone(k.ink, 0.1), ink);
    InkShape(r, {{ground.x - s * 0.45, ground.y - s * 0.58}, {ground.x + s * 0.45, ground.y - s * 0.58}, {ground.x + s * 0.3, ground.y - s * 0.72}, {ground.x - s * 0.3, ground.y - s * 0.72}},
             Paint::Tone(k.ink, 0.25), ink);
    r.Rect(ground.x - s * 0.18, ground.y - s * 0.5, ground.x + s * 0.18, ground.y - s * 0.22, Paint::Tone(k.gold, 0.55));
    for (double x = ground.x - s * 0.16; x < ground.x + s * 0.17; x += 2.5) r.Line({x, ground.y - s * 0.5}, {x, ground.y - s * 0.22}, 0.6, k.gold.Pick(0.3));
    r.Line({ground.x - s * 0.35, ground.y - s * 0.4}, {ground.x + s * 0.35, ground.y - s * 0.4}, 1.0, k.gold.Pick(0.75));
}

void MineEntrance(Raster& r, const ArtInks& k, Pt base, double w, double h, bool abandoned) {
    const uint8_t ink = k.Black();
    // The mouth is five-sided, narrowing to a point at 0.92 h. It is painted before the timbers so
    // that posts and boards lie over the dark.
    const Path hole = {{base.x - w * 0.4, base.y}, {base.x - w * 0.42, base.y - h * 0.7}, {base.x, base.y - h * 0.92}, {base.x + w * 0.42, base.y - h * 0.7}, {base.x + w * 0.4, base.y}};
    r.Polygon(hole, Paint::Radial(k.ink, {base.x, base.y - h * 0.4}, w * 0.5, 0.0, 0.15));
    const uint8_t wood = abandoned ? k.earth.Pick(0.55) : k.earth.Pick(0.35);
    if (abandoned) {
        // Posts fallen askew, boards nailed across, rocks at the mouth.
        r.Line({base.x - w * 0.45, base.y}, {base.x - w * 0.38, base.y - h * 0.85}, w * 0.08, wood);
        r.Line({base.x + w * 0.45, base.y}, {base.x + w * 0.2, base.y - h * 0.78}, w * 0.08, wood);
        r.Line({base.x - w * 0.6, base.y - h * 0.72}, {base.x + w * 0.55, base.y - h * 0.96}, w * 0.09, wood);
        r.Line({base.x - w * 0.45, base.y - h * 0.15}, {base.x + w * 0.45, base.y - h * 0.6}, w * 0.07, k.earth.Pick(0.5));
        r.Line({base.x - w * 0.45, base.y - h * 0.6}, {base.x + w * 0.45, base.y - h * 0.12}, w * 0.07, k.earth.Pick(0.45));
        // The seed is the entrance's own x, so moving the mine also rearranges its rocks. base.x
        // must not be negative, since turning a negative double into an unsigned number is
        // undefined.
        DataRng rng(static_cast<uint64_t>(base.x));
        for (int i = 0; i < 7; ++i) {
            // The rocks lie up to 0.6 w from the middle, a little wider than the mouth itself, and
            // no higher than 0.15 h. The braces fix the order of the two Unit() calls: x first,
            // then y.
            const Pt c = {base.x + (rng.Unit() - 0.5) * w * 1.2, base.y - rng.Unit() * h * 0.15};
            // Between 0.08 w and 0.18 w: for w = 66 about 5 to 12 pixels from the middle of a rock
            // to its side.
            const double s = w * (0.08 + rng.Unit() * 0.1);
            InkShape(r, {{c.x - s, c.y}, {c.x - s * 0.6, c.y - s}, {c.x + s * 0.5, c.y - s * 0.9}, {c.x + s, c.y}}, Paint::Tone(k.ink, 0.45 + rng.Unit() * 0.2), ink);
        }
    } else {
        for (int m : {-1, 1}) r.Line({base.x + m * w * 0.44, base.y}, {base.x + m * w * 0.4, base.y - h * 0.85}, w * 0.09, wood);
        r.Line({base.x - w * 0.58, base.y - h * 0.86}, {base.x + w * 0.58, base.y - h * 0.86}, w * 0.1, wood);
        // The beam is w * 0.1 thick round its centre line, so its upper edge lies w * 0.05 higher.
        // For w = 64 that is 3.2 pixels, and this thin line runs exactly along it.
        r.Outline({{base.x - w * 0.58, base.y - h * 0.86 - w * 0.05}, {base.x + w * 0.58, base.y - h * 0.86 - w * 0.05}}, 0.8, ink);
    }
}

void Sparkle(Raster& r, Pt c, double s, uint8_t colour) {
    r.Stroke({{c.x - s, c.y}, {c.x + s, c.y}}, 1.0, 1.0, colour);
    // The upright ray is 1.3 times as long as the level one.
    r.Stroke({{c.x, c.y - s * 1.3}, {c.x, c.y + s * 1.3}}, 1.0, 1.0, colour);
    r.Ellipse(c, s * 0.35, s * 0.35, colour);
}

void FoldingScreen(Raster& r, const ArtInks& k, Pt foot, double w, double h, double fall) {
    // Panels of gold with a painted pine, hinged; `fall` tips it over to the right.
    const uint8_t ink = k.Black();
    const int panels = 4;
    for (int i = 0; i < panels; ++i) {
        const double x0 = foot.x + w * i / panels, x1 = foot.x + w * (i + 1) / panels;
        const double lean0 = fall * (h - 0) * 0.0;
        // Corners run bottom left, bottom right, top right, top left, and the lines below rely on
        // p[0] and p[3] being the left edge. `fall` moves the top to the right and lowers it: with
        // h = 40 and fall = 0.6 the top shifts by 24 pixels and the height shrinks to 25.6. At 0
        // the screen stands upright. Odd panels have their right edge raised by 4.
        Path p = {{x0 + lean0, foot.y}, {x1 + lean0, foot.y - (i % 2 ? 4 : 0)}, {x1 + fall * h, foot.y - h * (1 - fall * 0.6) - (i % 2 ? 4 : 0)}, {x0 + fall * h, foot.y - h * (1 - fall * 0.6)}};
        InkShape(r, p, Paint::Linear(k.gold, p[3], 0.85, p[0], 0.55), ink);
        r.Stroke({Mix(p[0], p[3], 0.2), Mix(p[1], p[2], 0.6)}, 1.5, 0.6, k.leaf.Pick(0.3));
    }
}

void Curtain(Raster& r, const ArtInks& k, double x0, double x1, double top, double bottom, int crest, const Ramp& cloth) {
    // The camp curtain: white cloth with bands and the house crest.
    const uint8_t ink = k.Black();
    r.Rect(x0, top, x1, bottom, Paint::Linear(k.paper, {0, top}, 0.95, {0, bottom}, 0.8));
    // The two bands are centred at a quarter and three quarters of the height, and each is 12 % of
    // it high. From 62 to 100 they lie round 71.5 and 90.5, 2.28 pixels to either side.
    for (double y : {top + (bottom - top) * 0.25, top + (bottom - top) * 0.75})
        r.Rect(x0, y - (bottom - top) * 0.06, x1, y + (bottom - top) * 0.06, Paint::Tone(cloth, 0.35));
    // Three seams that part the cloth into quarters. From 120 to 264 they fall at 156, 192 and
    // 228; the fourth step lands on the right edge, and the `- 1` keeps it out even if rounding
    // leaves it a hair short.
    for (double x = x0 + (x1 - x0) / 4; x < x1 - 1; x += (x1 - x0) / 4) r.Line({x, top}, {x, bottom}, 0.7, k.ink.Pick(0.6));
    r.Outline(Box(x0, top, x1, bottom), 1.0, ink);
    // The crest sits in the centre, on the middle seam, so it has to come after the seams.
    Crest(r, {(x0 + x1) / 2, (top + bottom) / 2}, (bottom - top) * 0.24, ink, k.White(), crest);
    r.Line({x0 - 3, top}, {x1 + 3, top}, 1.5, k.earth.Pick(0.3));
}

void Lamp(Raster& r, const ArtInks& k, Pt foot, double h) {
    // A paper lamp on its stand, lit.
    const uint8_t ink = k.Black();
    // The glow is wider than the lamp and must come first, or it would wash over the stand and the
    // paper. Its centre at 0.7 h is the middle of the paper box, which spans 0.4 h to h.
    r.Ellipse({foot.x, foot.y - h * 0.7}, h * 0.55, h * 0.5, Paint::Radial(k.paper, {foot.x, foot.y - h * 0.7}, h * 0.55, 1.0, 0.85));
    for (double u : {-0.2, 0.2}) r.Line({foot.x + u * h, foot.y}, {foot.x + u * h, foot.y - h * 0.4}, 1.2, k.ink.Pick(0.15));
    InkShape(r, Box(foot.x - h * 0.2, foot.y - h, foot.x + h * 0.2, foot.y - h * 0.4), Paint::Tone(k.gold, 0.95), ink);
    for (double v = 0.55; v < 1; v += 0.15) r.Line({foot.x - h * 0.2, foot.y - h * v}, {foot.x + h * 0.2, foot.y - h * v}, 0.6, k.earth.Pick(0.5));
}

void Desk(Raster& r, const ArtInks& k, Pt foot, double w, double h) {
    const uint8_t ink = k.Black();
    InkShape(r, Box(foot.x - w / 2, foot.y - h, foot.x + w / 2, foot.y - h * 0.82), Paint::Tone(k.red, 0.2), ink);
    for (int m : {-1, 1}) r.Line({foot.x + m * w * 0.42, foot.y - h * 0.82}, {foot.x + m * w * 0.42, foot.y}, 2, k.red.Pick(0.15));
}

void Books(Raster& r, const ArtInks& k, Pt foot, double w, int count) {
    const uint8_t ink = k.Black();
    for (int i = 0; i < count; ++i) {
        // Books are 3 pixels thick but stacked 3.2 apart, so a sliver stays between them. Ten
        // books reach 31.8 pixels above the foot.
        const double y = foot.y - i * 3.2;
        // Shifts each book by -1.5, 0 or 1.5 pixels in turn, so the pile looks uneven without any
        // random numbers.
        const double shift = (i % 3 - 1) * 1.5;
        InkShape(r, Box(foot.x - w / 2 + shift, y - 3, foot.x + w / 2 + shift, y), Paint::Tone(i % 2 ? k.water : k.gold, i % 2 ? 0.35 : 0.7), ink, 0.7);
    }
}

void Telescope(Raster& r, const ArtInks& k, Pt foot, double h) {
    const Pt top = {foot.x, foot.y - h * 0.6};
    for (double u : {-0.25, 0.0, 0.25}) r.Line({foot.x + u * h, foot.y}, top, 1.0, k.earth.Pick(0.3));
    // The tube passes almost through the top of the tripod and widens upwards to the right. With h
    // = 60 its width grows from 4.8 to 7.8 pixels, and the thin line after it follows its axis.
    r.Stroke({{top.x - h * 0.3, top.y + h * 0.12}, {top.x + h * 0.45, top.y - h * 0.22}}, h * 0.08, h * 0.13, k.gold.Pick(0.6));
    r.Line({top.x - h * 0.3, top.y + h * 0.12}, {top.x + h * 0.45, top.y - h * 0.22}, 0.6, k.gold.Pick(0.3));
}

// Columns of brush writing on a white banner.
void WritingBanner(Raster& r, const ArtInks& k, Pt foot, double h, double w) {
    Banner(r, k, foot, h, w, k.White(), -1, 0.08);
    // The writing keeps to the upper half of the banner, with a small margin at each end. For a
    // foot at y = 130 and h = 96 it runs from 40.84 to 80, which gives ten marks, 4 pixels apart.
    const double top = foot.y - h * 0.96 + 3, bottom = foot.y - h * 0.5 - 2;
    for (double y = top; y < bottom; y += 4) {
        // The middle of the cloth, which hangs to the right of the pole at foot.x. Each mark is
        // one level and one upright stroke across this line, a hint of a character and not a real
        // one.
        const double x = foot.x + 1 + w / 2;
        r.Line({x - w * 0.2, y}, {x + w * 0.2, y + 1}, 1.1, k.Black());
        r.Line({x, y - 1}, {x, y + 2.5}, 1.0, k.Black());
    }
}

// --- the pictures --------------------------------------------------------------------------

// A picture painted under a mood: `draw` paints the scene on its raster with its inks.
template <class Draw>
Bmp8 Picture(const Mood& mood, Draw draw) {
    // The scene and its inks are built from the mood here, so callers must finish changing the
    // mood first. `draw` gets references into this local scene and must not keep them. Finish
    // comes last because it makes the bitmap from what has been painted.
    Scene s(W, H, mood);
    draw(s, s.raster, s.inks);
    return s.Finish();
}

Bmp8 Earthquake() {
    // Assigning a new ramp to the mood recolours whatever is painted with that ink, in this
    // picture alone. The stops run from dark to light, and the numbers given to Pick and Tone
    // choose a place between them.
    Mood m = DayMood();
    m.paper = {{150, 124, 92}, {206, 180, 138}, {236, 222, 192}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.95, 0.6, 80);
        Mountains(r, k.ink, 0, W, 36, 82, 0.6, 3, 0.6, 0.92);
        r.Rect(0, 80, W, H, Paint::Linear(k.earth, {0, 80}, 0.7, {0, H}, 0.45).Grain(0.08, 5, 2));
        // Tremors across the ground.
        for (int i = 0; i < 10; ++i) {
            const double y = 88 + i * 6.0;
            // The decimal points in such lists are needed: inside braces an expression of int
            // variables does not convert to double by itself, so `20 + i * 17` would be refused by
            // the compiler.
            r.Stroke({{20.0 + i * 17, y}, {40.0 + i * 17, y - 1}, {60.0 + i * 17, y + 1}}, 0.9, 0.9, k.earth.Pick(0.3));
        }
        Hall(r, k, {320, 90}, 88, 58, true, 0.28);
        Farmhouse(r, k, {86, 106}, 70, 58, 0.4, 0, true);
        Farmhouse(r, k, {206, 94}, 50, 40, -0.3);
        // The ground torn open, widening towards us, with branches.
        Fissure(r, k.Black(), k.earth.Pick(0.95), {250, 84}, {200, 112}, 1, 6, 7);
        // Starts where the first rift ends, at {200, 112}, and with the same width of 6, so the
        // two read as one. The two branches that follow begin close to this line for the same
        // reason. Move a joint in both calls together.
        Fissure(r, k.Black(), k.earth.Pick(0.95), {200, 112}, {120, 150}, 6, 18, 8);
        Fissure(r, k.Black(), k.earth.Pick(0.95), {204, 110}, {290, 140}, 2, 7, 10);
        Fissure(r, k.Black(), k.earth.Pick(0.95), {160, 128}, {60, 130}, 4, 1, 11);
        // Each cloud takes its x as seed, so the four differ. The sign of the drift changes at x =
        // 200: 0.5 for 60 and 112, -0.5 for 300 and 350.
        for (const Pt c : {Pt{60, 106}, Pt{112, 108}, Pt{300, 92}, Pt{350, 94}}) Smoke(r, k.paper, c, 14, 12, c.x < 200 ? 0.5 : -0.5, static_cast<uint32_t>(c.x));
        ShakeMarks(r, k.Black(), {86, 72}, 18);
        ShakeMarks(r, k.Black(), {320, 56}, 20);
        DataRng rng(9);
        for (int i = 0; i < 16; ++i) {
            const Pt c = {40 + rng.Unit() * 320, 40 + rng.Unit() * 50};
            // Half a turn is enough, because each scrap is a line through c in both directions; an
            // angle half a turn further would give the same line. Scraps reach 3.5 pixels sideways
            // but 1.5 up and down, so they look flat.
            const double a = rng.Unit() * kPi;
            const Pt d = {std::cos(a) * 3.5, std::sin(a) * 1.5};
            r.Line(c - d, c + d, 2, k.ink.Pick(0.15));
        }
        DrawFigure(r, k, Peasant(k, {150, 144}, 50, -1, Pose::Run, Held::None, 0));
        Figure panic = Peasant(k, {268, 140}, 46, 1, Pose::Raise, Held::None, 1);
        DrawFigure(r, k, panic);
        DrawFigure(r, k, Peasant(k, {40, 142}, 44, -1, Pose::Slump, Held::None, 2));
    });
}

Bmp8 HeavyRain() {
    Mood m = DayMood();
    m.paper = {{70, 76, 86}, {136, 142, 148}, {196, 200, 200}};
    // The water ramp turns brown, so the ripples and whitecaps below paint mud without any change
    // to their own code.
    m.water = {{40, 38, 30}, {88, 80, 60}, {136, 126, 98}, {190, 184, 160}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.1, 0.65, 70);
        StormClouds(r, k.ink, -20, W + 20, -8, 34, 21);
        Mountains(r, k.paper, 0, W, 44, 72, 0.5, 22, 0.35, 0.72);
        // The river in flood, brown and fast, over its banks.
        Ripples(r, k.water, 0, 70, W, H, 23, 0.15);
        // Long swirling currents and whitecaps on the brown flood.
        DataRng foam(27);
        for (int i = 0; i < 26; ++i) {
            // Starting up to 40 pixels left of the picture lets currents run in across the edge
            // and not begin in plain sight.
            const double y = 76 + foam.Unit() * 68, x = -40 + foam.Unit() * (W + 40);
            // Nearer water is lower in the picture, so currents grow with y: 47 pixels long at y =
            // 76 and about 129 at y = 144. The stroke's end width and the whitecaps below grow by
            // the same idea.
            const double l = 40 + (y - 70) * 1.2;
            r.Stroke(Bezier({x, y}, {x + l * 0.3, y - 3}, {x + l * 0.6, y + 3}, {x + l, y - 1}, 10), 0.8, 1.6 + (y - 70) / 40, k.water.Pick(0.8));
        }
        for (int i = 0; i < 40; ++i) {
            const Pt c = {foam.Unit() * W, 78 + foam.Unit() * 66};
            const double s2 = 1.5 + (c.y - 70) / 25;
            // From kPi to 2 * kPi is the upper half of the ellipse, since y grows downwards, so
            // each whitecap is a small hump.
            r.Stroke(Arc(c, s2 * 1.6, s2, kPi, 2 * kPi, 6), 1.0, 1.0, k.water.Pick(1.0));
        }
        r.Polygon({{0, 120}, {60, 112}, {120, 122}, {140, 147}, {0, 147}}, Paint::Linear(k.earth, {0, 112}, 0.45, {0, 147}, 0.3));
        r.Outline({{0, 120}, {60, 112}, {120, 122}, {140, 147}}, 1.0, k.Black());
        // An arched bridge with the flood at its deck; its far half is broken away.
        const Path deck = Arc({230, 128}, 100, 40, kPi * 1.08, kPi * 1.62, 16);
        // The piers go under the deck, which is painted next and covers their tops. The deck's arc
        // ends at 1.62 kPi, past the crown at 1.5 but well short of the far foot at 2, and so
        // breaks off in the air.
        for (size_t i = 0; i < deck.size(); i += 2) r.Line(deck[i], {deck[i].x, 112}, 2.2, k.earth.Pick(0.2));
        r.Stroke(deck, 6, 6, k.earth.Pick(0.3));
        // The rail is the deck's own path raised by 7 pixels. The posts in the next line use the
        // same 7 to end on it, so the two numbers belong together.
        r.Stroke(Moved(deck, {0, -7}), 1.6, 1.6, k.earth.Pick(0.4));
        for (size_t i = 0; i < deck.size(); i += 3) r.Line(deck[i], deck[i] + Pt{0, -7}, 1.4, k.earth.Pick(0.35));
        for (int i = 0; i < 4; ++i) r.Line({280.0 + i * 16, 108.0 + (i % 2) * 6}, {292.0 + i * 16, 105.0 + (i % 2) * 6}, 2.5, k.earth.Pick(0.35));
        Farmhouse(r, k, {340, 78}, 48, 40);
        Pine(r, k, {30, 116}, 80, 1, 24);
        // A traveller in a straw hat and cape leans into the storm.
        Figure t = MakeFigure({84, 138}, 56, 1, Pose::Walk, Head::Kasa, Held::Staff, k.gold, k.ink, Garment::Short);
        t.tilt = 0.7;
        DrawFigure(r, k, t);
        // Rain comes last so that it falls in front of everything. It is spread from outside the
        // left and top edges, so streaks also enter there, and the two layers, pale and dark, have
        // seeds of their own so that they do not fall in the same places.
        Rain(r, k.paper.Pick(0.98), -40, -10, W, H, 700, -0.3, 16, 25);
        Rain(r, k.ink.Pick(0.55), -40, -10, W, H, 300, -0.3, 12, 26);
    });
}

Bmp8 Drought() {
    Mood m = DayMood();
    m.paper = {{214, 150, 70}, {240, 200, 120}, {252, 242, 210}};
    m.earth = {{74, 46, 26}, {144, 96, 56}, {202, 160, 104}, {236, 214, 166}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.5, 0.95, 80);
        Sun(r, {300, 34}, 18, k.paper.Pick(1.0), Paint::Radial(k.paper, {300, 34}, 46, 0.98, 0.6), 46);
        // Sixteen rays, 22.5 degrees apart, from 24 to 40 pixels out. The disc ends at 18, so a
        // gap of 6 pixels separates the rays from it.
        for (int i = 0; i < 16; ++i) {
            const double a = i * kPi / 8;
            r.Line({300 + std::cos(a) * 24, 34 + std::sin(a) * 24}, {300 + std::cos(a) * 40, 34 + std::sin(a) * 40}, 1.4, k.paper.Pick(1.0));
        }
        Mountains(r, k.earth, 0, W, 54, 82, 0.5, 31, 0.5, 0.88);
        CrackedEarth(r, Paint::Linear(k.earth, {0, 80}, 0.75, {0, H}, 0.55), k.earth.Pick(0.12), 0, 80, W, H, 32);
        // Withered rice, brown and bent to the ground.
        RiceField(r, k, 210, 86, W, 126, 0.0, 0.5, 0.9, 33, &k.earth);
        // The tree, the well and the people are painted after the cracked ground and the rice, as
        // they stand in front of them.
        BareTree(r, k, {62, 110}, 84, 34);
        // A dry well with its frame and an empty bucket.
        InkShape(r, {{150, 104}, {178, 104}, {178, 122}, {164, 124}, {150, 122}}, Paint::Linear(k.ink, {150, 0}, 0.6, {178, 0}, 0.35), k.Black());
        r.Ellipse({164, 104}, 14, 3.5, k.Black());
        // The smaller ellipse leaves a rim of 2 pixels at the sides and 1 at the top and bottom,
        // so the well's mouth looks hollow.
        r.Ellipse({164, 104}, 12, 2.5, k.ink.Pick(0.05));
        for (double x : {152.0, 176.0}) r.Line({x, 104}, {x, 84}, 1.5, k.earth.Pick(0.3));
        r.Line({150, 85}, {178, 85}, 2, k.earth.Pick(0.3));
        r.Line({164, 85}, {164, 96}, 0.8, k.Black());
        InkShape(r, Box(160, 96, 168, 102), Paint::Tone(k.earth, 0.45), k.Black(), 0.8);
        DrawFigure(r, k, Peasant(k, {118, 140}, 54, 1, Pose::Raise, Held::None, 0));
        DrawFigure(r, k, MakeFigure({200, 142}, 50, -1, Pose::Slump, Head::Hood, Held::None, k.red, k.skin, Garment::Short));
    });
}

Bmp8 Typhoon() {
    Mood m = DayMood();
    m.paper = {{56, 66, 70}, {116, 128, 128}, {178, 188, 184}};
    m.water = {{14, 30, 44}, {30, 62, 84}, {80, 120, 134}, {206, 222, 222}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.05, 0.55, 86);
        // The storm turns in a great spiral over the sea.
        for (int i = 0; i < 4; ++i) Spiral(r, Paint::Tone(k.paper, 0.35 + 0.12 * i), {120, 30}, 120 - i * 22, 1.6, 6 - i);
        Spiral(r, Paint::Tone(k.ink, 0.15), {120, 30}, 70, 1.3, 3);
        Waves(r, k, 0, W, 84, H, 7, 41);
        GreatWave(r, k, {70, 147}, 96, 1);
        // The shore on the right: pines bent flat and a house losing its roof.
        r.Polygon({{210, 147}, {236, 104}, {300, 96}, {384, 92}, {384, 147}}, Paint::Linear(k.earth, {0, 92}, 0.4, {0, 147}, 0.2));
        // The shore is painted over the sea and the great wave, and the house and pines then go on
        // the shore.
        r.Outline({{210, 147}, {236, 104}, {300, 96}, {384, 92}}, 1.0, k.Black());
        Farmhouse(r, k, {330, 110}, 50, 40, 0, 0, true);
        // Each pine further to the right stands 3 pixels higher and is 6 pixels shorter, 56, 50
        // and 44, which sets it further back. The seeds 42 to 44 keep the three from being copies.
        for (int i = 0; i < 3; ++i) Pine(r, k, {250.0 + 40 * i, 112.0 - 3 * i}, 56 - 6 * i, 3, 42 + i);
        DataRng rng(43);
        for (int i = 0; i < 14; ++i) {
            // Scraps fly over the right part of the picture, x from 230 to 380 and y from 30 to
            // 80, above the house and the pines that lose them.
            const Pt c = {230 + rng.Unit() * 150, 30 + rng.Unit() * 50};
            r.Line(c, {c.x + 5, c.y - 2}, 2, i % 3 ? k.gold.Pick(0.4) : k.leaf.Pick(0.3));
        }
        Rain(r, k.paper.Pick(0.95), -20, -10, W + 100, H, 500, 2.6, 10, 44);
    });
}

Bmp8 HeavySnow() {
    Mood m = DayMood();
    m.paper = {{150, 158, 170}, {206, 212, 220}, {250, 252, 255}};
    m.ink = {{20, 24, 34}, {64, 70, 84}, {140, 148, 160}, {226, 230, 236}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.3, 0.65, 80);
        Mountains(r, k.paper, 0, W, 26, 84, 0.6, 51, 0.55, 0.92);
        Mountains(r, k.ink, 0, W, 30, 70, 0.6, 51, 0.7, 0.95);
        r.Rect(0, 82, W, H, Paint::Linear(k.paper, {0, 82}, 0.8, {0, H}, 1.0));
        // Five faint drift lines, 12 pixels apart from y = 96 to 144 at the left edge, give the
        // white ground some shape.
        for (int i = 0; i < 5; ++i) r.Stroke({{0.0, 96.0 + 12 * i}, {120.0, 92.0 + 12 * i}, {260.0, 100.0 + 12 * i}, {384.0, 94.0 + 12 * i}}, 1, 1, k.paper.Pick(0.7));
        Farmhouse(r, k, {250, 100}, 64, 52, 0, 1.0);
        Farmhouse(r, k, {330, 94}, 48, 40, 0, 1.0);
        Pine(r, k, {44, 118}, 88, 1, 52, 1.0);
        Pine(r, k, {176, 96}, 50, -1, 53, 1.0);
        // A traveller in a straw cape wades through the drifts.
        Figure t = MakeFigure({122, 138}, 58, 1, Pose::Walk, Head::Kasa, Held::Staff, k.gold, k.ink, Garment::Short);
        t.tilt = 0.5;
        DrawFigure(r, k, t);
        // This white drift is painted after the traveller on purpose of order: his feet are at y =
        // 138 and its top lies at 126 to 128, so it hides his legs up to there and he seems to
        // wade. Painted earlier, it would lie behind him.
        r.Polygon({{90, 147}, {100, 128}, {140, 126}, {156, 147}}, Paint::Tone(k.paper, 1.0));
        // The main snowfall covers the whole picture and must come after the figures. The second,
        // darker layer stops at y = 80, just above the snowy ground.
        Snowfall(r, k.White(), 0, 0, W, H, 900, 54);
        Snowfall(r, k.paper.Pick(0.7), 0, 0, W, 80, 300, 55);
    });
}

Bmp8 PoorHarvest() {
    Mood m = DayMood();
    m.paper = {{126, 120, 104}, {184, 176, 152}, {224, 218, 196}};
    // The gold ramp is dulled to grey-brown here. The rice fields below take it through their last
    // argument, &k.gold, so the field looks poor without a ramp of its own.
    m.gold = {{70, 56, 30}, {120, 100, 60}, {166, 146, 96}, {206, 192, 150}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.35, 0.8, 74);
        StormClouds(r, k.paper, -20, W + 20, -4, 36, 61);
        Mountains(r, k.ink, 0, W, 46, 76, 0.5, 62, 0.6, 0.9);
        r.Rect(0, 74, W, H, Paint::Linear(k.earth, {0, 74}, 0.62, {0, H}, 0.42));
        // A paddy of sparse, stunted stalks, grey-brown and bowed.
        RiceField(r, k, 0, 78, W, 146, 0.0, 0.62, 0.8, 63, &k.gold);
        // A second strip over the front of the field, with its own seed. It runs to y = 150, past
        // the lower edge, so no bare line is left there.
        RiceField(r, k, 0, 130, W, 150, 0.0, 0.5, 0.95, 65, &k.gold);
        Scarecrow(r, k, {300, 118}, 46);
        Crows(r, k.Black(), 200, 20, 370, 60, 6, 64);
        // A farmer sits at the field's edge, his head in his hands; his wife stands by.
        DrawFigure(r, k, MakeFigure({96, 144}, 74, 1, Pose::Slump, Head::Topknot, Held::None, k.earth, k.skin, Garment::Short));
        DrawFigure(r, k, MakeFigure({168, 144}, 70, -1, Pose::Stand, Head::Hood, Held::None, k.water, k.skin, Garment::Short));
        Bales(r, k, {40, 140}, 16, 1);
    });
}

Bmp8 RichHarvest() {
    Mood m = DayMood();
    m.paper = {{130, 164, 196}, {196, 214, 224}, {246, 242, 224}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.3, 0.95, 70);
        CloudBand(r, 20, 160, 22, 10, Paint::Tone(k.gold, 0.88), k.gold.Pick(0.5));
        CloudBand(r, 230, 370, 36, 9, Paint::Tone(k.gold, 0.88), k.gold.Pick(0.5));
        Mountains(r, k.leaf, 0, W, 44, 72, 0.4, 71, 0.35, 0.75);
        r.Rect(0, 70, W, H, Paint::Linear(k.gold, {0, 70}, 0.8, {0, H}, 0.5));
        RiceField(r, k, 0, 72, W, 146, 1.0, 0.0, 0.45, 72);
        // A persimmon tree heavy with fruit.
        BareTree(r, k, {350, 100}, 70, 73);
        DataRng rng(74);
        // The fruit is scattered over x 318 to 382 and y 40 to 80, centred on the tree at x = 350.
        // It is not tied to the branches, so a moved tree needs these numbers moved too.
        for (int i = 0; i < 14; ++i) r.Ellipse({318 + rng.Unit() * 64, 40 + rng.Unit() * 40}, 2.5, 2.5, k.red.Pick(0.75));
        Bales(r, k, {210, 140}, 26, 4);
        DrawFigure(r, k, Peasant(k, {118, 144}, 66, 1, Pose::Raise, Held::None, 0));
        DrawFigure(r, k, Peasant(k, {60, 142}, 60, 1, Pose::Walk, Held::Hoe, 1));
        DrawFigure(r, k, MakeFigure({300, 144}, 64, -1, Pose::Raise, Head::Hood, Held::None, k.red, k.skin, Garment::Short));
    });
}

Bmp8 Famine() {
    Mood m = DayMood();
    m.paper = {{96, 92, 92}, {160, 154, 148}, {210, 204, 194}};
    m.earth = {{50, 40, 34}, {98, 84, 70}, {150, 136, 118}, {196, 186, 168}};
    // Greyer skin than in the day mood, used for the family's faces and for the child's. Together
    // with thin = 1 on both parents it shows the hunger.
    m.skin = {{110, 92, 80}, {170, 146, 126}, {206, 186, 166}, {226, 212, 196}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.3, 0.75, 84);
        Mountains(r, k.ink, 0, W, 50, 86, 0.4, 81, 0.7, 0.95);
        r.Rect(0, 84, W, H, Paint::Linear(k.earth, {0, 84}, 0.6, {0, H}, 0.35).Grain(0.1, 4, 82));
        Grass(r, k.earth, 0, 90, W, H, 160, 83, 0.8);
        BareTree(r, k, {300, 116}, 96, 84);
        Crows(r, k.Black(), 250, 20, 360, 56, 5, 85);
        Farmhouse(r, k, {60, 100}, 56, 44, 0.1, 0, true);
        // A starving family: the mother holds her child, the father holds out an empty bowl.
        Figure mother = MakeFigure({130, 144}, 76, 1, Pose::Slump, Head::Hood, Held::None, k.water, k.skin, Garment::Short);
        mother.thin = 1;
        DrawFigure(r, k, mother);
        // The child in her arms.
        r.Ellipse({152, 122}, 7, 6, Paint::Tone(k.earth, 0.4));
        // The child is no Figure but three ellipses, cloth, face and hair, in that order. They are
        // placed by hand on the mother at {130, 144} and must follow her if she is moved.
        r.Ellipse({150, 114}, 5, 5, k.skin.Pick(0.45));
        r.Ellipse({150, 111}, 4.5, 2.5, k.ink.Pick(0.1));
        Figure father = MakeFigure({222, 144}, 80, -1, Pose::Kneel, Head::Topknot, Held::Bowl, k.earth, k.skin, Garment::Short);
        father.thin = 1;
        DrawFigure(r, k, father);
    });
}

Bmp8 Plague() {
    Mood m = DayMood();
    m.paper = {{70, 60, 80}, {140, 128, 140}, {200, 192, 190}};
    // A sour green for the leaf ramp, which the miasma below is painted with.
    m.leaf = {{34, 52, 30}, {82, 110, 52}, {150, 172, 86}, {214, 226, 150}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.2, 0.7, 80);
        Mountains(r, k.ink, 0, W, 50, 82, 0.5, 91, 0.6, 0.9);
        r.Rect(0, 80, W, H, Paint::Linear(k.earth, {0, 80}, 0.55, {0, H}, 0.35));
        Farmhouse(r, k, {250, 96}, 76, 60);
        Farmhouse(r, k, {350, 88}, 50, 40);
        // A warding rope with paper strips across the door.
        r.Stroke({{222, 70}, {250, 74}, {278, 70}}, 1.2, 1.2, k.gold.Pick(0.5));
        // Six strips, at x = 228 to 273 in steps of 9. Each is a bent polygon 16 pixels long, hung
        // near the rope, whose y lies between 70 and 74.
        for (double x = 228; x < 276; x += 9) r.Polygon({{x, 72}, {x + 3, 72}, {x + 2, 82}, {x + 4, 82}, {x + 1, 88}}, k.White());
        // The sickness drifts over the village as a green miasma.
        for (int i = 0; i < 5; ++i) {
            const Pt c = {90.0 + 60 * i, 34.0 + (i % 2) * 12};
            // The gradient has the same centre and reach as the cloud, so it fades from the middle
            // to the rim of each one. The grain seed 92 + i differs between the clouds.
            r.Ellipse(c, 40, 14, Paint::Radial(k.leaf, c, 40, 0.75, 0.45).Grain(0.12, 5, 92 + i));
            Spiral(r, Paint::Tone(k.leaf, 0.3), c, 26, 1.2, 2.5);
        }
        // The sick lie on their mats; a mother kneels and prays, a monk passes with his staff.
        Figure sick = MakeFigure({120, 138}, 76, 1, Pose::Lie, Head::Topknot, Held::None, k.water, k.skin);
        sick.thin = 0.8;
        DrawFigure(r, k, sick);
        DrawFigure(r, k, MakeFigure({196, 144}, 70, -1, Pose::Bow, Head::Hood, Held::None, k.red, k.skin, Garment::Short));
        DrawFigure(r, k, MakeFigure({36, 136}, 62, 1, Pose::Walk, Head::Kasa, Held::Staff, k.ink, k.ink, Garment::Robe));
    });
}

Bmp8 PeasantRising() {
    Mood m = DayMood();
    m.paper = {{150, 80, 50}, {220, 150, 90}, {246, 220, 170}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.4, 0.95, 82);
        Mountains(r, k.ink, 0, W, 44, 84, 0.5, 101, 0.5, 0.85);
        r.Rect(0, 82, W, H, Paint::Linear(k.earth, {0, 82}, 0.6, {0, H}, 0.4));
        Farmhouse(r, k, {330, 90}, 50, 38);
        Smoke(r, k.ink, {330, 60}, 20, 50, 0.8, 102);
        // A crowd of peasants with bamboo spears, hoes, torches and straw-mat banners marches.
        DataRng rng(103);
        // Eight tools handed out in turn. The second row starts three places later, so its men
        // carry Spear, Banner, Spear, Hoe, Torch, Spear, Hoe, Torch.
        const Held tools[] = {Held::Spear, Held::Hoe, Held::Torch, Held::Spear, Held::Banner, Held::Spear, Held::Hoe, Held::Torch};
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 8; ++i) {
                // Men stand 40 pixels apart with up to 6 of random shift, and the second row is
                // moved by 18 so that it fills the gaps of the first. Its last man is at 318 to
                // 324.
                const double x = 20 + i * 40 + row * 18 + rng.Unit() * 6;
                // The row at the back, y = 122 and 42 high, is painted first; the front row, y =
                // 145 and 54 high, then overlaps it.
                const double y = row == 0 ? 122 : 145;
                Figure f = Peasant(k, {x, y}, row == 0 ? 42 : 54, 1, i % 3 == 0 ? Pose::Raise : Pose::Walk, tools[(i + row * 3) % 8], i + row);
                f.flag = k.gold.Pick(0.55);
                // Only a spear may be raised here. Every third man starts with Raise, but the one
                // with the hoe in the back row (i = 6) and the two with hoes in the front row (i =
                // 3 and 6) go back to Walk, so three of the sixteen lift their spears.
                if (f.pose == Pose::Raise && f.held != Held::Spear) f.pose = Pose::Walk;
                DrawFigure(r, k, f);
            }
    });
}

Bmp8 SectRising() {
    Mood m = DayMood();
    m.paper = {{110, 90, 80}, {184, 164, 140}, {236, 226, 204}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.35, 0.9, 86);
        Smoke(r, k.ink, {320, 70}, 50, 70, -0.6, 111);
        Gate(r, k, {300, 100}, 120, 90, false);
        // The two walls stop at 236 and 364, 64 pixels to either side of the gate's centre at 300,
        // and so leave its opening free.
        Wall(r, k, 0, 236, 100, 22);
        Wall(r, k, 364, W, 100, 22);
        r.Rect(0, 100, W, H, Paint::Linear(k.earth, {0, 100}, 0.6, {0, H}, 0.4));
        // Monks in white hoods with long blades and banners of the sacred name lead the faithful.
        for (int i = 0; i < 3; ++i) WritingBanner(r, k, {40.0 + 70 * i, 130}, 96, 14);
        for (int i = 0; i < 7; ++i) {
            // Even numbers are monks and odd ones peasants, four and three. The peasants stand 10
            // pixels further right, higher in the picture and smaller, so they seem to follow
            // behind. Peasant 3 raises his spear, and peasant 5 carries a torch.
            const double x = 24 + i * 38;
            const bool monk = i % 2 == 0;
            Figure f = monk ? MakeFigure({x, 144}, 56, 1, Pose::Walk, Head::Cowl, Held::Spear, k.ink, k.ink, Garment::Robe)
                            : Peasant(k, {x + 10, 132}, 44, 1, i == 3 ? Pose::Raise : Pose::Walk, i == 5 ? Held::Torch : Held::Spear, i);
            DrawFigure(r, k, f);
        }
    });
}

Bmp8 MineFound() {
    Mood m = DayMood();
    m.paper = {{170, 178, 184}, {214, 220, 218}, {248, 246, 236}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.5, 0.95, 70);
        // A rocky mountainside with the mouth of the new mine; a vein of gold glitters in the rock.
        const Path slope = {{0, 147}, {0, 60}, {80, 30}, {170, 20}, {260, 46}, {330, 90}, {384, 110}, {384, 147}};
        r.Polygon(slope, Paint::Linear(k.ink, {0, 20}, 0.55, {0, 147}, 0.35).Grain(0.12, 6, 121));
        r.Outline(slope, 1.0, k.Black());
        // Short strokes for the grain of the rock, in three heights that repeat: y = 60, 69, 78.
        for (int i = 0; i < 10; ++i) r.Stroke({{20.0 + i * 30, 60.0 + (i % 3) * 9}, {34.0 + i * 30, 64.0 + (i % 3) * 9}}, 1.0, 0.6, k.ink.Pick(0.2));
        Pine(r, k, {300, 86}, 40, -1, 122);
        MineEntrance(r, k, {140, 120}, 64, 70, false);
        r.Stroke({{190, 60}, {214, 74}, {232, 70}, {262, 92}}, 3, 1.5, k.gold.Pick(0.9));
        r.Stroke({{200, 90}, {226, 100}, {250, 98}}, 2, 1, k.gold.Pick(0.8));
        for (const Pt c : {Pt{214, 72}, Pt{240, 76}, Pt{226, 100}, Pt{258, 90}, Pt{198, 62}}) Sparkle(r, c, 4, k.gold.Pick(1.0));
        // The ground starts at y = 120, the foot of the mine, and cuts off the mountain below it.
        // So it follows the slope and the entrance but comes before the miners.
        r.Rect(0, 120, W, H, Paint::Linear(k.earth, {0, 120}, 0.55, {0, H}, 0.35));
        // Miners: one swings his pick at the vein, one holds up a nugget, a basket of ore beside.
        DrawFigure(r, k, Peasant(k, {232, 140}, 54, -1, Pose::Raise, Held::Pick, 0));
        Figure lucky = Peasant(k, {300, 142}, 54, -1, Pose::Raise, Held::None, 1);
        DrawFigure(r, k, lucky);
        // The nugget is put at the raised hand by shares of the miner's size: 54 is his height and
        // {300, 142} his feet, which gives {295.1, 83.1}. The sparkle uses the same sums, so a
        // change to the miner has to be made in all three places.
        r.Ellipse({300 - 54 * 0.09, 142 - 54 * 1.09}, 4, 3.5, k.gold.Pick(0.95));
        Sparkle(r, {300 - 54 * 0.09 - 6, 142 - 54 * 1.09 - 5}, 4, k.gold.Pick(1.0));
        InkShape(r, {{40, 144}, {70, 144}, {74, 124}, {36, 124}}, Paint::Tone(k.gold, 0.35), k.Black());
        // Six lumps, 5 pixels apart, lie across the basket's rim at y = 124. They come after the
        // basket so that they show above it.
        for (int i = 0; i < 6; ++i) r.Ellipse({42.0 + i * 5, 122.0 - (i % 2) * 2}, 3, 2.5, k.gold.Pick(0.85));
    });
}

Bmp8 MineWorkedOut() {
    Mood m = DayMood();
    m.paper = {{120, 120, 120}, {170, 168, 164}, {210, 206, 200}};
    m.earth = {{54, 46, 40}, {104, 92, 80}, {150, 138, 122}, {196, 186, 170}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.4, 0.85, 70);
        // The same outline as in MineFound, so the two pictures show one mountain. A change to the
        // one belongs in the other.
        const Path slope = {{0, 147}, {0, 60}, {80, 30}, {170, 20}, {260, 46}, {330, 90}, {384, 110}, {384, 147}};
        r.Polygon(slope, Paint::Linear(k.ink, {0, 20}, 0.5, {0, 147}, 0.3).Grain(0.12, 6, 131));
        r.Outline(slope, 1.0, k.Black());
        BareTree(r, k, {300, 92}, 50, 132);
        MineEntrance(r, k, {150, 122}, 66, 72, true);
        // The ground begins at the entrance's foot, y = 122. The rocks at the mouth end at or
        // above that line, so painting the ground later does not bury them.
        r.Rect(0, 122, W, H, Paint::Linear(k.earth, {0, 122}, 0.5, {0, H}, 0.3));
        Grass(r, k.earth, 0, 124, W, H, 120, 133, 1.0);
        // A broken basket and a pick left to rust; crows over the dead mine.
        InkShape(r, {{230, 142}, {262, 138}, {264, 128}, {236, 126}}, Paint::Tone(k.earth, 0.3), k.Black());
        // The line across the basket and the tool beside it are simple strokes, painted after the
        // ground and the grass that would cover them.
        r.Line({234, 128}, {260, 140}, 1, k.Black());
        r.Line({280, 140}, {318, 132}, 2, k.earth.Pick(0.25));
        r.Stroke({{316, 128}, {320, 136}, {312, 140}}, 2.5, 1.2, k.red.Pick(0.25));
        Crows(r, k.Black(), 180, 10, 330, 50, 5, 134);
    });
}

Bmp8 ForeignShips() {
    Mood m = DayMood();
    m.paper = {{124, 164, 200}, {196, 216, 228}, {246, 244, 232}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.3, 0.95, 78);
        CloudBand(r, 10, 130, 20, 10, Paint::Tone(k.gold, 0.88), k.gold.Pick(0.5));
        CloudBand(r, 150, 300, 14, 8, Paint::Tone(k.gold, 0.88), k.gold.Pick(0.5));
        Mountains(r, k.leaf, 220, W, 50, 78, 0.4, 141, 0.35, 0.8);
        // The sea comes before both ships, so the hulls lie over the waves, and the pier is then
        // painted over the sea.
        Waves(r, k, 0, W, 78, H, 4, 142);
        Carrack(r, k, {150, 108}, 170);
        Boat(r, k, {290, 104}, 40, true);
        // The pier: a merchant from the far west in his tall hat and a samurai come to trade.
        r.Polygon({{260, 147}, {276, 122}, {384, 122}, {384, 147}}, Paint::Tone(k.earth, 0.5));
        r.Line({276, 122}, {384, 122}, 1.2, k.Black());
        // The seams of the planks, 14 pixels apart from x = 280 to 378. Each leans 4 pixels to the
        // left towards us, like the pier's slanting left side.
        for (double x = 280; x < 384; x += 14) r.Line({x, 122}, {x - 4, 147}, 1.0, k.earth.Pick(0.3));
        Figure merchant = MakeFigure({304, 122}, 44, -1, Pose::Reach, Head::Brim, Held::None, k.red, k.ink, Garment::Short);
        DrawFigure(r, k, merchant);
        DrawFigure(r, k, Samurai(k, {346, 122}, 46, -1, Pose::Stand, Held::None, k.water));
        InkShape(r, Box(358, 110, 376, 122), Paint::Tone(k.earth, 0.4), k.Black());
        // The upper crate ends at y = 110, exactly where the lower one begins, and is shifted to
        // the right so the pair looks stacked by hand.
        InkShape(r, Box(364, 100, 380, 110), Paint::Tone(k.earth, 0.55), k.Black());
    });
}

Bmp8 CastleBuilding() {
    return Picture(DayMood(), [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.5, 0.95, 90);
        Mountains(r, k.leaf, 0, W, 50, 92, 0.4, 151, 0.35, 0.8);
        r.Rect(0, 90, W, H, Paint::Linear(k.earth, {0, 90}, 0.7, {0, H}, 0.5));
        Keep(r, k, {250, 106}, 100, 3, 22, false, 2);
        // Timber piled and a great stone hauled on a sledge by a gang on ropes.
        for (int i = 0; i < 4; ++i) r.Line({330.0, 120.0 - i * 3}, {380.0, 116.0 - i * 3}, 3, k.earth.Pick(0.4 + 0.05 * i));
        const Pt stone = {130, 128};
        r.Line({stone.x - 30, 142}, {stone.x + 30, 142}, 3, k.earth.Pick(0.3));
        // The block's width hangs on stone.x but its heights are written out, so moving it up or
        // down means changing each y here and the sledge line above.
        InkShape(r, {{stone.x - 28, 140}, {stone.x - 24, 114}, {stone.x + 6, 108}, {stone.x + 28, 118}, {stone.x + 26, 140}}, Paint::Linear(k.ink, {stone.x, 108}, 0.7, {stone.x, 140}, 0.45), k.Black());
        for (int i = 0; i < 4; ++i) {
            Figure f = Peasant(k, {200.0 + i * 30, 144}, 46, 1, Pose::Walk, Held::None, i);
            // A strong forward lean shows the pull.
            f.tilt = 0.9;
            DrawFigure(r, k, f);
            // Four ropes start from one point at the stone's right side, {156, 124}, and end at
            // each man's hands. 46 is his height from the line above: the first man, at 200, holds
            // the rope at {213.8, 115.5}. Each rope is painted after its own man so that it
            // crosses his hands.
            r.Stroke({{stone.x + 26, 124.0}, {f.feet.x + 46 * 0.3, 144 - 46 * 0.62}}, 1.0, 1.0, k.gold.Pick(0.45));
        }
        Figure master = Samurai(k, {64, 140}, 56, 1, Pose::Reach, Held::Fan, k.water);
        master.garment = Garment::Formal;
        DrawFigure(r, k, master);
    });
}

Bmp8 CourtEnvoy() {
    Mood m = DayMood();
    m.gold = {{90, 62, 20}, {170, 126, 40}, {224, 188, 90}, {250, 236, 172}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.75, 0.95, 110);
        CloudBand(r, -20, 150, 16, 16, Paint::Tone(k.gold, 0.85), k.gold.Pick(0.45));
        CloudBand(r, 200, 420, 26, 14, Paint::Tone(k.gold, 0.85), k.gold.Pick(0.45));
        Hall(r, k, {90, 96}, 170, 70, false);
        // This cloud comes after the hall and hides part of its foot, as if the palace rose out of
        // the mist. The court ground below then covers the cloud from y = 104.
        CloudBand(r, -20, 110, 92, 12, Paint::Tone(k.gold, 0.85), k.gold.Pick(0.45));
        r.Rect(0, 104, W, H, Paint::Linear(k.paper, {0, 104}, 0.95, {0, H}, 0.75));
        OxCart(r, k, {110, 140}, 52);
        // The envoy of the court in his tall black hat and robe carries the emperor's letter; the
        // lord's men kneel to receive it.
        Figure envoy = MakeFigure({230, 142}, 66, 1, Pose::Reach, Head::Eboshi, Held::Scroll, k.red, k.paper, Garment::Robe);
        DrawFigure(r, k, envoy);
        Figure lord = Samurai(k, {306, 144}, 76, -1, Pose::Bow, Held::None, k.water);
        // Samurai always gives the long garment, so the formal one is set afterwards.
        lord.garment = Garment::Formal;
        DrawFigure(r, k, lord);
        DrawFigure(r, k, Samurai(k, {358, 144}, 66, -1, Pose::Bow, Held::None, k.earth));
    });
}

Bmp8 ShogunArrives() {
    return Picture(DayMood(), [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.55, 0.95, 84);
        Mountains(r, k.leaf, 0, W, 46, 86, 0.4, 161, 0.35, 0.8);
        r.Rect(0, 84, W, H, Paint::Linear(k.earth, {0, 84}, 0.75, {0, H}, 0.55));
        Gate(r, k, {340, 100}, 90, 74, false);
        Wall(r, k, 296, W, 100, 20);
        // The wandering shogun's palanquin comes to the gate under the banner of his house, an old
        // retainer walking before it; the lord kneels to receive him.
        Banner(r, k, {40, 138}, 110, 20, k.White(), 0, 0.05);
        // Palanquin also paints its two bearers. It reaches 0.9 * 56 = 50.4 pixels to each side of
        // x = 120, so the retainer at 200 walks clear of it.
        Palanquin(r, k, {120, 140}, 56, k.water);
        Figure retainer = MakeFigure({200, 140}, 56, 1, Pose::Walk, Head::Eboshi, Held::Staff, k.ink, k.paper, Garment::Robe);
        DrawFigure(r, k, retainer);
        Figure lord = Samurai(k, {286, 144}, 72, -1, Pose::Bow, Held::None, k.red);
        lord.garment = Garment::Formal;
        DrawFigure(r, k, lord);
    });
}

Bmp8 Rebellion() {
    Mood m = DayMood();
    m.paper = {{12, 16, 34}, {40, 40, 70}, {110, 90, 110}};
    // The red ramp runs to a pale yellow, since the flames below are painted with it. The leader's
    // robe takes its colour from the same ramp.
    m.red = {{70, 14, 10}, {180, 44, 20}, {240, 150, 50}, {255, 240, 160}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.05, 0.6, 100);
        Sun(r, {340, 26}, 10, k.paper.Pick(1.0), k.paper.Pick(0.7), 14);
        Smoke(r, k.ink, {250, 60}, 60, 60, 0.8, 171);
        Hall(r, k, {250, 100}, 150, 70, false);
        // The fire is painted after the hall and so burns in front of it, while the dark ground
        // that follows covers whatever reaches below y = 100.
        Flames(r, k.red, {250, 96}, 150, 80, 172);
        Flames(r, k.red, {210, 60}, 50, 36, 173);
        r.Rect(0, 100, W, H, Paint::Linear(k.earth, {0, 100}, 0.3, {0, H}, 0.1));
        // Armoured men storm the lord's hall under their own banners; their leader lifts his sword.
        for (int i = 0; i < 3; ++i) Banner(r, k, {20.0 + 36 * i, 136}, 90, 14, k.White(), 3, 0.1);
        for (int i = 0; i < 4; ++i)
            DrawFigure(r, k, Soldier(k, {40.0 + i * 36, 130 + (i % 2) * 12.0}, 48, 1, Pose::Run, Held::Spear, k.ink, k.White()));
        Figure leader = Samurai(k, {180, 144}, 62, 1, Pose::Raise, Held::Sword, k.red);
        // Armour and helmet turn the plain samurai into the leader. Both must be set before
        // DrawFigure, which paints the figure as it stands at that moment.
        leader.armour = true;
        leader.head = Head::Kabuto;
        DrawFigure(r, k, leader);
    });
}

Bmp8 Physician() {
    Mood m = DayMood();
    m.paper = {{150, 130, 100}, {210, 192, 156}, {240, 230, 206}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        Room(r, k, 96, true);
        Lamp(r, k, {40, 120}, 40);
        // A lord lies ill; the physician kneels with a bowl of medicine, his chest of drawers open.
        Figure lord = MakeFigure({190, 132}, 96, 1, Pose::Lie, Head::Topknot, Held::None, k.red, k.skin);
        DrawFigure(r, k, lord);
        Figure doctor = MakeFigure({284, 144}, 92, -1, Pose::Kneel, Head::Bald, Held::Bowl, k.ink, k.ink, Garment::Robe);
        DrawFigure(r, k, doctor);
        InkShape(r, Box(326, 104, 364, 140), Paint::Tone(k.earth, 0.35), k.Black());
        // Four drawers of 9 pixels fill the chest from 104 to 140. The lines fall at 113, 122, 131
        // and 140, the last on the lower edge, and each knob is 5 pixels above its line.
        for (int i = 0; i < 4; ++i) {
            r.Line({326, 113.0 + 9 * i}, {364, 113.0 + 9 * i}, 0.8, k.Black());
            r.Ellipse({345, 108.0 + 9 * i}, 1.5, 1.5, k.gold.Pick(0.8));
        }
        // Rests on the chest: its lower edge is the chest's upper edge, y = 104.
        r.Rect(336, 99, 364, 104, Paint::Tone(k.earth, 0.5));
        r.Ellipse({110, 136}, 9, 4, Paint::Tone(k.ink, 0.45));
        r.Line({106, 128}, {116, 138}, 1.5, k.earth.Pick(0.3));
    });
}

Bmp8 VassalLeaves() {
    Mood m = DayMood();
    m.paper = {{170, 150, 130}, {220, 204, 176}, {244, 236, 216}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.55, 0.95, 86);
        Mountains(r, k.ink, 0, W, 48, 88, 0.5, 181, 0.55, 0.9);
        // The overlord's castle on its hill, left behind.
        r.Polygon({{250, 147}, {290, 86}, {384, 80}, {384, 147}}, Paint::Linear(k.leaf, {0, 80}, 0.5, {0, 147}, 0.25));
        Keep(r, k, {340, 88}, 50, 3, 12);
        r.Rect(0, 110, W, H, Paint::Linear(k.earth, {0, 110}, 0.65, {0, H}, 0.45));
        // The road, broadening from 18 to 30 pixels as it comes from the castle's side down to the
        // left edge. It needs the ground beneath it and the riders after it.
        r.Stroke({{384, 120}, {260, 126}, {120, 134}, {0, 140}}, 18, 30, k.earth.Pick(0.75));
        // The vassal rides away with his men, his back to the castle, his banners going with him.
        Horse h;
        h.feet = {140, 138};
        h.height = 40;
        h.facing = -1;
        h.coat = k.earth;
        // DrawHorse paints the horse and returns where the rider sits. It has to run first: the
        // rider needs that point as his position and must be painted over the horse.
        const Pt seat = DrawHorse(r, k, h);
        Figure lord = Samurai(k, seat, 56, -1, Pose::Ride, Held::None, k.red);
        lord.armour = true;
        lord.head = Head::Kabuto;
        DrawFigure(r, k, lord);
        // His men follow on the right at 196, 222 and 248, facing left as he does; alternate
        // heights of 134 and 140 keep them out of a stiff line.
        for (int i = 0; i < 3; ++i) DrawFigure(r, k, Soldier(k, {196.0 + i * 26, 134.0 + (i % 2) * 6}, 42, -1, Pose::Walk, Held::Spear, k.red, k.red.Pick(0.6)));
        // Dust at the feet, painted last so that it lies over hooves and legs.
        for (const Pt c : {Pt{168, 138}, Pt{262, 138}, Pt{284, 134}}) Smoke(r, k.paper, c, 10, 8, 0.4, static_cast<uint32_t>(c.x));
    });
}

Bmp8 Independence() {
    return Picture(DayMood(), [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.6, 0.98, 90);
        Sun(r, {80, 56}, 22, Paint::Tone(k.red, 0.7), Paint::Radial(k.paper, {80, 56}, 50, 1.0, 0.8), 50);
        Mountains(r, k.leaf, 0, W, 60, 92, 0.4, 191, 0.35, 0.8);
        r.Polygon({{120, 147}, {170, 100}, {330, 96}, {384, 120}, {384, 147}}, Paint::Linear(k.leaf, {0, 96}, 0.55, {0, 147}, 0.3));
        Keep(r, k, {250, 104}, 80, 3, 18);
        // A great new banner flies from the keep, and the garrison cheers under it.
        Banner(r, k, {250, 56}, 56, 22, k.red.Pick(0.5), 1, 0.25);
        // Covers the lower part of the castle hill from y = 126, so the garrison stands on level
        // ground in front of it.
        r.Rect(0, 126, W, H, Paint::Linear(k.earth, {0, 126}, 0.6, {0, H}, 0.4));
        // Seven men at x = 150 to 330. The first three, up to 210, face right and the rest left,
        // so the two halves turn towards each other.
        for (int i = 0; i < 7; ++i)
            DrawFigure(r, k, Soldier(k, {150.0 + i * 30, 146}, 40, i < 3 ? 1 : -1, Pose::Raise, Held::Spear, k.red, k.red.Pick(0.55)));
        // The old overlord's banner, torn down.
        r.Line({40, 140}, {96, 128}, 1.5, k.earth.Pick(0.3));
        // The cloth is painted over its pole, and the pale stripe after it over the cloth.
        r.Polygon({{60, 136}, {84, 131}, {88, 146}, {64, 147}}, k.water.Pick(0.45));
        r.Line({84, 131}, {72, 146}, 1.2, k.paper.Pick(0.9));
    });
}

Bmp8 HouseRestored() {
    Mood m = DayMood();
    m.paper = {{210, 150, 90}, {240, 200, 140}, {250, 240, 210}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.45, 0.98, 90);
        // Dawn over the restored house: its crest on the curtain again, its men kneeling in rows
        // before the young lord.
        Sun(r, {192, 86}, 30, Paint::Radial(k.gold, {192, 86}, 30, 1.0, 0.8), Paint::Radial(k.paper, {192, 86}, 70, 1.0, 0.7), 70);
        for (int i = 0; i < 12; ++i) {
            // Twelve rays over the upper half circle. Dividing by 11 and not 12 puts the first at
            // kPi, level to the left, and the last at 2 * kPi, level to the right. None points
            // into the ground, which begins at y = 88, just under the sun's centre.
            const double a = kPi + i * kPi / 11;
            r.Line({192 + std::cos(a) * 40, 86 + std::sin(a) * 40}, {192 + std::cos(a) * 90, 86 + std::sin(a) * 90}, 2, k.gold.Pick(0.85));
        }
        r.Rect(0, 88, W, H, Paint::Linear(k.earth, {0, 88}, 0.7, {0, H}, 0.5));
        // The curtain stands before the sun: the disc's top is at y = 56 and the cloth begins at
        // 62, so a rim of 6 pixels of the disc itself shows above it.
        Curtain(r, k, 120, 264, 62, 100, 4, k.water);
        for (int i = 0; i < 2; ++i) Banner(r, k, {100.0 + i * 178, 104}, 80, 14, k.water.Pick(0.4), 4, 0.1);
        Figure lord = Samurai(k, {192, 120}, 56, 0, Pose::Stand, Held::Fan, k.red);
        lord.garment = Garment::Formal;
        DrawFigure(r, k, lord);
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 4; ++i) {
                const int side = i < 2 ? 1 : -1;
                // Two men on each side in each row: 40 and 80 on the left, 270 and 310 on the
                // right, with the second row 20 pixels further right. `side` turns both groups
                // inwards, to the lord at x = 192.
                const double x = i < 2 ? 40 + i * 40 + row * 20 : 270 + (i - 2) * 40 + row * 20;
                DrawFigure(r, k, Samurai(k, {x, 132.0 + row * 14}, 54, side, Pose::Kneel, Held::None, row ? k.earth : k.water));
            }
    });
}

Bmp8 HouseTurmoil() {
    Mood m = DayMood();
    m.paper = {{150, 120, 90}, {206, 180, 140}, {236, 222, 196}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        Room(r, k, 92, false);
        // The lord's seat stands empty; his men have split in two and drawn on each other.
        r.Rect(160, 84, 224, 92, Paint::Tone(k.gold, 0.45));
        r.Ellipse({192, 86}, 12, 4, Paint::Tone(k.red, 0.35));
        // Tipped over by 0.6, so its top is shifted 24 pixels to the right as a sign of the brawl.
        FoldingScreen(r, k, {300, 106}, 60, 40, 0.6);
        // Two groups in mirror image: 40, 74 and 108 on the left, 344, 310 and 276 on the right,
        // so each pair adds up to the width of 384. The men nearer the middle are painted later
        // and are slightly smaller. Blue and brown robes stand against red and dark ones to keep
        // the sides apart.
        for (int i = 0; i < 3; ++i) {
            DrawFigure(r, k, Samurai(k, {40.0 + i * 34, 140 - (i % 2) * 8.0}, 58 - i * 2, 1, i == 0 ? Pose::Reach : Pose::Raise, Held::Sword, i % 2 ? k.earth : k.water));
            DrawFigure(r, k, Samurai(k, {344.0 - i * 34, 140 - (i % 2) * 8.0}, 58 - i * 2, -1, i == 0 ? Pose::Reach : Pose::Raise, Held::Sword, i % 2 ? k.ink : k.red));
        }
    });
}

Bmp8 SwordMaster() {
    return Picture(DayMood(), [&](Scene& s, Raster& r, const ArtInks& k) {
        s.Sky(0.6, 0.95, 80);
        Wall(r, k, 0, W, 80, 26);
        Pine(r, k, {330, 96}, 86, -1, 221);
        r.Rect(0, 80, W, H, Paint::Linear(k.paper, {0, 80}, 0.85, {0, H}, 0.7).Grain(0.06, 3, 222));
        // Specks spread by plain arithmetic, with no generator: i = 1 falls on {97, 123} and i = 2
        // on {194, 100}. The remainder by 60 keeps y from 86 to 145, on the ground. The cast is
        // needed because an int does not convert to double inside braces.
        for (int i = 0; i < 40; ++i) r.Ellipse({static_cast<double>((i * 97) % W), 86.0 + (i * 37) % 60}, 1, 0.6, k.paper.Pick(0.6));
        // The master in white meets his pupil with wooden swords; the lord's men watch, kneeling.
        Figure master = MakeFigure({230, 140}, 72, -1, Pose::Raise, Head::Headband, Held::Bokuto, k.paper, k.ink, Garment::Long);
        DrawFigure(r, k, master);
        Figure pupil = Samurai(k, {140, 140}, 64, 1, Pose::Reach, Held::Bokuto, k.water);
        pupil.tilt = 0.4;
        DrawFigure(r, k, pupil);
        DrawFigure(r, k, Samurai(k, {40, 130}, 48, 1, Pose::Kneel, Held::None, k.earth));
        DrawFigure(r, k, Samurai(k, {76, 134}, 48, 1, Pose::Kneel, Held::None, k.ink));
    });
}

Bmp8 WarClassics() {
    Mood m = DayMood();
    m.paper = {{44, 34, 30}, {120, 94, 66}, {236, 206, 150}};
    m.gold = {{60, 46, 20}, {120, 96, 44}, {176, 150, 84}, {220, 200, 140}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        Room(r, k, 86, true);
        Lamp(r, k, {352, 128}, 50);
        // By lamplight the lord reads the old books of war; his tutor points out a passage.
        Books(r, k, {36, 130}, 34, 10);
        Books(r, k, {78, 134}, 28, 6);
        DrawFigure(r, k, Samurai(k, {176, 138}, 92, 0, Pose::Kneel, Held::None, k.red));
        // The desk comes after the lord, so it hides his knees. Its top is at 146 - 20 = 126, and
        // the scroll is painted next, at y = 124, to lie on it.
        Desk(r, k, {176, 146}, 100, 20);
        OpenScroll(r, k, {176, 124}, 84, 14);
        DrawFigure(r, k, MakeFigure({276, 144}, 88, -1, Pose::Kneel, Head::Bare, Held::Fan, k.ink, k.ink, Garment::Robe));
    });
}

Bmp8 NewLearning() {
    Mood m = DayMood();
    m.paper = {{150, 130, 100}, {206, 190, 160}, {240, 232, 214}};
    return Picture(m, [&](Scene& s, Raster& r, const ArtInks& k) {
        Room(r, k, 96, false);
        // A round window on the sky and a telescope at it.
        r.Ellipse({320, 46}, 30, 30, k.earth.Pick(0.3));
        // The sky is 3 pixels smaller all round than the dark disc beneath it, which is left as
        // the window's frame.
        r.Ellipse({320, 46}, 27, 27, Paint::Linear(k.water, {320, 20}, 0.7, {320, 72}, 0.95));
        // With a height of 60 the tripod's top is at y = 96, and the tube's upper end is at {347,
        // 82.8}, pointing up and to the right below the window.
        Telescope(r, k, {320, 132}, 60);
        // A priest from the far west in a black gown shows a globe; a samurai kneels to study it.
        Globe(r, k, {170, 84}, 22);
        r.Rect(150, 118, 190, 140, Paint::Tone(k.earth, 0.35));
        Figure priest = MakeFigure({230, 142}, 76, -1, Pose::Reach, Head::Bald, Held::None, k.ink, k.ink, Garment::Robe);
        DrawFigure(r, k, priest);
        Figure student = Samurai(k, {92, 142}, 66, 1, Pose::Kneel, Held::None, k.water);
        // The formal garment replaces the long one that Samurai gives.
        student.garment = Garment::Formal;
        DrawFigure(r, k, student);
        Books(r, k, {40, 138}, 24, 4);
    });
}

}  // namespace

std::string EventPictureFile(int index) {
    // Checked before the table is read, since an index out of range would read past kFiles.
    // DrawEventPicture throws the same exception for a number it has no case for.
    if (index < 0 || index >= kEventPictureCount) throw std::out_of_range("event picture");
    return std::string("EVENT/") + kFiles[index] + ".BMP";
}

Bmp8 DrawEventFrame() {
    // Black lacquer with a gold inner rim and gold corner fittings, in fixed colours.
    Raster r(kEventFrameWidth, kEventFrameHeight, 0);
    // These ramps hold numbers of the fixed colour table directly, unlike the pictures, whose
    // ramps come from a mood. So the raster has to be turned into a bitmap with that same table at
    // the end.
    const Ramp lacquer = {0, 67, 106, 248};
    const Ramp gold = {41, 38, 36, 33, 96};
    const double w = kEventFrameWidth, h = kEventFrameHeight;
    r.Fill(Paint::Linear(lacquer, {0, 0}, 0.55, {0, h}, 0.05));
    // A thin outer rim, 1 pixel wide, 3 pixels in from each edge. The upper and left sides take
    // higher tones than the lower and right ones, as if lit from the upper left; the inner rim
    // below does the same.
    r.Rect(3, 3, w - 3, 4, Paint::Tone(gold, 0.6));
    r.Rect(3, h - 4, w - 3, h - 3, Paint::Tone(gold, 0.3));
    r.Rect(3, 3, 4, h - 3, Paint::Tone(gold, 0.5));
    r.Rect(w - 4, 3, w - 3, h - 3, Paint::Tone(gold, 0.3));
    // The inner rim is 2 pixels wide and ends at 8, where the picture begins. On the right and at
    // the bottom this fits only while the frame is 16 pixels larger than the picture in both
    // directions.
    r.Rect(6, 6, w - 6, 8, Paint::Tone(gold, 0.85));
    r.Rect(6, h - 8, w - 6, h - 6, Paint::Tone(gold, 0.35));
    r.Rect(6, 6, 8, h - 6, Paint::Tone(gold, 0.7));
    r.Rect(w - 8, 6, w - 6, h - 6, Paint::Tone(gold, 0.4));
    // Each c is the upper left corner of a 20 by 20 square in one corner of the frame.
    for (const Pt c : {Pt{0, 0}, Pt{w - 20, 0}, Pt{0, h - 20}, Pt{w - 20, h - 20}}) {
        const Path plate = {c + Pt{1, 1}, c + Pt{19, 1}, c + Pt{19, 6}, c + Pt{6, 6}, c + Pt{6, 19}, c + Pt{1, 19}};
        Path p = plate;
        // The plate is laid out for the upper left corner, and the others are mirrored within
        // their square: an offset of 1 becomes 19, and 6 becomes 14. c.x > 0 marks the right-hand
        // corners and c.y > 0 the lower ones, so the lower right plate is turned over both ways.
        if (c.x > 0) p = Mirrored(p, c.x + 10);
        if (c.y > 0)
            for (Pt& q : p) q.y = 2 * (c.y + 10) - q.y;
        // The gradient is not mirrored with the plate, so the light falls from the same side on
        // all four.
        r.Polygon(p, Paint::Linear(gold, c, 1.0, c + Pt{20, 20}, 0.25));
        r.Outline(p, 0.8, 41);
        // The rivet sits where the two arms meet, 3.5 pixels from the outer edges; in a mirrored
        // corner that is 20 - 3.5 = 16.5.
        const Pt rivet = {c.x > 0 ? c.x + 16.5 : c.x + 3.5, c.y > 0 ? c.y + 16.5 : c.y + 3.5};
        r.Ellipse(rivet, 1.6, 1.6, 96);
    }
    // The picture's own area is black under the picture.
    r.Rect(8, 8, 8 + kEventPictureWidth, 8 + kEventPictureHeight, 0);
    return r.ToBmp8(FixedArtTable());
}

// The cases follow the order of kFiles: number 11 paints MineFound for E13, and number 25
// MineWorkedOut for E14. A new picture needs a case here, a name at the same place in the table
// and a larger kEventPictureCount.
Bmp8 DrawEventPicture(int index) {
    switch (index) {
        case 0: return Earthquake();
        case 1: return HeavyRain();
        case 2: return Drought();
        case 3: return Typhoon();
        case 4: return HeavySnow();
        case 5: return PoorHarvest();
        case 6: return RichHarvest();
        case 7: return Famine();
        case 8: return Plague();
        case 9: return PeasantRising();
        case 10: return SectRising();
        case 11: return MineFound();
        case 12: return ForeignShips();
        case 13: return CastleBuilding();
        case 14: return CourtEnvoy();
        case 15: return ShogunArrives();
        case 16: return Rebellion();
        case 17: return Physician();
        case 18: return VassalLeaves();
        case 19: return Independence();
        case 20: return HouseRestored();
        case 21: return HouseTurmoil();
        case 22: return SwordMaster();
        case 23: return WarClassics();
        case 24: return NewLearning();
        case 25: return MineWorkedOut();
        // Reached by negative numbers as well as by those past the last case, so a wrong number
        // fails loudly and does not yield an empty picture.
        default: throw std::out_of_range("event picture");
    }
}
