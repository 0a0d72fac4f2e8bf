// People and horses of the generated scenes.
#include <algorithm>
#include <cmath>

#include "tools/datagen/ArtKit.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void InkShape(Raster& r, const Path& p, const Paint& fill, uint8_t ink, double line = 1.0) {
    r.Polygon(p, fill);
    if (line > 0) r.Outline(p, line, ink);
}

void InkLimb(Raster& r, const Path& p, double w, const Paint& fill, uint8_t ink) {
    r.Stroke(p, w + 2, w + 2, ink);
    r.Stroke(p, w, w, fill);
}

// Key points of a pose in figure units: u along the facing (or to the right when facing us),
// v up from the feet, both in heights.
struct Skeleton {
    Pt head{0, 0.905};
    double headR = 0.085;
    double shoulderV = 0.80, hipV = 0.50, hemV = 0.0;
    double shoulderU = 0;   // the shoulders' centre
    double hipU = 0;
    Pt backHand{-0.1, 0.55}, frontHand{0.1, 0.55};
    Pt backFoot{-0.06, 0}, frontFoot{0.06, 0};
    bool kneeling = false, sitting = false;
};

Skeleton PoseOf(const Figure& f) {
    Skeleton s;
    const bool side = f.facing != 0;
    switch (f.pose) {
        case Pose::Stand:
            if (side) s.backHand = {0.06, 0.56}, s.frontHand = {0.10, 0.57};
            break;
        case Pose::Walk:
            s.backFoot = {-0.12, 0}, s.frontFoot = {0.14, 0};
            s.backHand = {-0.08, 0.55}, s.frontHand = {0.12, 0.58};
            break;
        case Pose::Run:
            s.head = {0.14, 0.86};
            s.shoulderU = 0.09, s.shoulderV = 0.76, s.hipV = 0.47;
            s.backFoot = {-0.24, 0.06}, s.frontFoot = {0.22, 0};
            s.backHand = {-0.06, 0.56}, s.frontHand = {0.26, 0.66};
            break;
        case Pose::Kneel:
            s.head = {side ? 0.02 : 0.0, 0.605};
            s.shoulderV = 0.50, s.hipV = 0.20;
            s.backHand = {side ? 0.12 : -0.09, 0.24}, s.frontHand = {side ? 0.16 : 0.09, 0.24};
            s.kneeling = true;
            break;
        case Pose::Bow:
            s.head = {0.33, 0.25};
            s.shoulderU = 0.21, s.shoulderV = 0.31, s.hipV = 0.20;
            s.backHand = {0.34, 0.02}, s.frontHand = {0.38, 0.02};
            s.kneeling = true;
            break;
        case Pose::Slump:
            s.head = {0.10, 0.42};
            s.shoulderU = 0.05, s.shoulderV = 0.36, s.hipV = 0.10;
            s.backHand = {0.14, 0.18}, s.frontHand = {0.18, 0.20};
            s.sitting = true;
            break;
        case Pose::Raise:
            s.backHand = {-0.08, 1.08}, s.frontHand = {0.08, 1.10};
            if (side) s.backHand = {0.02, 1.06}, s.frontHand = {0.08, 1.10};
            break;
        case Pose::Reach:
            s.backHand = {0.18, 0.70}, s.frontHand = {0.30, 0.73};
            if (!side) s.backHand = {-0.14, 0.70}, s.frontHand = {0.20, 0.78};
            break;
        case Pose::Aim:
            s.backHand = {0.10, 0.76}, s.frontHand = {0.26, 0.79};
            s.backFoot = {-0.10, 0}, s.frontFoot = {0.12, 0};
            break;
        case Pose::Lie:
            break;
    }
    if (f.tilt != 0 && !s.kneeling && !s.sitting) {
        const double t = f.tilt * 0.25;
        s.head.x += t * 1.2, s.shoulderU += t, s.backHand.x += t, s.frontHand.x += t;
        s.head.y -= t * 0.3, s.shoulderV -= t * 0.2;
    }
    return s;
}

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
            if (f.head == Head::Headband) r.Rect(hc.x - hr, hc.y - hr * 0.35, hc.x + hr, hc.y - hr * 0.1, k.White());
            break;
        }
        case Head::Kasa: {
            const double w = H * 0.2, top = hc.y - hr * 1.7, rim = hc.y - hr * 0.25;
            const Path hat = {{hc.x - w, rim}, {hc.x, top}, {hc.x + w, rim}, {hc.x + w * 0.8, rim + hr * 0.25}, {hc.x - w * 0.8, rim + hr * 0.25}};
            InkShape(r, hat, Paint::Linear(k.gold, {hc.x, top}, 0.8, {hc.x, rim}, 0.35), ink);
            r.Line({hc.x - w * 0.5, (top + rim) / 2 + hr * 0.3}, {hc.x + w * 0.5, (top + rim) / 2 + hr * 0.3}, 0.8, k.earth.Pick(0.3));
            break;
        }
        case Head::Jingasa: {
            const double w = H * 0.13, top = hc.y - hr * 1.35, rim = hc.y - hr * 0.35;
            const Path hat = {{hc.x - w, rim}, {hc.x - w * 0.35, top}, {hc.x + w * 0.35, top}, {hc.x + w, rim}};
            InkShape(r, hat, Paint::Linear(k.ink, {hc.x, top}, 0.3, {hc.x, rim}, 0.12), ink);
            break;
        }
        case Head::Eboshi: {
            r.Ellipse({hc.x, hc.y - hr * 0.3}, hr * 1.0, hr * 0.7, ink);
            const Path hat = {{hc.x - hr * 0.8, hc.y - hr * 0.6}, {hc.x - dir * hr * 0.9, hc.y - hr * 2.6},
                              {hc.x - dir * hr * 0.1, hc.y - hr * 2.9}, {hc.x + hr * 0.8, hc.y - hr * 0.6}};
            InkShape(r, hat, k.ink.Pick(0.05), ink);
            break;
        }
        case Head::Kabuto: {
            r.Ellipse({hc.x, hc.y - hr * 0.25}, hr * 1.15, hr * 0.95, Paint::Linear(k.ink, {hc.x, hc.y - hr}, 0.35, {hc.x, hc.y}, 0.05));
            const Path guard = {{hc.x - hr * 1.2, hc.y - hr * 0.3}, {hc.x + hr * 1.2, hc.y - hr * 0.3},
                                {hc.x + hr * 1.6, hc.y + hr * 0.5}, {hc.x - hr * 1.6, hc.y + hr * 0.5}};
            InkShape(r, guard, k.ink.Pick(0.18), ink);
            // The crest: a gold crescent.
            r.Stroke(Arc({hc.x, hc.y - hr * 1.2}, hr * 1.1, hr * 0.9, kPi * 1.1, kPi * 1.9, 10), hr * 0.32, hr * 0.32, k.gold.Pick(0.85));
            break;
        }
        case Head::Cowl: {
            r.Ellipse({hc.x, hc.y}, hr * 1.15, hr * 1.12, k.paper.Pick(0.9));
            r.Ellipse({hc.x, hc.y}, hr * 1.15, hr * 1.12, k.paper.Pick(0.9));
            r.Stroke(Arc(hc, hr * 1.15, hr * 1.12, 0, 2 * kPi, 20), 1, 1, ink);
            r.Rect(hc.x - hr * 0.55 + dir * hr * 0.2, hc.y - hr * 0.2, hc.x + hr * 0.55 + dir * hr * 0.2, hc.y + hr * 0.15, k.skin.Pick(0.5));
            break;
        }
        case Head::Brim: {
            r.Ellipse({hc.x, hc.y - hr * 0.5}, hr * 2.0, hr * 0.35, ink);
            r.Ellipse({hc.x, hc.y - hr * 0.95}, hr * 0.85, hr * 0.75, ink);
            break;
        }
        case Head::Hood: {
            const Path hood = {{hc.x - hr * 1.2, hc.y + hr * 1.0}, {hc.x - hr * 1.25, hc.y - hr * 0.5}, {hc.x, hc.y - hr * 1.35},
                               {hc.x + hr * 1.25, hc.y - hr * 0.5}, {hc.x + hr * 1.2, hc.y + hr * 1.0}};
            InkShape(r, hood, Paint::Tone(f.robe, 0.35), ink);
            r.Ellipse({hc.x + dir * hr * 0.15, hc.y + hr * 0.1}, hr * 0.7, hr * 0.75, k.skin.Pick(0.55 - f.thin * 0.2));
            break;
        }
    }
}

void DrawHeld(Raster& r, const ArtInks& k, const Figure& f, Pt hand, Pt other, Pt ground, int dir, bool back) {
    const double H = f.height;
    const uint8_t ink = k.Black();
    const uint8_t wood = k.earth.Pick(0.35);
    switch (f.held) {
        case Held::Spear: {
            Pt a, b;
            if (f.pose == Pose::Run || f.pose == Pose::Reach) {
                a = {hand.x - dir * H * 0.45, hand.y + H * 0.12};
                b = {hand.x + dir * H * 0.55, hand.y - H * 0.14};
            } else {
                a = {hand.x, ground.y - H * 0.02};
                b = {hand.x + dir * H * 0.06, ground.y - H * 1.45};
            }
            r.Line(a, b, std::max(1.0, H * 0.018), wood);
            const Pt d = (b - a) * (1.0 / std::hypot(b.x - a.x, b.y - a.y));
            r.Stroke({b, b + d * (H * 0.12)}, H * 0.035, 0.6, k.ink.Pick(0.75));
            break;
        }
        case Held::Sword:
        case Held::Bokuto: {
            const Pt tip = f.pose == Pose::Raise ? Pt{hand.x - dir * H * 0.25, hand.y - H * 0.35}
                                                 : Pt{hand.x + dir * H * 0.42, hand.y - H * 0.3};
            const uint8_t blade = f.held == Held::Sword ? k.ink.Pick(0.92) : k.earth.Pick(0.55);
            r.Stroke({hand, tip}, H * 0.03, H * 0.02, blade);
            r.Line(hand, Mix(hand, tip, 0.12), H * 0.028, ink);
            break;
        }
        case Held::Hoe:
        case Held::Pick: {
            const Pt top = {hand.x - dir * H * 0.18, hand.y - H * 0.28};
            const Pt low = {hand.x + dir * H * 0.12, hand.y + H * 0.2};
            r.Line(low, top, std::max(1.0, H * 0.02), wood);
            const Pt blade = f.held == Held::Hoe ? Pt{top.x - dir * H * 0.02, top.y + H * 0.14} : Pt{top.x + dir * H * 0.12, top.y + H * 0.06};
            r.Stroke({top, blade}, H * 0.045, H * 0.02, k.ink.Pick(0.4));
            if (f.held == Held::Pick) r.Stroke({top, {top.x - dir * H * 0.1, top.y + H * 0.07}}, H * 0.04, H * 0.015, k.ink.Pick(0.4));
            break;
        }
        case Held::Torch: {
            const Pt top = {hand.x + dir * H * 0.04, hand.y - H * 0.22};
            r.Line({hand.x, hand.y + H * 0.05}, top, std::max(1.0, H * 0.022), wood);
            Flames(r, k.red, top, H * 0.12, H * 0.2, static_cast<uint32_t>(hand.x * 7 + hand.y));
            break;
        }
        case Held::Banner: {
            const Pt foot = {hand.x, ground.y};
            Banner(r, k, foot, H * 1.55, H * 0.28, f.flag, -1, 0.15);
            break;
        }
        case Held::Staff:
            r.Line({hand.x + dir * H * 0.04, ground.y}, {hand.x, hand.y - H * 0.1}, std::max(1.0, H * 0.02), wood);
            break;
        case Held::Gun: {
            const Pt butt = {other.x - dir * H * 0.08, other.y + H * 0.02};
            const Pt muzzle = {hand.x + dir * H * 0.42, hand.y - H * 0.01};
            r.Line(butt, muzzle, std::max(1.2, H * 0.028), k.earth.Pick(0.2));
            r.Line(Mix(butt, muzzle, 0.35), muzzle, std::max(0.8, H * 0.014), k.ink.Pick(0.25));
            break;
        }
        case Held::Scroll:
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

void DrawLying(Raster& r, const ArtInks& k, const Figure& f) {
    // On a mat under a quilt, the head on a pillow at the left (or right when facing right).
    const double H = f.height;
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
    r.Ellipse({head.x - dir * H * 0.05, c.y - H * 0.07}, H * 0.09, H * 0.04, k.paper.Pick(0.95));
    r.Ellipse(head, H * 0.075, H * 0.08, k.skin.Pick(0.5 - f.thin * 0.25));
    r.Stroke(Arc(head, H * 0.075, H * 0.08, 0, 2 * kPi, 16), 0.9, 0.9, ink);
    r.Ellipse({head.x - dir * H * 0.03, head.y - H * 0.03}, H * 0.06, H * 0.05, k.ink.Pick(0.08));
}

}  // namespace

void DrawFigure(Raster& r, const ArtInks& k, const Figure& f) {
    if (f.pose == Pose::Lie) {
        DrawLying(r, k, f);
        return;
    }
    const double H = f.height;
    const int dir = f.facing == 0 ? 1 : f.facing;
    const bool side = f.facing != 0;
    const uint8_t ink = k.Black();
    const Skeleton s = PoseOf(f);
    auto P = [&](double u, double v) { return Pt{f.feet.x + u * H * dir, f.feet.y - v * H}; };
    const double slim = 1 - 0.35 * f.thin;
    const double sw = (side ? 0.085 : 0.15) * slim, ww = (side ? 0.075 : 0.11) * slim;
    const Paint robe = Paint::Linear(f.robe, P(0, s.shoulderV), 0.62, P(0, s.hipV), 0.4);
    const Paint under = Paint::Linear(f.under, P(0, s.hipV), 0.55, P(0, 0), 0.3);
    const Paint skin = Paint::Tone(k.skin, 0.55 - f.thin * 0.25);

    // A back flag rises behind the shoulders.
    if (f.backFlag) {
        const Pt foot = P(s.shoulderU - 0.05, s.shoulderV - 0.05);
        const Pt top = {foot.x - dir * H * 0.03, foot.y - H * 0.62};
        r.Line(foot, top, std::max(1.0, H * 0.016), k.ink.Pick(0.2));
        const Path cloth = {{top.x, top.y + H * 0.03}, {top.x - dir * H * 0.17, top.y + H * 0.03}, {top.x - dir * H * 0.17, top.y + H * 0.36}, {top.x, top.y + H * 0.36}};
        InkShape(r, cloth, f.flag, ink, 0.8);
    }
    if (f.held == Held::Banner) DrawHeld(r, k, f, P(s.frontHand.x, s.frontHand.y), P(s.backHand.x, s.backHand.y), f.feet, dir, true);

    // The lower body.
    const Pt hipL = P(s.hipU - ww, s.hipV), hipR = P(s.hipU + ww, s.hipV);
    if (s.kneeling || s.sitting) {
        const double lap = s.sitting ? 0.30 : 0.24;
        Path mound;
        if (side)
            mound = {P(-0.11, 0), P(lap + 0.02, 0), P(lap + 0.03, 0.09), P(0.06, s.hipV + 0.02), P(-0.1, s.hipV + 0.03)};
        else
            mound = {P(-0.2, 0), P(0.2, 0), P(0.17, 0.1), P(ww, s.hipV + 0.02), P(-ww, s.hipV + 0.02), P(-0.17, 0.1)};
        InkShape(r, mound, f.garment == Garment::Robe ? robe : under, ink);
        if (s.sitting) r.Ellipse(P(lap + 0.01, 0.17), H * 0.06, H * 0.06, under);
    } else if (f.garment == Garment::Short) {
        // Bare or wrapped legs under a knee-length kimono.
        const Paint leg = Paint::Tone(f.under, 0.45);
        for (const Pt foot : {s.backFoot, s.frontFoot}) {
            const Pt hip = P(s.hipU + foot.x * 0.3, s.hipV - 0.05);
            const Pt knee = P((foot.x * 0.6 + s.hipU * 0.4), 0.24);
            InkLimb(r, {hip, knee, P(foot.x, foot.y + 0.02)}, H * 0.055 * slim, leg, ink);
            r.Ellipse(P(foot.x + 0.03, foot.y + 0.015), H * 0.04, H * 0.02, ink);
        }
        const Path skirt = {hipL, hipR, P(s.hipU + ww + 0.05, 0.27), P(s.hipU - ww - 0.05, 0.27)};
        InkShape(r, skirt, robe, ink);
    } else {
        const double hem = f.garment == Garment::Robe ? 0.2 : 0.16;
        const double spread = (s.frontFoot.x - s.backFoot.x) * 0.5;
        const Path lower = {hipL, hipR, P(s.frontFoot.x + hem * (side ? 0.7 : 1) * slim + spread * 0.2, 0),
                            P(s.backFoot.x - hem * (side ? 0.7 : 1) * slim - spread * 0.2, 0)};
        InkShape(r, lower, f.garment == Garment::Robe ? robe : under, ink);
        if (f.garment == Garment::Long) {
            const Pt split = P(s.hipU + (side ? 0.02 : 0), s.hipV * 0.55);
            r.Line(split, P((s.backFoot.x + s.frontFoot.x) * 0.5, 0.01), 0.9, ink);
        }
        for (const Pt foot : {s.backFoot, s.frontFoot}) r.Ellipse(P(foot.x + 0.02, 0.01), H * 0.04, H * 0.018, ink);
    }

    // Arms behind the body (seen from the side).
    const Pt shoulder = P(s.shoulderU, s.shoulderV);
    const Pt backHand = P(s.backHand.x, s.backHand.y), frontHand = P(s.frontHand.x, s.frontHand.y);
    const double armW = H * (f.garment == Garment::Robe ? 0.09 : 0.065) * slim;
    if (side) {
        InkLimb(r, {P(s.shoulderU - 0.02, s.shoulderV - 0.02), Mix(P(s.shoulderU - 0.02, s.shoulderV - 0.02), backHand, 0.5) + Pt{0, H * 0.03}, backHand},
                armW, Paint::Tone(f.robe, 0.38), ink);
        r.Ellipse(backHand, H * 0.03, H * 0.03, skin);
    }

    // The body, with wide sleeves at the shoulders.
    const Pt sl = P(s.shoulderU - sw, s.shoulderV), sr = P(s.shoulderU + sw, s.shoulderV);
    Path torso = {sl, sr, hipR, hipL};
    if (f.armour) {
        InkShape(r, torso, Paint::Linear(f.robe, sl, 0.45, hipL, 0.2), ink);
        const int bands = 4;
        for (int i = 1; i <= bands; ++i) {
            const double t = static_cast<double>(i) / (bands + 1);
            r.Line(Mix(sl, hipL, t), Mix(sr, hipR, t), std::max(0.8, H * 0.012), k.gold.Pick(0.55));
        }
        // Skirt plates below the waist and guards on the shoulders.
        const Path skirt = {P(s.hipU - ww - 0.02, s.hipV + 0.02), P(s.hipU + ww + 0.02, s.hipV + 0.02), P(s.hipU + ww + 0.06, s.hipV - 0.16), P(s.hipU - ww - 0.06, s.hipV - 0.16)};
        InkShape(r, skirt, Paint::Tone(f.robe, 0.3), ink);
        for (int i = 1; i < 3; ++i) r.Line(Mix(skirt[0], skirt[1], i / 3.0), Mix(skirt[3], skirt[2], i / 3.0), 0.8, ink);
        if (!side) {
            for (int m : {-1, 1}) {
                const Pt at = P(s.shoulderU + m * (sw + 0.02), s.shoulderV - 0.02);
                InkShape(r, {{at.x - H * 0.05, at.y - H * 0.02}, {at.x + H * 0.05, at.y - H * 0.02}, {at.x + H * 0.06 * m, at.y + H * 0.13}, {at.x - H * 0.04 * m, at.y + H * 0.13}},
                         Paint::Tone(f.robe, 0.35), ink);
            }
        }
    } else {
        InkShape(r, torso, robe, ink);
        // The collar.
        const Pt neck = P(s.shoulderU, s.shoulderV + 0.01);
        r.Stroke({P(s.shoulderU - 0.05, s.shoulderV), Mix(neck, P(s.hipU, s.hipV), 0.45)}, std::max(1.0, H * 0.02), std::max(1.0, H * 0.02),
                 k.paper.Pick(0.85));
        r.Line(P(s.hipU - ww, s.hipV + 0.03), P(s.hipU + ww, s.hipV + 0.03), std::max(1.0, H * 0.035), Paint::Tone(f.under, 0.2));
    }

    // Arms in front.
    if (!side) {
        for (const auto& [from, hand] : {std::pair{sl, backHand}, std::pair{sr, frontHand}}) {
            InkLimb(r, {from, Mix(from, hand, 0.5) + Pt{(from.x < shoulder.x ? -1 : 1) * H * 0.04, 0}, hand}, armW, Paint::Tone(f.robe, 0.5), ink);
            r.Ellipse(hand, H * 0.03, H * 0.03, skin);
        }
    } else {
        InkLimb(r, {P(s.shoulderU + 0.02, s.shoulderV - 0.02), Mix(P(s.shoulderU + 0.02, s.shoulderV - 0.02), frontHand, 0.5) + Pt{0, H * 0.04}, frontHand},
                armW, Paint::Tone(f.robe, 0.52), ink);
        r.Ellipse(frontHand, H * 0.03, H * 0.03, skin);
    }

    // The head.
    const Pt hc = P(s.head.x, s.head.y);
    const double hr = H * s.headR * (1 - 0.1 * f.thin);
    r.Ellipse(hc, hr, hr * 1.05, skin);
    r.Stroke(Arc(hc, hr, hr * 1.05, 0, 2 * kPi, 20), 0.9, 0.9, ink);
    if (H >= 40 && f.head != Head::Cowl) {
        // Eyes: two strokes facing us, one in profile.
        if (!side) {
            for (int m : {-1, 1}) r.Line({hc.x + m * hr * 0.38 - hr * 0.12, hc.y + hr * 0.1}, {hc.x + m * hr * 0.38 + hr * 0.12, hc.y + hr * 0.1}, 0.8, ink);
        } else {
            r.Line({hc.x + dir * hr * 0.35, hc.y + hr * 0.1}, {hc.x + dir * hr * 0.6, hc.y + hr * 0.1}, 0.8, ink);
        }
    }
    DrawHeadgear(r, k, f, hc, hr, dir);
    if (f.held != Held::Banner) DrawHeld(r, k, f, frontHand, backHand, f.feet, dir, false);
}

Pt DrawHorse(Raster& r, const ArtInks& k, const Horse& h) {
    const double H = h.height;
    const int d = h.facing >= 0 ? 1 : -1;
    const uint8_t ink = k.Black();
    auto P = [&](double u, double v) { return Pt{h.feet.x + u * H * d, h.feet.y - v * H}; };
    const Paint coat = Paint::Linear(h.coat, P(0, 1.0), 0.55, P(0, 0.5), 0.25);
    const Paint leg = Paint::Tone(h.coat, 0.3);
    // Legs: far pair first.
    struct LegAt {
        double hipU, footU, footV;
    };
    const LegAt far[2] = {{-0.42, h.gallop ? -0.85 : -0.45, h.gallop ? 0.25 : 0}, {0.38, h.gallop ? 0.55 : 0.34, h.gallop ? 0.35 : 0}};
    const LegAt near[2] = {{-0.34, h.gallop ? -0.62 : -0.3, h.gallop ? 0.1 : 0}, {0.46, h.gallop ? 0.95 : 0.5, h.gallop ? 0.45 : 0}};
    for (const LegAt& l : far) {
        InkLimb(r, {P(l.hipU, 0.62), P((l.hipU + l.footU) / 2, 0.3 + l.footV * 0.4), P(l.footU, l.footV)}, H * 0.07, Paint::Tone(h.coat, 0.15), ink);
    }
    // Body, neck and head.
    const Path body = {P(-0.55, 0.95), P(-0.2, 1.0), P(0.35, 0.98), P(0.55, 0.9), P(0.6, 0.68), P(0.3, 0.55), P(-0.3, 0.55), P(-0.6, 0.7)};
    InkShape(r, body, coat, ink);
    const Path neck = {P(0.35, 0.96), P(0.62, 1.38), P(0.82, 1.3), P(0.62, 0.8)};
    InkShape(r, neck, coat, ink);
    const Path head = {P(0.6, 1.32), P(0.72, 1.46), P(1.02, 1.16), P(0.94, 1.08), P(0.76, 1.2)};
    InkShape(r, head, coat, ink);
    r.Stroke({P(0.44, 1.08), P(0.6, 1.38), P(0.7, 1.47)}, H * 0.07, H * 0.05, k.ink.Pick(0.1));  // mane
    r.Stroke({P(-0.57, 0.9), P(-0.8, 0.7), P(-0.78, 0.45)}, H * 0.1, H * 0.05, k.ink.Pick(0.1));  // tail
    for (const LegAt& l : near) {
        InkLimb(r, {P(l.hipU, 0.62), P((l.hipU + l.footU) / 2, 0.3 + l.footV * 0.4), P(l.footU, l.footV)}, H * 0.08, leg, ink);
    }
    // Saddle cloth.
    InkShape(r, {P(-0.2, 1.0), P(0.18, 1.0), P(0.14, 0.7), P(-0.16, 0.7)}, Paint::Tone(k.red, 0.35), ink);
    return P(-0.02, 0.98);
}
