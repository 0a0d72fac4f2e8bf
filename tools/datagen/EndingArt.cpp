#include "tools/datagen/EndingArt.h"

#include <cmath>

#include "tools/datagen/ArtScene.h"
#include "tools/datagen/DataRng.h"

namespace {

constexpr int W = 384, H = 267;
constexpr double kPi = 3.14159265358979323846;

// The palette of the regent's and the unification's pictures and of the doors: sixteen shades
// of each ramp, a court purple, and the exact greys, white and pale blue of the texts.
Mood CourtMood() {
    Mood m = DayMood();
    m.paper = {{150, 128, 96}, {214, 196, 160}, {248, 242, 228}};
    m.gold = {{88, 60, 18}, {170, 124, 38}, {222, 184, 86}, {250, 234, 168}};
    return m;
}

struct EndingScene {
    Scene scene;
    Ramp purple;
    EndingScene(int w, int h, const Mood& mood) : scene(w, h, mood, 16, 32) {
        purple = scene.colours.Add({{40, 18, 52}, {96, 50, 112}, {170, 130, 188}}, 10);
        for (const Rgb c : {Rgb{0x60, 0x60, 0x60}, Rgb{0xA0, 0xA0, 0xA0}, Rgb{0xE0, 0xE0, 0xE0}, Rgb{255, 255, 255}, Rgb{220, 220, 240}})
            scene.colours.AddOne(c);
    }
};

// Gold leaf: squares of foil with faint seams.
void GoldLeaf(Raster& r, const Ramp& gold, double x0, double y0, double x1, double y1) {
    r.Rect(x0, y0, x1, y1, Paint::Linear(gold, {x0, y0}, 0.78, {x1, y1}, 0.62).Grain(0.06, 12, 3));
    for (double x = x0 + 24; x < x1; x += 24) r.Line({x, y0}, {x, y1}, 0.6, gold.Pick(0.55));
    for (double y = y0 + 24; y < y1; y += 24) r.Line({x0, y}, {x1, y}, 0.6, gold.Pick(0.55));
}

void GoldClouds(Raster& r, const ArtInks& k, double y, double x0, double x1, uint32_t seed) {
    DataRng rng(seed);
    for (double x = x0; x < x1;) {
        const double len = 50 + rng.Unit() * 80;
        CloudBand(r, x, std::min(x1, x + len), y + (rng.Unit() - 0.5) * 10, 12 + rng.Unit() * 5, Paint::Linear(k.gold, {0, y - 8}, 0.95, {0, y + 8}, 0.7), k.gold.Pick(0.45));
        x += len + 30 + rng.Unit() * 40;
    }
}

}  // namespace

Bmp8 DrawRegentEnding() {
    EndingScene e(W, H, CourtMood());
    Raster& r = e.scene.raster;
    const ArtInks& k = e.scene.inks;
    GoldLeaf(r, k.gold, 0, 0, W, H);
    GoldClouds(r, k, 40, -20, W, 5);
    // The hall of the palace: cypress-bark roof, vermilion rails, white steps.
    Hall(r, k, {192, 176}, 300, 130, false);
    r.Rect(0, 176, W, H, Paint::Linear(k.paper, {0, 176}, 0.95, {0, H}, 0.7));
    for (double y = 184; y < H; y += 12) r.Line({0, y}, {W, y}, 0.6, k.paper.Pick(0.6));
    r.Rect(40, 168, 344, 176, Paint::Tone(k.red, 0.45));
    GoldClouds(r, k, 236, 200, W + 20, 6);
    // A noble of the court hands the edict to the new regent, who bows.
    Figure noble;
    noble.feet = {262, 258};
    noble.height = 110;
    noble.facing = -1;
    noble.pose = Pose::Reach;
    noble.head = Head::Eboshi;
    noble.held = Held::Scroll;
    noble.garment = Garment::Robe;
    noble.robe = e.purple;
    noble.under = k.paper;
    DrawFigure(r, k, noble);
    Figure regent = noble;
    regent.feet = {126, 262};
    regent.height = 124;
    regent.facing = 1;
    regent.pose = Pose::Kneel;
    regent.held = Held::None;
    regent.robe = k.water;
    regent.under = k.earth;
    DrawFigure(r, k, regent);
    return e.scene.Finish();
}

Bmp8 DrawUnificationEnding() {
    EndingScene e(W, H, CourtMood());
    Raster& r = e.scene.raster;
    const ArtInks& k = e.scene.inks;
    // Dawn behind a great castle, banners of the realm on its walls, the land below in mist.
    r.Rect(0, 0, W, H, Paint::Linear(k.red, {0, 0}, 0.55, {0, 170}, 1.0));
    Sun(r, {192, 110}, 40, Paint::Radial(k.gold, {192, 110}, 40, 1.0, 0.85), Paint::Radial(k.red, {192, 110}, 90, 1.0, 0.7), 90);
    GoldClouds(r, k, 60, -30, W, 11);
    Mountains(r, k.water, 0, W, 120, 200, 0.6, 12, 0.3, 0.9);
    Keep(r, k, {192, 210}, 110, 5, 28, true);
    Wall(r, k, 0, 120, 214, 18);
    Wall(r, k, 264, W, 214, 18);
    for (int i = 0; i < 6; ++i) Banner(r, k, {20.0 + 64 * i + (i >= 3 ? 24 : 0), 196}, 70, 12, k.red.Pick(0.5), i % 3, 0.1);
    r.Rect(0, 214, W, H, Paint::Linear(k.leaf, {0, 214}, 0.5, {0, H}, 0.2));
    GoldClouds(r, k, 240, -20, W, 13);
    return e.scene.Finish();
}

Bmp8 DrawEndingDoors() {
    EndingScene e(W, H, CourtMood());
    Raster& r = e.scene.raster;
    const ArtInks& k = e.scene.inks;
    GoldLeaf(r, k.gold, 0, 0, W, H);
    // One old pine across both doors, and a band of cloud.
    GoldClouds(r, k, 200, -20, W + 20, 21);
    Pine(r, k, {150, 262}, 200, 1, 22);
    for (int door = 0; door < 2; ++door) {
        const double x0 = door * 192.0;
        r.Rect(x0, 0, x0 + 192, 6, Paint::Tone(k.ink, 0.1));
        r.Rect(x0, H - 6, x0 + 192, H, Paint::Tone(k.ink, 0.1));
        r.Rect(x0, 0, x0 + 6, H, Paint::Tone(k.ink, 0.12));
        r.Rect(x0 + 186, 0, x0 + 192, H, Paint::Tone(k.ink, 0.12));
        // The round pull near the meeting edge.
        const Pt pull = {door == 0 ? x0 + 172 : x0 + 20, H / 2.0};
        r.Ellipse(pull, 8, 8, Paint::Tone(k.gold, 0.3));
        r.Ellipse(pull, 5, 5, Paint::Tone(k.ink, 0.1));
    }
    return e.scene.Finish();
}

Bmp8 DrawFallenCastle() {
    Mood m = DayMood();
    m.paper = {{14, 10, 24}, {60, 30, 40}, {150, 70, 50}};
    m.red = {{60, 8, 6}, {180, 40, 16}, {240, 140, 40}, {255, 240, 170}};
    Scene s(512, 352, m, 16, 5);
    for (const Rgb c : {Rgb{0x60, 0x60, 0x60}, Rgb{0xA0, 0xA0, 0xA0}, Rgb{0xE0, 0xE0, 0xE0}, Rgb{255, 255, 255}, Rgb{220, 220, 240}})
        s.colours.AddOne(c);
    Raster& r = s.raster;
    const ArtInks& k = s.inks;
    // Night, the sky red with the fire of the keep; smoke rolls over the stars.
    r.Fill(Paint::Radial(k.red, {256, 300}, 430, 0.62, 0.0));
    DataRng rng(34);
    for (int i = 0; i < 60; ++i) r.Ellipse({rng.Unit() * 512, rng.Unit() * 120}, 0.7, 0.7, k.paper.Pick(1.0));
    Smoke(r, k.ink, {256, 120}, 140, 130, 0.9, 31);
    Flames(r, k.red, {256, 262}, 230, 200, 32);
    Keep(r, k, {256, 306}, 170, 4, 40);
    // Fire bursts from the storeys and the roofs; the walls burn at the foot.
    Flames(r, k.red, {256, 128}, 70, 70, 33);
    for (const Pt c : {Pt{200, 196}, Pt{312, 196}, Pt{230, 150}, Pt{286, 152}}) Flames(r, k.red, c, 36, 40, static_cast<uint32_t>(c.x + c.y));
    Wall(r, k, 0, 150, 314, 22);
    Wall(r, k, 362, 512, 314, 22);
    Flames(r, k.red, {70, 296}, 120, 60, 35);
    Flames(r, k.red, {440, 296}, 120, 50, 36);
    for (int i = 0; i < 120; ++i) r.Ellipse({100 + rng.Unit() * 312, 40 + rng.Unit() * 240}, 1, 1, k.red.Pick(0.85 + 0.15 * rng.Unit()));
    r.Rect(0, 314, 512, 352, Paint::Linear(k.ink, {0, 314}, 0.15, {0, 352}, 0.0));
    (void)kPi;
    return s.Finish();
}
