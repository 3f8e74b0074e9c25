// The poses of the human animations and the order each action plays them
// in. Timing that the game reads from the frames: a blow lands on frame 5,
// a two-handed blow on frame 7, a double blow on frames 5 and 9; a shot
// leaves on frame count - 6; a death counts at frame count - 2.
#include "support/fast_in_debug.h"

#include <cmath>

#include "sample/sample_world_art_figure.h"

namespace sample_world::art::figure {
namespace {

pose standing_drawn() {
    pose p;
    p.leg_swing[0] = 0.12, p.leg_swing[1] = -0.1, p.knee[0] = p.knee[1] = 0.18;
    p.arm[1] = {0.6, 0.15, 0.7}, p.blade_pitch = 1.35;
    p.arm[0] = {0.5, 0.2, 1.0}, p.shield_lift = 0.1;
    p.settle = true;
    return p;
}

pose standing_sheathed() {
    pose p;
    p.arm[0] = p.arm[1] = {0.05, 0.12, 0.15};
    p.blade_pitch = 0.5, p.off_blade_pitch = 0.5;
    return p;
}

pose fidgeting(int k) {
    pose p = standing_sheathed();
    if (k == 0) {
        p.head_turn = 0.7, p.leg_swing[0] = 0.12, p.settle = true;
    } else {
        p.head_turn = -0.6, p.head_tilt = 0.1;
        p.arm[1] = {0.3, 0.65, 1.9};  // a hand on the hip
    }
    return p;
}

pose walking(int frame) {
    pose p;
    const double phase = 2 * M_PI * frame / 8, stride = std::sin(phase), lift = std::cos(phase);
    p.leg_swing[0] = 0.42 * stride, p.leg_swing[1] = -0.42 * stride;
    p.knee[0] = 0.1 + 0.7 * std::max(0.0, lift), p.knee[1] = 0.1 + 0.7 * std::max(0.0, -lift);
    p.arm[0] = {-0.35 * stride, 0.12, 0.35}, p.arm[1] = {0.35 * stride, 0.12, 0.35};
    p.blade_pitch = p.arm[1].pitch + 1.0, p.off_blade_pitch = p.arm[0].pitch + 1.0;
    p.lean = 0.06;
    p.settle = true;
    return p;
}

pose hurt(int frame) {
    pose p;
    p.lean = frame == 0 ? -0.3 : -0.12;
    p.head_tilt = -0.2;
    p.arm[0] = p.arm[1] = {0.4, 0.5, 0.5};
    p.knee[0] = p.knee[1] = 0.3;
    p.leg_swing[1] = 0.2;
    p.settle = true;
    return p;
}

// Three ways of dying, four frames each; the last frame lies on the ground.
pose dying(int way, int frame) {
    pose p;
    p.settle = true;
    if (way == 0) {  // backward
        const double fall[4] = {0, -0.5, -1.1, -1.55};
        p.fall = fall[frame], p.lean = -0.25 + 0.1 * frame, p.knee[0] = p.knee[1] = 0.4 - 0.08 * frame;
        p.arm[0] = p.arm[1] = {0.8 - 0.15 * frame, 0.3 + 0.2 * frame, 0.4};
    } else if (way == 1) {  // forward onto the face
        const double fall[4] = {0, 0.5, 1.1, 1.5};
        p.fall = fall[frame], p.lean = 0.3 - 0.05 * frame, p.knee[0] = p.knee[1] = 0.3;
        p.arm[0] = p.arm[1] = {0.8 + 0.6 * frame, 0.25, 0.3};
    } else {  // onto the knees, then over on one side
        const double sink[4] = {7, 20, 20, 19}, roll[4] = {0, 0, 0.75, 1.5};
        p.sink = sink[frame], p.roll = roll[frame];
        p.knee[0] = p.knee[1] = frame == 0 ? 0.8 : 1.55;
        p.leg_swing[0] = p.leg_swing[1] = frame == 0 ? 0.35 : 0.05;
        p.lean = 0.25, p.arm[0] = p.arm[1] = {0.3, 0.3, 0.4};
    }
    p.blade_pitch = 0.9, p.off_blade_pitch = 0.9;
    const double yaw[3] = {28, -32, 0};
    p.yaw = yaw[way] * frame / 3;
    return p;
}

// A blow with the right hand from the ready stance: raise, wind up, swing,
// strike (frame 4), follow through; the shield arm stays in front.
pose blow(int frame) {
    pose p = standing_drawn();
    const arm_pose right[6] = {{0.6, 0.15, 0.7}, {1.6, 0.25, 0.9}, {2.5, 0.3, 1.1},
                               {1.9, 0.2, 0.4},  {1.2, 0.05, 0.1}, {0.6, -0.1, 0.2}};
    const double blade[6] = {1.35, 2.4, 3.5, 2.1, 1.25, 0.55}, twist[6] = {0, 0.2, 0.35, 0.1, -0.3, -0.45};
    const double lean[6] = {0, -0.05, -0.1, 0.05, 0.2, 0.25};
    p.arm[1] = right[frame], p.blade_pitch = blade[frame], p.twist = twist[frame], p.lean = lean[frame];
    p.arm[0] = {0.5 + 0.06 * frame, 0.2, 1.0};
    if (frame >= 4) p.leg_swing[0] = 0.35, p.leg_swing[1] = -0.25, p.knee[0] = p.knee[1] = 0.3;
    p.holds = 1;
    return p;
}

pose parry(int frame) {
    pose p = standing_drawn();
    p.arm[1] = {1.5, 0.4, 1.3}, p.blade_pitch = 1.57, p.blade_spread = -1.3;
    p.arm[0] = {1.1, 0.2, 1.2}, p.shield_lift = 0.6;
    p.lean = frame == 0 ? -0.05 : -0.1, p.twist = 0.1 * frame;
    p.holds = 1;
    return p;
}

// A shot: reach back for an arrow, nock it, raise the bow, draw, hold at
// full draw (frame 4, when the arrow leaves), release.
pose shot(int frame) {
    pose p;
    const arm_pose left[6] = {{0.4, 0.2, 0.3}, {1.0, 0.15, 0.4}, {1.45, 0.05, 0.1},
                              {1.55, 0, 0},    {1.57, 0, 0},     {1.57, 0, 0}};
    const arm_pose right[6] = {{2.9, 0.3, 1.2}, {1.0, -0.2, 1.2}, {1.4, -0.1, 1.0},
                               {1.5, -0.05, 1.8}, {1.52, -0.1, 2.6}, {1.4, 0.35, 2.9}};
    const double draw[6] = {-1, 0.2, 0.35, 0.65, 1, 0};
    p.arm[0] = left[frame], p.arm[1] = right[frame], p.draw = draw[frame];
    p.leg_swing[0] = 0.15, p.leg_swing[1] = -0.15;
    p.settle = true;
    p.holds = 2;
    return p;
}

}  // namespace

animation_plan human_animations() {
    animation_plan plan;
    auto add = [&](const pose& p) {
        plan.poses.push_back(p);
        return static_cast<int>(plan.poses.size()) - 1;
    };
    const int drawn = add(standing_drawn()), sheathed = add(standing_sheathed());
    const int fidget[2] = {add(fidgeting(0)), add(fidgeting(1))};
    int walk[8], hurt_pose[2], blows[6], parries[2], shots[6], deaths[3][4];
    for (int f = 0; f < 8; ++f) walk[f] = add(walking(f));
    for (int f = 0; f < 2; ++f) hurt_pose[f] = add(hurt(f));
    for (int way = 0; way < 3; ++way)
        for (int f = 0; f < 4; ++f) deaths[way][f] = add(dying(way, f));
    for (int f = 0; f < 6; ++f) blows[f] = add(blow(f));
    for (int f = 0; f < 2; ++f) parries[f] = add(parry(f));
    for (int f = 0; f < 6; ++f) shots[f] = add(shot(f));

    auto& a = plan.actions;
    a[0] = std::vector<int>(8, drawn);
    a[16] = std::vector<int>(8, sheathed);
    a[6] = a[18] = {fidget[0], fidget[0], fidget[0], sheathed, fidget[1], fidget[1], fidget[1], sheathed};
    a[1] = a[17] = std::vector<int>(walk, walk + 8);
    a[7] = a[19] = {walk[0], walk[2], walk[4], walk[6]};
    a[2] = {hurt_pose[0], hurt_pose[1], hurt_pose[1], hurt_pose[0]};
    const int dying_action[3] = {3, 11, 12}, dead_action[3] = {13, 14, 15};
    for (int way = 0; way < 3; ++way) {
        a[dying_action[way]] = {deaths[way][0], deaths[way][1], deaths[way][2], deaths[way][3], deaths[way][3]};
        a[dead_action[way]] = {deaths[way][3]};
    }
    const int* b = blows;
    a[5] = {b[0], b[1], b[2], b[2], b[3], b[4], b[5], b[0]};
    a[8] = {b[0], b[1], b[1], b[2], b[2], b[3], b[3], b[4], b[5], b[5], b[0]};
    a[9] = {b[0], b[1], b[2], b[2], b[3], b[4], b[5], b[2], b[3], b[4], b[5], b[0]};
    a[20] = {parries[0], parries[1], parries[1], parries[1], parries[0]};
    a[4] = a[10] = {shots[0], shots[1], shots[2], shots[3], shots[4], shots[5], shots[5], shots[0], shots[0], shots[0]};
    return plan;
}

}  // namespace sample_world::art::figure
