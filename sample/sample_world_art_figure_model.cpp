// The human figure's shapes: a body about 92 pixels tall and the equipment
// of every figure layer, placed by the pose's joint angles.
#include "support/fast_in_debug.h"

#include <algorithm>
#include <cmath>

#include "sample/sample_world_art_figure.h"

namespace sample_world::art::figure {
namespace {

using shapes = std::vector<shape>;

// Every shape carries its layer in its paint, which is how layer_shapes later splits one built
// figure into the separate layer pictures; lift defaults to 0.
paint on(int layer, int ramp, int lift = 0) { return {ramp, lift, nullptr, layer}; }

// A direction from pitch and spread; `side` -1 for the left limbs mirrors
// the spread outward.
vec3 direction(double pitch, double spread, double side = 1) {
    // Gives a unit vector with y ahead and z up, e.g. pitch 0 is (0, 0, -1) hanging, pitch pi/2 is
    // (0, 1, 0) ahead, pitch pi is (0, 0, 1) up.
    return {side * std::sin(spread), std::sin(pitch) * std::cos(spread), -std::cos(pitch) * std::cos(spread)};
}

// The upper body's frame: the shoulders' line turns with the twist and
// leans forward about the hips.
struct torso_frame {
    vec3 hips;
    double lean, twist;
    // Points are given relative to the hips; with a positive lean the local up (0, 0, 1) becomes
    // (0, sin lean, cos lean), tipping the chest forward.
    vec3 place(vec3 local) const {
        // Lean about the x axis at the hips, then twist about the vertical.
        const double c = std::cos(lean), s = std::sin(lean);
        const vec3 leaned{local.x, local.y * c + local.z * s, local.z * c - local.y * s};
        return hips + turned(leaned, twist * 180 / M_PI);
    }
    // Subtracting the placed origin removes the hips offset, so a direction is only rotated by
    // lean and twist, never moved.
    vec3 turn(vec3 dir) const { return place(dir) - place({0, 0, 0}); }
};

struct hands {
    vec3 left, right;
    vec3 left_forearm, right_forearm;  // directions, elbow to wrist
};

// Builds the body layer and returns the hand points and forearm directions that add_held mounts
// the weapons, shield and bow on, so it must run first.
hands add_body(shapes& out, const pose& p, const torso_frame& t) {
    const paint skin_look = on(layer_body, skin), cloth = on(layer_body, tunic), legs = on(layer_body, trousers);
    const paint boots = on(layer_body, leather);
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? -4.6 : 4.6;
        const vec3 hip = t.hips + vec3{x, 0, -1};
        // Thigh 21 and shin 22 long: standing straight (knee 0.05) the ankle sits about 47.5 - 1 -
        // 21 - 22 cos 0.05 ≈ 3.5 above the feet's origin.
        const vec3 knee = hip + direction(p.leg_swing[side], 0) * 21;
        const vec3 shin = direction(p.leg_swing[side] - p.knee[side], 0);
        const vec3 ankle = knee + shin * 22;
        out.push_back(capsule(hip, knee, 3.8, legs));
        out.push_back(capsule(knee, knee + shin * 9, 3.2, legs));
        out.push_back(capsule(knee + shin * 9, ankle, 3.0, boots));
        // The foot turns 1.45 rad ahead of the shin, so with the default shin pitch of -0.05 it
        // points at 1.4, nearly level and slightly down.
        out.push_back(capsule(ankle, ankle + direction(p.leg_swing[side] - p.knee[side] + 1.45, 0) * 6, 2.3, boots));
    }
    for (const double x : {-3.7, 3.7}) out.push_back(capsule(t.place({x, 0, 0}), t.place({x, 0.3, 19}), 5.8, cloth));
    out.push_back(capsule(t.place({-3.7, 0, -5}), t.place({3.7, 0, -5}), 6.2, cloth));  // the tunic's skirt
    // A radius of 6.25, just over the torso's 5.8, lets the leather belt show as a band around the
    // waist.
    out.push_back(capsule(t.place({-3.7, 0, 2}), t.place({3.7, 0, 2}), 6.25, on(layer_body, leather, -1)));
    out.push_back(capsule(t.place({-8.5, 0, 24}), t.place({8.5, 0, 24}), 4.1, cloth));
    out.push_back(capsule(t.place({0, 0.4, 26}), t.place({0, 0.4, 31}), 2.6, skin_look));
    const vec3 head = t.place({0, 0.6, 35});
    // A positive head_tilt lowers the look direction, so the head looks down; only twist and
    // head_turn turn it, not lean.
    const vec3 look = normalised(turned({0, 1, 0}, (p.twist + p.head_turn) * 180 / M_PI) + vec3{0, 0, -p.head_tilt});
    const vec3 side_way = turned({1, 0, 0}, (p.twist + p.head_turn) * 180 / M_PI);
    out.push_back(ball(head, 6.2, skin_look));
    // The hair ball sits 0.9 behind and 1.3 above the head centre and is 0.3 larger, so it caps
    // the back and top while the face stays skin.
    out.push_back(ball(head - look * 0.9 + vec3{0, 0, 1.3}, 6.5, on(layer_body, hair)));
    if (p.long_hair) out.push_back(capsule(head - look * 2.5, t.place({0, -3.5, 22}), 5.2, on(layer_body, hair)));
    out.push_back(ball(head + look * 6.0 + vec3{0, 0, -1.2}, 1.1, skin_look));
    for (const double s : {-2.2, 2.2}) out.push_back(ball(head + look * 5.3 + side_way * s + vec3{0, 0, 0.6}, 0.9, on(layer_body, dark)));
    hands h;
    for (int side = 0; side < 2; ++side) {
        const double sign = side == 0 ? -1 : 1;
        const arm_pose& a = p.arm[side];
        const vec3 shoulder = t.place({sign * 9.5, 0, 24});
        // The upper arm is 14 long and the forearm 12.5; the forearm keeps only 0.6 of the spread
        // and adds the elbow bend to the pitch.
        const vec3 elbow = shoulder + t.turn(direction(a.pitch, a.spread, sign)) * 14;
        const vec3 forearm = t.turn(direction(a.pitch + a.elbow, a.spread * 0.6, sign));
        const vec3 wrist = elbow + forearm * 12.5;
        out.push_back(capsule(shoulder, elbow, 2.9, cloth));
        out.push_back(capsule(elbow, elbow + forearm * 5, 2.6, cloth));
        out.push_back(capsule(elbow + forearm * 5, wrist, 2.3, skin_look));
        // The hand point handed back is this ball's centre, 1.5 beyond the wrist, so a grip passes
        // through the fist.
        out.push_back(ball(wrist + forearm * 1.5, 2.4, skin_look));
        (side == 0 ? h.left : h.right) = wrist + forearm * 1.5;
        (side == 0 ? h.left_forearm : h.right_forearm) = forearm;
    }
    return h;
}

// ---------------------------------------------------------------- worn pieces

void add_armour(shapes& out, const pose& p, const torso_frame& t) {
    const paint hide_look = on(armour, hide), straps = on(armour, hide_dark);
    // Each armour piece is a little larger than the tunic piece it covers (6.7 against 5.8, 4.9
    // against 4.1, 6.9 against 6.2), so it encloses the cloth.
    for (const double x : {-3.7, 3.7}) out.push_back(capsule(t.place({x, 0, 1}), t.place({x, 0.3, 19}), 6.7, hide_look));
    out.push_back(capsule(t.place({-8.5, 0, 24}), t.place({8.5, 0, 24}), 4.9, hide_look));
    out.push_back(capsule(t.place({-3.7, 0, -4}), t.place({3.7, 0, -4}), 6.9, straps));
    for (int side = 0; side < 2; ++side) {
        const double sign = side == 0 ? -1 : 1;
        const vec3 shoulder = t.place({sign * 9.5, 0, 24});
        const vec3 upper = t.turn(direction(p.arm[side].pitch, p.arm[side].spread, sign));
        out.push_back(capsule(shoulder, shoulder + upper * 6, 3.9, straps));
    }
    // Two rows of three studs at y 6.4 stand about half a pixel proud of the armour's front.
    for (const double z : {8.0, 14.0})
        for (const double x : {-5.0, 0.0, 5.0}) out.push_back(ball(t.place({x, 6.4, z}), 0.9, on(armour, studs, 2)));
}

void add_helmet(shapes& out, const pose& p, const torso_frame& t) {
    // This must match the head centre used in add_body, or the helmet would float off the head.
    const vec3 head = t.place({0, 0.6, 35});
    const vec3 look = turned({0, 1, 0}, (p.twist + p.head_turn) * 180 / M_PI);
    out.push_back(ball(head + vec3{0, 0, 3.2} - look * 0.4, 6.45, on(helmet, iron)));
    out.push_back(capsule(head + look * 6.4 + vec3{0, 0, 3}, head + look * 6.6 + vec3{0, 0, -1.5}, 0.9, on(helmet, iron, 1)));
    out.push_back(ball(head + vec3{0, 0, 9.8}, 1.4, on(helmet, helmet_brass, 2)));
}

// ---------------------------------------------------------------- weapons

void add_sword(shapes& out, int layer, vec3 hand, vec3 blade) {
    out.push_back(capsule(hand - blade * 4, hand + blade * 2.5, 1.2, on(layer, grip)));
    out.push_back(ball(hand - blade * 4.8, 1.5, on(layer, brass)));
    // The crossguard lies across the blade, level with the ground, 9 wide in all.
    const vec3 across = normalised(cross(blade, {0, 0, 1})) * 4.5;
    out.push_back(capsule(hand + blade * 3 - across, hand + blade * 3 + across, 1.0, on(layer, brass)));
    out.push_back(capsule(hand + blade * 3.5, hand + blade * 30, 1.15, on(layer, steel, 1)));
}

void add_axe(shapes& out, int layer, vec3 hand, vec3 haft, vec3 edge) {
    out.push_back(capsule(hand - haft * 5, hand + haft * 21, 1.3, on(layer, wood)));
    const vec3 top = hand + haft * 19;
    // The head is a quad 5 tall at the haft, flaring to 10 tall at 8 out along `edge`.
    out.push_back(flat({top - haft * 2.5, top + haft * 2.5, top + haft * 5 + edge * 8, top - haft * 5 + edge * 8},
                       on(layer, steel, 1)));
    out.push_back(capsule(top - haft * 2, top + haft * 2, 1.9, on(layer, steel, -1)));
}

// A sheathed blade or a hanging axe at one hip: `side` -1 left, 1 right.
void add_at_hip(shapes& out, int layer, bool axe, double side, const torso_frame& t) {
    const vec3 belt = t.place({side * 8.6, 0.6, 1});
    if (axe) {
        add_axe(out, layer, belt + t.turn({side * 0.4, 0.3, -10}), t.turn(normalised({0, 0.1, 1})),
                t.turn({side * 0.2, 1, 0}));
        return;
    }
    const vec3 down = t.turn(normalised({side * 0.12, -0.45, -0.9}));
    // The scabbard is 27 long; the sword's hand point sits 3.5 above the belt, so the blade runs
    // from the belt to 26.5 down the scabbard and the hilt sticks out above it.
    out.push_back(capsule(belt, belt + down * 27, 1.8, on(layer, grip, 1)));
    out.push_back(ball(belt + down * 27, 1.6, on(layer, brass)));
    add_sword(out, layer, belt - down * 3.5, down);  // its blade lies inside the scabbard
}

// The bow through the left hand: its limbs bend back toward the archer as
// it is drawn; the string runs to the right hand while drawn, with an arrow
// on it.
void add_bow(shapes& out, int layer, vec3 grip_at, vec3 ahead, vec3 up, double draw, vec3 nock) {
    const paint limb = on(layer, wood);
    // Slack gives a bend of 3 and full draw (1) a bend of 8: the tips sit that far behind the
    // grip, which itself never bends back.
    const double bend = 3 + 5 * std::max(draw, 0.0);
    vec3 previous = grip_at + up * 19 - ahead * bend;
    const vec3 top = previous;
    for (int i = 1; i <= 8; ++i) {
        const double u = 1 - 2.0 * i / 8;  // 1 at the top tip, -1 at the bottom
        const vec3 point = grip_at + up * (19 * u) - ahead * (bend * u * u);
        // With u stepping 0.75, 0.5 ... -1, only the segments ending at u 0.25, 0 and -0.25 are
        // thicker, around the grip.
        out.push_back(capsule(previous, point, std::abs(u) < 0.3 ? 1.5 : 1.1, limb));
        previous = point;
    }
    const vec3 bottom = previous;
    const paint cord = on(layer, string, 2);
    // A draw of 0 or less keeps the string straight from tip to tip, so `nock` is only read while
    // drawn.
    if (draw > 0) {
        out.push_back(capsule(top, nock, 0.45, cord));
        out.push_back(capsule(nock, bottom, 0.45, cord));
    } else {
        out.push_back(capsule(top, bottom, 0.45, cord));
    }
    if (draw >= 0.2) {
        // The arrow points from the right hand through the bow hand, with its head 30 to 34 out
        // and fletching near the string.
        const vec3 shaft = normalised(grip_at - nock);
        out.push_back(capsule(nock, nock + shaft * 32, 0.55, on(layer, wood, 2)));
        out.push_back(capsule(nock + shaft * 30, nock + shaft * 34, 0.9, on(layer, steel)));
        out.push_back(capsule(nock + shaft * 0.5, nock + shaft * 5, 1.0, on(layer, feather)));
    }
}

void add_shield(shapes& out, int layer, vec3 centre, vec3 facing, vec3 up) {
    // across and upright form a right-angled frame in the disc's plane, so the circles are drawn
    // face-on to `facing`.
    const vec3 across = normalised(cross(up, facing)), upright = normalised(cross(facing, across));
    auto disc = [&](double radius, double forward, int sides) {
        std::vector<vec3> rim;
        for (int i = 0; i < sides; ++i) {
            const double a = 2 * M_PI * i / sides;
            rim.push_back(centre + facing * forward + across * (radius * std::cos(a)) + upright * (radius * std::sin(a)));
        }
        return rim;
    };
    out.push_back(flat(disc(11.5, 0, 14), on(layer, rim)));
    out.push_back(flat(disc(10, 0.3, 14), on(layer, field)));
    out.push_back(flat({centre + facing * 0.5 + upright * 9.8 - across * 2, centre + facing * 0.5 + upright * 9.8 + across * 2,
                        centre + facing * 0.5 - upright * 9.8 + across * 2, centre + facing * 0.5 - upright * 9.8 - across * 2},
                       on(layer, emblem)));
    out.push_back(ball(centre + facing * 0.6, 2.6, on(layer, rim, 2)));
    // A ring of 14 rods 0.6 behind the face gives the shield its thickness; the modulo joins the
    // last rim point back to the first.
    const std::vector<vec3> edge = disc(11.5, -0.6, 14);
    for (std::size_t i = 0; i < edge.size(); ++i)
        out.push_back(capsule(edge[i], edge[(i + 1) % edge.size()], 0.9, on(layer, rim, -1)));
}

// Every held layer is built in every pose; frame_of drops the layers the pose's holds excludes.
void add_held(shapes& out, const pose& p, const torso_frame& t, const hands& h) {
    const vec3 blade = t.turn(direction(p.blade_pitch, p.blade_spread));
    const vec3 off_blade = t.turn(direction(p.off_blade_pitch, 0, -1));
    add_sword(out, sword_hand, h.right, blade);
    add_sword(out, sword_off_hand, h.left, off_blade);
    // This is perpendicular to the blade, negated so the axe edge faces up when the haft points
    // ahead and forward when it hangs down.
    const vec3 swing_side = normalised(cross(blade, t.turn({1, 0, 0})));
    add_axe(out, axe_hand, h.right, blade, swing_side * -1);
    add_axe(out, axe_off_hand, h.left, off_blade, normalised(cross(off_blade, t.turn({1, 0, 0}))) * -1);
    // The shield rides the left forearm, turned ahead and lifted to the face.
    const vec3 ahead = t.turn(normalised({-0.35, 1, p.shield_lift}));
    add_shield(out, shield_arm, h.left - h.left_forearm * 5 + ahead * 3, ahead, t.turn({0, 0, 1}));
    // The bow: aimed along the left arm when drawn, else held upright.
    const bool aiming = p.draw >= 0;
    const vec3 aim = aiming ? h.left_forearm : t.turn({0, 1, 0});
    // While aiming, the bow's up is the vertical with its component along the aim removed, so the
    // limbs stand across the arm.
    const vec3 bow_up = aiming ? normalised(cross(cross(aim, {0, 0, 1}), aim)) : t.turn({0, 0.15, 1});
    add_bow(out, bow_hand, h.left, normalised(aim), normalised(bow_up), p.draw, h.right);
}

void add_carried(shapes& out, const torso_frame& t) {
    add_at_hip(out, sword_belt, false, -1, t);
    add_at_hip(out, sword_off_belt, false, 1, t);
    add_at_hip(out, axe_belt, true, 1, t);
    add_at_hip(out, axe_off_belt, true, -1, t);
    // A draw of -1 gives a slack, straight-strung bow with no arrow, so the empty nock point is
    // never used.
    add_bow(out, bow_back, t.place({0, -7.5, 12}), t.turn({0, -1, 0}), t.turn(normalised({-0.45, 0, 1})), -1, {});
    // The shield hangs 2 further back than the bow, so it covers the bow on the figure's back.
    add_shield(out, shield_back, t.place({0, -9.5, 12}), t.turn({0, -1, 0}), t.turn({0, 0, 1}));
}

// Turns the whole figure about its feet: falling backward or forward about
// the x axis, then sideways about the y axis.
void fall(shapes& out, double forward, double sideways) {
    const double cf = std::cos(forward), sf = std::sin(forward), cs = std::cos(sideways), ss = std::sin(sideways);
    move_points(out, [&](vec3 v) {
        // A positive forward tips the top toward +y like a lean; a positive sideways then tips it
        // toward +x; both turn about the feet at the origin.
        const vec3 f{v.x, v.y * cf + v.z * sf, v.z * cf - v.y * sf};
        return vec3{f.x * cs + f.z * ss, f.y, f.z * cs - f.x * ss};
    });
}

}  // namespace

std::vector<shape> figure_shapes(const pose& p) {
    shapes out;
    // Sinking lowers only the hips' origin, e.g. a sink of 20 puts the hips at 27.5 for the
    // kneeling death.
    const double hip_height = 47.5 - p.sink;
    const torso_frame t{{0, 0, hip_height}, p.lean, p.twist};
    const hands h = add_body(out, p, t);
    add_armour(out, p, t);
    add_helmet(out, p, t);
    add_held(out, p, t, h);
    add_carried(out, t);
    // The fall comes before settling, so the ground contact is found on the fallen figure, and the
    // yaw comes last as a turn about the vertical.
    if (p.fall != 0 || p.roll != 0) fall(out, p.fall, p.roll);
    if (p.settle) rest_on_ground(out, layer_body);
    turn_all(out, p.yaw);
    return out;
}

}  // namespace sample_world::art::figure
