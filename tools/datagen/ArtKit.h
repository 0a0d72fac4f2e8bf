// The pieces the generated scenes are made of, in one style (ink outlines over flat tones,
// mist and gold cloud bands): people, horses, buildings, castles, landscape, weather, fire
// and ships. Every piece paints with the ramps of the scene it is drawn in.
#pragma once

#include <cstdint>

#include "tools/datagen/Raster.h"

// The ramps a scene paints with, darkest first.
struct ArtInks {
    Ramp ink;    // sumi: black to pale grey
    Ramp paper;  // paper and sky
    Ramp earth;  // soil, wood, thatch
    Ramp leaf;   // foliage, grass
    Ramp water;  // indigo: water, cloth
    Ramp red;    // vermilion: lacquer, fire, blood
    Ramp gold;   // gold leaf, straw, ripe rice
    Ramp skin;   // faces and hands

    uint8_t Black() const { return ink.index.front(); }
    uint8_t White() const { return paper.index.back(); }
};

// --- people -------------------------------------------------------------------------------

enum class Head { Bare, Topknot, Kasa, Eboshi, Kabuto, Cowl, Brim, Hood, Headband, Jingasa, Bald };
// Ride: seated on a horse; the figure's feet are then the seat that DrawHorse answers.
enum class Pose { Stand, Walk, Run, Kneel, Bow, Lie, Raise, Reach, Aim, Slump, Ride };
enum class Held { None, Spear, Sword, Hoe, Torch, Banner, Scroll, Staff, Gun, Pick, Fan, Book, Box, Bowl, Bokuto, Rope };
// Long: kimono and hakama; Formal: the same under a stiff shouldered vest; Short: a knee-length
// kimono over bare or wrapped legs; Robe: a long robe with wide sleeves (court, monks, doctors).
enum class Garment { Long, Formal, Short, Robe };

struct Figure {
    Pt feet;               // where the figure stands (lying: the middle of the body)
    double height = 60;    // standing height in pixels
    int facing = 0;        // -1 left, 0 towards us, 1 right
    Pose pose = Pose::Stand;
    Head head = Head::Topknot;
    Held held = Held::None;
    Garment garment = Garment::Long;
    Ramp robe;             // the outer garment
    Ramp under;            // hakama, trousers or legs
    bool armour = false;
    uint8_t flag = 0;      // the colour of a banner or back flag
    bool backFlag = false; // the small banner of a soldier's back
    double thin = 0;       // 0 well fed, 1 starving
    double tilt = 0;       // how far the body leans forward (0 to 1)
};
Figure MakeFigure(Pt feet, double height, int facing, Pose pose, Head head, Held held, const Ramp& robe, const Ramp& under,
                  Garment garment = Garment::Long);
void DrawFigure(Raster& r, const ArtInks& k, const Figure& f);

struct Horse {
    Pt feet;              // between the hooves
    double height = 40;   // to the withers
    int facing = 1;       // -1 left, 1 right
    bool gallop = false;
    Ramp coat;
};
// Draws the horse; the rider's seat is answered for a figure drawn on top.
Pt DrawHorse(Raster& r, const ArtInks& k, const Horse& h);

// --- landscape ----------------------------------------------------------------------------

// A range of mountains between x0 and x1: peaks near `top`, the ridge dark and the foot lost in
// mist at `base` (the ramp runs from tone `ridge` at the ridge to `mist` at the foot).
void Mountains(Raster& r, const Ramp& ramp, double x0, double x1, double top, double base, double rough,
               uint32_t seed, double ridge = 0.15, double mist = 0.95);
void Pine(Raster& r, const ArtInks& k, Pt root, double height, int lean, uint32_t seed, double snow = 0);
void BareTree(Raster& r, const ArtInks& k, Pt root, double height, uint32_t seed);
void Grass(Raster& r, const Ramp& ramp, double x0, double y0, double x1, double y1, int count, uint32_t seed, double droop = 0);
// Rows of rice plants on a paddy: height and ripeness (0 green, 1 gold), droop of the heads.
void RiceField(Raster& r, const ArtInks& k, double x0, double y0, double x1, double y1, double ripe,
               double sparse, double droop, uint32_t seed, const Ramp* stalks = nullptr);
void CrackedEarth(Raster& r, const Paint& ground, uint8_t crack, double x0, double y0, double x1, double y1, uint32_t seed);
void Sun(Raster& r, Pt centre, double radius, const Paint& disc, const Paint& halo, double haloRadius);
// A band of mist or gold cloud with rounded ends, as on painted screens.
void CloudBand(Raster& r, double x0, double x1, double y, double h, const Paint& fill, uint8_t edge);
void StormClouds(Raster& r, const Ramp& ramp, double x0, double x1, double y0, double y1, uint32_t seed);
void Rain(Raster& r, const Paint& drop, double x0, double y0, double x1, double y1, int count, double slant,
          double length, uint32_t seed);
void Snowfall(Raster& r, const Paint& flake, double x0, double y0, double x1, double y1, int count, uint32_t seed);
// A blaze: tongues of flame from `base` up to `height`, over a fire ramp (dark red to yellow).
void Flames(Raster& r, const Ramp& fire, Pt base, double width, double height, uint32_t seed);
void Smoke(Raster& r, const Ramp& ramp, Pt base, double width, double height, double drift, uint32_t seed);
// Still or flowing water: broken ripple lines, light and dark, over an indigo ground.
void Ripples(Raster& r, const Ramp& water, double x0, double y0, double x1, double y1, uint32_t seed, double flow = 0);
// Rolling water with foam crests from y down to the bottom of the picture.
void Waves(Raster& r, const ArtInks& k, double x0, double x1, double y, double y1, double swell, uint32_t seed);
// A great breaking wave whose crest curls to the right at `crest`.
void GreatWave(Raster& r, const ArtInks& k, Pt foot, double size, int facing);
void Crows(Raster& r, uint8_t ink, double x0, double y0, double x1, double y1, int count, uint32_t seed);
void Spiral(Raster& r, const Paint& paint, Pt centre, double radius, double turns, double width);

// --- buildings ----------------------------------------------------------------------------

// A thatched farmhouse standing on `base` (the middle of its front wall's foot). `tilt` leans
// it (an earthquake), `snow` covers the roof.
void Farmhouse(Raster& r, const ArtInks& k, Pt base, double width, double height, double tilt = 0, double snow = 0,
               bool broken = false);
// The sloping stone base of a castle.
void StoneBase(Raster& r, const ArtInks& k, Pt base, double width, double height);
// A castle keep of `tiers` storeys on a stone base. `gold` adds gold ridge ends, `scaffold`
// leaves the upper storeys as a timber frame under construction.
void Keep(Raster& r, const ArtInks& k, Pt base, double width, int tiers, double tierHeight, bool gold = false,
          int scaffold = 0);
// A long hall with a heavy tiled roof: temple (vermilion posts) or palace (plain wood).
void Hall(Raster& r, const ArtInks& k, Pt base, double width, double height, bool vermilion, double tilt = 0);
// A two-storey gate.
void Gate(Raster& r, const ArtInks& k, Pt base, double width, double height, bool vermilion);
// A white wall with a tiled cap.
void Wall(Raster& r, const ArtInks& k, double x0, double x1, double base, double height);
// A room: tatami floor from `floor` down, paper doors above it.
void Room(Raster& r, const ArtInks& k, double floor, bool lamp);
// A banner on a pole (a crest of `crest` kind in its upper part; -1 none).
void Banner(Raster& r, const ArtInks& k, Pt foot, double height, double width, uint8_t cloth, int crest,
            double wave = 0);
// A family crest: 0 two bars in a ring, 1 three commas, 2 flower, 3 diamonds, 4 wheel.
void Crest(Raster& r, Pt centre, double radius, uint8_t colour, uint8_t ground, int kind);

// --- things -------------------------------------------------------------------------------

void Carrack(Raster& r, const ArtInks& k, Pt waterline, double length);
void Boat(Raster& r, const ArtInks& k, Pt waterline, double length, bool sail);
// A pyramid of rice bales, `rows` high.
void Bales(Raster& r, const ArtInks& k, Pt base, double baleWidth, int rows);
void Globe(Raster& r, const ArtInks& k, Pt centre, double radius);
void OpenScroll(Raster& r, const ArtInks& k, Pt centre, double width, double height);
