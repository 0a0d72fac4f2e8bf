// People and horses of the generated scenes.
#include <algorithm>
#include <cmath>

#include "tools/datagen/ArtKit.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Fills first and outlines second, so the fill can't cover the line. A line width of 0 leaves the
// fill alone.
void InkShape(Raster& r, const Path& p, const Paint& fill, uint8_t ink, double line = 1.0) {
    r.Polygon(p, fill);
    if (line > 0) r.Outline(p, line, ink);
}

// The ink goes down 2 pixels wider and the fill on top of it, which leaves a rim of 1 pixel on
// each side: a limb of width 4 is a 6-wide ink stroke under a 4-wide fill. In the other order the
// fill would vanish.
void InkLimb(Raster& r, const Path& p, double w, const Paint& fill, uint8_t ink) {
    r.Stroke(p, w + 2, w + 2, ink);
    r.Stroke(p, w, w, fill);
}

// Key points of a pose in figure units: u along the facing (or to the right when facing us),
// v up from the feet, both in heights.
struct Skeleton {
    // With the radius below, the crown of a standing figure comes to 0.895 + 0.078 = 0.973, so a
    // bare head stays just within one height.
    Pt head{0, 0.895};
    double headR = 0.078;
    Pt shoulder{0, 0.78}, hip{0, 0.52};
    // Seen from the side, "back" is the limb drawn first, behind the body; facing us, it is the
    // one on the left of the picture.
    Pt backHand{-0.06, 0.55}, frontHand{0.06, 0.55};
    Pt backKnee{-0.05, 0.27}, frontKnee{0.05, 0.27};
    Pt backFoot{-0.05, 0}, frontFoot{0.05, 0};
    bool seated = false;  // kneeling or sitting: the lower body is a mound
};

// Starts from the standing figure and lets each pose override just the points it moves, so
// whatever a case leaves out keeps its standing place. Raise, for one, changes the hands and
// leaves the legs. DrawFigure turns the result into pixels.
Skeleton PoseOf(const Figure& f) {
    Skeleton s;
    // A bow counts as a side view even with facing 0; DrawFigure makes the same test, and the two
    // must agree.
    const bool side = f.facing != 0 || f.pose == Pose::Bow;
    // In profile both hands hang in front of the body instead of one on either side.
    if (side) s.backHand = {0.05, 0.55}, s.frontHand = {0.09, 0.56};
    switch (f.pose) {
        case Pose::Stand:
            break;
        case Pose::Walk:
            s.backFoot = {-0.13, 0}, s.frontFoot = {0.14, 0};
            s.backKnee = {-0.07, 0.27}, s.frontKnee = {0.09, 0.28};
            s.backHand = {-0.1, 0.56}, s.frontHand = {0.14, 0.58};
            break;
        case Pose::Run:
            // The head and shoulders run ahead of the hip. DrawFigure finds the lean from the line
            // between shoulder and hip, so moving these points is enough to tilt the torso. The
            // back foot is off the ground at 0.08.
            s.head = {0.14, 0.86}, s.shoulder = {0.08, 0.75}, s.hip = {0, 0.5};
            s.backFoot = {-0.26, 0.08}, s.frontFoot = {0.22, 0};
            s.backKnee = {-0.14, 0.24}, s.frontKnee = {0.18, 0.28};
            s.backHand = {-0.08, 0.56}, s.frontHand = {0.26, 0.66};
            break;
        case Pose::Kneel:
            // The hip drops from 0.52 to 0.2 and the rest of the upper body comes down with it.
            // The knees and feet keep their standing values, because the mound drawn for a seated
            // figure replaces the legs.
            s.head = {side ? 0.02 : 0.0, 0.585}, s.shoulder = {0, 0.47}, s.hip = {-0.02, 0.2};
            s.backHand = side ? Pt{0.1, 0.24} : Pt{-0.08, 0.24};
            s.frontHand = side ? Pt{0.14, 0.25} : Pt{0.08, 0.24};
            s.seated = true;
            break;
        case Pose::Bow:
            s.head = {0.31, 0.24}, s.shoulder = {0.19, 0.3}, s.hip = {-0.04, 0.2};
            // The hands are almost on the floor and ahead of the head.
            s.backHand = {0.3, 0.03}, s.frontHand = {0.36, 0.03};
            s.seated = true;
            break;
        case Pose::Slump:
            s.head = {0.1, 0.41}, s.shoulder = {0.03, 0.34}, s.hip = {-0.05, 0.09};
            s.backHand = {0.13, 0.2}, s.frontHand = {0.17, 0.22};
            // One knee is raised. Its x also decides how far the mound reaches forward in
            // DrawFigure.
            s.frontKnee = {0.17, 0.22}, s.frontFoot = {0.2, 0};
            s.seated = true;
            break;
        case Pose::Raise:
            // Values above 1 put the hands higher than the head.
            s.backHand = side ? Pt{0.02, 1.06} : Pt{-0.09, 1.07};
            s.frontHand = side ? Pt{0.09, 1.09} : Pt{0.09, 1.07};
            break;
        case Pose::Reach:
            s.backHand = side ? Pt{0.16, 0.68} : Pt{-0.13, 0.6};
            s.frontHand = side ? Pt{0.3, 0.72} : Pt{0.22, 0.76};
            break;
        case Pose::Aim:
            s.backHand = {0.1, 0.75}, s.frontHand = {0.27, 0.78};
            s.backFoot = {-0.1, 0}, s.frontFoot = {0.12, 0};
            s.backKnee = {-0.06, 0.27}, s.frontKnee = {0.09, 0.27};
            break;
        case Pose::Ride:
            // Here the origin is the seat, not the ground: the hip is at 0.02 and the foot hangs
            // below at -0.26. The point that DrawHorse returns is such a seat.
            s.head = {0.04, 0.43}, s.shoulder = {0.02, 0.3}, s.hip = {0, 0.02};
            s.backHand = {0.12, 0.14}, s.frontHand = {0.16, 0.16};
            s.frontKnee = {0.14, -0.02}, s.frontFoot = {0.1, -0.26};
            break;
        case Pose::Lie:
            // Nothing to set: DrawFigure hands this pose to DrawLying before it asks for a
            // skeleton.
            break;
    }
    if (f.tilt != 0 && !s.seated) {
        // Bends the body from the hip up while the legs stay put. With tilt 1 the shoulders and
        // hands move 0.22 along the facing and the head 0.286, and the head sinks by 0.055 so that
        // the figure doesn't seem to grow. Seated poses keep their own lean.
        const double t = f.tilt * 0.22;
        s.head.x += t * 1.3, s.shoulder.x += t, s.backHand.x += t, s.frontHand.x += t;
        s.head.y -= t * 0.25, s.shoulder.y -= t * 0.15;
    }
    return s;
}

// Drawn after the head, which it partly covers. hc is the head's centre and hr its radius, in
// pixels with y growing downwards, so minus is up. Most shapes scale with hr; the two wide hats
// take their width from the figure's height. dir turns the lopsided parts towards the facing.
void DrawHeadgear(Raster& r, const ArtInks& k, const Figure& f, Pt hc, double hr, int dir) {
    const uint8_t ink = k.Black();
    const double H = f.height;
    switch (f.head) {
        case Head::Bare:
        case Head::Topknot:
        case Head::Headband: {
            // Hair over the crown, a topknot on it.
            r.Ellipse({hc.x - dir * hr * 0.12, hc.y - hr * 0.35}, hr * 1.02, hr * 0.72, k.ink.Pick(0.08));
            if (f.head == Head::Topknot || f.head == Head::Headband)
                r.Stroke({{hc.x - dir * hr * 0.1, hc.y - hr * 0.95}, {hc.x + dir * hr * 0.45, hc.y - hr * 1.25}}, hr * 0.4,
                         hr * 0.3, ink);
            // Comes after the hair so that the white band lies over it.
            if (f.head == Head::Headband) r.Rect(hc.x - hr, hc.y - hr * 0.35, hc.x + hr, hc.y - hr * 0.1, k.White());
            break;
        }
        case Head::Kasa: {
            // w is half the width. At height 100 with hr 7.8 the hat is 40 wide, its tip 13.3
            // above the head's centre and its rim 2 above, so the face stays visible.
            const double w = H * 0.2, top = hc.y - hr * 1.7, rim = hc.y - hr * 0.25;
            const Path hat = {{hc.x - w, rim}, {hc.x, top}, {hc.x + w, rim}, {hc.x + w * 0.8, rim + hr * 0.25}, {hc.x - w * 0.8, rim + hr * 0.25}};
            InkShape(r, hat, Paint::Linear(k.gold, {hc.x, top}, 0.8, {hc.x, rim}, 0.35), ink);
            r.Line({hc.x - w * 0.5, (top + rim) / 2 + hr * 0.3}, {hc.x + w * 0.5, (top + rim) / 2 + hr * 0.3}, 0.8, k.earth.Pick(0.3));
            break;
        }
        case Head::Jingasa: {
            // Narrower than the kasa, 0.26 of the height across, with a flat top where the kasa
            // has a point.
            const double w = H * 0.13, top = hc.y - hr * 1.35, rim = hc.y - hr * 0.35;
            const Path hat = {{hc.x - w, rim}, {hc.x - w * 0.35, top}, {hc.x + w * 0.35, top}, {hc.x + w, rim}};
            InkShape(r, hat, Paint::Linear(k.ink, {hc.x, top}, 0.3, {hc.x, rim}, 0.12), ink);
            break;
        }
        case Head::Eboshi: {
            r.Ellipse({hc.x, hc.y - hr * 0.3}, hr * 1.0, hr * 0.7, ink);
            // Both upper corners lie behind the head's centre, so the tall cap leans back from the
            // facing.
            const Path hat = {{hc.x - hr * 0.8, hc.y - hr * 0.6}, {hc.x - dir * hr * 0.9, hc.y - hr * 2.6},
                              {hc.x - dir * hr * 0.1, hc.y - hr * 2.9}, {hc.x + hr * 0.8, hc.y - hr * 0.6}};
            InkShape(r, hat, k.ink.Pick(0.05), ink);
            break;
        }
        case Head::Kabuto: {
            r.Ellipse({hc.x, hc.y - hr * 0.25}, hr * 1.15, hr * 0.95, Paint::Linear(k.ink, {hc.x, hc.y - hr}, 0.35, {hc.x, hc.y}, 0.05));
            // The neck guard widens from 1.2 to 1.6 head radii and overlaps the lower edge of the
            // bowl, so it has to follow it.
            const Path guard = {{hc.x - hr * 1.2, hc.y - hr * 0.3}, {hc.x + hr * 1.2, hc.y - hr * 0.3},
                                {hc.x + hr * 1.6, hc.y + hr * 0.5}, {hc.x - hr * 1.6, hc.y + hr * 0.5}};
            InkShape(r, guard, k.ink.Pick(0.18), ink);
            // The crest: a gold crescent.
            r.Stroke(Arc({hc.x, hc.y - hr * 1.2}, hr * 1.1, hr * 0.9, kPi * 1.1, kPi * 1.9, 10), hr * 0.32, hr * 0.32, k.gold.Pick(0.85));
            break;
        }
        case Head::Cowl: {
            // The white hood of a warrior monk: only the eyes show.
            const Path hood = {{hc.x - hr * 1.25, hc.y + hr * 1.9}, {hc.x - hr * 1.3, hc.y - hr * 0.3}, {hc.x - hr * 0.6, hc.y - hr * 1.25},
                               {hc.x + hr * 0.6, hc.y - hr * 1.25}, {hc.x + hr * 1.3, hc.y - hr * 0.3}, {hc.x + hr * 1.25, hc.y + hr * 1.9}};
            InkShape(r, hood, Paint::Linear(k.paper, {hc.x, hc.y - hr}, 0.98, {hc.x, hc.y + hr * 2}, 0.75), ink);
            // The hood has covered the whole face, so a strip of skin is painted back with the
            // eyes as one line across it. DrawFigure leaves out its own eyes for this head.
            r.Rect(hc.x - hr * 0.6 + dir * hr * 0.25, hc.y - hr * 0.15, hc.x + hr * 0.6 + dir * hr * 0.25, hc.y + hr * 0.2, k.skin.Pick(0.5));
            r.Line({hc.x - hr * 0.35 + dir * hr * 0.25, hc.y + 0.02 * hr}, {hc.x + hr * 0.35 + dir * hr * 0.25, hc.y + 0.02 * hr}, 0.8, ink);
            break;
        }
        case Head::Brim: {
            r.Ellipse({hc.x, hc.y - hr * 0.5}, hr * 2.0, hr * 0.35, ink);
            r.Ellipse({hc.x, hc.y - hr * 0.95}, hr * 0.85, hr * 0.75, ink);
            break;
        }
        case Head::Bald:
            // Just a highlight: the skull is already drawn in skin colour.
            r.Ellipse({hc.x - dir * hr * 0.3, hc.y - hr * 0.55}, hr * 0.25, hr * 0.15, k.skin.Pick(0.95));
            break;
        case Head::Hood: {
            const Path hood = {{hc.x - hr * 1.2, hc.y + hr * 1.0}, {hc.x - hr * 1.25, hc.y - hr * 0.5}, {hc.x, hc.y - hr * 1.35},
                               {hc.x + hr * 1.25, hc.y - hr * 0.5}, {hc.x + hr * 1.2, hc.y + hr * 1.0}};
            InkShape(r, hood, Paint::Tone(f.robe, 0.35), ink);
            // The hood covers the head drawn before it, so a smaller face goes back on top. A thin
            // figure gets a darker skin tone, as ramps run from dark to light.
            r.Ellipse({hc.x + dir * hr * 0.15, hc.y + hr * 0.1}, hr * 0.7, hr * 0.75, k.skin.Pick(0.55 - f.thin * 0.2));
            break;
        }
    }
}

// hand is the front hand, other the back one and ground the figure's feet, all in pixels. Sizes
// are fractions of the figure's height, with a least width in pixels for the thin poles so that
// they don't vanish on small figures.
void DrawHeld(Raster& r, const ArtInks& k, const Figure& f, Pt hand, Pt other, Pt ground, int dir, bool back) {
    const double H = f.height;
    const uint8_t ink = k.Black();
    const uint8_t wood = k.earth.Pick(0.35);
    switch (f.held) {
        case Held::Spear: {
            Pt a, b;
            // Running or reaching, the spear is levelled through the hand and points slightly up.
            // Otherwise it stands on the ground, 1.45 heights tall, and leans a little forward.
            if (f.pose == Pose::Run || f.pose == Pose::Reach) {
                a = {hand.x - dir * H * 0.45, hand.y + H * 0.12};
                b = {hand.x + dir * H * 0.55, hand.y - H * 0.14};
            } else {
                a = {hand.x, ground.y - H * 0.02};
                b = {hand.x + dir * H * 0.06, ground.y - H * 1.45};
            }
            r.Line(a, b, std::max(1.0, H * 0.018), wood);
            // The direction of the shaft as a unit vector, so the point continues it by 0.12 of
            // the height whichever way it is held.
            const Pt d = (b - a) * (1.0 / std::hypot(b.x - a.x, b.y - a.y));
            r.Stroke({b, b + d * (H * 0.12)}, H * 0.035, 0.6, k.ink.Pick(0.75));
            break;
        }
        case Held::Sword:
        case Held::Bokuto: {
            // With raised arms the blade slants back over the head; in other poses it points
            // forward and up.
            const Pt tip = f.pose == Pose::Raise ? Pt{hand.x - dir * H * 0.25, hand.y - H * 0.35}
                                                 : Pt{hand.x + dir * H * 0.42, hand.y - H * 0.3};
            const uint8_t blade = f.held == Held::Sword ? k.ink.Pick(0.92) : k.earth.Pick(0.55);
            r.Stroke({hand, tip}, H * 0.03, H * 0.02, blade);
            // Paints the first 12 percent of the blade over in ink as the grip.
            r.Line(hand, Mix(hand, tip, 0.12), H * 0.028, ink);
            break;
        }
        case Held::Hoe:
        case Held::Pick: {
            const Pt top = {hand.x - dir * H * 0.18, hand.y - H * 0.28};
            const Pt low = {hand.x + dir * H * 0.12, hand.y + H * 0.2};
            r.Line(low, top, std::max(1.0, H * 0.02), wood);
            // From the top of the handle, the hoe's blade hangs down and the pick's point reaches
            // forward. The pick then gets a second point on the other side.
            const Pt blade = f.held == Held::Hoe ? Pt{top.x - dir * H * 0.02, top.y + H * 0.14} : Pt{top.x + dir * H * 0.12, top.y + H * 0.06};
            r.Stroke({top, blade}, H * 0.045, H * 0.02, k.ink.Pick(0.4));
            if (f.held == Held::Pick) r.Stroke({top, {top.x - dir * H * 0.1, top.y + H * 0.07}}, H * 0.04, H * 0.015, k.ink.Pick(0.4));
            break;
        }
        case Held::Torch: {
            const Pt top = {hand.x + dir * H * 0.04, hand.y - H * 0.22};
            r.Line({hand.x, hand.y + H * 0.05}, top, std::max(1.0, H * 0.022), wood);
            // The last argument depends on where the hand is, for example 750 at (100, 50), so the
            // same torch drawn again passes the same number.
            Flames(r, k.red, top, H * 0.12, H * 0.2, static_cast<uint32_t>(hand.x * 7 + hand.y));
            break;
        }
        case Held::Banner: {
            const Pt foot = {hand.x, ground.y};
            // DrawFigure asks for the banner before it draws the body, so the figure stands in
            // front of the pole.
            Banner(r, k, foot, H * 1.55, H * 0.28, f.flag, -1, 0.15);
            break;
        }
        case Held::Staff:
            r.Line({hand.x + dir * H * 0.04, ground.y}, {hand.x, hand.y - H * 0.1}, std::max(1.0, H * 0.02), wood);
            break;
        case Held::Gun: {
            // The gun lies along the line of both hands: the butt just behind the back hand, the
            // muzzle 0.42 heights ahead of the front one. The barrel is a thinner line laid over
            // the wood from 35 percent onwards.
            const Pt butt = {other.x - dir * H * 0.08, other.y + H * 0.02};
            const Pt muzzle = {hand.x + dir * H * 0.42, hand.y - H * 0.01};
            r.Line(butt, muzzle, std::max(1.2, H * 0.028), k.earth.Pick(0.2));
            r.Line(Mix(butt, muzzle, 0.35), muzzle, std::max(0.8, H * 0.014), k.ink.Pick(0.25));
            break;
        }
        case Held::Scroll:
            // Held in both hands, so it is centred between them, as the book and the bowl are.
            OpenScroll(r, k, {(hand.x + other.x) / 2 + dir * H * 0.04, hand.y - H * 0.02}, H * 0.3, H * 0.16);
            break;
        case Held::Book: {
            const Pt c = {(hand.x + other.x) / 2 + dir * H * 0.03, hand.y - H * 0.03};
            InkShape(r, {{c.x - H * 0.1, c.y - H * 0.05}, {c.x + H * 0.1, c.y - H * 0.05}, {c.x + H * 0.1, c.y + H * 0.05}, {c.x - H * 0.1, c.y + H * 0.05}},
                     k.paper.Pick(0.85), ink);
            r.Line({c.x, c.y - H * 0.05}, {c.x, c.y + H * 0.05}, 0.8, ink);
            break;
        }
        case Held::Box: {
            const Pt c = {hand.x + dir * H * 0.02, hand.y + H * 0.05};
            InkShape(r, {{c.x - H * 0.08, c.y - H * 0.06}, {c.x + H * 0.08, c.y - H * 0.06}, {c.x + H * 0.08, c.y + H * 0.07}, {c.x - H * 0.08, c.y + H * 0.07}},
                     Paint::Tone(k.red, 0.25), ink);
            r.Line({c.x - H * 0.08, c.y}, {c.x + H * 0.08, c.y}, 0.8, k.gold.Pick(0.7));
            break;
        }
        case Held::Bowl:
            r.Ellipse({(hand.x + other.x) / 2, hand.y - H * 0.01}, H * 0.07, H * 0.035, Paint::Tone(k.red, 0.2));
            r.Rect((hand.x + other.x) / 2 - H * 0.06, hand.y - H * 0.03, (hand.x + other.x) / 2 + H * 0.06, hand.y - H * 0.01, k.ink.Pick(0.05));
            break;
        case Held::Fan: {
            const Pt c = {hand.x + dir * H * 0.02, hand.y - H * 0.06};
            r.Polygon({c, {c.x + dir * H * 0.14, c.y - H * 0.12}, {c.x + dir * H * 0.2, c.y - H * 0.02}}, k.gold.Pick(0.75));
            r.Outline({c, {c.x + dir * H * 0.14, c.y - H * 0.12}, {c.x + dir * H * 0.2, c.y - H * 0.02}}, 0.8, ink);
            break;
        }
        case Held::Rope:
            r.Stroke({hand, {hand.x + dir * H * 0.6, hand.y + H * 0.12}}, 1.2, 1.2, k.gold.Pick(0.45));
            break;
        case Held::None:
            break;
    }
    (void)back;
}

// f.feet here is the middle of the mat's lower edge, not the feet. At height 100 the mat is 108
// long and the quilt rises about 22. The pose and the held thing are ignored.
void DrawLying(Raster& r, const ArtInks& k, const Figure& f) {
    // On a mat under a quilt, the head on a pillow at the left (or right when facing right).
    const double H = f.height;
    // Facing 0 counts as facing right. DrawHorse treats it the same way.
    const int dir = f.facing >= 0 ? 1 : -1;
    const Pt c = f.feet;
    const uint8_t ink = k.Black();
    const double len = H * 0.9, thick = H * 0.16;
    const Path mat = {{c.x - len * 0.6, c.y}, {c.x + len * 0.6, c.y}, {c.x + len * 0.55, c.y - H * 0.04}, {c.x - len * 0.55, c.y - H * 0.04}};
    InkShape(r, mat, k.paper.Pick(0.8), ink);
    const Pt head = {c.x - dir * len * 0.38, c.y - thick * 0.9};
    const Path quilt = {{c.x - dir * len * 0.28, c.y - H * 0.04}, {c.x - dir * len * 0.28, c.y - thick * 1.2},
                        {c.x + dir * len * 0.1, c.y - thick * 1.35}, {c.x + dir * len * 0.45, c.y - thick}, {c.x + dir * len * 0.5, c.y - H * 0.04}};
    InkShape(r, quilt, Paint::Linear(f.robe, {c.x, c.y - thick * 1.3}, 0.6, {c.x, c.y}, 0.3), ink);
    // The pillow goes first, then the head with its outline, then the hair, each partly covering
    // the one before.
    r.Ellipse({head.x - dir * H * 0.05, c.y - H * 0.07}, H * 0.09, H * 0.04, k.paper.Pick(0.95));
    r.Ellipse(head, H * 0.075, H * 0.08, k.skin.Pick(0.5 - f.thin * 0.25));
    r.Stroke(Arc(head, H * 0.075, H * 0.08, 0, 2 * kPi, 16), 0.9, 0.9, ink);
    r.Ellipse({head.x - dir * H * 0.03, head.y - H * 0.03}, H * 0.06, H * 0.05, k.ink.Pick(0.08));
}

}  // namespace

// Sets just what every figure needs. The remaining members, such as thin, tilt, armour and the
// back flag, keep the defaults of Figure until the caller changes them.
Figure MakeFigure(Pt feet, double height, int facing, Pose pose, Head head, Held held, const Ramp& robe, const Ramp& under,
                  Garment garment) {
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

// Draws from back to front, and this order alone decides what hides what: flags, the far arm, legs
// or skirt, torso, near arms, head, headgear and last the thing held. Moving a step changes which
// parts show.
void DrawFigure(Raster& r, const ArtInks& k, const Figure& f) {
    if (f.pose == Pose::Lie) {
        DrawLying(r, k, f);
        return;
    }
    const double H = f.height;
    // facing is multiplied into every x below, so it has to be -1, 0 or 1; a larger number would
    // stretch the figure.
    const int dir = f.facing == 0 ? 1 : f.facing;
    const bool side = f.facing != 0 || f.pose == Pose::Bow;  // one bows in profile
    const uint8_t ink = k.Black();
    const Skeleton s = PoseOf(f);
    // From figure units to pixels, turning y over. With the feet at (200, 300), height 100 and
    // facing -1, the head of a bow at (0.31, 0.24) lands on (169, 276).
    auto P = [&](Pt q) { return Pt{f.feet.x + q.x * H * dir, f.feet.y - q.y * H}; };
    auto Q = [&](double u, double v) { return P({u, v}); };
    // A thin of 1 takes 30 percent off the body, the hems and the limbs.
    const double slim = 1 - 0.3 * f.thin;
    // Half widths of the shoulders and the waist, about half to two thirds as wide in profile as
    // from the front.
    const double sw = (side ? 0.075 : 0.135) * slim, ww = (side ? 0.065 : 0.1) * slim;
    const Paint robe = Paint::Linear(f.robe, P(s.shoulder), 0.62, P(s.hip), 0.38);
    const Paint robeDark = Paint::Tone(f.robe, 0.3);
    const Paint under = Paint::Linear(f.under, P(s.hip), 0.55, Q(0, 0), 0.3);
    const Paint skin = Paint::Tone(k.skin, 0.55 - f.thin * 0.3);
    // Never below 1.5 pixels: a figure 20 high would otherwise get arms of 1.3.
    const double limb = std::max(1.5, H * 0.065 * slim);

    // A back flag rises behind the shoulders; a carried banner stands beside him.
    if (f.backFlag) {
        const Pt foot = P(s.shoulder + Pt{-0.05, -0.06});
        const Pt top = {foot.x - dir * H * 0.03, foot.y - H * 0.6};
        r.Line(foot, top, std::max(1.0, H * 0.016), k.ink.Pick(0.2));
        // The cloth extends from the pole away from the facing, so it stays clear of the face.
        const Path cloth = {{top.x, top.y + H * 0.03}, {top.x - dir * H * 0.17, top.y + H * 0.03}, {top.x - dir * H * 0.17, top.y + H * 0.34}, {top.x, top.y + H * 0.34}};
        InkShape(r, cloth, f.flag, ink, 0.8);
    }
    if (f.held == Held::Banner) DrawHeld(r, k, f, P(s.frontHand), P(s.backHand), f.feet, dir, true);

    // Arms behind the body.
    auto arm = [&](Pt shoulder, Pt hand, double shade) {
        const Pt sh = P(shoulder), hd = P(hand);
        // The elbow is the midpoint pushed back and down so that the arm bends. With height 100
        // and a hand 20 pixels ahead, it moves 1 back and 6 down.
        const Pt elbow = Mix(sh, hd, 0.5) + Pt{(hd.x - sh.x) * 0.05 - dir * H * 0.02, std::abs(hd.x - sh.x) * 0.15 + H * 0.03};
        InkLimb(r, {sh, elbow, hd}, limb, Paint::Tone(f.robe, shade), ink);
        // A kimono sleeve hangs under the forearm when the arm is lowered.
        if (f.garment != Garment::Short && hd.y > sh.y) {
            const double drop = H * (f.garment == Garment::Robe ? 0.16 : 0.09);
            const Path sleeve = {elbow + Pt{-limb * 0.6, 0}, elbow + Pt{limb * 0.6, 0}, Mix(elbow, hd, 0.7) + Pt{limb * 0.5, drop}, Mix(elbow, hd, 0.3) + Pt{-limb * 0.5, drop}};
            InkShape(r, sleeve, Paint::Tone(f.robe, shade - 0.08), ink, 0.8);
        }
        r.Ellipse(hd, H * 0.028, H * 0.028, skin);
    };
    // In profile the far arm goes behind the body and in a darker tone than the near one, 0.34
    // against 0.52. Facing us, both arms wait until the torso is drawn.
    if (side) arm(s.shoulder + Pt{-0.02, -0.01}, s.backHand, 0.34);

    // The lower body.
    if (f.pose == Pose::Ride) {
        // One leg down the horse's flank.
        const Pt hip = P(s.hip), knee = P(s.frontKnee), foot = P(s.frontFoot);
        // One leg is enough, as the horse hides the other. A short garment shows the thigh in the
        // robe's cloth and a thinner lower leg.
        InkLimb(r, {hip, knee}, limb * 1.5, f.garment == Garment::Short ? robe : under, ink);
        InkLimb(r, {knee, foot}, limb * (f.garment == Garment::Short ? 0.9 : 1.3), f.garment == Garment::Short ? Paint::Tone(f.under, 0.45) : under, ink);
        r.Ellipse(foot + Pt{dir * H * 0.02, 0}, H * 0.04, H * 0.018, ink);
    } else if (s.seated) {
        // Kneeling: the thighs folded over the heels, rounded at the knees.
        const double top = s.hip.y + 0.04;
        Path mound;
        if (side) {
            // How far the knees reach. Kneeling keeps the standing knee at 0.05, so the minimum
            // 0.2 applies; the raised knee of Slump gives 0.17 + 0.06 = 0.23.
            const double lap = std::max(0.2, s.frontKnee.x + 0.06);
            mound = Bezier(Q(s.hip.x - 0.09, 0), Q(s.hip.x - 0.12, top * 0.6), Q(s.hip.x - 0.08, top), Q(s.hip.x + 0.02, top), 6);
            const Path thigh = Bezier(Q(s.hip.x + 0.02, top), Q(lap * 0.6, top - 0.02), Q(lap, top * 0.75), Q(lap + 0.02, top * 0.35), 6);
            const Path knee = Bezier(Q(lap + 0.02, top * 0.35), Q(lap + 0.03, top * 0.15), Q(lap + 0.02, 0.0), Q(lap, 0), 4);
            // Each curve starts where the last one ended, so its first point is skipped to keep
            // doubled points out of the outline.
            mound.insert(mound.end(), thigh.begin() + 1, thigh.end());
            mound.insert(mound.end(), knee.begin() + 1, knee.end());
        } else {
            mound = Bezier(Q(-0.19, 0), Q(-0.22, top * 0.7), Q(-ww - 0.05, top), Q(-ww, top + 0.005), 6);
            // From the front, half the mound is drawn and mirrored about the feet. The mirrored
            // half is appended backwards so that the outline runs on round the shape instead of
            // crossing itself.
            const Path right = Mirrored(mound, Q(0, 0).x);
            mound.insert(mound.end(), right.rbegin(), right.rend());
        }
        // Robe and short garment are one cloth down to the knees; with the others the lower body
        // shows the under colour.
        const Ramp& cloth = f.garment == Garment::Robe || f.garment == Garment::Short ? f.robe : f.under;
        InkShape(r, mound, Paint::Linear(cloth, Q(0, top), 0.62, Q(0, 0), 0.35), ink);
        if (!side) r.Line(Q(0, 0.02), Q(0, s.hip.y * 0.6), 0.8, ink);
    } else if (f.garment == Garment::Short) {
        for (const auto& [knee, foot] : {std::pair{s.backKnee, s.backFoot}, std::pair{s.frontKnee, s.frontFoot}}) {
            // The sign of the foot's x decides on which side of the hip the leg starts. The legs
            // begin slightly below the hip, and the skirt drawn after them covers their tops.
            const Pt hip = P(s.hip + Pt{(foot.x > 0 ? 1 : -1) * ww * 0.45, -0.04});
            InkLimb(r, {hip, P(knee), P(foot + Pt{0, 0.02})}, limb * 0.9, Paint::Tone(f.under, 0.45), ink);
            r.Ellipse(P(foot + Pt{0.025, 0.012}), H * 0.04, H * 0.018, ink);
        }
        const Path skirt = {P(s.hip + Pt{-ww, 0}), P(s.hip + Pt{ww, 0}), P(s.hip + Pt{ww + 0.035, -0.22}), P(s.hip + Pt{-ww - 0.035, -0.22})};
        InkShape(r, skirt, robe, ink);
    } else if (f.garment == Garment::Robe) {
        const double hem = 0.16 * slim;
        // A single shape from the shoulders to the ground, which is why no torso is drawn for a
        // robe further down. The hem follows the feet: standing and facing us it runs from -0.21
        // to 0.21, and a stride widens it.
        const Path body = {P(s.shoulder + Pt{-sw, 0}), P(s.shoulder + Pt{sw, 0}), Q(s.frontFoot.x + hem * (side ? 0.7 : 1), 0),
                           Q(s.backFoot.x - hem * (side ? 0.9 : 1), 0)};
        InkShape(r, body, Paint::Linear(f.robe, P(s.shoulder), 0.6, Q(0, 0), 0.3), ink);
        r.Line(Q(s.hip.x + (side ? 0.03 : 0), s.hip.y - 0.05), Q((s.backFoot.x + s.frontFoot.x) / 2, 0.02), 0.8, k.ink.Pick(0.2));
    } else {
        // Hakama: two wide trouser legs, pleated.
        for (const auto& [knee, foot] : {std::pair{s.backKnee, s.backFoot}, std::pair{s.frontKnee, s.frontFoot}}) {
            const double side0 = foot.x < 0 ? -1 : 1;
            // The inner edge passes the middle by 0.01, so the two trouser legs overlap and no
            // background shows between them.
            const Pt hipOut = s.hip + Pt{side0 * ww, 0}, hipIn = s.hip + Pt{-side0 * 0.01, 0};
            const double hem = 0.085 * slim;
            const Path leg = {P(hipIn), P(hipOut), P(knee + Pt{side0 * (hem + 0.01), 0}), P(foot + Pt{side0 * hem, 0}), P(foot + Pt{-side0 * hem, 0}),
                              P(knee + Pt{-side0 * hem * 0.8, 0})};
            InkShape(r, leg, under, ink);
            r.Line(P(Mix(hipIn, hipOut, 0.5)), P(foot), 0.7, Paint::Tone(f.under, 0.15));
            r.Ellipse(P(foot + Pt{0.03, 0.01}), H * 0.035, H * 0.016, ink);
        }
    }

    // The body.
    // Across the body, square to the spine (which leans when he runs, bows or slumps).
    const Pt spine = s.shoulder - s.hip;
    // The lower limit avoids a division by zero should a pose put shoulder and hip on the same
    // point.
    const double spineLen = std::max(1e-6, std::hypot(spine.x, spine.y));
    // The spine turned by a quarter. Upright it is (1, 0), plainly sideways; in a bow the spine is
    // (0.23, 0.1) and this becomes about (0.4, -0.92), so the shoulder line stands almost on end
    // and the torso keeps its width.
    const Pt across = {spine.y / spineLen, -spine.x / spineLen};
    const Pt up = spine * (1.0 / spineLen);
    const Pt sl = P(s.shoulder - across * sw), sr = P(s.shoulder + across * sw);
    const Pt hl = P(s.hip - across * ww), hr = P(s.hip + across * ww);
    if (f.garment != Garment::Robe) {
        // Six corners: the two extra ones lift the middle of the shoulder line by 0.02 towards the
        // neck.
        const Path torso = {sl, P(s.shoulder - across * (sw * 0.6) + up * 0.02), P(s.shoulder + across * (sw * 0.6) + up * 0.02), sr, hr, hl};
        if (f.armour) {
            InkShape(r, torso, Paint::Linear(f.robe, sl, 0.45, hl, 0.2), ink);
            for (int i = 1; i <= 3; ++i) {
                // Three rows of lacing, at a quarter, half and three quarters of the way from
                // shoulders to hips. Mixing along both edges keeps them parallel to a leaning
                // torso.
                const double t = i / 4.0;
                r.Line(Mix(sl, hl, t), Mix(sr, hr, t), std::max(0.8, H * 0.012), k.gold.Pick(0.5));
            }
            // The skirt of the armour, slightly wider than the hips and flaring to 0.14 below
            // them. Two lines at the thirds divide it into three plates.
            const Path plates = {hl + Pt{-H * 0.015, 0}, hr + Pt{H * 0.015, 0}, P(s.hip + Pt{ww + 0.04, -0.14}), P(s.hip + Pt{-ww - 0.04, -0.14})};
            InkShape(r, plates, robeDark, ink);
            for (int i = 1; i < 3; ++i) r.Line(Mix(plates[0], plates[1], i / 3.0), Mix(plates[3], plates[2], i / 3.0), 0.8, ink);
            if (!side)
                for (int m : {-1, 1}) {
                    const Pt at = P(s.shoulder + Pt{m * (sw + 0.015), -0.015});
                    InkShape(r, {{at.x - H * 0.045, at.y - H * 0.015}, {at.x + H * 0.045, at.y - H * 0.015}, {at.x + m * H * 0.06, at.y + H * 0.12}, {at.x - m * H * 0.035, at.y + H * 0.12}},
                             robeDark, ink);
                }
        } else {
            InkShape(r, torso, robe, ink);
            // The crossed collar, left over right.
            const double c = std::max(0.7, H * 0.018);
            r.Line(P(s.shoulder + Pt{-0.035, 0.01}), P(s.hip + Pt{0.03, 0.06}), c, k.paper.Pick(0.9));
            r.Line(P(s.shoulder + Pt{0.035, 0.01}), P(s.shoulder + Pt{0.0, -0.09}), c, k.paper.Pick(0.9));
            r.Line(P(s.shoulder + Pt{-0.035, 0.01}), P(s.hip + Pt{0.03, 0.06}), 0.6, k.ink.Pick(0.3));
        }
        if (f.garment == Garment::Formal) {
            // The stiff vest: wings over the shoulders.
            for (int m : {-1, 1}) {
                const Path wing = {P(s.shoulder + Pt{0, 0.005}), P(s.shoulder + Pt{m * (sw + 0.1), 0.02}), P(s.shoulder + Pt{m * (sw + 0.08), -0.02}), P(s.hip + Pt{m * ww * 0.5, 0.04})};
                // The wings stand out 0.1 beyond the shoulders. They are drawn before the front
                // arms, which cross over them.
                InkShape(r, wing, Paint::Tone(f.under, 0.5), ink, 0.8);
            }
        }
        // The sash. Facing left, hl lies to the right of hr, so min and max put the sides in order
        // for Rect.
        r.Rect(std::min(hl.x, hr.x) - 0.5, hl.y - H * 0.025, std::max(hl.x, hr.x) + 0.5, hl.y + H * 0.01, Paint::Tone(f.under, 0.15));
    } else {
        r.Line(P(s.shoulder + Pt{-0.035, 0.01}), P(s.shoulder + Pt{0.03, -0.12}), std::max(0.7, H * 0.018), k.paper.Pick(0.9));
        r.Rect(std::min(hl.x, hr.x), hl.y - H * 0.02, std::max(hl.x, hr.x), hl.y + H * 0.01, Paint::Tone(f.under, 0.35));
    }

    // Arms in front.
    if (side) {
        arm(s.shoulder + Pt{0.02, -0.01}, s.frontHand, 0.52);
    } else {
        // The arms start a little inside the shoulder corners so that they join the torso without
        // a gap.
        arm(s.shoulder + Pt{-sw * 0.85, -0.01}, s.backHand, 0.5);
        arm(s.shoulder + Pt{sw * 0.85, -0.01}, s.frontHand, 0.5);
    }

    // Neck and head.
    const Pt hc = P(s.head);
    const double hr2 = H * s.headR * (1 - 0.08 * f.thin);
    // The neck runs up to the head's centre, and the head drawn next hides its upper part.
    r.Line(P(s.shoulder), hc, H * 0.05, skin);
    r.Ellipse(hc, hr2 * 0.92, hr2, skin);
    r.Stroke(Arc(hc, hr2 * 0.92, hr2, 0, 2 * kPi, 20), 0.9, 0.9, ink);
    // In profile a small bump of skin on the side he faces. It comes after the outline so that it
    // breaks the ink there.
    if (side) r.Ellipse({hc.x + dir * hr2 * 0.85, hc.y + hr2 * 0.15}, hr2 * 0.2, hr2 * 0.22, skin);
    // Below a height of 36 the head's radius is under 3 pixels, too small for eyes. A cowl draws
    // its own, and a bowed face looks down.
    if (H >= 36 && f.head != Head::Cowl && f.pose != Pose::Bow) {
        if (!side) {
            for (int m : {-1, 1}) r.Line({hc.x + m * hr2 * 0.36 - hr2 * 0.13, hc.y + hr2 * 0.08}, {hc.x + m * hr2 * 0.36 + hr2 * 0.13, hc.y + hr2 * 0.08}, 0.8, ink);
        } else {
            r.Line({hc.x + dir * hr2 * 0.3, hc.y + hr2 * 0.06}, {hc.x + dir * hr2 * 0.58, hc.y + hr2 * 0.06}, 0.8, ink);
        }
    }
    DrawHeadgear(r, k, f, hc, hr2, dir);
    // Last, so that the thing lies over the hands and body. The banner is left out because it was
    // drawn behind the figure.
    if (f.held != Held::Banner) DrawHeld(r, k, f, P(s.frontHand), P(s.backHand), f.feet, dir, false);
}

// Draws a horse standing on h.feet and returns the point on its back where a rider sits, for use
// as the feet of a figure in the Ride pose. Lengths are in units of h.height, which measures to
// the back: the ears reach 1.58.
Pt DrawHorse(Raster& r, const ArtInks& k, const Horse& h) {
    const double H = h.height;
    const int d = h.facing >= 0 ? 1 : -1;
    const uint8_t ink = k.Black();
    auto P = [&](double u, double v) { return Pt{h.feet.x + u * H * d, h.feet.y - v * H}; };
    const Paint coat = Paint::Linear(h.coat, P(0, 1.05), 0.6, P(0, 0.55), 0.28);
    // The far legs are darker than the near ones, 0.18 against 0.38, which keeps the two pairs
    // apart.
    const Paint far = Paint::Tone(h.coat, 0.18);
    const Paint near = Paint::Tone(h.coat, 0.38);
    // A leg: from the body down through knee (or hock) to the hoof.
    auto leg = [&](Pt top, Pt knee, Pt hoof, const Paint& paint) {
        InkLimb(r, {P(top.x, top.y), P(knee.x, knee.y), P(hoof.x, hoof.y)}, H * 0.075, paint, ink);
        r.Ellipse(P(hoof.x + 0.02, hoof.y + 0.01), H * 0.05, H * 0.03, ink);
    };
    struct Legs {
        Pt top, knee, hoof;
    };
    // Galloping changes the knees and hooves, while the tops stay fixed so that the legs remain
    // attached to the body. The far pair is drawn before the body and the near pair after it.
    const Legs farLegs[2] = {
        {{-0.42, 0.62}, h.gallop ? Pt{-0.7, 0.45} : Pt{-0.46, 0.3}, h.gallop ? Pt{-0.92, 0.3} : Pt{-0.42, 0}},
        {{0.42, 0.62}, h.gallop ? Pt{0.62, 0.5} : Pt{0.44, 0.3}, h.gallop ? Pt{0.66, 0.2} : Pt{0.4, 0}}};
    const Legs nearLegs[2] = {
        {{-0.36, 0.6}, h.gallop ? Pt{-0.52, 0.3} : Pt{-0.3, 0.3}, h.gallop ? Pt{-0.58, 0.02} : Pt{-0.32, 0}},
        {{0.48, 0.6}, h.gallop ? Pt{0.8, 0.62} : Pt{0.54, 0.3}, h.gallop ? Pt{0.98, 0.42} : Pt{0.5, 0}}};
    for (const Legs& l : farLegs) leg(l.top, l.knee, l.hoof, far);
    // The tail, the barrel of the body, the arched neck and the head.
    r.Stroke(Bezier(P(-0.55, 0.92), P(-0.8, 0.9), P(-0.85, 0.6), P(-0.75, 0.38), 10), H * 0.12, H * 0.04, k.ink.Pick(0.1));
    Path body = Bezier(P(-0.58, 0.75), P(-0.62, 1.02), P(-0.2, 1.02), P(0.1, 0.98), 10);
    const Path chest = Bezier(P(0.1, 0.98), P(0.45, 1.0), P(0.62, 0.92), P(0.6, 0.7), 8);
    const Path belly = Bezier(P(0.6, 0.7), P(0.5, 0.52), P(-0.2, 0.5), P(-0.58, 0.75), 10);
    // The back, chest and belly share their end points, so each first point is skipped. The belly
    // ends at (-0.58, 0.75), where the back began, which closes the body.
    body.insert(body.end(), chest.begin() + 1, chest.end());
    body.insert(body.end(), belly.begin() + 1, belly.end());
    r.Polygon(body, coat);
    r.Outline(body, 1.0, ink);
    Path neck = Bezier(P(0.28, 0.96), P(0.4, 1.2), P(0.58, 1.42), P(0.72, 1.46), 8);
    const Path throat = Bezier(P(0.82, 1.28), P(0.7, 1.2), P(0.66, 1.0), P(0.6, 0.78), 8);
    neck.push_back(P(0.84, 1.34));
    // Here the throat keeps its first point, because it starts at (0.82, 1.28) and not at the
    // corner just added. The neck's base lies inside the body and is painted over it.
    neck.insert(neck.end(), throat.begin(), throat.end());
    r.Polygon(neck, coat);
    r.Outline(neck, 1.0, ink);
    const Path head = {P(0.66, 1.42), P(0.74, 1.5), P(0.8, 1.47), P(1.06, 1.2), P(1.04, 1.1), P(0.96, 1.08), P(0.8, 1.22)};
    InkShape(r, head, coat, ink);
    r.Stroke({P(0.74, 1.5), P(0.72, 1.58)}, H * 0.05, H * 0.02, k.ink.Pick(0.15));  // ear
    r.Stroke(Bezier(P(0.32, 1.0), P(0.42, 1.24), P(0.58, 1.44), P(0.7, 1.5), 8), H * 0.08, H * 0.05, k.ink.Pick(0.1));  // mane
    r.Ellipse(P(0.86, 1.3), H * 0.025, H * 0.025, ink);
    // Now over the body, hiding the edge of the belly where the near legs join it.
    for (const Legs& l : nearLegs) leg(l.top, l.knee, l.hoof, near);
    // Saddle and its cloth.
    InkShape(r, {P(-0.22, 1.0), P(0.16, 1.0), P(0.12, 0.74), P(-0.18, 0.74)}, Paint::Tone(k.red, 0.35), ink);
    r.Line(P(-0.24, 1.0), P(0.18, 1.0), H * 0.05, k.ink.Pick(0.15));
    r.Stroke({P(0.72, 1.3), P(0.4, 1.1), P(0.1, 1.02)}, 0.9, 0.9, k.ink.Pick(0.2));  // reins
    // For a height of 60, feet at (100, 200) and facing left, this is (101.2, 140).
    return P(-0.02, 1.0);
}
