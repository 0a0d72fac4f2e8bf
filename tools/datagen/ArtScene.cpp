/*
 * Turns a mood into a paintable scene. The constructor adds the mood's eight ramps to the colour
 * table, keeps what Add returns as the inks, and covers the raster with light paper. Sky then
 * paints through those inks, and Finish joins the raster to the table.
 */
#include "tools/datagen/ArtScene.h"

Mood DayMood() {
    Mood m;
    m.ink = {{18, 16, 16}, {58, 54, 50}, {132, 128, 122}, {226, 222, 212}};
    m.paper = {{182, 170, 146}, {226, 214, 188}, {246, 240, 226}};
    m.earth = {{52, 34, 22}, {116, 78, 48}, {180, 140, 96}, {226, 204, 162}};
    m.leaf = {{22, 40, 28}, {50, 84, 50}, {108, 138, 78}, {184, 198, 138}};
    m.water = {{18, 28, 60}, {36, 60, 110}, {90, 122, 166}, {196, 210, 224}};
    m.red = {{66, 14, 12}, {152, 38, 24}, {208, 82, 44}, {240, 168, 118}};
    m.gold = {{78, 56, 20}, {156, 116, 40}, {212, 176, 82}, {246, 228, 160}};
    m.skin = {{112, 74, 56}, {196, 146, 114}, {236, 204, 176}, {250, 236, 218}};
    return m;
}

// The table gets its full size before any ramp is added: with 8 shades and no extra that is 64
// entries.
Scene::Scene(int width, int height, const Mood& m, int shades, int extra)
    : raster(width, height, 0), colours(8 * shades + extra) {
    inks.ink = colours.Add(m.ink, shades);
    inks.paper = colours.Add(m.paper, shades);
    inks.earth = colours.Add(m.earth, shades);
    inks.leaf = colours.Add(m.leaf, shades);
    inks.water = colours.Add(m.water, shades);
    inks.red = colours.Add(m.red, shades);
    inks.gold = colours.Add(m.gold, shades);
    inks.skin = colours.Add(m.skin, shades);
    raster.Fill(inks.paper.Pick(0.9));
}

void Scene::Sky(double top, double bottom, double horizon) {
    raster.Rect(0, 0, raster.width(), horizon, Paint::Linear(inks.paper, {0, 0}, top, {0, horizon}, bottom).Grain(0.035, 2.5, 7));
}
