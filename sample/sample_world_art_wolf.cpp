// The wolf: creature set 0 of OBJECTS.RES with its palette. Every creature
// action (0 stand, 1 walk, 2 hurt, 3 dying, 4 rise, 5 bite) in every facing,
// modelled from a few poses of one body.
#include "support/fast_in_debug.h"

#include <algorithm>
#include <cmath>

#include "sample/sample_world_art_figure.h"
#include "sample/sample_world_art_contents.h"
#include "sample/sample_world_catalogue.h"

namespace sample_world::art {
namespace cat = catalogue;
namespace {

using shapes = std::vector<shape>;

enum wolf_ramp { fur = 1, fur_dark, belly, dark, teeth, mouth };

// This is the texture callback for fur. Positional noise shifts the shade. On the fur ramp, faces
// turned up (normal.z > 0.6) switch to fur_dark and faces turned down (normal.z < -0.5) switch to
// belly; other ramps keep their own.
int furred(int ramp, int shade, vec3 at, vec3 normal) {
    const double n = smooth_noise(at.x * 2 + at.z, at.y * 2 + at.z, 1.5, 401);
    const int r = ramp == fur && normal.z > 0.6 ? fur_dark : ramp == fur && normal.z < -0.5 ? belly : ramp;
    return index_of(r, shade + static_cast<int>(3 * n) - 1);
}

const paint coat{fur, 0, furred, 0};

// How the body is held: leg swings (radians, forward positive) and knee
// bends, how far it crouches and rolls onto its side, the head's pitch, how
// far the jaw opens, the tail's lift and a lunge forward.
struct wolf_pose {
    double swing[4] = {0, 0, 0, 0};  // left front, right front, left hind, right hind
    double bend[4] = {0, 0, 0, 0};
    double crouch = 0, roll = 0, head_pitch = 0, jaw = 0, tail = 0, lunge = 0;
};

// A unit leg direction, straight down at angle 0 and swung towards +y (forward) as the angle
// grows. For example, 0.45 gives about (0, 0.43, -0.90).
vec3 limb(double angle) { return {0, std::sin(angle), -std::cos(angle)}; }

// The head pitched about its neck: nose down for positive pitch.
vec3 head_point(vec3 neck, vec3 offset, double pitch) {
    // Rotates the offset about the x axis through the neck. With positive pitch, forward points
    // drop: the offset (0, 17, 6) loses height by 17*sin(pitch).
    const double c = std::cos(pitch), s = std::sin(pitch);
    return neck + vec3{offset.x, offset.y * c + offset.z * s, offset.z * c - offset.y * s};
}

// The model faces +y with z up and x sideways. The body sits at height 22 - crouch, and `lunge`
// slides every part forward.
shapes wolf_model(const wolf_pose& p) {
    shapes out;
    const double lift = 22 - p.crouch;
    const vec3 forward{0, p.lunge, 0};
    out.push_back(capsule(forward + vec3{0, -13, lift + 1}, forward + vec3{0, 9, lift + 2}, 9, coat));
    out.push_back(ball(forward + vec3{0, 11, lift + 2}, 9.5, coat));
    const vec3 neck = forward + vec3{0, 16, lift + 6};
    out.push_back(capsule(forward + vec3{0, 12, lift + 3}, neck + vec3{0, 4, 6}, 6, coat));
    const vec3 skull = head_point(neck, {0, 7, 9}, p.head_pitch);
    out.push_back(ball(skull, 6.5, coat));
    out.push_back(capsule(skull, head_point(neck, {0, 17, 6}, p.head_pitch), 3.4, coat));
    // An opening jaw drops its tip 5 units per unit of `jaw` and pitches an extra 0.2 radians per
    // unit.
    const vec3 jaw_end = head_point(neck, {0, 15, 4 - 5 * p.jaw}, p.head_pitch + 0.2 * p.jaw);
    out.push_back(capsule(head_point(neck, {0, 6, 5}, p.head_pitch), jaw_end, 2.6, {belly, -1, furred, 0}));
    // The mouth's inside shows only once the jaw is open past 0.3, as in bite frames 1 and 2 and
    // hurt frame 0.
    if (p.jaw > 0.3) out.push_back(capsule(head_point(neck, {0, 9, 5.5}, p.head_pitch), jaw_end, 1.6, {mouth, 0, nullptr, 0}));
    out.push_back(ball(head_point(neck, {0, 18.5, 6.5}, p.head_pitch), 1.8, {dark, 0, nullptr, 0}));
    for (const double side : {-1.0, 1.0}) {
        out.push_back(ball(head_point(neck, {side * 3.2, 12, 10.5}, p.head_pitch), 1.1, {dark, 2, nullptr, 0}));
        out.push_back(capsule(head_point(neck, {side * 3.5, 5, 14}, p.head_pitch),
                              head_point(neck, {side * 4, 4, 19}, p.head_pitch), 1.6, coat));
    }
    // Hips sit 4.5 to either side; the front pair is at y = 10 and the hind pair at y = -12.
    const vec3 joints[4] = {{-4.5, 10, lift}, {4.5, 10, lift}, {-4.5, -12, lift}, {4.5, -12, lift}};
    for (int leg = 0; leg < 4; ++leg) {
        const bool front = leg < 2;
        const vec3 hip = forward + joints[leg];
        const vec3 knee = hip + limb(p.swing[leg]) * 10;
        // The sign flip bends front knees forward and hind hocks backward.
        const vec3 paw = knee + limb(p.swing[leg] + (front ? p.bend[leg] : -p.bend[leg])) * 11;
        out.push_back(capsule(hip, knee, 3, coat));
        out.push_back(capsule(knee, paw, 2.2, coat));
        out.push_back(ball(paw + vec3{0, 1, 0}, 2.4, {fur_dark, 0, furred, 0}));
    }
    const vec3 tail_root = forward + vec3{0, -20, lift + 2};
    // At tail 0 both segments droop down and back. At tail 1 the tip rises to 2 above the root.
    out.push_back(capsule(tail_root, tail_root + vec3{0, -9, -9 + 10 * p.tail}, 3.4, coat));
    out.push_back(capsule(tail_root + vec3{0, -9, -9 + 10 * p.tail}, tail_root + vec3{0, -14, -14 + 16 * p.tail}, 3,
                          {fur_dark, 0, furred, 0}));
    return out;
}

// Rolls the model onto its left side by `degrees` about its length and sets
// its lowest point on the ground.
void roll_and_settle(shapes& model, double degrees) {
    // Rotates about the y axis, the body's length, and then re-seats the lowest point at height 0.
    const double r = degrees * M_PI / 180, c = std::cos(r), s = std::sin(r);
    move_points(model, [&](vec3 v) { return vec3{v.x * c - v.z * s, v.y, v.x * s + v.z * c}; });
    rest_on_ground(model);
}

// ---------------------------------------------------------------- the actions' poses

wolf_pose standing(int breath) {
    wolf_pose p;
    p.tail = 0.2 + 0.2 * breath;
    p.head_pitch = -0.05 * breath;
    return p;
}

// Each leg follows one sine cycle per walk. The phases are left front 0, right front 0.5, left
// hind 0.75 and right hind 0.25. Swing reaches 0.45 radians, and the knee bends only while the
// cosine is positive. The body bobs twice per cycle.
wolf_pose walking(int frame, int frames) {
    wolf_pose p;
    const double offsets[4] = {0, 0.5, 0.75, 0.25};
    for (int leg = 0; leg < 4; ++leg) {
        const double a = 2 * M_PI * (static_cast<double>(frame) / frames + offsets[leg]);
        p.swing[leg] = 0.45 * std::sin(a);
        p.bend[leg] = 0.7 * std::max(0.0, std::cos(a));
    }
    p.tail = 0.3;
    p.crouch = 0.8 * std::abs(std::sin(2 * M_PI * frame / frames));
    return p;
}

wolf_pose hurt(int frame) {
    wolf_pose p;
    p.head_pitch = frame == 0 ? -0.5 : -0.2;
    p.lunge = frame == 0 ? -4 : -2;
    p.crouch = 2;
    p.jaw = frame == 0 ? 0.6 : 0.2;
    return p;
}

// `frame` must be 0 to 3, to index `buckle`. The roll grows by 28 degrees per frame, up to 84 at
// frame 3, as the legs fold and the head drops.
wolf_pose dying(int frame) {
    wolf_pose p;
    const double buckle[4] = {3, 8, 11, 12};
    p.crouch = buckle[frame];
    p.roll = 28.0 * frame;
    for (int leg = 0; leg < 4; ++leg) p.swing[leg] = (leg < 2 ? 0.25 : -0.25) * frame, p.bend[leg] = 0.3 * frame;
    p.head_pitch = 0.15 * frame;
    p.tail = -0.3;
    return p;
}

// `frame` must be 0 to 4. The bite winds back and low at frame 0, snaps fully open at its furthest
// reach at frame 2, and settles back at frame 4. The legs swing forward or back by lunge/30
// radians.
wolf_pose biting(int frame) {
    wolf_pose p;
    const double lunge[5] = {-3, 2, 7, 5, 0}, jaw[5] = {0.2, 0.8, 1, 0.2, 0}, pitch[5] = {-0.2, 0.15, 0.35, 0.25, 0};
    p.lunge = lunge[frame], p.jaw = jaw[frame], p.head_pitch = pitch[frame];
    p.crouch = frame == 0 ? 4 : 1;
    p.swing[0] = p.swing[1] = 0.1 * p.lunge / 3;
    p.swing[2] = p.swing[3] = -0.1 * p.lunge / 3;
    p.tail = 0.5;
    return p;
}

palette wolf_colours() {
    return ramp_palette({rgb(4, 4, 3), rgb(14, 12, 10), rgb(8, 7, 6), rgb(21, 19, 16), rgb(3, 3, 3), rgb(26, 25, 21),
                         rgb(19, 7, 7)});
}

// The roll is applied before turning to `facing`, so the wolf always rolls about its own length.
shapes posed(const wolf_pose& pose, int facing) {
    shapes model = wolf_model(pose);
    roll_and_settle(model, pose.roll);
    return figure::facing_way(model, facing);
}

}  // namespace

objects_res::objects_res_set wolf_set() {
    constexpr int walk_frames = 6;
    std::vector<objects_res::frame_art> frames;
    // The actions are indexed [action][facing]. Each entry lists indices into `frames` for each of
    // the 8 facings.
    objects_res::creature_animations actions(6, std::vector<std::vector<int>>(8));
    auto add = [&](const wolf_pose& pose, int facing) {
        frames.push_back(posed_frame(posed(pose, facing)));
        return static_cast<int>(frames.size()) - 1;
    };
    for (int facing = 0; facing < 8; ++facing) {
        const int stand[2] = {add(standing(0), facing), add(standing(1), facing)};
        // Standing plays each breath pose for three steps, so only two frames are drawn.
        actions[0][facing] = {stand[0], stand[0], stand[0], stand[1], stand[1], stand[1]};
        for (int f = 0; f < walk_frames; ++f) actions[1][facing].push_back(add(walking(f, walk_frames), facing));
        for (int f = 0; f < 2; ++f) actions[2][facing].push_back(add(hurt(f), facing));
        for (int f = 0; f < 4; ++f) actions[3][facing].push_back(add(dying(f), facing));
        // Rising is dying backwards; a dormant wolf lies on its first frame.
        const std::vector<int>& death = actions[3][facing];
        // Rising plays the death frames in reverse, holding the last one twice, and ends standing.
        // It reuses existing frames, so each facing adds 19 frames in all.
        actions[4][facing] = {death[3], death[3], death[2], death[1], death[0], stand[0]};
        for (int f = 0; f < 5; ++f) actions[5][facing].push_back(add(biting(f), facing));
    }
    return objects_res::creature_set(frames, actions);
}

void add_wolf_palette(fixture::graph_res_contents& graph) {
    const palette wolf = wolf_colours();
    fixture::set_graph_palette(graph, cat::palette_wolf, wolf.data());
}

// The wolf on the paper doll: standing side on, drawn larger and nearly
// level, in the middle of the doll.
fixture::doll_picture_entry wolf_doll_picture() {
    render r(131, 335);
    // Facing 4 gives the side view that the comment above describes.
    draw_shapes(r, posed(standing(0), 4), {64, 190, 1.6, 0.2});
    canvas c = layer_canvas(r);
    outline(c);
    const auto box = opaque_bounds(c);
    return {to_565(wolf_colours()), encode_part(c, {0, 0, box[2], box[3]}, 1)};
}

}  // namespace sample_world::art
