/*
 * Draws the battle pictures as index images and pairs each with a colour table. The battlefield is
 * painted with 21 base indices, then a pass shifts pixels under rain or snow into copies of those
 * indices, so one image serves four weathers and only WeatherColour's table differs. The exchange
 * panel, castles and siege scenes instead use numbers of the fixed art table. Everything is
 * painted back to front, so the order of drawing calls decides what hides what, and fixed seeds
 * drive the random detail.
 */
#include "tools/datagen/BattleArt.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "battle/FieldGeometry.h"
#include "tools/datagen/ArtColours.h"
#include "tools/datagen/ArtKit.h"
#include "tools/datagen/CastleArt.h"
#include "tools/datagen/DataRng.h"

namespace {

// --- the battlefield ------------------------------------------------------------------------

// The field's 21 base colours; each has a rain copy (+21) and a snow copy (+42), shown as rain
// streaks or flakes only under the table of that weather.
enum : uint8_t {
    kSky = 0,         // 0-4, top to horizon
    kFarHills = 5,    // 5-6, ridge and foot
    kNearHills = 7,   // 7-8
    kGround = 9,      // 9-13, far to near
    kDikeFar = 14,
    kDikeNear = 15,
    kTuft = 16,
    kLeafDark = 17,
    kLeafLight = 18,
    kTrunk = 19,
    kPath = 20,
    kBaseColours = 21,
    kRainLayer = 21,
    kSnowLayer = 42,
};

// Row where sky meets plain. The ridges run two rows below it, and the ground painted from this
// row down covers their feet.
constexpr int kHorizon = 108;

struct FieldColour {
    Rgb clear;
    double depth;  // 0 near to 1 far: how much fog hides it
    Rgb snow;
};

// Rows follow the order of the enum above, since WeatherColour looks them up by base index. A new
// colour shifts both layer offsets, and three layers of 21 already fill 63 of the 64 entries
// DrawBattlefield makes.
const FieldColour kField[kBaseColours] = {
    {{78, 122, 178}, 1.0, {150, 156, 166}},  {{104, 146, 194}, 1.0, {166, 172, 180}}, {{136, 172, 206}, 1.0, {182, 186, 192}},
    {{172, 198, 216}, 1.0, {198, 200, 204}}, {{206, 218, 222}, 1.0, {212, 214, 216}}, {{92, 112, 132}, 0.95, {176, 184, 196}},
    {{140, 158, 170}, 0.95, {204, 208, 214}}, {{58, 86, 60}, 0.85, {150, 160, 166}},   {{92, 120, 80}, 0.85, {196, 202, 208}},
    {{124, 146, 90}, 0.8, {214, 218, 224}},   {{114, 140, 74}, 0.6, {222, 226, 232}},  {{100, 132, 62}, 0.4, {230, 233, 238}},
    {{88, 122, 54}, 0.25, {236, 238, 242}},   {{78, 112, 46}, 0.1, {242, 244, 248}},   {{92, 98, 58}, 0.7, {178, 184, 194}},
    {{70, 76, 42}, 0.2, {160, 166, 178}},     {{56, 86, 38}, 0.1, {196, 204, 214}},    {{32, 54, 36}, 0.5, {44, 62, 52}},
    {{62, 90, 52}, 0.5, {210, 216, 222}},     {{64, 44, 30}, 0.5, {70, 56, 48}},       {{150, 128, 90}, 0.3, {216, 214, 212}},
};

// Splits an index into base colour and layer: 51 is base 9 (kGround) in layer 2, a flake over far
// ground. A layer that doesn't belong to the weather gets the same colour as its base, which makes
// its streaks or flakes vanish.
Rgb WeatherColour(int index, int weather) {
    // Index 63 would otherwise divide into a fourth layer and come out as sky.
    if (index >= 63) return {0, 0, 0};
    const int base = index % kBaseColours, layer = index / kBaseColours;
    const FieldColour& f = kField[base];
    const bool sky = base < kFarHills;
    switch (weather) {
        case 0:
            return f.clear;
        case 1: {
            // Rain: grey and dark; streaks lighter than what they cross.
            const int grey = (f.clear.r + f.clear.g + f.clear.b) / 3;
            // The sky loses more of its colour than the land. The brightest clear colour averages
            // 215, so the bluish +6 can't pass 255.
            Rgb c = MixRgb(f.clear, {grey, grey, grey + 6}, sky ? 0.8 : 0.45);
            c = MixRgb(c, {0, 0, 0}, sky ? 0.35 : 0.3);
            if (layer == 1) c = MixRgb(c, {196, 204, 214}, 0.55);
            return c;
        }
        case 2: {
            // Fog weight grows with depth: a near tuft at 0.1 gets 0.322, while the sky at 1.0
            // gets 0.97 and all but disappears.
            const Rgb fog = {214, 216, 214};
            return MixRgb(f.clear, fog, 0.25 + 0.72 * f.depth);
        }
        default: {
            if (layer == 2) return {250, 252, 255};
            return f.snow;
        }
    }
}

// Paints the field in base indices only. Any index of 21 or more here would be taken for a weather
// copy once AddWeatherLayers adds its offset.
Raster FieldImage() {
    Raster r(kFieldWidth, kFieldShownHeight, kSky);
    const Ramp sky = Ramp::Run(kSky, 5), ground = Ramp::Run(kGround, 5);
    r.Rect(0, 0, kFieldWidth, kHorizon, Paint::Linear(sky, {0, 20}, 0.0, {0, kHorizon}, 1.0));
    Mountains(r, Ramp::Run(kFarHills, 2), 0, kFieldWidth, 62, kHorizon + 2, 0.6, 91, 0.1, 1.0);
    Mountains(r, Ramp::Run(kNearHills, 2), -40, 230, 84, kHorizon + 2, 0.4, 92, 0.1, 1.0);
    Mountains(r, Ramp::Run(kNearHills, 2), 430, kFieldWidth + 40, 86, kHorizon + 2, 0.4, 93, 0.1, 1.0);
    // The plain, lighter and hazier towards the horizon.
    r.Rect(0, kHorizon, kFieldWidth, kFieldShownHeight, Paint::Linear(ground, {0, kHorizon}, 0.0, {0, 340}, 1.0));
    // One random stream feeds both the tufts and the woods, so an extra draw in the first loop
    // changes everything that follows.
    DataRng rng(94);
    for (int i = 0; i < 900; ++i) {
        // The exponent below 1 pushes values towards 1 (0.5 becomes about 0.66), so tufts crowd
        // towards the viewer.
        const double y = kHorizon + 4 + std::pow(rng.Unit(), 0.6) * (kFieldShownHeight - kHorizon);
        const double x = rng.Unit() * kFieldWidth;
        // Perspective scale: 180 rows below the horizon s is 4, giving a blade 8 pixels tall.
        const double s = 1 + (y - kHorizon) / 60;
        r.Stroke({{x, y}, {x + (rng.Unit() - 0.5) * s, y - 2 * s}}, 0.8 + s * 0.25, 0.4, y < 200 ? kDikeFar : kTuft);
    }
    // Woods along the horizon and pines at the sides.
    for (int i = 0; i < 40; ++i) {
        // The first 20 clumps fall in x 0 to 150 and the other 20 in 490 to 640, leaving the
        // middle of the horizon open.
        const double x = i < 20 ? rng.Unit() * 150 : 490 + rng.Unit() * 150;
        r.Ellipse({x, kHorizon + 1.0}, 6 + rng.Unit() * 8, 4 + rng.Unit() * 3, i % 3 ? kLeafDark : kLeafLight);
    }
    // The shared pine drawing takes its colours from these inks, so they are pointed at the
    // field's own indices instead of the fixed art table.
    ArtInks k;
    k.ink = {kTrunk, kTrunk};
    k.earth = {kTrunk, kTrunk};
    k.leaf = {kLeafDark, kLeafLight};
    k.paper = {kSky};
    // Each tuple is foot x, foot y and height; trees left of x 320 face one way and the others the
    // opposite way.
    for (const auto& [x, y, h] : {std::tuple{26.0, 250.0, 120.0}, std::tuple{70.0, 200.0, 70.0}, std::tuple{606.0, 240.0, 110.0},
                                  std::tuple{566.0, 190.0, 60.0}})
        Pine(r, k, {x, y}, h, x < 320 ? 1 : -1, static_cast<uint32_t>(x));
    // A track across the plain, beside the grid.
    r.Stroke({{600, 400}, {560, 300}, {520, 200}, {470, 112}}, 26, 3, kPath);

    // Paddy dikes along the cells of the perspective grid: a line under each row of cells and
    // between neighbouring columns.
    auto dike = [&](Pt a, Pt b, double near) {
        // `near` runs from 0 at the far edge upwards. With rows divided by 7, row 3 (0.43) still
        // has the far colour and row 4 (0.57) takes the near one.
        const uint8_t c = near > 0.5 ? kDikeNear : kDikeFar;
        r.Line(a, b, 1.0 + near * 1.6, c);
        // A second line in the nearest ground colour just under the dike gives it a lower edge;
        // its offset grows with the dike's own thickness.
        r.Line(a + Pt{0, 1.2 + near * 1.5}, b + Pt{0, 1.2 + near * 1.5}, 0.8 + near, kGround + 4);
    };
    for (int row = 0; row < kFieldRows; ++row) {
        const double near = row / 7.0;
        const double y = kCellHit[row][0].bottom + 1;
        dike({kCellCorner[row][0].x - 6.0, y}, {kCellHit[row][kFieldColumns - 1].right + 6.0, y}, near);
    }
    {
        // The row loop draws only below each row, so the far edge of the grid needs its own line,
        // 4 pixels above the first cells.
        const double y = kCellCorner[0][0].y - 4;
        dike({kCellCorner[0][0].x - 6.0, y}, {kCellHit[0][kFieldColumns - 1].right + 6.0, y}, 0);
    }
    // One line more than there are columns: the outer two stand 6 pixels outside the grid, the
    // inner ones midway between neighbouring cells.
    for (int c = 0; c <= kFieldColumns; ++c) {
        Path p;
        for (int row = 0; row < kFieldRows; ++row) {
            double x;
            if (c == 0) x = kCellCorner[row][0].x - 6.0;
            else if (c == kFieldColumns) x = kCellHit[row][kFieldColumns - 1].right + 6.0;
            else x = (kCellHit[row][c - 1].right + kCellCorner[row][c].x) / 2.0;
            p.push_back({x, kCellHit[row][0].bottom + 1.0});
        }
        // Up to the far edge of the grid, continuing the line's direction.
        const Pt a = p[0], b = p[1];
        // Extends the line through the first two rows back to the far edge. With rows at y 150 and
        // 170 and the edge at 130, `up` is 1 and x moves back by one whole step. This needs at
        // least two rows with different bottoms. `a` and `b` are copies, so the insert below can't
        // disturb them.
        const double up = (a.y - (kCellCorner[0][0].y - 4)) / (b.y - a.y);
        p.insert(p.begin(), {a.x - (b.x - a.x) * up, kCellCorner[0][0].y - 4.0});
        // After the insert, segment i ends at row i - 1, so it gets the same nearness as the dike
        // drawn under that row.
        for (size_t i = 1; i < p.size(); ++i) dike(p[i - 1], p[i], (i - 1) / 7.0);
    }
    return r;
}

// Rain streaks and snow flakes as their layers over the base image.
void AddWeatherLayers(Raster& image) {
    // Streaks are marked 1 and flakes 2 on a separate blank picture, which keeps the base index
    // underneath available. Snow is drawn second and wins where both fall on one pixel.
    Raster layer(image.width(), image.height(), 0);
    Rain(layer, 1, -60, -20, kFieldWidth, kFieldShownHeight, 1500, -0.3, 22, 95);
    Snowfall(layer, 2, 0, 0, kFieldWidth, kFieldShownHeight, 1300, 96);
    Raster out = image;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int l = layer.Get(x, y);
            // Ground index 9 becomes 30 under a streak and 51 under a flake. The offsets add up,
            // so this pass must run only once per image.
            if (l) out.Plot(x, y, static_cast<uint8_t>(image.Get(x, y) + (l == 1 ? kRainLayer : kSnowLayer)));
        }
    image = out;
}

// --- the exchange panel -------------------------------------------------------------------

void StripSky(Raster& r, int top, const ArtInks& k) {
    // Colour numbers from here on belong to the fixed art table, not to the field enum. `top` also
    // seeds the ridge and the ground grain, so the strips differ.
    r.Rect(0, top, 320, top + 128, Paint::Linear(Ramp{84, 81, 82, 62, 61}, {0, top + 0.0}, 0.2, {0, top + 80.0}, 1.0));
    Mountains(r, Ramp{88, 74, 85, 82}, 0, 320, top + 46, top + 84, 0.5, static_cast<uint32_t>(top + 3), 0.1, 0.9);
    r.Rect(0, top + 82, 320, top + 128, Paint::Linear(Ramp{87, 56, 88, 86}, {0, top + 82.0}, 0.9, {0, top + 128.0}, 0.1).Grain(0.15, 4, static_cast<uint32_t>(top)));
    (void)k;
}

// Common soldier of both sides; `side` selects the clothing ramp and flag colour. Callers may
// still change the returned figure before drawing it, as GunStrip does with the flag.
Figure Fighter(Pt feet, double h, int facing, Pose pose, Held held, int side) {
    Figure f = MakeFigure(feet, h, facing, pose, Head::Jingasa, held, side == 0 ? Ramp{43, 83, 84, 81} : Ramp{23, 22, 21, 72},
                          Ramp{67, 70, 60}, Garment::Short);
    f.armour = true;
    f.backFlag = true;
    f.flag = side == 0 ? 241 : 21;
    return f;
}

void AttackStrip(Raster& r, int top, const ArtInks& k) {
    StripSky(r, top, k);
    // Spearmen of both sides meet in the middle.
    for (int i = 0; i < 4; ++i) {
        // Left feet stand at x 28 to 118 and right feet at 292 to 202, leaving a gap between the
        // front men. The i % 2 terms stagger each side in opposite phase.
        DrawFigure(r, k, Fighter({28.0 + 30 * i, top + 112.0 + (i % 2) * 10}, 70 - 4 * (i % 2), 1, Pose::Run, Held::Spear, 0));
        DrawFigure(r, k, Fighter({292.0 - 30 * i, top + 114.0 + ((i + 1) % 2) * 10}, 70 - 4 * ((i + 1) % 2), -1, Pose::Run, Held::Spear, 1));
    }
}

void GunStrip(Raster& r, int top, const ArtInks& k) {
    StripSky(r, top, k);
    // A rank of gunners behind a palisade fires; smoke drifts from the muzzles.
    for (int i = 0; i < 5; ++i) {
        Figure f = Fighter({30.0 + 36 * i, top + 116.0}, 64, 1, Pose::Aim, Held::Gun, 0);
        f.backFlag = i % 2 == 0;
        DrawFigure(r, k, f);
        // Derived from the gunner's foot point and height: 0.68 of 64 forward and 0.8 of 64 up, so
        // the first muzzle is at (73.52, top + 64.8). Changing the height of 64 above means
        // changing it here too.
        const Pt muzzle = {30.0 + 36 * i + 64 * 0.68, top + 116.0 - 64 * 0.8};
        r.Ellipse(muzzle, 4, 3, 97);
        Smoke(r, Ramp{73, 51, 61, 13}, muzzle + Pt{12, 4}, 14, 16, 1.2, static_cast<uint32_t>(i + 7));
    }
    // Drawn after the gunners so that the stakes stand in front of their legs.
    for (double x = 6; x < 320; x += 9) r.Line({x, top + 128.0}, {x + 1, top + 96.0}, 2.2, 248);
    r.Line({0, top + 104.0}, {320, top + 104.0}, 1.6, 105);
    // The enemy falls back on the far right.
    DrawFigure(r, k, Fighter({296, top + 104.0}, 40, -1, Pose::Run, Held::Spear, 1));
}

void ChargeStrip(Raster& r, int top, const ArtInks& k) {
    StripSky(r, top, k);
    for (int i = 0; i < 3; ++i) {
        Horse h;
        h.feet = {70.0 + 92 * i, top + 122.0 - (i % 2) * 6};
        h.height = 44 - (i % 2) * 4;
        h.facing = 1;
        h.gallop = true;
        h.coat = i == 1 ? Ramp{106, 248, 105, 104} : Ramp{67, 70, 60, 52};
        const Pt seat = DrawHorse(r, k, h);
        // DrawHorse returns the seat, so the horse comes first. The rider is placed by his feet,
        // 0.55 of the horse's height below the seat: 24.2 pixels for a height of 44.
        Figure rider = Fighter({seat.x, seat.y + h.height * 0.55}, 58, 1, Pose::Reach, Held::Spear, 0);
        rider.garment = Garment::Long;
        DrawFigure(r, k, rider);
    }
}

// --- the siege ----------------------------------------------------------------------------

void DefendersScene(Raster& r, int x0, const ArtInks& k) {
    // Seen from the walls: defenders behind a white parapet shoot down at the attackers.
    r.Clip(x0, 0, x0 + 160, 224);
    r.Rect(x0, 0, x0 + 160, 224, Paint::Linear(Ramp{84, 81, 82, 62}, {0, 0}, 0.1, {0, 120}, 1.0));
    Mountains(r, Ramp{88, 74, 85}, x0, x0 + 160, 60, 120, 0.5, 121, 0.1, 0.9);
    r.Rect(x0, 118, x0 + 160, 224, Paint::Linear(Ramp{87, 56, 88}, {0, 118}, 0.8, {0, 224}, 0.1));
    // Attackers below, small, with red banners.
    for (int i = 0; i < 9; ++i) {
        Figure f = Fighter({x0 + 10.0 + 17 * i, 128.0 + (i % 2) * 4}, 20, 0, Pose::Stand, Held::Spear, 1);
        DrawFigure(r, k, f);
    }
    // The parapet with loopholes, and defenders over it.
    for (int i = 0; i < 3; ++i) {
        // Feet are at 222 but the parapet painted next starts at 167, so only the upper part of
        // each defender stays visible.
        Figure f = Fighter({x0 + 26.0 + 52 * i, 222.0}, 76, 1, i == 1 ? Pose::Aim : Pose::Raise, i == 1 ? Held::Gun : Held::Spear, 0);
        f.facing = i == 1 ? 1 : 0;
        DrawFigure(r, k, f);
    }
    r.Rect(x0, 174, x0 + 160, 224, Paint::Linear(Ramp{73, 51, 61, 13}, {0, 174}, 1.0, {0, 224}, 0.4));
    r.Rect(x0, 167, x0 + 160, 175, 67);
    r.Line({x0 + 0.0, 167}, {x0 + 160.0, 167}, 1.0, 0);
    for (double x = x0 + 12; x < x0 + 160; x += 30) r.Rect(x, 190, x + 6, 198, 0);
    r.Rect(x0, 214, x0 + 160, 224, 52);
    r.Unclip();
}

// The sides swap roles here: side 0 is the large group in the foreground of both scenes, defending
// in the other one and attacking in this one.
void AttackersScene(Raster& r, int x0, const ArtInks& k) {
    // Before the walls: attackers set ladders against the stone base under the defenders.
    r.Clip(x0, 0, x0 + 160, 224);
    r.Rect(x0, 0, x0 + 160, 224, Paint::Linear(Ramp{84, 81, 82, 62}, {0, 0}, 0.1, {0, 90}, 1.0));
    StoneBase(r, k, {x0 + 80.0, 176}, 120, 120);
    Wall(r, k, x0 - 4.0, x0 + 164.0, 56, 22);
    for (int i = 0; i < 4; ++i) {
        Figure d = Fighter({x0 + 24.0 + 38 * i, 40.0}, 26, 0, Pose::Stand, Held::Spear, 1);
        DrawFigure(r, k, d);
    }
    r.Rect(x0, 36, x0 + 160, 56, Paint::Linear(Ramp{73, 51, 61, 13}, {0, 36}, 1.0, {0, 56}, 0.5));
    for (int i = 0; i < 2; ++i) {
        const double lx = x0 + 44.0 + 70 * i;
        r.Line({lx - 16, 224}, {lx + 6, 70}, 2, 248);
        r.Line({lx - 6, 224}, {lx + 16, 70}, 2, 248);
        // Rungs follow the slant of the rails, 22 across and 154 up over the whole ladder; t from
        // 0.05 to 0.95 gives 11 of them.
        for (double t = 0.05; t < 1; t += 0.09) r.Line({lx - 16 + 22 * t, 224 - 154 * t}, {lx - 6 + 22 * t, 224 - 154 * t}, 1.2, 248);
    }
    // Painted over the ladders, hiding their lower ends below row 176, where the stone base
    // stands.
    r.Rect(x0, 176, x0 + 160, 224, Paint::Linear(Ramp{87, 56, 88}, {0, 176}, 0.6, {0, 224}, 0.1));
    for (int i = 0; i < 4; ++i) {
        Figure f = Fighter({x0 + 18.0 + 40 * i, 222.0 - (i % 2) * 8}, 62, i % 2 ? 1 : -1, Pose::Raise, Held::Spear, 0);
        f.facing = 0;
        DrawFigure(r, k, f);
    }
    r.Unclip();
}

}  // namespace

Bmp8 DrawBattlePanel() {
    // Three strips of 128 rows with two-row gaps make 388, hence the tops 0, 130 and 260.
    Raster r(320, 388, 0);
    const ArtInks k = FixedInks();
    AttackStrip(r, 0, k);
    GunStrip(r, 130, k);
    ChargeStrip(r, 260, k);
    return r.ToBmp8(FixedArtTable());
}

Bmp8 DrawBattlefield(int weather) {
    Raster image = FieldImage();
    AddWeatherLayers(image);
    PictureColours colours;
    // Added in index order, because the pixels already hold these numbers.
    for (int i = 0; i < 64; ++i) colours.AddOne(WeatherColour(i, weather));
    return image.ToBmp8(colours.Table());
}

Bmp8 DrawSiegeCastles() {
    Raster r(kCastleKinds * 144, 120, 0);
    for (int kind = 0; kind < kCastleKinds; ++kind) DrawCastleScene(r, 144 * kind, 0, 144, 120, kind);
    return r.ToBmp8(FixedArtTable());
}

Bmp8 DrawSiegeScenes() {
    // Two scenes of 160 columns with a three-column gap, so the second starts at 163.
    Raster r(323, 224, 0);
    const ArtInks k = FixedInks();
    DefendersScene(r, 0, k);
    AttackersScene(r, 163, k);
    return r.ToBmp8(FixedArtTable());
}
