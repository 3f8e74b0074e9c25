/*
 * Builds each item's model as a list of capsules, balls and flat polygons laid out in the x-z
 * plane around the origin, mostly within about 17 units of it, with y used to set small details
 * apart in depth. Every piece takes its paint from look, which pairs a ramp of the item enum with
 * a shade lift. Round parts are made by stepping an angle through equal slices and joining
 * consecutive points with capsules. The heap reuses the money bag, shrunk and shifted, before
 * adding its own pieces.
 */
#include "support/fast_in_debug.h"

#include "sample/sample_world_art_item_models.h"

#include <cmath>

namespace sample_world::art::item_models {
namespace {

// The null pointer and zero leave the paint without a per-pixel shading function (the object
// models pass functions such as timbered there), so the colour comes from the ramp and the lift
// alone.
paint look(int ramp, int lift = 0) { return {ramp, lift, nullptr, 0}; }

// A ring of capsules of that ramp around (cx, cz), in the icon's plane.
void ring_of(shapes& out, double cx, double cz, double rx, double rz, double thickness, int ramp, int pieces = 14) {
    // Each capsule joins two consecutive points of the ellipse, and the last one ends at angle 2π,
    // so the ring closes. With the default 14 pieces, each spans about 25.7 degrees. Every piece
    // is lifted one shade.
    for (int i = 0; i < pieces; ++i) {
        const double a = 2 * M_PI * i / pieces, b = 2 * M_PI * (i + 1) / pieces;
        out.push_back(capsule({cx + rx * std::cos(a), 0, cz + rz * std::sin(a)},
                              {cx + rx * std::cos(b), 0, cz + rz * std::sin(b)}, thickness, look(ramp, 1)));
    }
}

}  // namespace

// The sword lies diagonally, pommel at the lower left. The guard capsule runs across the blade's
// (1, 1) direction, and the steel blade runs from (-9, -9) to (15, 15).
shapes sword() {
    return {capsule({-14, 0, -14}, {-10, 0, -10}, 1.6, look(leather)), ball({-15, 0, -15}, 2.1, look(gold)),
            capsule({-12.5, 0, -7}, {-7, 0, -12.5}, 1.3, look(gold)), capsule({-9, 0, -9}, {15, 0, 15}, 1.5, look(steel, 1))};
}

shapes axe() {
    return {capsule({-13, 0, -15}, {9, 0, 13}, 1.6, look(wood)),
            flat({{4, 0, 12}, {9, 0, 6}, {17, 0, 12}, {13, 0, 21}}, look(steel, 1)),
            capsule({5, 0, 10}, {9, 0, 14}, 2.2, look(iron))};
}

shapes bow() {
    shapes out;
    vec3 previous{-13, 0, 17};
    // u falls from 0.75 at i = 1 to -1 at i = 8, so the limb traces x = -13 + 9(1 - u²) from (-13,
    // 17), bows out to x = -4 at u = 0, and returns to (-13, -17). Segments ending at u = 0.25, 0
    // and -0.25 (i = 3 to 5) are drawn thicker as the grip.
    for (int i = 1; i <= 8; ++i) {
        const double u = 1 - 2.0 * i / 8;
        const vec3 point{-13 + 9 * (1 - u * u), 0, 17 * u};
        out.push_back(capsule(previous, point, std::abs(u) < 0.3 ? 1.8 : 1.3, look(wood)));
        previous = point;
    }
    // The string is drawn straight between the limb's two end points.
    out.push_back(capsule({-13, 0, 17}, {-13, 0, -17}, 0.45, look(cord, 2)));
    return out;
}

shapes arrows() {
    shapes out;
    // k shifts each arrow by (2k, -2k), which is across the shafts' (1, 1) direction, so the three
    // arrows lie side by side. Each has a 2.5-unit iron head beyond its head point and 5 units of
    // feathers forward from its tail.
    for (int k = -1; k <= 1; ++k) {
        const vec3 tail{-14.0 + 2 * k, 0, -12.0 - 2 * k}, head{13.0 + 2 * k, 0, 12.0 - 2 * k};
        out.push_back(capsule(tail, head, 0.7, look(wood, 2)));
        out.push_back(capsule(head, head + vec3{2.5, 0, 2.5}, 1.2, look(iron, 2)));
        out.push_back(capsule(tail, tail + vec3{5, 0, 5}, 1.5, look(feather)));
    }
    return out;
}

shapes round_shield() {
    shapes out;
    // Builds a 16-gon of radius r at depth y. The rim, the painted face, the ochre band and the
    // boss each use a different y, so the layers stay apart in depth.
    auto disc = [](double r, double y) {
        std::vector<vec3> rim;
        for (int i = 0; i < 16; ++i) rim.push_back({r * std::cos(2 * M_PI * i / 16), y, r * std::sin(2 * M_PI * i / 16)});
        return rim;
    };
    out.push_back(flat(disc(17, 0), look(iron)));
    out.push_back(flat(disc(15, -0.3), look(shield_paint)));
    out.push_back(flat({{-3, -0.6, 15}, {3, -0.6, 15}, {3, -0.6, -15}, {-3, -0.6, -15}}, look(ochre)));
    out.push_back(ball({0, -0.4, 0}, 4, look(iron, 2)));
    return out;
}

shapes helmet() {
    return {ball({0, 0, -2}, 12, look(iron)), capsule({-12, 0, -5}, {12, 0, -5}, 1.6, look(iron, -1)),
            capsule({0, -11.5, -1}, {0, -12, -11}, 1.4, look(iron, 1)), ball({0, 0, 10.5}, 2, look(gold, 2))};
}

shapes leather_armour() {
    shapes out = {capsule({-5, 0, -10}, {-5, 0, 8}, 9, look(leather)), capsule({5, 0, -10}, {5, 0, 8}, 9, look(leather)),
                  capsule({-13, 0, 10}, {13, 0, 10}, 5.5, look(leather, -2))};
    // These are nine studs on a 3 by 3 grid. Their y of -9.6 lies just beyond the -9 reached by
    // the two body capsules of radius 9.
    for (const double z : {-6.0, 0.0, 6.0})
        for (const double x : {-7.0, 0.0, 7.0}) out.push_back(ball({x, -9.6, z}, 1.2, look(iron, 3)));
    return out;
}

namespace {
// A round flask stoppered with wood, its glass showing the draught's colour.
shapes flask(int liquid) {
    // The body ball, the neck lifted one shade and the wooden stopper are stacked along z. Only
    // the liquid ramp changes between the draughts.
    return {ball({0, 0, -6}, 10, look(liquid)), capsule({0, 0, 2}, {0, 0, 10}, 3.4, look(liquid, 1)),
            capsule({0, 0, 10}, {0, 0, 14}, 3, look(wood, -1))};
}
}  // namespace

shapes potion() { return flask(glass); }
shapes strong_draught() { return flask(marker_green); }

// The empty jar: open, pale, a little wider at the lip.
shapes empty_jar() {
    return {capsule({0, 0, -10}, {0, 0, 2}, 8, look(paper, -2)), capsule({0, 0, 4}, {0, 0, 8}, 5, look(paper, -1)),
            capsule({-6, 0, 9}, {6, 0, 9}, 1.4, look(paper, 1))};
}

// A white root with its leaves.
shapes white_root() {
    shapes out = {capsule({-2, 0, 4}, {1, 0, -6}, 4, look(paper)), capsule({1, 0, -6}, {3, 0, -15}, 2, look(paper, 1)),
                  capsule({-1, 0, -2}, {-7, 0, -11}, 1.2, look(paper, 1))};
    // Three leaves fan out from (-1, 7), and their tips end at x = -7, -1 and 5.
    for (const double lean : {-6.0, 0.0, 6.0}) out.push_back(capsule({-1, 0, 7}, {-1 + lean, 0, 17}, 2, look(marker_green, 2)));
    return out;
}

// The governor's cup: a bowl on a stem and foot, in gold.
shapes cup() {
    return {capsule({-9, 0, 8}, {9, 0, 8}, 4, look(gold)), ball({0, 0, 5}, 8, look(gold, 1)),
            capsule({0, 0, -3}, {0, 0, -11}, 1.8, look(gold, -1)), capsule({-6, 0, -13}, {6, 0, -13}, 1.8, look(gold))};
}

shapes money_bag() {
    shapes out = {ball({0, 0, -5}, 12, look(sackcloth)), capsule({-3, 0, 6}, {3, 0, 9}, 3.5, look(sackcloth, -1)),
                  capsule({-4, -1, 4}, {4, -1, 4}, 1.3, look(cord))};
    // Each coin is a short capsule along y, the viewing depth, so it shows as a disc. The three
    // coins sit at x = -12, -7 and -2.
    for (int k = 0; k < 3; ++k) out.push_back(capsule({-12.0 + 5 * k, -8, -15}, {-12.0 + 5 * k, -10, -15}, 3, look(gold, 2)));
    return out;
}

shapes key_ring() {
    shapes out;
    // The ring is 12 segments of radius 6 centred on (-6, 8).
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * M_PI * i / 12, b = 2 * M_PI * (i + 1) / 12;
        out.push_back(capsule({-6 + 6 * std::cos(a), 0, 8 + 6 * std::sin(a)}, {-6 + 6 * std::cos(b), 0, 8 + 6 * std::sin(b)}, 1, look(iron, 2)));
    }
    // Each key's shaft leaves (-2, 4) at turn + 0.4 radians from straight down (-z), leaning
    // toward +x. That gives about 23 and 57 degrees for the two keys. The two teeth branch off at
    // 18 and 21 units along the shaft.
    for (const double turn : {0.0, 0.6}) {
        const vec3 along{std::sin(turn + 0.4), 0, -std::cos(turn + 0.4)};
        const vec3 top{-2, 0, 4};
        out.push_back(capsule(top, top + along * 22, 1.3, look(gold)));
        out.push_back(capsule(top + along * 18, top + along * 18 + vec3{4, 0, 1}, 1.2, look(gold)));
        out.push_back(capsule(top + along * 21, top + along * 21 + vec3{4, 0, 1}, 1.2, look(gold)));
    }
    return out;
}

shapes heap() {
    shapes out = money_bag();
    // Both end points and the radius of every shape are scaled by 0.7 about the origin, so the bag
    // keeps its proportions. It is then moved 6 to the right to make room for the sack and the
    // crate.
    for (shape& s : out) s.a = s.a * 0.7 + vec3{6, 0, 0}, s.b = s.b * 0.7 + vec3{6, 0, 0}, s.radius *= 0.7;
    out.push_back(capsule({-14, -4, -10}, {-2, -4, -12}, 5, look(sackcloth, -3)));
    // The three sizes are half-extents, so the crate measures 12 by 10 by 10. It is turned 20
    // degrees.
    add_box(out, {-8, 4, -4}, {6, 5, 5}, 20, look(wood));
    return out;
}

shapes club() {
    return {capsule({-13, 0, -15}, {4, 0, 5}, 1.8, look(wood)), capsule({3, 0, 4}, {11, 0, 13}, 4.5, look(wood, 1)),
            ball({8, -3, 9}, 1.3, look(iron, 2)), ball({11, -2, 14}, 1.3, look(iron, 2))};
}

shapes crossbow() {
    // The two cord capsules run from the iron prod's ends at (5, 16) and (12, -10) to a shared
    // point at (-6, -2), drawing the string as a pulled-back V.
    shapes out = {capsule({-15, 0, -6}, {12, 0, 3}, 2.2, look(wood)), capsule({5, 0, 16}, {12, 0, -10}, 1.5, look(iron))};
    out.push_back(capsule({5, 0, 16}, {-6, 0, -2}, 0.45, look(cord, 2)));
    out.push_back(capsule({12, 0, -10}, {-6, 0, -2}, 0.45, look(cord, 2)));
    return out;
}

shapes bracelet() {
    shapes out;
    // The gem is centred at z = -8, the ring's lowest point, where rz = 8 and the angle is 3π/2.
    ring_of(out, 0, 0, 13, 8, 2.2, gold);
    out.push_back(ball({0, -2, -8}, 3.2, look(glass, 2)));
    return out;
}

shapes necklace() {
    shapes out;
    for (int i = 0; i < 10; ++i) {
        // Since a only reaches π, the chain is half an ellipse: it runs from x = 13 to -13 and
        // dips from z = 14 to z = -4 at the middle. The pendant hangs below that lowest point, at
        // z = -9.
        const double a = M_PI * i / 10, b = M_PI * (i + 1) / 10;
        out.push_back(capsule({13 * std::cos(a), 0, 14 - 18 * std::sin(a)}, {13 * std::cos(b), 0, 14 - 18 * std::sin(b)},
                              1, look(gold, 2)));
    }
    out.push_back(ball({0, -1, -9}, 4.5, look(glass, 1)));
    return out;
}

shapes root() {
    return {capsule({-2, 0, 10}, {1, 0, -12}, 3.5, look(ochre, 2)), capsule({0, 0, -4}, {-8, 0, -14}, 1.5, look(ochre, 1)),
            capsule({0, 0, -2}, {7, 0, -13}, 1.2, look(ochre, 1)), capsule({-2, 0, 10}, {-8, 0, 17}, 1.5, look(marker_green)),
            capsule({-2, 0, 10}, {4, 0, 18}, 1.5, look(marker_green))};
}

shapes scroll() {
    // The thicker capsule at the lower-left end stands for the rolled-up part. The red seal's y of
    // -5 sets it apart in depth from the paper.
    return {capsule({-11, 0, -12}, {11, 0, 12}, 5.5, look(paper, 2)), capsule({-13, 0, -14}, {-10, 0, -11}, 6, look(paper)),
            capsule({-2, -5, -2}, {2, -5, 2}, 1.6, look(marker_red))};
}

}  // namespace sample_world::art::item_models
