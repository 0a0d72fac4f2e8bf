/*
 * Draws the pictures of the resource set with the Raster brushes: small wallpaper tiles, sheets of
 * icons and battle tiles, unit sprites and a cursor. Each helper paints colour indexes of the
 * fixed art table, and DrawResourcePictures converts the results with Fixed and lists them under
 * their ids. In the sheets the position of a cell says what it shows, so loop order and cell size
 * belong to the result. Later shapes cover earlier ones, hence grounds and distant figures come
 * first.
 */
#include "tools/datagen/ResourceArt.h"

#include <algorithm>
#include <cmath>

#include "battle/FieldGeometry.h"
#include "tools/datagen/ArtColours.h"
#include "tools/datagen/ArtKit.h"
#include "tools/datagen/CastleArt.h"
#include "tools/datagen/DataRng.h"
#include "tools/datagen/Raster.h"

namespace {

// Sprites and the cursor start out filled with this index, while the sheets start black. No shape
// drawn on them may use it if the empty ground is to stay distinct.
constexpr uint8_t kKey = 255;
constexpr uint8_t kBlack = 0, kWhite = 13;

Bmp8 Fixed(const Raster& r) { return r.ToBmp8(FixedArtTable()); }

// --- pattern brushes ---------------------------------------------------------------------

// Paper with fibres: a base colour, long fibres of a lighter and a darker one. The tile wraps.
Raster Washi(uint8_t base, uint8_t light, uint8_t dark, uint32_t seed) {
    Raster r(16, 16, base);
    // The seed and the order of the draws below fix the pattern; an extra draw would change all
    // later fibres.
    DataRng rng(seed);
    for (int i = 0; i < 7; ++i) {
        const int x = rng.Range(0, 15), y = rng.Range(0, 15), len = rng.Range(3, 7);
        const int dx = rng.Range(0, 1) ? 1 : -1;
        const uint8_t c = i % 3 == 0 ? dark : light;
        // A fibre shifts by one row every three pixels, up or down by dx. Masking with 15 carries
        // it over the tile's edge: from row 0, the fourth pixel of a rising fibre lands in row 15.
        for (int j = 0; j < len; ++j) r.Plot((x + j) & 15, (y + (j * dx) / 3 + 16) & 15, c);
    }
    return r;
}

// Hemp leaves in thin lines on a dark ground (the 16 × 16 cell of the lattice).
Raster HempLeaf(uint8_t ground, uint8_t line) {
    Raster r(16, 16, ground);
    const int lines[][4] = {{0, 0, 15, 0}, {0, 0, 8, 15}, {15, 0, 8, 15}, {0, 0, 8, 5}, {15, 0, 8, 5}, {8, 15, 8, 5}};
    for (const auto& l : lines) {
        // As many steps as the longer side has pixels leave no gaps, and no line of the table is a
        // single point, so n is not 0.
        const int n = std::max(std::abs(l[2] - l[0]), std::abs(l[3] - l[1]));
        for (int i = 0; i <= n; ++i) r.Plot(l[0] + (l[2] - l[0]) * i / n, l[1] + (l[3] - l[1]) * i / n, line);
    }
    return r;
}

// Wood grain: wavy lines across a board.
Raster Wood(uint8_t base, uint8_t grain, uint8_t light) {
    Raster r(16, 16, base);
    for (int y = 0; y < 16; y += 4)
        for (int x = 0; x < 16; ++x) {
            // The sine runs through one full period in 16 pixels, so the grain joins at the left
            // and right edges. Rounding leaves shifts of -1, 0 or 1, and the mask wraps row -1 to
            // row 15.
            const int v = (y + static_cast<int>(std::lround(std::sin(x * 3.14159 / 8) * 1.2)) + 16) & 15;
            r.Plot(x, v, grain);
            if (y == 8) r.Plot(x, (v + 1) & 15, light);
        }
    return r;
}

// Waves: rows of half rings, as on the main window's wallpaper, in a small tile.
Raster SmallWaves(uint8_t ground, uint8_t ring) {
    Raster r(16, 16, ground);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Tries the lowest row of rings first and stops at the first that covers the pixel, so
            // lower waves hide those behind. Row 2 has its centres just under the tile, where row
            // 0 of the next tile lies.
            for (int row = 2; row >= 0; --row) {
                const int cy = row * 8, cx = (row & 1) ? 8 : 0;
                double best = 1e9;
                // Centres one tile to the left and right count too, so that rings crossing an edge
                // continue on the other side.
                for (int k = -1; k <= 1; ++k) best = std::min(best, std::hypot(x - (cx + k * 16), y - cy));
                if (best < 8 && y <= cy) {
                    // Draws thin rings at whole distances 0, 3 and 6 from the centre.
                    if (static_cast<int>(best) % 3 == 0) r.Plot(x, y, ring);
                    break;
                }
            }
        }
    return r;
}

// --- the castle icon sheet ----------------------------------------------------------------

// The ground of each relation: own, another house, ally, master or subordinate.
constexpr uint8_t kGroupGround[4] = {43, 22, 90, 41};
// Indexed by group like the ground; Icon also uses it as the light end of the ground's gradient.
constexpr uint8_t kGroupRim[4] = {84, 72, 244, 100};

// Paints one 24 × 24 cell: a black edge, a one-pixel rim, then the ground. Band 0 gives three
// storeys and band 2 just one, so band must stay within 0..2 and group within 0..3.
void Icon(Raster& r, int x0, int y0, int group, int band, int corps) {
    const ArtInks k = FixedInks();
    r.Rect(x0, y0, x0 + 24, y0 + 24, kBlack);
    r.Rect(x0 + 1, y0 + 1, x0 + 23, y0 + 23, kGroupRim[group]);
    r.Rect(x0 + 2, y0 + 2, x0 + 22, y0 + 22, Paint::Linear(Ramp{kGroupGround[group], kGroupRim[group]}, {0, y0 + 2.0}, 0.35, {0, y0 + 22.0}, 0.0));
    // The castle: storeys by level band, white walls and dark roofs, on a stone base.
    const int storeys = 3 - band;
    // With banners the castle moves two pixels left: its stone base then ends at x0 + 18, where
    // the poles stand.
    const double cx = x0 + (corps ? 10 : 12), base = y0 + 20;
    r.Polygon({{cx - 8, base}, {cx + 8, base}, {cx + 6, base - 4}, {cx - 6, base - 4}}, 52);
    r.Outline({{cx - 8, base}, {cx + 8, base}, {cx + 6, base - 4}, {cx - 6, base - 4}}, 0.8, kBlack);
    double y = base - 4;
    // Three storeys need the lower height. From y0 + 16 they reach y0 + 2.2, just inside the rim;
    // at 5.5 each they would end at y0 - 0.5, outside the cell.
    const double storey = storeys == 3 ? 4.6 : 5.5;
    for (int i = 0; i < storeys; ++i) {
        // Half widths of 5, 3.7 and 2.4 make the tower narrower as it rises.
        const double half = 5 - 1.3 * i;
        r.Rect(cx - half, y - 3, cx + half, y, kWhite);
        r.Polygon({{cx - half - 2, y - 3}, {cx + half + 2, y - 3}, {cx + half - 1, y - storey}, {cx - half + 1, y - storey}}, 67);
        r.Rect(cx - 0.5, y - 2.2, cx + 0.5, y - 0.8, kBlack);
        y -= storey;
    }
    // A banner for each garrison corps.
    for (int i = 0; i < corps; ++i) {
        // Banners stand six pixels apart, so three fill the cell from y0 + 4 to y0 + 22 and a
        // fourth would leave it.
        const int fy = y0 + 4 + i * 6;
        // The pole runs through pixel centres at 18.5. At 18.0 a line this thin would miss the
        // centres on both sides and paint nothing.
        r.Line({x0 + 18.5, fy + 0.0}, {x0 + 18.5, fy + 6.0}, 0.6, kWhite);
        r.Rect(x0 + 19, fy, x0 + 22, fy + 4, group == 3 ? kWhite : 246);
    }
    (void)k;
}

void AttackBadge(Raster& r, int x0, int y0) {
    r.Rect(x0, y0, x0 + 24, y0 + 24, kBlack);
    // The tone rises from 0.2 at the top to 1.0 at the bottom, so the ground is lightest at the
    // foot of the flames.
    r.Rect(x0 + 1, y0 + 1, x0 + 23, y0 + 23, Paint::Linear(Ramp{23, 22, 21, 20}, {0, y0 + 1.0}, 0.2, {0, y0 + 23.0}, 1.0));
    const Ramp fire = FixedFire();
    Flames(r, fire, {x0 + 12.0, y0 + 22.0}, 18, 14, 77);
    // Two spears crossed over the flames.
    r.Line({x0 + 4.0, y0 + 20.0}, {x0 + 19.0, y0 + 5.0}, 1.2, kWhite);
    r.Line({x0 + 20.0, y0 + 20.0}, {x0 + 5.0, y0 + 5.0}, 1.2, kWhite);
    r.Polygon({{x0 + 19.0, y0 + 5.0}, {x0 + 21.5, y0 + 2.5}, {x0 + 20.0, y0 + 6.5}}, 51);
    r.Polygon({{x0 + 5.0, y0 + 5.0}, {x0 + 2.5, y0 + 2.5}, {x0 + 4.0, y0 + 6.5}}, 51);
}

Raster IconSheet() {
    // Four columns by twelve rows of icons plus a row for the badge, 24 pixels each; the spare
    // column and row stay black. Group 2, band 1, corps 3 stands at x = 72, y = 168.
    Raster r(97, 313, kBlack);
    for (int g = 0; g < 4; ++g)
        for (int band = 0; band < 3; ++band)
            for (int corps = 0; corps < 4; ++corps) Icon(r, 24 * corps, 72 * g + 24 * band, g, band, corps);
    AttackBadge(r, 0, 288);
    return r;
}

// --- battle tiles -------------------------------------------------------------------------

enum class Mark { Empty, Own, OwnDim, Enemy, Mist, Rider };

// Lays out a tile in units of 1/32 of its side, so one drawing serves both sizes. Ground, mark,
// frame and pointer go on in that order, each over the last.
void Tile(Raster& r, int x0, int size, Mark mark, uint8_t frame, bool pointer) {
    const double s = size / 32.0;
    auto P = [&](double u, double v) { return Pt{x0 + u * s, v * s}; };
    const Ramp field = {91, 90, 87, 88};
    r.Rect(x0, 0, x0 + size, size, Paint::Linear(field, P(0, 0), 0.2, P(0, 32), 0.8).Grain(0.2, 2 * s, 3));
    // Black lines only at the top and left; in a row of tiles the next one closes the right side.
    r.Rect(x0, 0, x0 + size, 1, kBlack);
    r.Rect(x0, 0, x0 + 1, size, kBlack);
    switch (mark) {
        case Mark::Empty:
            break;
        case Mark::Own:
        case Mark::OwnDim:
        case Mark::Enemy: {
            const uint8_t cloth = mark == Mark::Enemy ? 21 : mark == Mark::Own ? 241 : 31;
            const uint8_t crest = mark == Mark::OwnDim ? 73 : kWhite;
            // The lower bound keeps the pole visible at size 16, where 1.5 units would be only
            // 0.75 pixels.
            r.Line(P(10, 29), P(10, 4), std::max(1.0, 1.5 * s), mark == Mark::OwnDim ? 70 : 248);
            const Path cloth1 = {P(11, 6), P(23, 6), P(23, 26), P(11, 26)};
            r.Polygon(cloth1, cloth);
            r.Outline(cloth1, 1.0, kBlack);
            r.Line(P(10, 6), P(24, 6), std::max(1.0, 1.5 * s), mark == Mark::OwnDim ? 70 : 248);
            r.Ellipse(P(17, 13), 3.5 * s, 3.5 * s, crest);
            // A smaller disc in the cloth colour turns the crest into a ring.
            r.Ellipse(P(17, 13), 1.6 * s, 1.6 * s, cloth);
            break;
        }
        case Mark::Rider: {
            const ArtInks k = FixedInks();
            Horse h;
            h.feet = P(15, 28);
            h.height = 12 * s;
            h.facing = 1;
            h.coat = {248, 105, 104, 249};
            // The rider, pole and flag are all placed from the seat that DrawHorse returns, so
            // they follow any change to the horse.
            const Pt seat = DrawHorse(r, k, h);
            r.Line(seat, {seat.x, seat.y - 8 * s}, 2.5 * s, 241);
            r.Ellipse({seat.x, seat.y - 10 * s}, 2 * s, 2 * s, 53);
            r.Line({seat.x - 2 * s, seat.y - 8 * s}, {seat.x - 2 * s, seat.y - 22 * s}, 1.0, 248);
            r.Rect(seat.x - 8 * s, seat.y - 22 * s, seat.x - 2 * s, seat.y - 14 * s, 241);
            break;
        }
        case Mark::Mist: {
            for (int i = 0; i < 3; ++i) {
                const double v = 9 + 8 * i;
                r.Stroke({P(4, v + 2), P(10, v - 1), P(18, v + 2), P(28, v - 1)}, 3 * s, 2 * s, i == 1 ? 51 : 73);
            }
            break;
        }
    }
    // Index 0 means no frame, so black cannot serve as a frame colour. A tile with the pointer
    // gets the thicker frame.
    if (frame) {
        r.Outline({P(2, 2), P(29.5, 2), P(29.5, 29.5), P(2, 29.5)}, pointer ? 2.5 * s : 1.4 * s, frame);
    }
    if (pointer) {
        for (int m : {-1, 1}) {
            // Four ticks from 6 to 11 units off the middle leave the centre of the mark free.
            r.Line(P(16 + m * 6, 16), P(16 + m * 11, 16), 1.4 * s, kWhite);
            r.Line(P(16, 16 + m * 6), P(16, 16 + m * 11), 1.4 * s, kWhite);
        }
    }
}

Raster PreviewTiles() {
    Raster r(64, 16, kBlack);
    Tile(r, 0, 16, Mark::Empty, 0, false);
    Tile(r, 16, 16, Mark::Own, 98, false);
    Tile(r, 32, 16, Mark::Own, 97, true);
    Tile(r, 48, 16, Mark::OwnDim, 0, false);
    return r;
}

Raster TargetTiles() {
    Raster r(384, 32, kBlack);
    struct T {
        Mark mark;
        uint8_t frame;
        bool pointer;
    };
    // The place in this table is the tile's number and sets its x: the rider, number 7, starts at
    // x = 224. Entries 8 and 9 repeat the settings of 0 and 3, so these cells are filled as well.
    const T tiles[12] = {
        {Mark::Empty, 0, false},  {Mark::Own, 98, false},   {Mark::Own, 97, true},    {Mark::OwnDim, 0, false},
        {Mark::Enemy, 98, false}, {Mark::Enemy, 97, true},  {Mark::Enemy, 0, false},  {Mark::Rider, 98, false},
        {Mark::Empty, 0, false},  {Mark::OwnDim, 0, false}, {Mark::Mist, 98, false},  {Mark::Mist, 97, true},
    };
    for (int i = 0; i < 12; ++i) Tile(r, 32 * i, 32, tiles[i].mark, tiles[i].frame, tiles[i].pointer);
    return r;
}

// --- battle sprites -----------------------------------------------------------------------

struct SideColours {
    uint8_t cloth, clothDark, flag, flagMark;
};
// Indexed by side, which Sprite takes from kind / 2; side 0 is the one seen from behind.
constexpr SideColours kSide[2] = {{43, 50, 241, kWhite}, {22, 23, 21, kWhite}};

// A soldier a few pixels high: `away` shows his back (the player's side looks up the field).
void MiniSoldier(Raster& r, double x, double feet, double h, const SideColours& c, bool away, bool spear, bool flag) {
    // All measures are fractions of h upward from the feet: shoulders at 0.72, helmet top at 1.07,
    // flag top at 1.47 and spear point at 1.84. The figure with its gear is thus far taller than
    // h.
    const double head = h * 0.14;
    const double shoulders = feet - h * 0.72;
    // Legs and body.
    r.Line({x - h * 0.08, feet}, {x - h * 0.05, feet - h * 0.35}, std::max(1.0, h * 0.1), 67);
    r.Line({x + h * 0.08, feet}, {x + h * 0.05, feet - h * 0.35}, std::max(1.0, h * 0.1), 67);
    r.Polygon({{x - h * 0.17, shoulders}, {x + h * 0.17, shoulders}, {x + h * 0.2, feet - h * 0.3}, {x - h * 0.2, feet - h * 0.3}}, c.cloth);
    r.Line({x - h * 0.17, shoulders + h * 0.2}, {x + h * 0.17, shoulders + h * 0.2}, std::max(0.6, h * 0.05), c.clothDark);
    // Head: a dark helmet seen from behind, a face under the brim towards us.
    r.Ellipse({x, shoulders - head}, head * 1.3, head * 1.05, away ? 67 : 53);
    r.Polygon({{x - head * 1.9, shoulders - head * 0.9}, {x, shoulders - head * 2.5}, {x + head * 1.9, shoulders - head * 0.9}}, 70);
    if (flag) {
        const double top = shoulders - h * 0.75;
        r.Line({x - h * 0.05, shoulders + 1}, {x - h * 0.05, top}, std::max(0.7, h * 0.05), 67);
        r.Rect(x - h * 0.05, top, x + h * 0.24, top + h * 0.38, c.flag);
        // Left out on smaller figures, where the mark's radius would drop below 0.84 pixels.
        if (h >= 14) r.Ellipse({x + h * 0.1, top + h * 0.14}, h * 0.06, h * 0.06, c.flagMark);
    }
    if (spear) {
        const double sx = x + h * 0.22;
        r.Line({sx, feet - h * 0.15}, {sx + h * 0.04, shoulders - h * 0.95}, std::max(0.7, h * 0.04), 248);
        r.Line({sx + h * 0.04, shoulders - h * 0.95}, {sx + h * 0.05, shoulders - h * 1.12}, std::max(0.8, h * 0.06), 51);
    }
}

void MiniRider(Raster& r, double x, double feet, double h, const SideColours& c, int facing) {
    const ArtInks k = FixedInks();
    Horse horse;
    horse.feet = {x, feet};
    horse.height = h * 0.5;
    horse.facing = facing;
    horse.coat = {67, 248, 105, 104};
    const Pt seat = DrawHorse(r, k, horse);
    r.Polygon({{seat.x - h * 0.1, seat.y}, {seat.x + h * 0.1, seat.y}, {seat.x + h * 0.08, seat.y - h * 0.28}, {seat.x - h * 0.08, seat.y - h * 0.28}}, c.cloth);
    r.Ellipse({seat.x, seat.y - h * 0.34}, h * 0.08, h * 0.08, 67);
    r.Line({seat.x - h * 0.04, seat.y}, {seat.x - h * 0.04, seat.y - h * 0.72}, std::max(0.7, h * 0.04), 67);
    // The flag streams backward, so its second x lies left or right of the pole by facing; Rect
    // accepts the corners in either order.
    r.Rect(seat.x - h * 0.04, seat.y - h * 0.72, seat.x + h * 0.16 * facing * -1 - h * 0.04, seat.y - h * 0.5, c.flag);
    r.Line({seat.x + h * 0.1 * facing, seat.y - h * 0.2}, {seat.x + h * 0.45 * facing, seat.y - h * 0.55}, std::max(0.7, h * 0.04), 51);
}

Raster Sprite(int row, int kind) {
    const FieldSize size = kSpriteSize[row][kind];
    Raster r(size.width, size.height, kKey);
    // Kinds 0 and 1 belong to side 0, kinds 2 and 3 to side 1, and odd kinds are the riders. Kind
    // 3 is therefore the mounted detachment of side 1.
    const int side = kind / 2;
    const bool detachment = kind % 2 == 1;
    const SideColours& c = kSide[side];
    const double w = size.width, h = size.height;
    if (detachment) {
        // Two riders, one behind the other.
        const int facing = side == 0 ? 1 : -1;
        // The farther rider stands higher and is drawn first, so that the nearer one covers him.
        MiniRider(r, w * 0.62, h * 0.78, h * 0.95, c, facing);
        MiniRider(r, w * 0.36, h - 1, h * 1.0, c, facing);
        return r;
    }
    // Two ranks of spearmen under their back flags; the rear rank stands higher.
    const double man = h * 0.62;
    // About half a man's height of width for each man: a 48 × 24 sprite has men of 14.88 and so
    // six in the rear rank. The minimum of three leaves two in front.
    const int perRank = std::max(3, static_cast<int>(w / (man * 0.48)));
    for (int rank = 0; rank < 2; ++rank) {
        const double feet = rank == 0 ? h * 0.78 : h - 1;
        // The front rank's spear points reach 1.14 sprite heights above the feet, so the top edge
        // of the picture cuts them off.
        const double m = rank == 0 ? man * 0.92 : man;
        const int n = perRank - rank;
        for (int i = 0; i < n; ++i) {
            // Spreads the men between 8 and 92 percent of the width and staggers the ranks: a rear
            // rank of four starts at 22 percent, the front rank of three at 14.
            const double x = w * (0.08 + 0.84 * (i + 0.5 * (1 - rank) + 0.25) / (n + 0.5));
            // Every second man carries a flag, and adding the rank swaps the pattern between the
            // two ranks.
            MiniSoldier(r, x, feet, m, c, side == 0, true, (i + rank) % 2 == 0);
        }
    }
    return r;
}

// --- the cursor ---------------------------------------------------------------------------

Raster Cursor() {
    // A gold arrow with a black edge and a vermilion tassel, its point at the top left.
    Raster r(32, 32, kKey);
    const Path arrow = {{1, 1}, {1, 21}, {6, 16}, {10, 25}, {14, 23}, {10, 14}, {17, 14}};
    // Lightest at the point and darker toward the tail, along the arrow's length.
    r.Polygon(arrow, Paint::Linear(Ramp{41, 38, 36, 33, 96}, {1, 1}, 1.0, {14, 23}, 0.2));
    r.Outline(arrow, 1.2, kBlack);
    r.Line({12.5, 24.5}, {16, 29}, 1.4, 21);
    r.Ellipse({16.5, 29.5}, 1.8, 1.8, 21);
    return r;
}

}  // namespace

std::vector<ResourcePicture> DrawResourcePictures() {
    std::vector<ResourcePicture> out;
    auto add = [&](int id, const Raster& r) { out.push_back({id, false, Fixed(r), 0, 0}); };
    add(1, Washi(39, 37, 86, 101));
    add(2, HempLeaf(67, 88));
    add(3, Wood(249, 104, 250));
    add(4, SmallWaves(50, 43));
    add(6, IconSheet());
    // At 64 pixels a scene the sheet has room for four castle kinds.
    Raster castles(256, 56, kBlack);
    for (int kind = 0; kind < kCastleKinds; ++kind) DrawCastleScene(castles, 64 * kind, 0, 64, 56, kind);
    add(7, castles);
    add(8, PreviewTiles());
    add(9, TargetTiles());
    // Numbers run row by row, kSpriteKinds to a row, so changing that constant renumbers the
    // sprites of all rows but the first. kSide has two entries, which limits the kinds to four.
    for (int row = 0; row < kFieldRows; ++row)
        for (int kind = 0; kind < kSpriteKinds; ++kind) add(kSpriteResourceFirst + row * kSpriteKinds + kind, Sprite(row, kind));
    // The closing pair 1, 1 is the point of the arrow as Cursor draws it; if the arrow moves, both
    // must change together.
    out.push_back({1000, true, Fixed(Cursor()), 1, 1});
    return out;
}
