#include "tools/datagen/EventArt.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "tools/datagen/ArtColours.h"
#include "tools/datagen/ArtScene.h"
#include "tools/datagen/DataRng.h"

namespace {

constexpr int W = kEventPictureWidth, H = kEventPictureHeight;
constexpr double kPi = 3.14159265358979323846;

const char* const kFiles[kEventPictureCount] = {"E1",  "E2",  "E3",  "E4",  "E5",    "E6",  "E7",    "E8",  "E9",
                                                "E10", "E11", "E13", "E16", "E17",   "E18", "E19",   "E20", "E20_1",
                                                "E23", "E24", "E25", "E25_1", "E26", "E27", "E28", "E14"};

// Short arcs beside a shaking thing.
void ShakeMarks(Raster& r, uint8_t ink, Pt c, double size) {
    for (int m : {-1, 1})
        for (int i = 0; i < 2; ++i) {
            const double rad = size * (0.7 + 0.3 * i);
            r.Stroke(Arc(c, rad, rad * 1.2, m > 0 ? -0.5 : kPi - 0.5, m > 0 ? 0.5 : kPi + 0.5, 6), 1.2, 1.2, ink);
        }
}

Ramp Robe(const ArtInks& k, int which) {
    switch (which % 5) {
        case 0: return k.water;
        case 1: return k.earth;
        case 2: return k.leaf;
        case 3: return k.red;
        default: return k.ink;
    }
}

Figure Person(Pt feet, double height, int facing, Pose pose, Head head, Held held, const Ramp& robe, const Ramp& under,
              Garment garment = Garment::Long) {
    Figure f;
    f.feet = feet;
    f.height = height;
    f.facing = facing;
    f.pose = pose;
    f.head = head;
    f.held = held;
    f.robe = robe;
    f.under = under;
    f.garment = garment;
    return f;
}

Figure Peasant(const ArtInks& k, Pt feet, double height, int facing, Pose pose, Held held, int which) {
    Figure f = Person(feet, height, facing, pose, which % 3 == 0 ? Head::Headband : Head::Topknot, held,
                      which % 2 ? k.earth : k.water, k.skin, Garment::Short);
    return f;
}

Figure Soldier(const ArtInks& k, Pt feet, double height, int facing, Pose pose, Held held, const Ramp& colour, uint8_t flag) {
    Figure f = Person(feet, height, facing, pose, Head::Jingasa, held, colour, k.ink, Garment::Short);
    f.armour = true;
    f.backFlag = true;
    f.flag = flag;
    return f;
}

// --- the pictures ------------------------------------------------------------------------

Bmp8 Earthquake() {
    Mood m = DayMood();
    m.paper = {{150, 124, 92}, {206, 180, 138}, {236, 222, 192}};
    Scene s(W, H, m);
    Raster& r = s.raster;
    const ArtInks& k = s.inks;
    s.Sky(0.95, 0.55, 84);
    Mountains(r, k.ink, 0, W, 34, 86, 0.6, 3, 0.55, 0.9);
    r.Rect(0, 84, W, H, Paint::Linear(k.earth, {0, 84}, 0.62, {0, H}, 0.35).Grain(0.08, 5, 2));
    // The ground torn open.
    const Path crack = {{40, 147}, {96, 126}, {86, 120}, {150, 108}, {140, 103}, {212, 95}, {204, 92}, {300, 86},
                        {310, 88}, {214, 99}, {222, 102}, {154, 114}, {166, 118}, {108, 134}, {124, 147}};
    r.Polygon(crack, Paint::Linear(k.ink, {0, 86}, 0.2, {0, 147}, 0.0));
    r.Outline(crack, 1.0, k.earth.Pick(0.15));
    Smoke(r, k.earth, {110, 120}, 40, 40, 0.6, 5);
    Smoke(r, k.earth, {270, 100}, 30, 36, -0.5, 6);
    Farmhouse(r, k, {92, 118}, 64, 56, 0.42, 0, true);
    Farmhouse(r, k, {276, 98}, 56, 46, -0.32, 0, false);
    Hall(r, k, {352, 92}, 54, 44, true, 0.25);
    ShakeMarks(r, k.Black(), {92, 88}, 16);
    ShakeMarks(r, k.Black(), {276, 74}, 14);
    // Tiles and beams falling.
    DataRng rng(9);
    for (int i = 0; i < 14; ++i) {
        const Pt c = {60 + rng.Unit() * 280, 50 + rng.Unit() * 50};
        const double a = rng.Unit() * kPi;
        const Pt d = {std::cos(a) * 4, std::sin(a) * 2};
        r.Line(c - d, c + d, 2, k.ink.Pick(0.2));
    }
    DrawFigure(r, k, Peasant(k, {190, 140}, 44, -1, Pose::Run, Held::None, 0));
    DrawFigure(r, k, Peasant(k, {222, 136}, 40, -1, Pose::Run, Held::None, 1));
    Figure child = Peasant(k, {160, 144}, 30, -1, Pose::Run, Held::None, 2);
    DrawFigure(r, k, child);
    return s.Finish();
}

Bmp8 HeavyRain() {
    Mood m = DayMood();
    m.paper = {{78, 84, 92}, {140, 146, 150}, {198, 202, 200}};
    m.water = {{36, 40, 40}, {74, 74, 62}, {124, 116, 92}, {186, 180, 160}};
    Scene s(W, H, m);
    Raster& r = s.raster;
    const ArtInks& k = s.inks;
    s.Sky(0.15, 0.7, 78);
    StormClouds(r, k.ink, -20, W + 20, -6, 40, 21);
    Mountains(r, k.paper, 0, W, 46, 82, 0.5, 22, 0.3, 0.75);
    // The swollen river, brown, across the whole picture.
    Waves(r, k, 0, W, 80, H, 5, 23);
    // An arched bridge with the water at its deck.
    const Path deck = Arc({176, 118}, 120, 36, kPi * 1.12, kPi * 1.88, 20);
    r.Stroke(deck, 6, 6, k.earth.Pick(0.25));
    r.Stroke(Moved(deck, {0, -6}), 1.6, 1.6, k.earth.Pick(0.4));
    for (int i = 0; i < 7; ++i) {
        const Pt p = deck[static_cast<size_t>(2 + i * 2.6)];
        r.Line(p, {p.x, p.y - 7}, 1.2, k.earth.Pick(0.35));
    }
    Farmhouse(r, k, {330, 90}, 54, 42);
    Pine(r, k, {40, 92}, 60, 1, 24);
    // A traveller in a straw hat and cape leans into the rain.
    Figure t = Person({176, 94}, 46, 1, Pose::Walk, Head::Kasa, Held::Staff, k.gold, k.ink);
    t.tilt = 0.6;
    DrawFigure(r, k, t);
    Rain(r, k.paper.Pick(0.95), -40, -10, W, H, 620, -0.35, 16, 25);
    Rain(r, k.ink.Pick(0.55), -40, -10, W, H, 300, -0.35, 12, 26);
    return s.Finish();
}

Bmp8 Drought() {
    Mood m = DayMood();
    m.paper = {{214, 150, 70}, {240, 200, 120}, {252, 240, 200}};
    m.earth = {{74, 46, 26}, {144, 96, 56}, {202, 160, 104}, {236, 212, 160}};
    Scene s(W, H, m);
    Raster& r = s.raster;
    const ArtInks& k = s.inks;
    s.Sky(0.55, 0.95, 80);
    Sun(r, {300, 30}, 17, k.paper.Pick(1.0), Paint::Radial(k.paper, {300, 30}, 44, 0.95, 0.62), 44);
    for (int i = 0; i < 16; ++i) {
        const double a = i * kPi / 8;
        r.Line({300 + std::cos(a) * 24, 30 + std::sin(a) * 24}, {300 + std::cos(a) * 38, 30 + std::sin(a) * 38}, 1.4, k.paper.Pick(1.0));
    }
    Mountains(r, k.earth, 0, W, 50, 82, 0.5, 31, 0.45, 0.85);
    CrackedEarth(r, Paint::Linear(k.earth, {0, 80}, 0.7, {0, H}, 0.5), k.earth.Pick(0.1), 0, 80, W, H, 32);
    // Withered rice: short, brown and bent.
    RiceField(r, k, 200, 88, W, 120, 0.2, 0.55, 0.85, 33);
    BareTree(r, k, {62, 104}, 80, 34);
    // A farmer raises his hands to the sky.
    DrawFigure(r, k, Peasant(k, {150, 132}, 50, 1, Pose::Raise, Held::None, 0));
    Figure sitting = Peasant(k, {116, 136}, 44, 1, Pose::Slump, Held::None, 1);
    DrawFigure(r, k, sitting);
    return s.Finish();
}

Bmp8 RichHarvest() {
    Mood m = DayMood();
    m.paper = {{140, 170, 196}, {200, 216, 222}, {246, 240, 220}};
    Scene s(W, H, m);
    Raster& r = s.raster;
    const ArtInks& k = s.inks;
    s.Sky(0.35, 0.95, 70);
    CloudBand(r, 20, 160, 24, 10, Paint::Tone(k.gold, 0.85), k.gold.Pick(0.5));
    CloudBand(r, 230, 370, 38, 9, Paint::Tone(k.gold, 0.85), k.gold.Pick(0.5));
    Mountains(r, k.leaf, 0, W, 44, 74, 0.4, 41, 0.3, 0.75);
    r.Rect(0, 70, W, H, Paint::Linear(k.gold, {0, 70}, 0.75, {0, H}, 0.45));
    RiceField(r, k, 0, 74, W, 146, 1.0, 0.0, 0.45, 42);
    Bales(r, k, {240, 136}, 24, 4);
    DrawFigure(r, k, Peasant(k, {120, 138}, 52, 1, Pose::Raise, Held::None, 0));
    DrawFigure(r, k, Peasant(k, {80, 134}, 46, 1, Pose::Raise, Held::Hoe, 1));
    DrawFigure(r, k, Peasant(k, {330, 140}, 50, -1, Pose::Raise, Held::None, 2));
    return s.Finish();
}

Bmp8 Placeholder(int index) {
    Scene s(W, H, DayMood());
    s.Sky(0.6, 0.95, 90);
    s.raster.Rect(0, 90, W, H, Paint::Tone(s.inks.earth, 0.5));
    (void)index;
    return s.Finish();
}

}  // namespace

std::string EventPictureFile(int index) {
    if (index < 0 || index >= kEventPictureCount) throw std::out_of_range("event picture");
    return std::string("EVENT/") + kFiles[index] + ".BMP";
}

Bmp8 DrawEventFrame() {
    // Black lacquer with a gold inner rim and gold corner fittings, in fixed colours.
    Raster r(kEventFrameWidth, kEventFrameHeight, 0);
    const Ramp lacquer = {0, 67, 106, 248};
    const Ramp gold = {28, 41, 27, 103, 100, 25, 98, 96};
    r.Fill(Paint::Linear(lacquer, {0, 0}, 0.6, {0, kEventFrameHeight}, 0.1));
    r.Rect(1, 1, kEventFrameWidth - 1, 2, Paint::Tone(gold, 0.5));
    r.Rect(5, 5, kEventFrameWidth - 5, 7, Paint::Linear(gold, {0, 0}, 0.9, {0, kEventFrameHeight}, 0.4));
    r.Rect(5, kEventFrameHeight - 7, kEventFrameWidth - 5, kEventFrameHeight - 5, Paint::Tone(gold, 0.35));
    r.Rect(5, 5, 7, kEventFrameHeight - 5, Paint::Tone(gold, 0.75));
    r.Rect(kEventFrameWidth - 7, 5, kEventFrameWidth - 5, kEventFrameHeight - 5, Paint::Tone(gold, 0.4));
    for (const Pt c : {Pt{0, 0}, Pt{kEventFrameWidth - 18.0, 0}, Pt{0, kEventFrameHeight - 18.0}, Pt{kEventFrameWidth - 18.0, kEventFrameHeight - 18.0}}) {
        r.Rect(c.x, c.y, c.x + 18, c.y + 18, Paint::Linear(gold, c, 1.0, c + Pt{18, 18}, 0.3));
        r.Ellipse(c + Pt{9, 9}, 3, 3, Paint::Tone(gold, 0.1));
        r.Ellipse(c + Pt{9, 9}, 1.5, 1.5, Paint::Tone(gold, 0.9));
    }
    // The picture's own area is black under the picture.
    r.Rect(8, 8, 8 + kEventPictureWidth, 8 + kEventPictureHeight, 0);
    return r.ToBmp8(FixedArtTable());
}

Bmp8 DrawEventPicture(int index) {
    switch (index) {
        case 0: return Earthquake();
        case 1: return HeavyRain();
        case 2: return Drought();
        case 6: return RichHarvest();
        default: return Placeholder(index);
    }
}
